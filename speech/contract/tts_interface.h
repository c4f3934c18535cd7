// ITTSCom, the speech component's interface ("ZorvTTSCom.Application"): start the engine, read a
// text aloud, ask whether it still speaks, stop, end, and the component's own settings dialog.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

namespace tts {

inline constexpr platform::com::CLSID CLSID_ZorvTTSCom =
    platform::com::guid("{6626C993-6C79-11D2-90C1-00609756A989}");
inline constexpr platform::com::GUID APPID_zorvtts =
    platform::com::guid("{6626C994-6C79-11D2-90C1-00609756A989}");
inline constexpr platform::com::GUID LIBID_ZorvTTSComLib =
    platform::com::guid("{6626C995-6C79-11D2-90C1-00609756A989}");
inline constexpr char kTtsProgId[] = "ZorvTTSCom.Application";
inline constexpr char16_t kTtsProgIdW[] = u"ZorvTTSCom.Application";

struct ITTSCom : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{6626C992-6C79-11D2-90C1-00609756A989}");
  static const platform::com::desc::Interface& descriptor();
  // 1 in *status when the engine can speak, else 0.
  virtual platform::com::HRESULT TTSInitialize(platform::com::LONG* status) = 0;
  // Queues the text (read as written when English, by its readings when Japanese).
  virtual platform::com::HRESULT TTSSpeak(platform::com::BSTR text) = 0;
  // 1 in *speaking while a text is being read or waits.
  virtual platform::com::HRESULT TTSIsSpeak(platform::com::LONG* speaking) = 0;
  virtual platform::com::HRESULT TTSStop() = 0;
  virtual platform::com::HRESULT TTSTerminate() = 0;
  // The component's settings dialog (speed, pitch, volume), modal; returns when it closes.
  virtual platform::com::HRESULT TTSSetProperty() = 0;
};

// Makes the interface findable by IID and callable from other processes.
void RegisterTtsInterface();

}  // namespace tts

// The speech component's object: ITTSCom over the desktop's speech service. All objects of the
// process share one engine (the service may be started only once per process); each object
// remembers whether it started it, so that TTSTerminate of one client does not silence another.
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/desktop/speech.h"
#include "speech/contract/tts_interface.h"

class QWidget;

namespace tts {

// The process's engine (opened at first use) and how many objects have it started.
platform::desktop::Speech& ProcessSpeech();

class TtsEngine final : public platform::com::ComObject<TtsEngine, platform::com::DualImpl<ITTSCom>,
                                                        platform::com::SupportErrorInfoFor<ITTSCom>,
                                                        platform::com::ApartmentBound> {
 public:
  ~TtsEngine() override;
  platform::com::HRESULT TTSInitialize(platform::com::LONG* status) override;
  platform::com::HRESULT TTSSpeak(platform::com::BSTR text) override;
  platform::com::HRESULT TTSIsSpeak(platform::com::LONG* speaking) override;
  platform::com::HRESULT TTSStop() override;
  platform::com::HRESULT TTSTerminate() override;
  platform::com::HRESULT TTSSetProperty() override;

 private:
  bool started_ = false;
};

}  // namespace tts

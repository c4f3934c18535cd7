// A stand-in for the ambiguity browser, served by the program amb_browser_stand_in: the
// browser's application object with its event connection point, and a control interface
// through which a test makes it send events.
#pragma once

#include "editor/base/amb_browser_itf.h"

namespace editor::stand_in {

using platform::com::BSTR;
using platform::com::HRESULT;

inline constexpr platform::com::CLSID kStandInClsid =
    platform::com::guid("{3E6C1B70-92A4-4F1D-8C55-1A2B3C4D5E61}");

struct IAmbBrowserControl : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{3E6C1B70-92A4-4F1D-8C55-1A2B3C4D5E62}");
  static const platform::com::desc::Interface& descriptor();
  // OnTextFromServer(kind, text) to every connected sink.
  virtual HRESULT SendText(int32_t kind, BSTR text) = 0;
  // OnWhatIsYourName: the name the sinks left.
  virtual HRESULT AskName(BSTR* name) = 0;
  virtual HRESULT get_Shown(int32_t* count) = 0;
  // Show fails with E_ACCESSDENIED while set.
  virtual HRESULT put_FailShow(int32_t on) = 0;
  virtual HRESULT get_Connections(int32_t* count) = 0;
  virtual HRESULT get_Pid(int32_t* pid) = 0;
};

void RegisterStandInInterfaces();

}  // namespace editor::stand_in

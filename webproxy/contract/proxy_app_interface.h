// The proxy's automation contract: its application object "ZorvVzwebgate.Application", whose
// Running property switches listening on and off. Programs that switch the proxy link this.
#pragma once

#include "shell/version/zorv_version.h"

namespace webgate {

using platform::com::HRESULT;
using platform::com::LONG;

inline constexpr platform::com::CLSID CLSID_HTTPProxyTranslationApp =
    platform::com::guid("{231206A3-3CAD-11D2-8D2D-0020AF12A0B0}");
inline constexpr platform::com::GUID APPID_vzwebgate =
    platform::com::guid("{231206A4-3CAD-11D2-8D2D-0020AF12A0B0}");
inline constexpr const char* kProxyAppProgId = "ZorvVzwebgate.Application";
inline constexpr const char* kProxyAppVersionedProgId = "ZorvVzwebgate.Application.1";

struct IHTTPProxyTranslationApp : shell::version::IZorvVersion {
  using Base = shell::version::IZorvVersion;
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E4DF-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // "Is the proxy server running, and listening?" (dispid 1)
  virtual HRESULT get_Running(LONG* pVal) = 0;
  virtual HRESULT put_Running(LONG newVal) = 0;
};

// Makes the interface findable by IID and callable from other apartments and processes; safe to
// call more than once.
void registerProxyAppInterface();

}  // namespace webgate

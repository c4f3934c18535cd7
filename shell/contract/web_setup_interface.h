// IVzwebsetup, the applet interface of the web settings program vzwebsetup: its Running
// property switches the translating web proxy and its start at log-in.
#pragma once

#include "shell/contract/applet_interface.h"

namespace shell {

inline constexpr platform::com::CLSID CLSID_Comvzwebsetup =
    platform::com::guid("{0DB42493-3D77-11D2-8D2F-0020AF12A0B0}");
inline constexpr char16_t kWebSetupProgId[] = u"ZorvVzwebsetup.Application";

struct IVzwebsetup : IAppletInterface {
  using Base = IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{0DB42491-3D77-11D2-8D2F-0020AF12A0B0}");
  static const platform::com::desc::Interface& descriptor();
  // "Is the proxy server running, and listening?" (dispid 1)
  virtual HRESULT get_Running(LONG* pVal) = 0;
  virtual HRESULT put_Running(LONG newVal) = 0;
};

void RegisterWebSetupInterface();

}  // namespace shell

// IVzwebctl, the applet interface of the page re-open controller: the applet members only.
#pragma once

#include "shell/contract/applet_interface.h"

namespace webctl {

// Registration, the served class object and clients all use this id; it also names the registry
// key that holds the program's path, so changing it cuts off existing registrations.
inline constexpr platform::com::CLSID CLSID_Comvzwebctl =
    platform::com::guid("{73BCDBB5-3BF1-11D2-8D29-0020AF12A0B0}");
inline constexpr platform::com::GUID APPID_vzwebctl =
    platform::com::guid("{73BCDBB6-3BF1-11D2-8D29-0020AF12A0B0}");
inline constexpr platform::com::GUID LIBID_VZWEBCTLLib =
    platform::com::guid("{73BCDBB2-3BF1-11D2-8D29-0020AF12A0B0}");
// Also part of the component keys that hold the panel entries, so the panel's data moves if this
// changes.
inline constexpr char kProgId[] = "ZorvVzwebctl.Application";

// A separate id lets COM tell this interface from other applets with the same methods.
struct IVzwebctl : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{73BCDBB3-3BF1-11D2-8D29-0020AF12A0B0}");
  static const platform::com::desc::Interface& descriptor();
};

// Needed once in each process that serves or calls the interface; calling it again does nothing.
void RegisterWebControlInterface();

}  // namespace webctl

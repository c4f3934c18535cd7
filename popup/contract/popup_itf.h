// The pop-up translators' own interfaces, IVzpopup and ITzpopup: IAppletInterface's members and
// nothing more (Command hands the text over).
#pragma once

#include "shell/contract/applet_interface.h"

namespace popup {

struct IVzpopup : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{03A1E8F1-AEAD-11D2-B527-00E0292B579F}");
  static const platform::com::desc::Interface& descriptor();
};

struct ITzpopup : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{409FEED1-6C79-11D2-900F-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
};

// The type libraries' identities.
inline constexpr platform::com::GUID kVzpopupLibId =
    platform::com::guid("{03A1E8F2-AEAD-11D2-B527-00E0292B579F}");
inline constexpr platform::com::GUID kTzpopupLibId =
    platform::com::guid("{409FEED2-6C79-11D2-900F-006097780F96}");

void RegisterPopupInterfaces();

}  // namespace popup

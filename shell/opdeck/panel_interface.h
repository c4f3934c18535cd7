// IZorvPanel, the operation panel's applet interface: the applet members only.
#pragma once

#include "shell/contract/applet_classes.h"
#include "shell/contract/applet_interface.h"

namespace shell::opdeck {

struct IZorvPanel : IAppletInterface {
  using Base = IAppletInterface;
  static constexpr platform::com::IID iid = kOpdeckClass.ownIid;
  static const platform::com::desc::Interface& descriptor();
};

void RegisterPanelInterface();

}  // namespace shell::opdeck

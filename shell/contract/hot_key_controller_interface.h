// IZorvHkController, the hot-key watcher's applet interface: its Running switch makes the
// watcher resident (started at log-in) or stops it.
#pragma once

#include "shell/contract/applet_interface.h"

namespace shell {

struct IZorvHkController : IAppletInterface {
  using Base = IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{D712AEC0-A455-11D2-89C5-00E0292B5B69}");
  static const platform::com::desc::Interface& descriptor();
  // Dispid 1: makes the watcher resident (non-zero) or not, answering in bPrev whether it was;
  // with 0 the watcher ends once its callers let go.
  virtual HRESULT Running(LONG bRunning, LONG* bPrev) = 0;
};

void RegisterHotKeyControllerInterface();

}  // namespace shell

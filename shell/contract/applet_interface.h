// IAppletInterface, the automation interface of every GUI program of the suite: another program
// brings an applet to the front (Show) or hands it a text to work on (PanelCommand from the
// operation panel and the hot-key watcher, Command from the other front ends). Each program's
// own dual interface derives from it, its own members following in the vtable.
#pragma once

#include "platform/com/proxy.h"
#include "shell/version/zorv_version.h"

namespace shell {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;

struct IAppletInterface : shell::version::IZorvVersion {
  using Base = shell::version::IZorvVersion;
  static constexpr platform::com::IID iid = platform::com::guid("{E84D702A-2CFD-11D2-B23E-006008C3D39C}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT Show() = 0;                                         // dispid 0xc9
  virtual HRESULT PanelCommand(LONG lCommand, BSTR bstrCommand) = 0;  // dispid 0xca
  virtual HRESULT Command(LONG lCommand, BSTR bstrCommand) = 0;       // dispid 0xcb
};

// Makes IZorvVersion and IAppletInterface findable by IID and callable from other apartments and
// processes; safe to call more than once.
void RegisterAppletInterface();

// The proxy of an interface derived from IAppletInterface: forwards the inherited members, so a
// program's own proxy writes only its own.
template <class I>
class AppletProxy : public platform::com::DualProxy<I> {
 public:
  using platform::com::DualProxy<I>::DualProxy;
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override {
    return this->template forward<&shell::version::IZorvVersion::GetVersion>(title, path, version);
  }
  HRESULT Show() override { return this->template forward<&IAppletInterface::Show>(); }
  HRESULT PanelCommand(LONG command, BSTR text) override {
    return this->template forward<&IAppletInterface::PanelCommand>(command, text);
  }
  HRESULT Command(LONG command, BSTR text) override {
    return this->template forward<&IAppletInterface::Command>(command, text);
  }
};

}  // namespace shell

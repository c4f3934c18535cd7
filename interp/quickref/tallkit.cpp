/*
 * Keeps the application locked for as long as the object lives, and turns each of its commands
 * into a call of BringUp.
 */
#include "interp/quickref/tallkit.h"

#include "interp/quickref/tallkit_app.h"
#include "platform/com/registration.h"
#include "shell/version/zorv_version.h"

namespace quickref {

CTallkit::CTallkit(CTallkitApp& app) : app_(app) { app_.Lock(); }

// Giving back the last lock can end the program, when no sheet is there and the user has no
// control.
CTallkit::~CTallkit() { app_.Unlock(); }

platform::com::HRESULT CTallkit::Show() {
  app_.BringUp();
  return platform::com::S_OK;
}

platform::com::HRESULT CTallkit::PanelCommand(long, const std::string&) { return Show(); }

platform::com::HRESULT CTallkit::Command(long, const std::string&) { return Show(); }

platform::com::HRESULT CTallkit::GetVersion(platform::com::BSTR* title, platform::com::BSTR* path,
                                            platform::com::BSTR* version) {
  return shell::version::versionOfModule(platform::com::programPath(), title, path, version);
}

}  // namespace quickref

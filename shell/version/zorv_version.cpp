/*
 * Makes IZorvVersion callable by name or dispid and across apartments, and supplies the answer
 * behind GetVersion. The descriptor and the proxy are registered while static objects are
 * initialised, so no explicit call is needed. versionOfModule takes the texts from the module's
 * version record.
 */
#include "shell/version/zorv_version.h"

#include "platform/com/proxy.h"

namespace shell::version {

const desc::Interface& IZorvVersion::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IZorvVersion::GetVersion>("GetVersion", 0x65),
  };
  static const desc::Interface d{iid, "IZorvVersion", &desc::dispatchBase(), m};
  return d;
}

namespace {

class ZorvVersionProxy final : public DualProxy<IZorvVersion> {
 public:
  using DualProxy::DualProxy;
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override {
    return forward<&IZorvVersion::GetVersion>(title, path, version);
  }
};

// Every program that links the version class can find its interface by IID and call it in
// another apartment or process.
const bool kRegistered = [] {
  desc::registerInterface(IZorvVersion::descriptor());
  registerProxy<ZorvVersionProxy>();
  return true;
}();

}  // namespace

HRESULT versionOfModule(const std::string& path, BSTR* title, BSTR* modulePath, BSTR* version) {
  // All three are checked before any is cleared, so a null one leaves the caller's variables
  // untouched.
  if (!title || !modulePath || !version) return E_POINTER;
  *title = *modulePath = *version = nullptr;
  return guarded([&] {
    // An unreadable file is no error here: the path comes back as given, beside "--" texts.
    VersionStrings v = GetModuleVersionStrings(path);
    *title = Bstr(v.description).Detach();
    *modulePath = Bstr::FromUtf8(path).Detach();
    *version = Bstr(v.version).Detach();
    return S_OK;
  });
}

}  // namespace shell::version

#include "shell/version/zorv_version.h"

namespace shell::version {

const desc::Interface& IZorvVersion::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IZorvVersion::GetVersion>("GetVersion", 0x65),
  };
  static const desc::Interface d{iid, "IZorvVersion", &desc::dispatchBase(), m};
  return d;
}

HRESULT versionOfModule(const std::string& path, BSTR* title, BSTR* modulePath, BSTR* version) {
  if (!title || !modulePath || !version) return E_POINTER;
  *title = *modulePath = *version = nullptr;
  return guarded([&] {
    VersionStrings v = GetModuleVersionStrings(path);
    *title = Bstr(v.description).Detach();
    *modulePath = Bstr::FromUtf8(path).Detach();
    *version = Bstr(v.version).Detach();
    return S_OK;
  });
}

}  // namespace shell::version

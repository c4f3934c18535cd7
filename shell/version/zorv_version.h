// IZorvVersion, the version interface every component implements, and the version class that
// answers it for the module it is built into.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "shell/version/version_reader.h"

namespace shell::version {

using namespace platform::com;

struct IZorvVersion : IDispatch {
  static constexpr IID iid = guid("{E84D7029-2CFD-11D2-B23E-006008C3D39C}");
  static const desc::Interface& descriptor();
  // dispid 0x65: the module's FileDescription, full path and FileVersion ("--" when missing).
  virtual HRESULT GetVersion(BSTR* bstrTitle, BSTR* bstrPath, BSTR* bstrVersion) = 0;
};

// Fills the three texts for the module file at path. E_POINTER for a null out-parameter,
// otherwise S_OK whatever the file holds.
HRESULT versionOfModule(const std::string& path, BSTR* title, BSTR* modulePath, BSTR* version);

// The version class of one module. Tag gives `static const void* anchor()` (an address inside
// the module, e.g. of its version record) and may give `static ServerModule& module()`.
template <class Tag>
class ModuleVersionClass final
    : public ComObject<ModuleVersionClass<Tag>, DualImpl<IZorvVersion>, ISupportErrorInfo> {
 public:
  static ServerModule& module() {
    if constexpr (requires { Tag::module(); })
      return Tag::module();
    else
      return ServerModule::process();
  }
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override {
    return versionOfModule(modulePathOf(Tag::anchor()), title, path, version);
  }
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return riid == IZorvVersion::iid ? S_OK : S_FALSE;
  }
};

}  // namespace shell::version

// The E-to-J editor's own interface: the applet interface and SampleMethod.
#pragma once

#include "shell/contract/applet_interface.h"

namespace editor {

inline constexpr platform::com::CLSID CLSID_DAZada =
    platform::com::guid("{931ECC71-300C-11D2-8F7C-006097780F96}");
inline constexpr platform::com::GUID APPID_Vzdesk =
    platform::com::guid("{7DA4F421-3019-11D2-8F7C-006097780F96}");
inline constexpr platform::com::GUID LIBID_DAZadaLib =
    platform::com::guid("{931ECC6F-300C-11D2-8F7C-006097780F96}");

// Clients depend on the iid and on the method order. The descriptor repeats dispid 1 for
// SampleMethod, so the two have to change together.
struct IDAZada : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{931ECC70-300C-11D2-8F7C-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  virtual platform::com::HRESULT SampleMethod() = 0;  // dispid 1
};

// VzdeskDefinition passes this on as registerInterfaces; calling it again does nothing.
void RegisterDAZadaInterfaces();

}  // namespace editor

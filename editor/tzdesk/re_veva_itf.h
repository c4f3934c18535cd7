// The J-to-E editor's own interface: the applet interface and SampleMethod.
#pragma once

#include "shell/contract/applet_interface.h"

namespace editor::tzdesk {

// These identifiers are written to the registry and used by clients to find the applet, so
// changing one breaks existing registrations.
inline constexpr platform::com::CLSID CLSID_REVeva =
    platform::com::guid("{77AA5EF3-3BE2-11D2-8F9B-006097780F96}");
inline constexpr platform::com::GUID APPID_Tzdesk =
    platform::com::guid("{77AA5EF4-3BE2-11D2-8F9B-006097780F96}");
inline constexpr platform::com::GUID LIBID_REVevaLib =
    platform::com::guid("{77AA5EF0-3BE2-11D2-8F9B-006097780F96}");

struct IREVeva : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{77AA5EF1-3BE2-11D2-8F9B-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // The number must agree with the one given in descriptor().
  virtual platform::com::HRESULT SampleMethod() = 0;  // dispid 1
};

// Needed in a client process too, before it calls the applet through a proxy.
void RegisterREVevaInterfaces();

}  // namespace editor::tzdesk

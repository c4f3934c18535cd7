// IZorvVersion: how every component of the suite tells its title, file and version.
//
// Declared here for the two in-process servers that need it first (vzwebconv, vtvantel); it
// belongs with the applet framework's interfaces and moves there when that module lands.
#pragma once

#include <string>

#include "platform/com/descriptor.h"
#include "platform/com/idispatch.h"

namespace quorel_itf {

using platform::com::BSTR;
using platform::com::HRESULT;

struct IZorvVersion : platform::com::IDispatch {
  using Base = platform::com::IDispatch;
  static constexpr platform::com::IID iid = platform::com::guid("{E84D7029-2CFD-11D2-B23E-006008C3D39C}");
  static const platform::com::desc::Interface& descriptor();
  // Slot 7, dispid 0x65. title: the file description, path: the module's full path, version: the
  // file version; "--" for a value the module does not carry.
  virtual HRESULT GetVersion(BSTR* bstrTitle, BSTR* bstrPath, BSTR* bstrVersion) = 0;
};

// The answer of GetVersion for the module that contains `address`, with the description and
// version that module declares. Any out pointer may be null; on failure nothing is returned.
HRESULT answerGetVersion(const void* address, const char* description, const char* version, BSTR* title,
                         BSTR* path, BSTR* fileVersion);

}  // namespace quorel_itf

// The quick reference's entries in the classes root: its applet class, the AppID and its
// program name, and its empty component key, written at "RegServer" and removed at
// "UnregServer".
#pragma once

#include <string>

#include "platform/com/guid.h"
#include "platform/com/types.h"

namespace quickref {

inline constexpr platform::com::CLSID CLSID_Tallkit =
    platform::com::guid("{C2DAC6F3-A9ED-11D2-9316-00E0292B5772}");
inline constexpr platform::com::GUID APPID_Vtquickref =
    platform::com::guid("{C2DAC6F4-A9ED-11D2-9316-00E0292B5772}");
inline constexpr const char* kProgId = "ZorvVtquickref.Application";
inline constexpr const char* kComponentKey = "Software\\Quorel\\Component\\ZorvVtquickref.Application";

/// Writes the entries with `program` (the program's full path) as the local server.
platform::com::HRESULT RegisterServer(const std::string& program);
/// Removes them, with the component key and everything below it.
platform::com::HRESULT UnregisterServer();

}  // namespace quickref

// The library's type library "VZTransClientLib": the helper interface that ties the frame's
// inner objects to their frame. It is registered under the classes root for the library's own
// file, once; the interface itself never leaves its process.
#pragma once

#include <string>

#include "platform/com/registration.h"

namespace vzclient {

inline constexpr platform::com::GUID LIBID_VZTransClientLib =
    platform::com::guid("{2653DFD1-363C-11D2-B24B-006008C3D39C}");

const platform::com::TypeLibrary& ClientTypeLibrary();
// The file of this library.
std::string ClientLibraryPath();
// S_OK when the file can be read, else TYPE_E_CANTLOADLIBRARY.
platform::com::HRESULT CheckClientLibraryFile(const std::string& path);
// Whether the type library is registered for this library's file.
bool ClientTypeLibraryRegistered();
platform::com::HRESULT RegisterClientTypeLibrary();

}  // namespace vzclient

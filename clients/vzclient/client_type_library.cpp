/*
 * Describes the client type library and ties its registration to the file this code was loaded
 * from. Registering checks that file first; the registered test compares the path stored in the
 * registry with the same file's path.
 */
#include "clients/vzclient/client_type_library.h"

#include <unistd.h>

#include "clients/vzclient/inner_objects.h"
#include "platform/registry/reg_api.h"

namespace vzclient {

using namespace platform::com;
namespace reg = platform::registry;

const TypeLibrary& ClientTypeLibrary() {
  // Static, so the array lasts as long as the library description built from it.
  static const desc::Interface* const interfaces[] = {&IVZClientHelper::descriptor()};
  static const TypeLibrary lib{LIBID_VZTransClientLib,           "VZTransClientLib", 1, 0, 0,
                               "VZTransClient 1.0 Type Library", interfaces};
  return lib;
}

// Uses the address of a function in this library, so the path is the library's own and not that of
// the program that loaded it.
std::string ClientLibraryPath() { return modulePathOf(reinterpret_cast<const void*>(&ClientLibraryPath)); }

HRESULT CheckClientLibraryFile(const std::string& path) {
  return !path.empty() && ::access(path.c_str(), R_OK) == 0 ? S_OK : TYPE_E_CANTLOADLIBRARY;
}

bool ClientTypeLibraryRegistered() {
  // The version and language parts follow the 1, 0, 0 in ClientTypeLibrary; change them together.
  const std::string key = "TypeLib\\" + LIBID_VZTransClientLib.str() + "\\1.0\\0\\linux";
  reg::HKEY opened = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, key.c_str(), 0, 0x20019 /* KEY_READ */, &opened) !=
      reg::ERROR_SUCCESS)
    return false;
  std::string path;
  // The null name reads the key's default value. A registration that points to another copy of the
  // library counts as not registered.
  const bool same =
      reg::RegGetString(opened, nullptr, &path) == reg::ERROR_SUCCESS && path == ClientLibraryPath();
  reg::RegCloseKey(opened);
  return same;
}

HRESULT RegisterClientTypeLibrary() {
  const std::string path = ClientLibraryPath();
  const HRESULT hr = CheckClientLibraryFile(path);
  // An unreadable file returns before anything is written to the registry.
  return FAILED(hr) ? hr : registerTypeLibrary(ClientTypeLibrary(), path);
}

}  // namespace vzclient

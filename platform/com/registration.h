// Writing and removing the registry entries of COM classes, type libraries and components.
// Every entry goes to the classes root unless said otherwise; texts are code page 932.
#pragma once

#include <span>
#include <string>

#include "platform/com/descriptor.h"
#include "platform/registry/registry_types.h"

namespace platform::com {

// A Win32 registry status as an HRESULT (0 stays 0).
HRESULT hresultFromRegistry(long status);

struct ClassRegistration {
  CLSID clsid;
  std::string progId;           // version-independent, e.g. "ZorvVzcore.TranslationEngine"
  std::string versionedProgId;  // e.g. "ZorvVzcore.TranslationEngine.1"
  std::string description;
  std::string appId;           // "{...}" or empty for none
  bool localServer = true;     // LocalServer32, else InprocServer32
  std::string threadingModel;  // InprocServer32 only, e.g. "Apartment"
};

// Writes the versioned and the version-independent ProgID keys (description, CLSID subkey)
// and CLSID\{...} replaced whole: description, ProgID, VersionIndependentProgID, the AppID value
// and LocalServer32 or InprocServer32 (with ThreadingModel) holding modulePath.
HRESULT registerClass(const ClassRegistration& c, const std::string& modulePath);
// Removes the two ProgID keys and CLSID\{...} with everything below them.
HRESULT unregisterClass(const ClassRegistration& c);

// Deletes a key with its subkeys, depth first: a key that cannot be opened is skipped; its
// direct subkeys are listed by index until the enumeration fails, then each is deleted the same
// way, then the key itself. True when that final deletion succeeded.
bool deleteKeyTree(platform::registry::HKEY root, const std::string& path);
// Deletes the key (with its subkeys) when present and makes it again, empty.
HRESULT replaceKeyEmpty(platform::registry::HKEY root, const std::string& path);
// Sets the default value (or a named value) of a key, making the key when needed.
HRESULT setKeyString(platform::registry::HKEY root, const std::string& path, const char* name,
                     const std::string& value);

struct TypeLibrary {
  GUID libid;
  std::string name;
  uint16_t major, minor;
  uint32_t lcid;
  std::string helpString;
  std::span<const desc::Interface* const> interfaces;
};

// Writes TypeLib\{LIBID}\<major.minor> (help string, <lcid>\linux = modulePath, FLAGS, HELPDIR)
// and for each interface Interface\{IID} (name, ProxyStubClsid32, TypeLib with Version).
HRESULT registerTypeLibrary(const TypeLibrary& lib, const std::string& modulePath);

// The full path of the file of the running program.
std::string programPath();
// The full path of the shared library or program containing `address`.
std::string modulePathOf(const void* address);
// The path callers use where the platform would give the short (8.3) form: the path itself,
// quoted when it contains a blank.
std::string shortModulePath(const std::string& path);

}  // namespace platform::com

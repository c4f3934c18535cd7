/*
 * Turns descriptions of classes and type libraries into registry entries, and finds the module
 * path those entries hold. Both register functions build key paths as text and write through
 * setKeyString, which opens and closes the key for each value, so no handle lives across steps.
 * registerClass clears the CLSID key before filling it, while registerTypeLibrary writes over what
 * is there. Nothing is rolled back when a write fails: the entries already written stay.
 */
#include "platform/com/registration.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "platform/registry/reg_api.h"

namespace platform::com {

namespace reg = platform::registry;

HRESULT hresultFromRegistry(long status) {
  // Zero has to be taken out first, since the formula below would turn it into 0x80070000, a
  // failure. Other values keep their low 16 bits: status 5 becomes 0x80070005.
  if (status == 0) return S_OK;
  return static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(status) & 0xFFFF));
}

HRESULT setKeyString(reg::HKEY root, const std::string& path, const char* name, const std::string& value) {
  reg::HKEY key = nullptr;
  long s = reg::RegCreateKeyEx(root, path.c_str(), &key, nullptr);
  if (s != reg::ERROR_SUCCESS) return hresultFromRegistry(s);
  s = reg::RegSetString(key, name, value);
  reg::RegCloseKey(key);
  return hresultFromRegistry(s);
}

bool deleteKeyTree(reg::HKEY root, const std::string& path) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(root, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  std::vector<std::string> children;
  // The names are collected before anything is deleted, because deleting during the enumeration
  // would shift the indexes: with child 0 gone, the old child 1 would become 0 and be missed at i
  // = 1.
  for (reg::DWORD i = 0;; ++i) {
    char name[reg::kMaxKeyNameLength + 1];
    // The size is both input and output, so it is set again to the full buffer for each name.
    reg::DWORD size = sizeof name;
    if (reg::RegEnumKeyEx(key, i, name, &size) != reg::ERROR_SUCCESS) break;
    children.emplace_back(name, size);
  }
  reg::RegCloseKey(key);
  for (const auto& child : children) deleteKeyTree(root, path + "\\" + child);
  return reg::RegDeleteKey(root, path.c_str()) == reg::ERROR_SUCCESS;
}

HRESULT replaceKeyEmpty(reg::HKEY root, const std::string& path) {
  // The result is ignored because a key that was not there also gives false; the creation below
  // decides the outcome.
  deleteKeyTree(root, path);
  reg::HKEY key = nullptr;
  long s = reg::RegCreateKeyEx(root, path.c_str(), &key, nullptr);
  if (s == reg::ERROR_SUCCESS) reg::RegCloseKey(key);
  return hresultFromRegistry(s);
}

HRESULT registerClass(const ClassRegistration& c, const std::string& modulePath) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  std::string clsid = c.clsid.str();
  HRESULT hr = S_OK;
  // Keeps the first failure only. The write is an argument, evaluated before step runs, so later
  // entries are still attempted after one has failed.
  auto step = [&](HRESULT r) {
    if (SUCCEEDED(hr) && FAILED(r)) hr = r;
  };
  for (const std::string* progId : {&c.versionedProgId, &c.progId}) {
    if (progId->empty()) continue;
    step(setKeyString(root, *progId, nullptr, c.description));
    step(setKeyString(root, *progId + "\\CLSID", nullptr, clsid));
  }
  std::string key = "CLSID\\" + clsid;
  // Drops what an earlier registration left, such as a LocalServer32 key of a class that is now
  // in-process.
  deleteKeyTree(root, key);
  step(setKeyString(root, key, nullptr, c.description));
  if (!c.versionedProgId.empty()) step(setKeyString(root, key + "\\ProgID", nullptr, c.versionedProgId));
  if (!c.progId.empty()) step(setKeyString(root, key + "\\VersionIndependentProgID", nullptr, c.progId));
  if (!c.appId.empty()) step(setKeyString(root, key, "AppID", c.appId));
  if (c.localServer) {
    step(setKeyString(root, key + "\\LocalServer32", nullptr, modulePath));
  } else {
    step(setKeyString(root, key + "\\InprocServer32", nullptr, modulePath));
    if (!c.threadingModel.empty())
      step(setKeyString(root, key + "\\InprocServer32", "ThreadingModel", c.threadingModel));
  }
  return hr;
}

HRESULT unregisterClass(const ClassRegistration& c) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  // Empty ProgIDs are skipped because in Win32 an empty subkey path means the root itself, which
  // must not reach deleteKeyTree.
  if (!c.versionedProgId.empty()) deleteKeyTree(root, c.versionedProgId);
  if (!c.progId.empty()) deleteKeyTree(root, c.progId);
  deleteKeyTree(root, "CLSID\\" + c.clsid.str());
  return S_OK;
}

HRESULT registerTypeLibrary(const TypeLibrary& lib, const std::string& modulePath) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  char version[16], lcid[16];
  // Version and locale are written in hexadecimal: 1.10 becomes "1.a" and locale 1033 becomes
  // "409".
  std::snprintf(version, sizeof version, "%x.%x", lib.major, lib.minor);
  std::snprintf(lcid, sizeof lcid, "%x", lib.lcid);
  std::string libid = lib.libid.str();
  std::string key = "TypeLib\\" + libid + "\\" + version;
  HRESULT hr = setKeyString(root, key, nullptr, lib.helpString);
  if (SUCCEEDED(hr)) hr = setKeyString(root, key + "\\" + lcid + "\\linux", nullptr, modulePath);
  if (SUCCEEDED(hr)) hr = setKeyString(root, key + "\\FLAGS", nullptr, "0");
  // Keeps the trailing slash: "/opt/app/lib.so" gives "/opt/app/". Without a slash, npos + 1 wraps
  // to 0 and the directory is empty.
  std::string dir = modulePath.substr(0, modulePath.rfind('/') + 1);
  if (SUCCEEDED(hr)) hr = setKeyString(root, key + "\\HELPDIR", nullptr, dir);
  for (const desc::Interface* i : lib.interfaces) {
    if (FAILED(hr)) break;
    std::string ik = "Interface\\" + i->iid.str();
    hr = setKeyString(root, ik, nullptr, i->name);
    // Automation interfaces are marshalled from their descriptors, as by the system's
    // automation marshaller, whose class this names.
    if (SUCCEEDED(hr))
      hr = setKeyString(root, ik + "\\ProxyStubClsid32", nullptr, "{00020424-0000-0000-C000-000000000046}");
    if (SUCCEEDED(hr)) hr = setKeyString(root, ik + "\\TypeLib", nullptr, libid);
    if (SUCCEEDED(hr)) hr = setKeyString(root, ik + "\\TypeLib", "Version", version);
  }
  return hr;
}

std::string programPath() {
  char buf[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length; a failure
  // gives an empty string.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string modulePathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return programPath();
  std::string p = info.dli_fname;
  // A relative name is resolved against the current directory, so the answer depends on the
  // directory at the time of the call. An absolute name is returned as it is, with symbolic links
  // unresolved.
  if (p.empty() || p.front() != '/') {
    char buf[PATH_MAX];
    if (realpath(p.empty() ? "/proc/self/exe" : p.c_str(), buf)) return buf;
    return programPath();
  }
  return p;
}

std::string shortModulePath(const std::string& path) {
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

}  // namespace platform::com

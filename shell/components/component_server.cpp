/*
 * Follows a ProgID through its class to a server file and decides whether the component counts as
 * installed. LookUpServer resolves the class and hands it to LookUpClassServer, both reading only
 * the registry; Locate then checks the file itself, and ComponentProbe keeps the yes or no of one
 * Locate. Each step stops at its first failure, so the status names the first obstacle met.
 */
#include "shell/components/component_server.h"

#include <filesystem>

#include "platform/registry/reg_api.h"
#include "shell/components/suite_folder.h"

namespace shell {

namespace reg = platform::registry;

namespace {

// The default value of a classes-root key, when the key opens and has one.
bool DefaultValue(const std::string& path, std::string* value) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  bool ok = reg::RegGetString(key, nullptr, value) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(key);
  return ok;
}

bool KeyOpens(const std::string& path) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  reg::RegCloseKey(key);
  return true;
}

}  // namespace

ServerLookup LookUpServer(std::string_view progId) {
  ServerLookup r;
  const std::string clsidKey = std::string(progId) + "\\CLSID";
  // Opened separately first, since DefaultValue answers false both for a missing key and for a
  // missing value.
  if (!KeyOpens(clsidKey)) {
    r.status = kServerNoClsidKey;
    return r;
  }
  if (!DefaultValue(clsidKey, &r.clsid) || r.clsid.empty()) {
    r.status = kServerNoClsidValue;
    return r;
  }
  return LookUpClassServer(r.clsid);
}

ServerLookup LookUpClassServer(const std::string& clsid) {
  ServerLookup r;
  r.clsid = clsid;
  std::string value;
  // An empty LocalServer32 value counts as absent, so InprocServer32 still gets its turn.
  if (DefaultValue("CLSID\\" + r.clsid + "\\LocalServer32", &value) && !value.empty()) {
    r.local = true;
  } else if (!DefaultValue("CLSID\\" + r.clsid + "\\InprocServer32", &value) || value.empty()) {
    r.status = kServerNoServerKey;
    return r;
  }
  r.path = ServerFileOf(value);
  return r;
}

int ComponentServer::Locate(std::string_view id, bool newFlag) {
  progId = std::string(id);
  isNew = newFlag;
  found = false;
  ServerLookup r = LookUpServer(id);
  serverPath = r.path;
  status = r.status;
  if (status != kServerFound) return 0;
  std::error_code error;
  // This test must precede the folder test, which also refuses a missing file and would report it
  // as kServerOutsideSuite.
  if (!std::filesystem::exists(serverPath, error)) {
    status = kServerFileMissing;
    return 0;
  }
  if (!IsInSuiteFolder(serverPath)) {
    status = kServerOutsideSuite;
    return 0;
  }
  found = true;
  return 1;
}

ComponentProbe::ComponentProbe(std::string_view progId) : progId_(progId) {
  ComponentServer server;
  found_ = server.Locate(progId) == 1;
}

}  // namespace shell

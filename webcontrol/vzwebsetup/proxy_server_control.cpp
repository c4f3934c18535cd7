/*
 * Switches the web translation proxy on and off and reads its state, finding it through its COM
 * registration. The registered program path decides whether there is an autostart entry to handle
 * and what it is called. The running state goes through the proxy's application object, and making
 * that object can itself start the proxy. Switch joins the two: it changes the autostart entry
 * first and the running proxy second.
 */
#include "webcontrol/vzwebsetup/proxy_server_control.h"

#include "platform/com/activation.h"
#include "platform/desktop/run_value.h"
#include "platform/registry/reg_api.h"
#include "shell/components/suite_folder.h"
#include "webproxy/contract/proxy_app_interface.h"

namespace websetup {

namespace com = platform::com;
namespace reg = platform::registry;

namespace {

constexpr char16_t kProxyProgId[] = u"ZorvVzwebgate.Application";
constexpr char kProxyProgramName[] = "vzwebgate";

// Keeps two failures apart for the callers: registered is false when the ProgID is unknown, and
// true when the class is known but its object could not be made.
HRESULT ReachProxy(com::ComPtr<webgate::IHTTPProxyTranslationApp>& proxy, bool* registered) {
  com::CLSID clsid{};
  HRESULT hr = com::CLSIDFromProgID(kProxyProgId, &clsid);
  *registered = com::SUCCEEDED(hr);
  if (!*registered) return hr;
  // The interface must be known in this process before the object is created, since its calls
  // cross to the proxy's process.
  webgate::registerProxyAppInterface();
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_LOCAL_SERVER, webgate::IHTTPProxyTranslationApp::iid,
                             proxy.putVoid());
  // A success without an object is turned into a failure, so callers may use the pointer after any
  // success.
  if (com::SUCCEEDED(hr) && !proxy) hr = com::E_FAIL;
  return hr;
}

}  // namespace

std::optional<std::string> ProxyServerControl::ProxyProgram() {
  com::CLSID clsid{};
  if (com::FAILED(com::CLSIDFromProgID(kProxyProgId, &clsid))) return std::nullopt;
  reg::HKEY key = nullptr;
  const std::string path = "CLSID\\" + clsid.str() + "\\LocalServer32";
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS)
    return std::nullopt;
  std::string program;
  const bool read = reg::RegGetString(key, nullptr, &program) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(key);
  // The size test matters for a value of a single quote character, which is both front and back;
  // it is left as it is.
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
    program = program.substr(1, program.size() - 2);
  if (!read || program.empty()) return std::nullopt;
  return program;
}

std::optional<std::string> ProxyServerControl::RunEntryName() {
  std::optional<std::string> program = ProxyProgram();
  if (!program) return std::nullopt;
  const size_t slash = program->find_last_of("/\\");
  // Takes the part after the last slash or backslash: "/a/b/vzwebgate" gives "vzwebgate", and a
  // path without either is used whole.
  std::string name = slash == std::string::npos ? *program : program->substr(slash + 1);
  if (name != kProxyProgramName || !shell::IsInSuiteFolder(*program)) return std::nullopt;
  return name;
}

bool ProxyServerControl::RunEntryExists() {
  std::optional<std::string> name = RunEntryName();
  return name &&
         platform::desktop::RunValue(autostart_).Query(*name) == platform::desktop::RunValueState::kPresent;
}

// The value is set to 0 before the proxy is asked, so a caller that gets a failure code still has
// a defined value.
HRESULT ProxyServerControl::GetRunning(LONG* value) {
  if (!value) return com::E_POINTER;
  *value = 0;
  com::ComPtr<webgate::IHTTPProxyTranslationApp> proxy;
  bool registered = false;
  HRESULT hr = ReachProxy(proxy, &registered);
  if (!registered) return hr;
  if (com::FAILED(hr)) return com::S_OK;  // registered, but it cannot be started: not running
  return proxy->get_Running(value);
}

HRESULT ProxyServerControl::SetRunning(LONG value) {
  com::ComPtr<webgate::IHTTPProxyTranslationApp> proxy;
  bool registered = false;
  HRESULT hr = ReachProxy(proxy, &registered);
  return com::SUCCEEDED(hr) ? proxy->put_Running(value) : hr;
}

HRESULT ProxyServerControl::Switch(bool on) {
  std::optional<std::string> name = RunEntryName();
  // With no entry name, a second look at the program picks the code: a registered program that is
  // not the suite's proxy is denied, none at all is an unregistered class.
  if (!name) return ProxyProgram() ? com::E_ACCESSDENIED : com::REGDB_E_CLASSNOTREG;
  platform::desktop::RunValue run(autostart_);
  const bool entry = on ? run.Write(*name, {*ProxyProgram(), "/Startup"}) : run.Remove(*name);
  // The result is dropped on purpose of the contract: the answer speaks only of the autostart
  // entry, and the proxy is switched even when that entry failed.
  SetRunning(on ? 1 : 0);
  return entry ? com::S_OK : com::E_ACCESSDENIED;
}

}  // namespace websetup

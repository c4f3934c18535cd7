/*
 * Writes and removes the HKEY_CLASSES_ROOT keys of one applet. Registration is a chain in which a
 * step runs only while the result so far is a success, and RegisterApplet itself undoes nothing
 * after a failure. Removal runs its steps whatever they answer and judges the outcome at the end
 * by the keys that remain. Both directions take the class record, the AppID name key and the
 * component from the same helpers, so a change to a key's form reaches the two together.
 */
#include "shell/applet/applet_registration.h"

#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "shell/components/component_key.h"

namespace shell {

using namespace platform::com;
namespace reg = platform::registry;

namespace {

ClassRegistration ClassOf(const AppletRegistration& a) {
  return {a.ids.clsid,
          a.ids.progId,
          std::string(a.ids.progId) + ".1",
          a.classDescription,
          a.ids.appId.str(),
          true,
          ""};
}

// The key that leads from the program's file name to its AppID: "vzpopup" gives
// "AppID\vzpopup.EXE".
std::string AppIdNameKey(const AppletRegistration& a) { return "AppID\\" + a.program + ".EXE"; }

// A component given by the applet wins over the suite's own. The answer may be null, so callers
// test it before use.
const ShippedComponent* ComponentOf(const AppletRegistration& a) {
  return a.component ? a.component : FindShippedComponent(a.ids.progId);
}

// A key that cannot be opened counts as absent, whatever the reason.
bool KeyExists(const std::string& path) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  reg::RegCloseKey(key);
  return true;
}

}  // namespace

HRESULT RegisterApplet(const AppletRegistration& a, const std::string& modulePath) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = a.ids.appId.str();
  HRESULT hr = setKeyString(root, "AppID\\" + appId, nullptr, a.ids.appIdName);
  if (SUCCEEDED(hr)) hr = setKeyString(root, AppIdNameKey(a), "AppID", appId);
  if (SUCCEEDED(hr)) hr = registerClass(ClassOf(a), shortModulePath(modulePath));
  if (SUCCEEDED(hr))
    hr =
        setKeyString(root, std::string(a.ids.progId) + "\\CurVer", nullptr, std::string(a.ids.progId) + ".1");
  // An applet without interfaces gets no type library; UnregisterApplet makes the same test.
  if (SUCCEEDED(hr) && !a.interfaces.empty())
    hr = registerTypeLibrary({a.libId, a.libName, 1, 0, 0, a.libHelp, a.interfaces}, modulePath);
  if (SUCCEEDED(hr)) {
    // Having no component is no failure here; only a write that fails turns the result into
    // E_FAIL.
    if (const ShippedComponent* c = ComponentOf(a); c && !WriteShippedComponentKeys(*c)) hr = E_FAIL;
  }
  if (FAILED(hr) || a.displayName.empty()) return hr;
  // The display name goes into an Info0 that the component key has; a key without one gets none.
  reg::HKEY info = nullptr;
  const std::string infoKey = MakeComponentKey(kMaker, a.ids.progId) + "\\Info0";
  // hr is a success from here on, so an absent Info0 still answers success.
  if (reg::RegOpenKeyEx(root, infoKey.c_str(), 0, 0, &info) != reg::ERROR_SUCCESS) return hr;
  long status = reg::RegSetString(info, "Text", a.displayName);
  reg::RegCloseKey(info);
  return hresultFromRegistry(status);
}

HRESULT UnregisterApplet(const AppletRegistration& a) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  deleteKeyTree(root, "AppID\\" + a.ids.appId.str());
  deleteKeyTree(root, AppIdNameKey(a));
  unregisterClass(ClassOf(a));
  // The test also guards front() below, which must not be called on an empty span.
  if (!a.interfaces.empty()) {
    deleteKeyTree(root, "TypeLib\\" + a.libId.str());
    // The interfaces every applet shares stay registered for the others.
    deleteKeyTree(root, "Interface\\" + a.interfaces.front()->iid.str());
  }
  DeleteComponentKey(kMaker, a.ids.progId);
  const ShippedComponent* c = ComponentOf(a);
  if (c && c->engineBrandCopy) DeleteComponentKey(kEngineBrand, a.ids.progId);
  // The keys are looked up because the answers of the deletions are dropped. Removing an applet
  // that was never registered therefore gives S_OK, while a leftover AppID, TypeLib or Interface
  // key does not change the answer.
  const bool gone = !KeyExists("CLSID\\" + a.ids.clsid.str()) && !KeyExists(a.ids.progId) &&
                    !KeyExists(MakeComponentKey(kMaker, a.ids.progId)) &&
                    !KeyExists(MakeComponentKey(kEngineBrand, a.ids.progId));
  return gone ? S_OK : E_FAIL;
}

}  // namespace shell

/*
 * Writes and removes the program's entries under HKEY_CLASSES_ROOT. TallkitClass describes the
 * applet class once for both directions, so unregistering names the same class and program ids
 * that registering wrote.
 */
#include "interp/quickref/server_registration.h"

#include "platform/com/registration.h"
#include "platform/registry/registry_types.h"

namespace quickref {

namespace com = platform::com;
namespace reg = platform::registry;

namespace {

com::ClassRegistration TallkitClass() {
  return {
      CLSID_Tallkit, kProgId, "ZorvVtquickref.Application.1", "ZorvVtquickref Class", APPID_Vtquickref.str(),
      true,          ""};
}

}  // namespace

com::HRESULT RegisterServer(const std::string& program) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_Vtquickref.str();
  com::HRESULT hr = com::setKeyString(root, "AppID\\" + appId, nullptr, "vtquickref");
  // Each step runs only while those before it succeeded, so the result is that of the first
  // failure, and entries written before it stay.
  if (com::SUCCEEDED(hr)) hr = com::setKeyString(root, "AppID\\vtquickref.EXE", "AppID", appId);
  if (com::SUCCEEDED(hr)) hr = com::registerClass(TallkitClass(), com::shortModulePath(program));
  if (com::SUCCEEDED(hr))
    hr = com::setKeyString(root, "ZorvVtquickref.Application\\CurVer", nullptr,
                           "ZorvVtquickref.Application.1");
  if (com::SUCCEEDED(hr)) hr = com::replaceKeyEmpty(root, kComponentKey);
  return hr;
}

// The results of the deletes are not looked at: entries that are already gone do not turn the
// removal into a failure.
com::HRESULT UnregisterServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  com::deleteKeyTree(root, "AppID\\" + APPID_Vtquickref.str());
  com::deleteKeyTree(root, "AppID\\vtquickref.EXE");
  com::unregisterClass(TallkitClass());
  com::deleteKeyTree(root, kComponentKey);
  return com::S_OK;
}

}  // namespace quickref

#include "shell/grab/zorvgrab_main.h"

#include <cstdio>

#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/reg_api.h"
#include "platform/win/messages.h"
#include "shell/applet/apartment_class_factory.h"
#include "shell/applet/server_switch.h"
#include "shell/components/shipped_components.h"
#include "shell/grab/selection_sniffer.h"

namespace shell::grab {

namespace com = platform::com;
namespace reg = platform::registry;
namespace win = platform::win;

namespace {

com::ClassRegistration SnifferClass() {
  return {CLSID_ZorvSSniffer,
          "zorvgrab.SelectionSniffer",
          "zorvgrab.SelectionSniffer.1",
          "ZorvSSniffer Class",
          APPID_zorvgrab.str(),
          true,
          ""};
}
com::ClassRegistration VersionClass() {
  return {CLSID_ZorvSSnifferVersion,
          "zorvgrab.Version",
          "zorvgrab.Version.1",
          "ZorvSSnifferVersion Class",
          APPID_zorvgrab.str(),
          true,
          ""};
}

const com::TypeLibrary& GrabberTypeLibrary() {
  static const com::desc::Interface* const interfaces[] = {&IZorvSSniffer::descriptor(),
                                                           &version::IZorvVersion::descriptor()};
  static const com::TypeLibrary lib{LIBID_ZORVGRABLib,           "ZORVGRABLib", 1, 0, 0,
                                    "zorvgrab 1.0 Type Library", interfaces};
  return lib;
}

int ExitStatusOf(com::HRESULT hr) { return com::SUCCEEDED(hr) ? 0 : 1; }

int Serve() {
  com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  RegisterSelectionSnifferInterface();
  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);  // the queue exists for the quit
  com::ServerModule::process().setZeroHandler([mainThread] {
    using Suspend = com::HRESULT (*)();
    com::HRESULT hr = com::S_OK;
    if (auto suspend = reinterpret_cast<Suspend>(com::lookupSystemExport("CoSuspendClassObjects")))
      hr = suspend();
    if (com::SUCCEEDED(hr)) win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });

  com::DWORD snifferCookie = 0, versionCookie = 0;
  com::ComPtr<com::IClassFactory> sniffer = MakeApartmentClassObject<ZorvSSniffer>();
  com::ComPtr<com::IClassFactory> version(com::ClassFactory<ZorvSSnifferVersion>::create().get());
  com::HRESULT hr = com::CoRegisterClassObject(CLSID_ZorvSSniffer, sniffer.get(), com::CLSCTX_LOCAL_SERVER,
                                               com::REGCLS_MULTIPLEUSE, &snifferCookie);
  if (com::SUCCEEDED(hr))
    hr = com::CoRegisterClassObject(CLSID_ZorvSSnifferVersion, version.get(), com::CLSCTX_LOCAL_SERVER,
                                    com::REGCLS_MULTIPLEUSE, &versionCookie);
  if (com::SUCCEEDED(hr)) {
    for (;;) {
      win::runMessageLoop();
      // A client that reached a class object just before the last reference went may hold a
      // new one: serve it rather than end under it.
      if (com::ServerModule::process().lockCount() <= 0) break;
      com::CoResumeClassObjects();
    }
  } else {
    std::fprintf(stderr, "zorvgrab: registering the class objects failed (0x%08X)\n",
                 static_cast<unsigned>(hr));
  }
  if (snifferCookie) com::CoRevokeClassObject(snifferCookie);
  if (versionCookie) com::CoRevokeClassObject(versionCookie);
  com::ServerModule::process().setZeroHandler(nullptr);
  com::CoUninitialize();
  return ExitStatusOf(hr);
}

}  // namespace

com::HRESULT RegisterGrabber(const std::string& program) {
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_zorvgrab.str();
  com::HRESULT hr = com::setKeyString(root, "AppID\\" + appId, nullptr, "zorvgrab");
  if (com::SUCCEEDED(hr)) hr = com::setKeyString(root, "AppID\\zorvgrab.EXE", "AppID", appId);
  for (const com::ClassRegistration& c : {SnifferClass(), VersionClass()}) {
    if (com::SUCCEEDED(hr)) hr = com::registerClass(c, com::shortModulePath(program));
    if (com::SUCCEEDED(hr)) hr = com::setKeyString(root, c.progId + "\\CurVer", nullptr, c.versionedProgId);
  }
  // Scripts may drive the grabber through IDispatch.
  if (com::SUCCEEDED(hr))
    hr = com::replaceKeyEmpty(root, "CLSID\\" + CLSID_ZorvSSniffer.str() + "\\Programmable");
  if (com::SUCCEEDED(hr)) hr = com::registerTypeLibrary(GrabberTypeLibrary(), program);
  if (com::SUCCEEDED(hr)) {
    const ShippedComponent* key = FindShippedComponent("zorvgrab.Version");
    if (!key || !WriteShippedComponentKeys(*key)) hr = com::E_FAIL;
  }
  return hr;
}

com::HRESULT UnregisterGrabber() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  com::deleteKeyTree(root, "AppID\\" + APPID_zorvgrab.str());
  com::deleteKeyTree(root, "AppID\\zorvgrab.EXE");
  com::unregisterClass(SnifferClass());
  com::unregisterClass(VersionClass());
  com::deleteKeyTree(root, "TypeLib\\" + LIBID_ZORVGRABLib.str());
  com::deleteKeyTree(root, "Interface\\" + IZorvSSniffer::iid.str());
  const ShippedComponent* key = FindShippedComponent("zorvgrab.Version");
  return key && DeleteShippedComponentKeys(*key) ? com::S_OK : com::E_FAIL;
}

int ZorvgrabMain(int argc, char** argv) {
  switch (FindServerSwitch(JoinArguments(argc, argv))) {
    case ServerSwitch::kRegServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = RegisterGrabber(com::programPath());
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case ServerSwitch::kUnregServer: {
      com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
      com::HRESULT hr = UnregisterGrabber();
      com::CoUninitialize();
      return ExitStatusOf(hr);
    }
    case ServerSwitch::kNone:
      break;
  }
  return Serve();
}

}  // namespace shell::grab

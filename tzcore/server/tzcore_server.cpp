/*
 * Turns the process into a COM local server or into the tool that registers one, as the command
 * line asks. tzcoreMain picks the path; registering, unregistering and running all walk objectMap,
 * which pairs each class contract with the maker of its class object. A run depends on its order:
 * the engine library first, then the class objects, the server's own asynchronous object, the
 * message loop and the teardown. The module's lock count decides when the loop ends.
 */
#include "tzcore/server/tzcore_server.h"

#include <cstdio>

#include "classic/common/engine_profile.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/reg_api.h"
#include "platform/win/messages.h"
#include "settings/tz/tz_preference_store.h"
#include "shell/applet/apartment_class_factory.h"
#include "shell/applet/server_switch.h"
#include "shell/version/zorv_version.h"
#include "tzcore/contract/tz_interfaces.h"
#include "tzcore/server/async_translation.h"
#include "tzcore/server/preferences_dictionaries.h"
#include "tzcore/server/server_state.h"
#include "tzcore/server/translation_engine.h"

namespace tzcore {

namespace reg = platform::registry;
namespace win = platform::win;

namespace {

// Both lie under HKEY_CLASSES_ROOT. registerServer makes them empty along with the version class,
// and unregisterServer deletes them.
const char* const kComponentKeys[] = {"Software\\Quorel\\Component\\ZorvTzcore.Version",
                                      "Software\\Tessarine\\Component\\ZorvTzcore.Version"};

// Gives a pointer to the maker, so no factory exists until runServer calls it. Every class in
// tzcoreClasses needs a branch here, since runServer calls the pointer straight from the map.
ComPtr<IClassFactory> (*makerFor(const CLSID& clsid))() {
  if (clsid == CLSID_TZTranslationEngine) return &shell::MakeApartmentClassObject<TZTranslationEngine>;
  if (clsid == CLSID_TZTranslationPreferences)
    return &shell::MakeApartmentClassObject<TZTranslationPreferences>;
  if (clsid == CLSID_TZTranslationDictionaries)
    return &shell::MakeApartmentClassObject<TZTranslationDictionaries>;
  if (clsid == CLSID_tzcoreVersion) return &makeVersionClassObject;
  if (clsid == CLSID_TZAsyncTranslation) return &shell::MakeApartmentClassObject<TZAsyncTranslation>;
  return nullptr;
}

// Both J-to-E preference keys deleted and made again with their defaults.
HRESULT resetPreferenceKeys() {
  // Each row gives one value to several names. Two rows may share a key: the first creates it
  // again and the next opens it.
  const struct {
    const char* key;
    std::initializer_list<const char*> names;
    const char* value;
  } values[] = {
      {tzsettings::kTranslationPreferenceKey, {"Update"}, "N"},
      {tzsettings::kTranslationPreferenceKey, {"Syugo", "Kansi", "Ukemi"}, "0"},
      {tzsettings::kDictionaryPreferenceKey, {"Update"}, "N"},
      {tzsettings::kDictionaryPreferenceKey, {"Senmon1", "Senmon2"}, ""},
  };
  // No result is looked at, so a first registration, with nothing to delete, goes on.
  deleteKeyTree(reg::HKEY_CURRENT_USER, tzsettings::kTranslationPreferenceKey);
  deleteKeyTree(reg::HKEY_CURRENT_USER, tzsettings::kDictionaryPreferenceKey);
  for (const auto& v : values) {
    reg::HKEY key = nullptr;
    if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, v.key, &key, nullptr) != reg::ERROR_SUCCESS)
      return E_FAIL;
    bool ok = true;
    // After a failed write the remaining names are skipped, but the key is still closed before
    // E_FAIL is returned.
    for (const char* name : v.names)
      ok = ok && tzsettings::WriteStringValue(key, name, v.value) == reg::ERROR_SUCCESS;
    reg::RegCloseKey(key);
    if (!ok) return E_FAIL;
  }
  return S_OK;
}

// IZorvVersion is declared in shell::version rather than by tzcore, so its Interface key is left
// in place.
void deleteTypeLibrary() {
  const TypeLibrary& lib = tzcoreTypeLibrary();
  deleteKeyTree(reg::HKEY_CLASSES_ROOT, "TypeLib\\" + lib.libid.str());
  for (const desc::Interface* i : lib.interfaces)
    if (i->iid != shell::version::IZorvVersion::iid)
      deleteKeyTree(reg::HKEY_CLASSES_ROOT, "Interface\\" + i->iid.str());
}

}  // namespace

std::span<const ObjectMapEntry> objectMap() {
  // Built at the first call and kept for the life of the process, so the returned span stays
  // valid. The entries point into the table behind tzcoreClasses, which must last as long.
  static const auto entries = [] {
    std::array<ObjectMapEntry, 5> e{};
    auto classes = tzcoreClasses();
    for (size_t i = 0; i < e.size(); ++i) e[i] = {&classes[i], makerFor(classes[i].clsid)};
    return e;
  }();
  return entries;
}

// Stops at the first failure and returns it; entries written before it stay in the registry.
HRESULT registerServer(const std::string& program) {
  registerTzcoreInterfaces();
  const auto root = reg::HKEY_CLASSES_ROOT;
  const std::string appId = APPID_tzcore.str();
  HRESULT hr = setKeyString(root, "AppID\\" + appId, nullptr, "tzcore");
  if (SUCCEEDED(hr)) hr = setKeyString(root, "AppID\\tzcore.EXE", "AppID", appId);
  if (SUCCEEDED(hr)) hr = resetPreferenceKeys();
  if (FAILED(hr)) return hr;
  const std::string path = shortModulePath(program);
  for (const ObjectMapEntry& e : objectMap()) {
    hr = registerClass(*e.contract->registration, path);
    if (FAILED(hr)) return hr;
    if (e.contract->clsid == CLSID_tzcoreVersion)
      for (const char* key : kComponentKeys) {
        hr = replaceKeyEmpty(root, key);
        if (FAILED(hr)) return hr;
      }
  }
  return registerTypeLibrary(tzcoreTypeLibrary(), program);
}

// Answers S_OK whatever the deletions find, so it can also clear a registration that stopped
// halfway.
HRESULT unregisterServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  deleteKeyTree(root, "AppID\\" + APPID_tzcore.str());
  deleteKeyTree(root, "AppID\\tzcore.EXE");
  deleteKeyTree(reg::HKEY_CURRENT_USER, tzsettings::kTranslationPreferenceKey);
  deleteKeyTree(reg::HKEY_CURRENT_USER, tzsettings::kDictionaryPreferenceKey);
  for (const ObjectMapEntry& e : objectMap()) unregisterClass(*e.contract->registration);
  deleteTypeLibrary();
  for (const char* key : kComponentKeys) deleteKeyTree(root, key);
  return S_OK;
}

std::string serverFolder() {
  std::string path = programPath();
  // "/opt/tz/tzcore" gives "/opt/tz/". Without a slash, npos + 1 wraps to 0 and the folder is
  // empty.
  return path.substr(0, path.rfind('/') + 1);
}

void writeDefaultDictionaryFolder(const std::string& folder) {
  const std::string path = classic::EngineProfile::KeyPath("DICP");
  reg::HKEY key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), &key, nullptr) != reg::ERROR_SUCCESS) return;
  auto dir = tzsettings::ReadStringValue(key, "dir", 4096);
  // A folder the user has already named is kept.
  if (!dir || dir->empty()) tzsettings::WriteStringValue(key, "dir", folder + "和英辞書/");
  reg::RegCloseKey(key);
}

int runServer() {
  using Suspend = HRESULT (*)();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  registerTzcoreInterfaces();
  TZAsyncTranslation::JobMessage();
  ServerState& state = serverState();

  // The library first: a server that cannot translate ends before any client reaches it, and
  // the client's activation fails with the load status as the server's exit status.
  const std::string folder = serverFolder();
  // Must come before Load, so that the engine library finds a dictionary folder in the profile
  // when it starts.
  writeDefaultDictionaryFolder(folder);
  std::string why;
  const int status = state.binding.Load(folder, &why);
  if (status != 1) {
    std::fprintf(stderr, "tzcore: load status %d: %s\n", status, why.c_str());
    CoUninitialize();
    // Status 0 is also a failure here, but as an exit status it would mean success, so it becomes
    // 1; 6 stays 6.
    return status == 0 ? 1 : status;
  }

  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  // Peeking makes the thread's message queue exist before the zero handler can post WM_QUIT to it.
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);

  std::vector<DWORD> cookies;
  for (const ObjectMapEntry& e : objectMap()) {
    ComPtr<IClassFactory> factory = e.makeClassObject();
    DWORD cookie = 0;
    // REGCLS_MULTIPLEUSE with CLSCTX_LOCAL_SERVER also serves activations inside this process,
    // which the CLSCTX_INPROC_SERVER call below relies on.
    if (!factory || FAILED(CoRegisterClassObject(e.contract->clsid, factory.get(), CLSCTX_LOCAL_SERVER,
                                                 REGCLS_MULTIPLEUSE, &cookie)))
      break;
    cookies.push_back(cookie);
  }

  // The server's own asynchronous object, made through its own registration. It does not keep
  // the server: only client objects count, so the server ends when the last of them goes (and
  // not before its first client's activation has been served).
  ComPtr<ITZAsyncTranslation> own;
  if (SUCCEEDED(CoCreateInstance(CLSID_TZAsyncTranslation, nullptr, CLSCTX_INPROC_SERVER,
                                 ITZAsyncTranslation::iid, own.putVoid())) &&
      SUCCEEDED(own->InitializeAsyncTranslation())) {
    state.ownAsync = own;
    // Takes back the count held by the server's own object. The handler is set only afterwards, so
    // this drop to zero does not end the run.
    ServerModule::process().unlock();
    ServerModule::process().setZeroHandler([mainThread] {
      HRESULT hr = S_OK;
      // Suspending keeps new activations out while the loop winds down. If the export is not
      // found, hr stays S_OK and the quit is posted anyway.
      if (auto suspend = reinterpret_cast<Suspend>(lookupSystemExport("CoSuspendClassObjects")))
        hr = suspend();
      // Posted by thread id, so the quit reaches the main loop whichever thread released the last
      // object.
      if (SUCCEEDED(hr)) win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
    });
    for (;;) {
      win::MSG m;
      while (win::GetMessage(&m, win::HWND_NULL, 0, 0) > 0) {
        win::TranslateMessage(&m);
        win::DispatchMessage(&m);
      }
      // A client that reached a class object just before the last object went may have made a
      // new one since: the server goes on serving it rather than end under it.
      if (ServerModule::process().lockCount() == 0) break;
      // Undoes the handler's suspension; otherwise no further client could reach the class
      // objects.
      CoResumeClassObjects();
    }
    // Cleared first, because releasing the own object below brings the count to zero again and
    // would post another quit.
    ServerModule::process().setZeroHandler(nullptr);
    ServerModule::process().lock();  // given back with the object
  }
  // Both references go before Unload, so the object does not outlive the library.
  own = nullptr;
  state.ownAsync = nullptr;
  state.binding.Unload();
  for (DWORD cookie : cookies)
    if (FAILED(CoRevokeClassObject(cookie))) break;
  CoUninitialize();
  return 0;
}

int tzcoreMain(int argc, char** argv) {
  const std::string line = shell::JoinArguments(argc, argv);
  switch (shell::FindServerSwitch(line)) {
    case shell::ServerSwitch::kRegServer:
    case shell::ServerSwitch::kUnregServer: {
      const bool reg = shell::FindServerSwitch(line) == shell::ServerSwitch::kRegServer;
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      HRESULT hr = reg ? registerServer(programPath()) : unregisterServer();
      CoUninitialize();
      return SUCCEEDED(hr) ? 0 : 1;
    }
    // COM's own "-Embedding" is no registration switch, so it ends up here and starts a run.
    case shell::ServerSwitch::kNone:
      break;
  }
  return runServer();
}

}  // namespace tzcore

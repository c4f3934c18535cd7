#include "engine/server/vzcore_server.h"

#include <malloc.h>

#include <atomic>

#include "engine/server/command_line.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/engine/translation_engine.h"
#include "engine/server/engine_version.h"
#include "engine/server/job/background_translation.h"
#include "engine/server/job/pipeline_job_translator.h"
#include "engine/server/job/validate_preferences.h"
#include "engine/server/memory/memory_translation_sink.h"
#include "engine/server/memory/memory_translation_source.h"
#include "engine/server/memory/translation_engine_progress.h"
#include "engine/server/memory/vb_proxies.h"
#include "engine/server/preferences/translation_preferences.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/server_module.h"
#include "platform/registry/reg_api.h"
#include "platform/win/messages.h"

namespace ej {

namespace reg = platform::registry;
namespace win = platform::win;

namespace {

const char* const kComponentKeys[] = {"Software\\Quorel\\Component\\ZorvVzcore.Version",
                                      "Software\\Tessarine\\Component\\ZorvVzcore.Version"};
constexpr const char* kPreferencesKey = "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences";
constexpr const char* kPreferencesValue = "Quorel Velza Translation Engine 2.0";

ComPtr<IClassFactory> (*makerFor(const CLSID& clsid))() {
  if (clsid == CLSID_EJEngineVersion) return &makeEngineVersionClassObject;
  if (clsid == CLSID_TranslationPreferences) return &makePreferencesClassObject;
  if (clsid == CLSID_TranslationEngine) return &makeEngineClassObject;
  if (clsid == CLSID_BackgroundTranslation) return &makeBackgroundClassObject;
  if (clsid == CLSID_MemoryTranslationSource) return &makeMemorySourceClassObject;
  if (clsid == CLSID_MemoryTranslationSink) return &makeMemorySinkClassObject;
  if (clsid == CLSID_TranslationEngineProgress) return &makeProgressClassObject;
  if (clsid == CLSID_VBProxyTranslationSource) return &makeProxySourceClassObject;
  if (clsid == CLSID_VBProxyTranslationSink) return &makeProxySinkClassObject;
  return nullptr;
}

HRESULT registerOwnEntries() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  std::string appId = APPID_vzcore.str();
  HRESULT hr = setKeyString(root, "AppID\\" + appId, nullptr, "Quorel Velza vzcore 2.0");
  if (SUCCEEDED(hr)) hr = setKeyString(root, "AppID\\vzcore.EXE", "AppID", appId);
  if (SUCCEEDED(hr)) hr = setKeyString(reg::HKEY_CURRENT_USER, kPreferencesKey, kPreferencesValue, "");
  return hr;
}

}  // namespace

std::span<const ObjectMapEntry> objectMap() {
  static const auto entries = [] {
    std::array<ObjectMapEntry, 9> e{};
    auto classes = engineClasses();
    for (size_t i = 0; i < e.size(); ++i) e[i] = {&classes[i], makerFor(classes[i].clsid)};
    return e;
  }();
  return entries;
}

HRESULT registerServer(const std::string& program) {
  registerEngineInterfaces();
  HRESULT hr = registerOwnEntries();
  if (FAILED(hr)) return hr;
  std::string path = shortModulePath(program);
  for (const ObjectMapEntry& e : objectMap()) {
    if (!e.contract->registration) continue;
    hr = registerClass(*e.contract->registration, path);
    if (FAILED(hr)) return hr;
    if (e.contract->clsid == CLSID_EJEngineVersion)
      for (const char* key : kComponentKeys) {
        hr = replaceKeyEmpty(reg::HKEY_CLASSES_ROOT, key);
        if (FAILED(hr)) return hr;
      }
  }
  return registerTypeLibrary(engineTypeLibrary(), program);
}

HRESULT unregisterServer() {
  const auto root = reg::HKEY_CLASSES_ROOT;
  deleteKeyTree(root, "AppID\\" + APPID_vzcore.str());
  deleteKeyTree(root, "AppID\\vzcore.EXE");
  for (const ObjectMapEntry& e : objectMap())
    if (e.contract->registration) unregisterClass(*e.contract->registration);
  for (const char* key : kComponentKeys) deleteKeyTree(root, key);
  return S_OK;
}

int runServer() {
  using Suspend = HRESULT (*)();
  // Always the multithreaded apartment: a blocking Translate waits on its calling thread for a
  // job whose callbacks reach objects made there, so a single-threaded main apartment would
  // wait for itself.
#ifdef M_ARENA_MAX
  // Every job runs on a thread of its own, and a job's thread may start while the last one is
  // still ending; unbounded, the C library gives such overlaps arenas of their own, and what each
  // keeps for reuse adds up over a day of jobs. Two arenas are plenty for the few threads that
  // allocate at once (the jobs and the COM threads that feed them).
  mallopt(M_ARENA_MAX, 2);
#endif
#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
  // A job frees what it took when it ends, and the next takes as much again: handing the top of
  // the heap back to the system after every job and mapping the lexer's large buffers afresh
  // cost a short sentence more than its translation. What is kept stays bounded by one job's
  // peak.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  registerEngineInterfaces();
  SetPreferencesValidator(&ValidatePreferences);
  InstallPipelineTranslator();

  win::ThreadId mainThread = win::GetCurrentThreadId();
  // Make the queue before any object can be released, so the quit message has somewhere to go.
  win::MSG probe;
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);
  ServerModule::process().setZeroHandler([mainThread] {
    HRESULT hr = S_OK;
    if (auto suspend = reinterpret_cast<Suspend>(lookupSystemExport("CoSuspendClassObjects"))) hr = suspend();
    if (SUCCEEDED(hr)) win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });

  std::vector<DWORD> cookies;
  for (const ObjectMapEntry& e : objectMap()) {
    if (!e.makeClassObject) continue;  // not built: nothing to serve
    ComPtr<IClassFactory> factory = e.makeClassObject();
    DWORD cookie = 0;
    if (!factory || FAILED(CoRegisterClassObject(e.contract->clsid, factory.get(), CLSCTX_LOCAL_SERVER,
                                                 REGCLS_MULTIPLEUSE, &cookie)))
      break;
    cookies.push_back(cookie);
  }

  for (;;) {
    win::MSG m;
    while (win::GetMessage(&m, win::HWND_NULL, 0, 0) > 0) {
      win::TranslateMessage(&m);
      win::DispatchMessage(&m);
    }
    // A client that reached a class object just before the last object went may have made a
    // new one since: the server goes on serving it rather than end under it.
    if (ServerModule::process().lockCount() == 0) break;
    CoResumeClassObjects();
  }

  for (DWORD cookie : cookies)
    if (FAILED(CoRevokeClassObject(cookie))) break;
  ServerModule::process().setZeroHandler(nullptr);
  CoUninitialize();
  return 0;
}

int exitStatusOf(HRESULT hr) {
  if (SUCCEEDED(hr)) return 0;
  int low = static_cast<int>(static_cast<uint32_t>(hr) & 0xFF);
  return low ? low : 1;
}

int vzcoreMain(int argc, char** argv) {
  switch (findServerSwitch(joinCommandLine(argc, argv))) {
    case ServerSwitch::RegServer: {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      HRESULT hr = registerServer(programPath());
      CoUninitialize();
      return exitStatusOf(hr);
    }
    case ServerSwitch::UnregServer: {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      HRESULT hr = unregisterServer();
      CoUninitialize();
      return exitStatusOf(hr);
    }
    case ServerSwitch::Run:
      break;
  }
  return runServer();
}

}  // namespace ej

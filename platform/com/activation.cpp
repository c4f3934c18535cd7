#include "platform/com/activation.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/local_server.h"
#include "platform/com/proxy.h"
#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"

namespace platform::com {

namespace reg = platform::registry;

namespace {

struct ClassEntry {
  CLSID clsid;
  ComPtr<IUnknown> object;
  DWORD ctx;
  DWORD flags;
  bool suspended;
  bool usedUp = false;    // a single-use class object already handed out
  bool stopping = false;  // suspended by CoSuspendClassObjects: the process is quitting
};

struct ClassTable {
  std::mutex m;
  std::map<DWORD, ClassEntry> entries;
  DWORD nextCookie = 1;
  bool servedLocally = false;  // some class was registered for other processes
};

ClassTable& table() {
  static auto* t = new ClassTable;
  return *t;
}

// A registration answers a request of this process when their contexts meet, or when a
// multiple-use local-server registration meets an in-process request.
bool answers(const ClassEntry& e, DWORD ctx) {
  if (e.suspended) return false;
  bool multiple = (e.flags & (REGCLS_MULTIPLEUSE | REGCLS_MULTI_SEPARATE)) != 0;
  if ((e.ctx & CLSCTX_LOCAL_SERVER) && !multiple) return false;  // single use: other processes
  if (e.ctx & ctx) return true;
  return multiple && (e.ctx & CLSCTX_LOCAL_SERVER) && (ctx & CLSCTX_INPROC_SERVER);
}

using DllGetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT (*)();

struct Library {
  void* handle;
  DllCanUnloadNowFn canUnload;
};

std::mutex gLibrariesMutex;
std::map<std::string, Library>& libraries() {
  static auto* l = new std::map<std::string, Library>;
  return *l;
}

std::string keyText(const CLSID& clsid) { return "CLSID\\" + clsid.str(); }

// Reads a REG_SZ default or named value of a classes-root key; false when absent or no string.
bool readClassesString(const std::string& path, const char* name, std::string* out) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  bool ok = reg::RegGetString(key, name, out) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(key);
  return ok;
}

HRESULT fromLibrary(const CLSID& clsid, REFIID riid, void** ppv) {
  std::string path;
  if (!readClassesString(keyText(clsid) + "\\InprocServer32", nullptr, &path)) return REGDB_E_CLASSNOTREG;
  // Only absolute paths: a bare name would go through the library search path.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  if (path.empty() || path.front() != '/') return CO_E_DLLNOTFOUND;
  DllGetClassObjectFn get = nullptr;
  {
    std::lock_guard l(gLibrariesMutex);
    auto it = libraries().find(path);
    void* handle = nullptr;
    if (it == libraries().end()) {
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) return CO_E_DLLNOTFOUND;
      auto can = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
      libraries()[path] = Library{handle, can};
    } else {
      handle = it->second.handle;
    }
    get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  }
  if (!get) return CO_E_ERRORINDLL;
  return get(clsid, riid, ppv);
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* object, DWORD ctx, DWORD flags, DWORD* cookie) {
  if (!object || !cookie) return E_INVALIDARG;
  *cookie = 0;
  return guarded([&] {
    ClassTable& t = table();
    std::lock_guard l(t.m);
    DWORD c = t.nextCookie++;
    bool suspended = (flags & REGCLS_SUSPENDED) != 0;
    t.entries[c] = ClassEntry{clsid, ComPtr<IUnknown>(object), ctx, flags, suspended};
    if (ctx & CLSCTX_LOCAL_SERVER) t.servedLocally = true;
    *cookie = c;
    // Other processes find the class through its rendezvous entry.
    if ((ctx & CLSCTX_LOCAL_SERVER) && !suspended) publishClassObject(clsid);
    return S_OK;
  });
}

namespace {
// Whether another live local-server registration of clsid remains (its entry then stays).
bool stillServed(ClassTable& t, const CLSID& clsid) {
  for (auto& [c, e] : t.entries)
    if (e.clsid == clsid && (e.ctx & CLSCTX_LOCAL_SERVER) && !e.suspended) return true;
  return false;
}
}  // namespace

HRESULT localServerClassObject(REFCLSID clsid, IUnknown** object) {
  *object = nullptr;
  ClassTable& t = table();
  std::lock_guard l(t.m);
  bool stopping = false;
  for (auto& [c, e] : t.entries) {
    if (e.clsid != clsid || !(e.ctx & CLSCTX_LOCAL_SERVER)) continue;
    if (e.suspended) {
      stopping = true;
      continue;
    }
    *object = ComPtr<IUnknown>(e.object).detach();
    if (!(e.flags & (REGCLS_MULTIPLEUSE | REGCLS_MULTI_SEPARATE))) {
      // Single use: the next client gets a new server.
      e.suspended = true;
      e.usedUp = true;
      if (!stillServed(t, clsid)) withdrawClassObject(clsid);
    }
    return S_OK;
  }
  return stopping ? CO_E_SERVER_STOPPING : REGDB_E_CLASSNOTREG;
}

bool classObjectStopping(IUnknown* identity) {
  ClassTable& t = table();
  std::lock_guard l(t.m);
  bool registered = false, anyServed = false;
  for (auto& [c, e] : t.entries) {
    if (!(e.ctx & CLSCTX_LOCAL_SERVER)) continue;
    anyServed = anyServed || !e.stopping;
    ComPtr<IUnknown> id;
    if (FAILED(e.object->QueryInterface(IUnknown::iid, id.putVoid())) || id.get() != identity) continue;
    // A single-use class object handed out still makes its client's instance.
    if (!e.stopping) return false;
    registered = true;
  }
  // A server that has revoked all it served is on its way out, whatever object is asked.
  return registered || (t.servedLocally && !anyServed);
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  ComPtr<IUnknown> released;
  ClassTable& t = table();
  std::lock_guard l(t.m);
  auto it = t.entries.find(cookie);
  if (it == t.entries.end()) return E_INVALIDARG;
  released = std::move(it->second.object);
  CLSID clsid = it->second.clsid;
  bool local = (it->second.ctx & CLSCTX_LOCAL_SERVER) != 0;
  t.entries.erase(it);
  if (local && !stillServed(t, clsid)) withdrawClassObject(clsid);
  return S_OK;
}

// A suspended server takes its rendezvous entries down first, so no new client finds it;
// one that reaches it meanwhile gets CO_E_SERVER_STOPPING and starts a new server.
HRESULT CoSuspendClassObjects() {
  ClassTable& t = table();
  std::lock_guard l(t.m);
  for (auto& [c, e] : t.entries) {
    if ((e.ctx & CLSCTX_LOCAL_SERVER) && !e.suspended) withdrawClassObject(e.clsid);
    e.suspended = true;
    e.stopping = true;
  }
  return S_OK;
}

HRESULT CoResumeClassObjects() {
  ClassTable& t = table();
  std::lock_guard l(t.m);
  for (auto& [c, e] : t.entries) {
    e.stopping = false;
    if (e.usedUp) continue;  // a single-use class is not offered again
    if ((e.ctx & CLSCTX_LOCAL_SERVER) && e.suspended) publishClassObject(e.clsid);
    e.suspended = false;
  }
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD ctx, void*, REFIID riid, void** ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  if (!currentApartment()) return CO_E_NOTINITIALIZED;
  ComPtr<IUnknown> object;
  {
    ClassTable& t = table();
    std::lock_guard l(t.m);
    for (auto& [c, e] : t.entries)
      if (e.clsid == clsid && answers(e, ctx)) {
        object = e.object;
        break;
      }
  }
  if (object) return object->QueryInterface(riid, ppv);
  if (ctx & CLSCTX_INPROC_SERVER) {
    HRESULT hr = fromLibrary(clsid, riid, ppv);
    if (hr != REGDB_E_CLASSNOTREG) return hr;
  }
  if (ctx & CLSCTX_LOCAL_SERVER) {
    std::string command;
    if (readClassesString(keyText(clsid) + "\\LocalServer32", nullptr, &command))
      return localServerClassObjectFrom(clsid, command, riid, ppv);
  }
  return REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD ctx, REFIID riid, void** ppv) {
  if (!ppv) return E_INVALIDARG;
  *ppv = nullptr;
  // A server of another process may quit between handing out its class object and making the
  // instance (its last client let go just then): it has withdrawn its entry by then, so asking
  // again reaches a new server.
  HRESULT hr = S_OK;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ComPtr<IClassFactory> factory;
    hr = CoGetClassObject(clsid, ctx, nullptr, IClassFactory::iid, factory.putVoid());
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(outer, riid, ppv);
    if (hr != CO_E_SERVER_STOPPING && hr != RPC_S_CALL_FAILED && hr != RPC_S_SERVER_UNAVAILABLE &&
        hr != RPC_E_DISCONNECTED)
      return hr;
    ComPtr<IInprocProxy> proxy;
    if (FAILED(factory->QueryInterface(IInprocProxy::iid, proxy.putVoid())) || !proxy->manager()->isRemote())
      return hr;
  }
  return hr;
}

void CoFreeUnusedLibraries() {
  std::lock_guard l(gLibrariesMutex);
  for (auto it = libraries().begin(); it != libraries().end();) {
    if (it->second.canUnload && it->second.canUnload() == S_OK) {
      dlclose(it->second.handle);
      it = libraries().erase(it);
    } else {
      ++it;
    }
  }
}

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  std::string ascii;
  for (const OLECHAR* p = text; *p; ++p) {
    if (*p > 0x7F) return CO_E_CLASSSTRING;
    ascii.push_back(static_cast<char>(*p));
  }
  auto g = GUID::parse(ascii);
  if (!g || ascii.front() != '{') return CO_E_CLASSSTRING;
  *clsid = *g;
  return S_OK;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  *clsid = GUID_NULL;
  if (progId[0] == u'{') return CLSIDFromString(progId, clsid);
  std::string name = Bstr(std::u16string_view(progId)).ToCp932();
  if (name.empty()) return CO_E_CLASSSTRING;
  std::string current;
  if (readClassesString(name + "\\CurVer", nullptr, &current) && !current.empty()) name = current;
  std::string text;
  if (!readClassesString(name + "\\CLSID", nullptr, &text)) return CO_E_CLASSSTRING;
  auto g = GUID::parse(text);
  if (!g) return CO_E_CLASSSTRING;
  *clsid = *g;
  return S_OK;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, std::u16string* progId) {
  if (!progId) return E_INVALIDARG;
  std::string text;
  if (!readClassesString(keyText(clsid) + "\\ProgID", nullptr, &text)) return REGDB_E_CLASSNOTREG;
  *progId = Bstr::FromCp932(text).ToUtf16();
  return S_OK;
}

namespace {
std::mutex gExportsMutex;
std::set<std::string>& hiddenExports() {
  static auto* s = new std::set<std::string>;
  return *s;
}
}  // namespace

void* lookupSystemExport(const char* name) {
  {
    std::lock_guard l(gExportsMutex);
    if (hiddenExports().count(name)) return nullptr;
  }
  std::string n = name;
  if (n == "CoInitializeEx") return reinterpret_cast<void*>(&CoInitializeEx);
  if (n == "CoSuspendClassObjects") return reinterpret_cast<void*>(&CoSuspendClassObjects);
  if (n == "CoResumeClassObjects") return reinterpret_cast<void*>(&CoResumeClassObjects);
  return nullptr;
}

void hideSystemExport(const char* name, bool hidden) {
  std::lock_guard l(gExportsMutex);
  if (hidden)
    hiddenExports().insert(name);
  else
    hiddenExports().erase(name);
}

}  // namespace platform::com

/*
 * Keeps a process-wide map from cookie to registered object, guarded by one mutex that all three
 * functions take. Registering adds an entry, revoking removes it by cookie, and lookup walks the
 * map in cookie order and stops at the first entry of the class.
 */
#include "platform/com/running_objects.h"

#include <map>
#include <mutex>

namespace platform::com {

namespace {

struct Entry {
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

struct Table {
  std::mutex lock;
  DWORD nextCookie = 1;
  std::map<DWORD, Entry> entries;  // ordered by cookie, i.e. by age
};

Table& table() {
  static Table* t = new Table;  // outlives every static object that might still revoke
  return *t;
}

}  // namespace

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie) {
  if (!object || !cookie) return E_INVALIDARG;
  *cookie = 0;
  const bool strong = (flags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) object->AddRef();
  Table& t = table();
  std::lock_guard guard(t.lock);
  DWORD c = t.nextCookie++;
  // When the counter wraps, 0 is skipped, because callers may rely on it meaning no registration.
  if (t.nextCookie == 0) t.nextCookie = 1;
  t.entries.emplace(c, Entry{clsid, object, strong});
  *cookie = c;
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD cookie, void*) {
  Entry gone{};
  {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t.entries.find(cookie);
    if (it == t.entries.end()) return E_INVALIDARG;
    gone = it->second;
    t.entries.erase(it);
  }
  if (gone.strong) gone.object->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  Table& t = table();
  // Held through QueryInterface, so a revoke on another thread cannot drop the table's reference
  // before the caller has its own.
  std::lock_guard guard(t.lock);
  for (auto& [cookie, e] : t.entries) {
    if (e.clsid != clsid) continue;
    return e.object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(object));
  }
  return MK_E_UNAVAILABLE;
}

}  // namespace platform::com

/*
 * Maps Win32-shaped calls onto Registry methods. Calls that read or change keys first turn their
 * HKEY into a registry pointer and a key id: a predefined root leads to the default registry,
 * opened on demand, and other handles are looked up in the set of live ones. Results then go from
 * local strings into the caller's buffers. One mutex guards the default registry and another the
 * handle set; both are released before a key or value is read or changed.
 */
#include "platform/registry/reg_api.h"

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/registry/quorel_home.h"

namespace platform::registry {

// What a non-root HKEY points to. Sharing ownership lets a handle outlive the replacement of the
// default registry. The id is not cleared when its key is deleted; the Registry then answers
// ERROR_KEY_DELETED.
struct KeyHandle {
  std::shared_ptr<Registry> registry;
  KeyId id;
};

namespace {

struct DefaultState {
  std::mutex mutex;
  std::shared_ptr<Registry> registry;
  // The process that set `registry`; a different getpid() shows that the connection came through
  // fork().
  pid_t owner = 0;
  std::string error;
  // Connections inherited through fork() must not be used or closed by the child; they are
  // parked here, still reachable, and left alone.
  std::vector<std::shared_ptr<Registry>> inherited;
};

DefaultState& Default() {
  static DefaultState* state = new DefaultState;  // outlives static destruction on purpose
  return *state;
}

// Pointers handed out by NewHandle and not yet closed. A lookup compares addresses only, so a
// pointer that is not in the set is rejected without being read.
struct LiveHandles {
  std::mutex mutex;
  std::unordered_set<KeyHandle*> handles;
};

LiveHandles& Live() {
  static LiveHandles* live = new LiveHandles;
  return *live;
}

LSTATUS DefaultRegistry(std::shared_ptr<Registry>* out) {
  DefaultState& d = Default();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.registry && d.owner != getpid()) {
    // Moving the pointer keeps its reference count above zero, so the destructor, which would
    // close the parent's connection, does not run here.
    d.inherited.push_back(std::move(d.registry));
    d.registry.reset();
  }
  // A failed open leaves the pointer null, so the next call tries again. The lock is held
  // throughout, so threads that arrive together share one connection.
  if (!d.registry) {
    try {
      d.registry = std::make_shared<Registry>(DefaultRegistryPath());
      d.owner = getpid();
      d.error.clear();
    } catch (const RegistryError& e) {
      d.error = e.what();
      return e.Status();
    } catch (const std::bad_alloc&) {
      return ERROR_OUTOFMEMORY;
    }
  }
  *out = d.registry;
  return ERROR_SUCCESS;
}

// Roots are recognised by value and need no live handle. For other keys the shared pointer is
// copied under the lock, so RegCloseKey on another thread may delete the handle right afterwards
// while this call goes on with its own copy.
LSTATUS Resolve(HKEY key, std::shared_ptr<Registry>* registry, KeyId* id) {
  if (KeyId root = Registry::RootId(key); root != 0) {
    if (LSTATUS st = DefaultRegistry(registry); st != ERROR_SUCCESS) return st;
    *id = root;
    return ERROR_SUCCESS;
  }
  LiveHandles& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  // The lookup has to succeed before anything is read through `key`.
  if (!key || live.handles.count(key) == 0) return ERROR_INVALID_HANDLE;
  *registry = key->registry;
  *id = key->id;
  return ERROR_SUCCESS;
}

// The handle belongs to the caller until RegCloseKey takes it out of the live set and deletes it.
HKEY NewHandle(std::shared_ptr<Registry> registry, KeyId id) {
  auto* handle = new KeyHandle{std::move(registry), id};
  LiveHandles& live = Live();
  std::lock_guard<std::mutex> lock(live.mutex);
  live.handles.insert(handle);
  return handle;
}

// A string_view must not be built from a null pointer; null becomes the empty name, meaning the
// key itself in a path and the default value among values.
std::string_view NameOf(const char* name) { return name ? std::string_view(name) : std::string_view(); }

// Copies a name into a Win32-style buffer (size counts the NUL on the way in, not on the way out).
LSTATUS CopyName(const std::string& value, char* name, DWORD* name_size) {
  if (!name_size) return ERROR_INVALID_PARAMETER;
  // For "abc" a buffer of 4 is enough and 3 is stored as the size. A buffer of 3 gives
  // ERROR_MORE_DATA, also with 3 stored, so a caller that retries must add one for the NUL.
  if (!name || *name_size < value.size() + 1) {
    *name_size = static_cast<DWORD>(value.size());
    return ERROR_MORE_DATA;
  }
  std::memcpy(name, value.data(), value.size());
  name[value.size()] = '\0';
  *name_size = static_cast<DWORD>(value.size());
  return ERROR_SUCCESS;
}

// The stored type and bytes of a value of the key behind `key`.
LSTATUS QueryStored(HKEY key, const char* name, DWORD* type, std::string* data) {
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  return registry->QueryValue(id, NameOf(name), type, data);
}

// Copies value data (a null buffer asks for the size only).
LSTATUS CopyData(const std::string& value, BYTE* data, DWORD* size) {
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // Read the room before the next line replaces it with the true length, which the caller gets on
  // ERROR_MORE_DATA too.
  DWORD room = *size;
  *size = static_cast<DWORD>(value.size());
  if (!data) return ERROR_SUCCESS;
  if (room < value.size()) return ERROR_MORE_DATA;
  if (!value.empty()) std::memcpy(data, value.data(), value.size());
  return ERROR_SUCCESS;
}

}  // namespace

// The options and access arguments are ignored: a handle carries no rights, so one opened for
// reading can also write.
LSTATUS RegOpenKeyEx(HKEY key, const char* sub_key, DWORD /*options*/, DWORD /*desired_access*/,
                     HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Registry> registry;
  KeyId parent = 0, id = 0;
  if (LSTATUS st = Resolve(key, &registry, &parent); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = registry->OpenKey(parent, NameOf(sub_key), &id); st != ERROR_SUCCESS) return st;
  *result = NewHandle(std::move(registry), id);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY key, const char* sub_key, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Registry> registry;
  KeyId parent = 0, id = 0;
  bool created = false;
  if (LSTATUS st = Resolve(key, &registry, &parent); st != ERROR_SUCCESS) return st;
  if (LSTATUS st = registry->CreateKey(parent, NameOf(sub_key), &id, &created); st != ERROR_SUCCESS)
    return st;
  // "Created" means that at least one part of the path was new: for A\B with A present and B
  // missing the result is REG_CREATED_NEW_KEY.
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(std::move(registry), id);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (Registry::RootId(key) != 0) return ERROR_SUCCESS;
  LiveHandles& live = Live();
  {
    std::lock_guard<std::mutex> lock(live.mutex);
    // The erase doubles as the check: when two threads close the same handle, only one gets 1 back
    // and goes on to the delete.
    if (!key || live.handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  // Done outside the lock, since this may drop the last reference to a Registry and so close its
  // database.
  delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size) {
  // Null data with size 0 is accepted and stores an empty value.
  if (!data && size != 0) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  return registry->SetValue(id, NameOf(name), type,
                            std::string_view(reinterpret_cast<const char*>(data), data ? size : 0));
}

// The whole value is read each time, even when only its size is wanted. Asking for the size and
// then for the data are two separate reads, so the value may have grown in between and the second
// call can still give ERROR_MORE_DATA.
LSTATUS RegQueryValueEx(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  std::string value;
  DWORD stored_type = REG_NONE;
  if (LSTATUS st = QueryStored(key, name, &stored_type, &value); st != ERROR_SUCCESS) return st;
  // Set before the copy, so the type is known even when the buffer proves too small.
  if (type) *type = stored_type;
  return CopyData(value, data, size);
}

LSTATUS RegDeleteValue(HKEY key, const char* name) {
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  return registry->DeleteValue(id, NameOf(name));
}

LSTATUS RegDeleteKey(HKEY key, const char* sub_key) {
  // An empty path would lead to `key` itself, so it is refused here rather than deleting the key
  // behind the handle.
  if (!sub_key || !*sub_key) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  return registry->DeleteKey(id, sub_key, false);
}

// A named subkey goes in one transaction. Emptying `key` itself takes one transaction per subkey
// and per value, so an error part way leaves the earlier deletions in place.
LSTATUS RegDeleteTree(HKEY key, const char* sub_key) {
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  if (sub_key && *sub_key) return registry->DeleteKey(id, sub_key, true);
  // Everything below the key: each subkey's tree, then the values.
  for (;;) {
    std::string child;
    // The index stays 0 because each deletion moves the next subkey to the front: with a, b and c,
    // deleting a puts b at 0, and a rising index would skip it.
    LSTATUS st = registry->EnumKey(id, 0, &child);
    if (st == ERROR_NO_MORE_ITEMS) break;
    if (st != ERROR_SUCCESS) return st;
    if (st = registry->DeleteKey(id, child, true); st != ERROR_SUCCESS) return st;
  }
  for (;;) {
    std::string value_name;
    LSTATUS st = registry->EnumValue(id, 0, &value_name, nullptr, nullptr);
    if (st == ERROR_NO_MORE_ITEMS) break;
    if (st != ERROR_SUCCESS) return st;
    // A value that someone else deleted after it was listed is already gone, which is the aim
    // here.
    if (st = registry->DeleteValue(id, value_name); st != ERROR_SUCCESS && st != ERROR_FILE_NOT_FOUND)
      return st;
  }
  return ERROR_SUCCESS;
}

// Callers count the index up from 0 until ERROR_NO_MORE_ITEMS. No position is kept between calls,
// so keys added or deleted meanwhile shift the later ones.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* name_size) {
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  std::string child;
  if (LSTATUS st = registry->EnumKey(id, index, &child); st != ERROR_SUCCESS) return st;
  return CopyName(child, name, name_size);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* type, BYTE* data,
                     DWORD* data_size) {
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  std::string value_name, value;
  DWORD stored_type = REG_NONE;
  if (LSTATUS st = registry->EnumValue(id, index, &value_name, &stored_type, &value); st != ERROR_SUCCESS)
    return st;
  // If the name does not fit, the call ends here with type, data and data size untouched.
  if (LSTATUS st = CopyName(value_name, name, name_size); st != ERROR_SUCCESS) return st;
  if (type) *type = stored_type;
  return CopyData(value, data, data_size);
}

// The longest name lengths leave out the NUL, so a buffer for RegEnumKeyEx or RegEnumValue needs
// one byte more.
LSTATUS RegQueryInfoKey(HKEY key, DWORD* subkeys, DWORD* max_subkey_name, DWORD* values,
                        DWORD* max_value_name, DWORD* max_value_data) {
  std::shared_ptr<Registry> registry;
  KeyId id = 0;
  if (LSTATUS st = Resolve(key, &registry, &id); st != ERROR_SUCCESS) return st;
  KeyInfo info;
  if (LSTATUS st = registry->QueryInfo(id, &info); st != ERROR_SUCCESS) return st;
  if (subkeys) *subkeys = info.subkeys;
  if (max_subkey_name) *max_subkey_name = info.max_subkey_name;
  if (values) *values = info.values;
  if (max_value_name) *max_value_name = info.max_value_name;
  if (max_value_data) *max_value_data = info.max_value_data;
  return ERROR_SUCCESS;
}

// The handle goes into the live set like any other and is released with RegCloseKey.
LSTATUS RegOpenRootOf(Registry& registry, HKEY predefined, HKEY* result) {
  KeyId root = Registry::RootId(predefined);
  if (root == 0 || !result) return ERROR_INVALID_PARAMETER;
  // A non-owning pointer: the caller keeps the registry alive.
  *result = NewHandle(std::shared_ptr<Registry>(std::shared_ptr<Registry>(), &registry), root);
  return ERROR_SUCCESS;
}

void SetDefaultRegistry(std::shared_ptr<Registry> registry) {
  DefaultState& d = Default();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.registry = std::move(registry);
  // With the owner recorded, a child made by fork() parks this registry as well and opens
  // DefaultRegistryPath() instead of the one given here.
  d.owner = getpid();
  d.error.clear();
}

std::string DefaultRegistryError() {
  DefaultState& d = Default();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.error;
}

// The size takes in the NUL that c_str() guarantees: "ab" is stored as 3 bytes.
LSTATUS RegSetString(HKEY key, const char* name, const std::string& text) {
  return RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
}

LSTATUS RegGetString(HKEY key, const char* name, std::string* text) {
  std::string value;
  DWORD type = REG_NONE;
  if (LSTATUS st = QueryStored(key, name, &type, &value); st != ERROR_SUCCESS) return st;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_UNSUPPORTED_TYPE;
  // One NUL at most is removed, so further ones stay part of the text.
  if (!value.empty() && value.back() == '\0') value.pop_back();
  *text = std::move(value);
  return ERROR_SUCCESS;
}

LSTATUS RegSetDword(HKEY key, const char* name, DWORD value) {
  // Low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
  BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                   static_cast<BYTE>(value >> 24)};
  return RegSetValueEx(key, name, REG_DWORD, bytes, 4);
}

LSTATUS RegGetDword(HKEY key, const char* name, DWORD* value) {
  std::string data;
  DWORD type = REG_NONE;
  if (LSTATUS st = QueryStored(key, name, &type, &data); st != ERROR_SUCCESS) return st;
  // The size check must come before the four bytes are read.
  if (type != REG_DWORD || data.size() != 4) return ERROR_UNSUPPORTED_TYPE;
  // Unsigned, since a plain char of 0x80 or more could turn negative and spread its sign over the
  // higher bytes.
  const auto* b = reinterpret_cast<const unsigned char*>(data.data());
  *value = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
  return ERROR_SUCCESS;
}

}  // namespace platform::registry

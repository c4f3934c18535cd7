/*
 * Reads and writes typed registry values, opening the key for each call and closing it afterwards
 * through the virtual OpenKey and CloseKey. The readers check the stored type and assign the
 * caller's variable only on full success, which lets callers preload it with a default. PrefFile
 * supplies a key found by walking its three path parts, so SetLocation has to come before the
 * first access.
 */
#include "webproxy/prefs/pref_file.h"

#include "platform/registry/reg_api.h"

namespace webgate {

namespace {

// Opens the key, runs `use` on it and closes it again; false when it cannot be opened.
template <class F>
bool WithKey(RegistryInterface& r, F&& use) {
  // A null key skips both the callback and CloseKey, so the callbacks can rely on an open key.
  reg::HKEY key = r.OpenKey();
  if (!key) return false;
  bool result = use(key);
  r.CloseKey(key);
  return result;
}

}  // namespace

bool RegistryInterface::GetString(const char* name, std::string& out) {
  return WithKey(*this, [&](reg::HKEY key) {
    reg::DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns type and size; the second fetches the data
    // and checks the type again, as another program may change the value in between.
    if (reg::RegQueryValueEx(key, name, &type, nullptr, &size) != reg::ERROR_SUCCESS || type != reg::REG_SZ)
      return false;
    std::string buffer(size, '\0');
    if (reg::RegQueryValueEx(key, name, &type, reinterpret_cast<reg::BYTE*>(buffer.data()), &size) !=
            reg::ERROR_SUCCESS ||
        type != reg::REG_SZ)
      return false;
    buffer.resize(size);
    // The stored size normally includes the terminator: "abc" arrives as 4 bytes and is cut back
    // to 3. Without a NUL the whole buffer is kept.
    out = buffer.substr(0, buffer.find('\0'));
    return true;
  });
}

bool RegistryInterface::GetDWORD(const char* name, uint32_t& out) {
  return WithKey(*this, [&](reg::HKEY key) {
    reg::DWORD type = 0, value = 0, size = sizeof value;
    if (reg::RegQueryValueEx(key, name, &type, reinterpret_cast<reg::BYTE*>(&value), &size) !=
            reg::ERROR_SUCCESS ||
        type != reg::REG_DWORD || size != sizeof value)
      return false;
    out = value;
    return true;
  });
}

bool RegistryInterface::GetBinary(const char* name, std::vector<uint8_t>& out) {
  return WithKey(*this, [&](reg::HKEY key) {
    reg::DWORD type = 0, size = 0;
    // An empty value counts as a failure, so on success the vector has held a real image size to
    // allocate for.
    if (reg::RegQueryValueEx(key, name, &type, nullptr, &size) != reg::ERROR_SUCCESS ||
        type != reg::REG_BINARY || size == 0)
      return false;
    std::vector<uint8_t> buffer(size);
    if (reg::RegQueryValueEx(key, name, &type, buffer.data(), &size) != reg::ERROR_SUCCESS ||
        type != reg::REG_BINARY)
      return false;
    buffer.resize(size);
    out = std::move(buffer);
    return true;
  });
}

void RegistryInterface::SetDWORD(const char* name, uint32_t value) {
  WithKey(*this, [&](reg::HKEY key) {
    reg::RegSetValueEx(key, name, reg::REG_DWORD, reinterpret_cast<const reg::BYTE*>(&value), sizeof value);
    return true;
  });
}

void RegistryInterface::SetString(const char* name, const std::string& value) {
  WithKey(*this, [&](reg::HKEY key) {
    reg::RegSetString(key, name, value);
    return true;
  });
}

reg::HKEY PrefFile::OpenKey() {
  reg::HKEY software = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, "Software", 0, 0, &software) != reg::ERROR_SUCCESS &&
      reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, "Software", &software, nullptr) != reg::ERROR_SUCCESS)
    return nullptr;
  reg::HKEY current = software;
  for (const std::string* part : {&company_, &application_, &file_}) {
    reg::HKEY next = nullptr;
    reg::LSTATUS status = reg::RegCreateKeyEx(current, part->c_str(), &next, nullptr);
    // The parent is closed as soon as the child has been tried, before the status is looked at.
    // One handle at most stays open between steps, and the failure return has nothing left to
    // close.
    reg::RegCloseKey(current);
    if (status != reg::ERROR_SUCCESS) return nullptr;
    current = next;
  }
  return current;
}

void PrefFile::CloseKey(reg::HKEY key) { reg::RegCloseKey(key); }

void PrefFile::SetLocation(std::string company, std::string application, std::string file) {
  company_ = std::move(company);
  application_ = std::move(application);
  file_ = std::move(file);
}

RegistryInterfaceOnKey::~RegistryInterfaceOnKey() {
  if (key_) reg::RegCloseKey(key_);
}

}  // namespace webgate

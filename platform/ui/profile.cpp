/*
 * Reads and writes one program's typed values in the registry. The getters and setters build the
 * key path with KeyPath and go through Query or Set, which open the key for that one call, so no
 * handle or cached value is kept in between. Getters check the stored type after Query and treat a
 * different one as missing; setters turn the value into the bytes its type calls for.
 */
#include "platform/ui/profile.h"

#include "platform/registry/reg_api.h"

namespace platform::ui {

namespace reg = platform::registry;

namespace {

// An open key, closed when it goes.
class Key {
 public:
  // With create a missing key is made; without it a missing key leaves ok_ false, and the
  // destructor then closes nothing.
  Key(const std::string& path, bool create) {
    if (create)
      ok_ = reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), &key_, nullptr) == reg::ERROR_SUCCESS;
    else
      ok_ = reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), 0, 0, &key_) == reg::ERROR_SUCCESS;
  }
  ~Key() {
    if (ok_) reg::RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  explicit operator bool() const { return ok_; }
  reg::HKEY get() const { return key_; }

 private:
  reg::HKEY key_ = nullptr;
  bool ok_ = false;
};

// Reads a whole value; false when there is none.
bool Query(const std::string& path, std::string_view entry, reg::DWORD* type, std::string* data) {
  Key key(path, false);
  if (!key) return false;
  std::string name(entry);
  reg::DWORD size = 0;
  // The first call has no buffer and asks only for the size; the second fills a buffer of that
  // size, and the length it reports is what the caller gets.
  if (reg::RegQueryValueEx(key.get(), name.c_str(), type, nullptr, &size) != reg::ERROR_SUCCESS) return false;
  data->assign(size, '\0');
  if (reg::RegQueryValueEx(key.get(), name.c_str(), type, reinterpret_cast<reg::BYTE*>(data->data()),
                           &size) != reg::ERROR_SUCCESS)
    return false;
  data->resize(size);
  return true;
}

bool Set(const std::string& path, std::string_view entry, reg::DWORD type, std::string_view data) {
  Key key(path, true);
  if (!key) return false;
  std::string name(entry);
  return reg::RegSetValueEx(key.get(), name.c_str(), type, reinterpret_cast<const reg::BYTE*>(data.data()),
                            static_cast<reg::DWORD>(data.size())) == reg::ERROR_SUCCESS;
}

}  // namespace

Profile::Profile(std::string program) : program_(std::move(program)) {}

std::string Profile::KeyPath(std::string_view section) const {
  std::string path = "Software\\Quorel\\" + program_;
  if (!section.empty()) {
    path += '\\';
    path += section;
  }
  return path;
}

int32_t Profile::GetInt(std::string_view section, std::string_view entry, int32_t fallback) const {
  reg::DWORD type = 0;
  std::string data;
  if (!Query(KeyPath(section), entry, &type, &data) || type != reg::REG_DWORD || data.size() != 4)
    return fallback;
  // The bytes are little-endian: 2C 01 00 00 gives 300 and FF FF FF FF gives -1. The top byte is
  // made unsigned before its shift, since 0x80 << 24 does not fit an int.
  uint32_t v = static_cast<uint8_t>(data[0]) | static_cast<uint8_t>(data[1]) << 8 |
               static_cast<uint8_t>(data[2]) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(data[3])) << 24;
  return static_cast<int32_t>(v);
}

bool Profile::WriteInt(std::string_view section, std::string_view entry, int32_t value) {
  // The bytes are cut from the unsigned form, lowest first: -2 is stored as FE FF FF FF.
  uint32_t v = static_cast<uint32_t>(value);
  char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                   static_cast<char>(v >> 24)};
  return Set(KeyPath(section), entry, reg::REG_DWORD, std::string_view(bytes, 4));
}

std::string Profile::GetString(std::string_view section, std::string_view entry,
                               std::string_view fallback) const {
  reg::DWORD type = 0;
  std::string data;
  if (!Query(KeyPath(section), entry, &type, &data) || (type != reg::REG_SZ && type != reg::REG_EXPAND_SZ))
    return std::string(fallback);
  // One trailing NUL is dropped if present; a value stored without it comes back whole.
  if (!data.empty() && data.back() == '\0') data.pop_back();
  return data;
}

bool Profile::WriteString(std::string_view section, std::string_view entry, std::string_view value) {
  std::string withNul(value);
  // The terminator counts in the stored length, so "ab" takes 3 bytes.
  withNul += '\0';
  return Set(KeyPath(section), entry, reg::REG_SZ, withNul);
}

bool Profile::GetBinary(std::string_view section, std::string_view entry, std::string* data) const {
  reg::DWORD type = 0;
  std::string bytes;
  if (!Query(KeyPath(section), entry, &type, &bytes) || type != reg::REG_BINARY) return false;
  *data = std::move(bytes);
  return true;
}

bool Profile::WriteBinary(std::string_view section, std::string_view entry, std::string_view data) {
  return Set(KeyPath(section), entry, reg::REG_BINARY, data);
}

bool Profile::Has(std::string_view section, std::string_view entry) const {
  reg::DWORD type = 0;
  std::string data;
  return Query(KeyPath(section), entry, &type, &data);
}

bool Profile::DeleteEntry(std::string_view section, std::string_view entry) {
  // Opened without creating, so deleting from a missing section fails instead of leaving an empty
  // key behind.
  Key key(KeyPath(section), false);
  if (!key) return false;
  std::string name(entry);
  return reg::RegDeleteValue(key.get(), name.c_str()) == reg::ERROR_SUCCESS;
}

bool Profile::DeleteSection(std::string_view section) {
  // An empty section yields the program's own key, so the call then removes all of the program's
  // settings.
  std::string path = KeyPath(section);
  return reg::RegDeleteTree(reg::HKEY_CURRENT_USER, path.c_str()) == reg::ERROR_SUCCESS;
}

}  // namespace platform::ui

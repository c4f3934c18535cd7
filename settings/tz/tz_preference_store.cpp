/*
 * Moves the J-to-E settings between C++ values and registry strings of the current user. Value
 * reads and writes go through OpenKey, which makes a missing key. The two Write functions store
 * their values first, close the key, and then raise its flag through SetUpdateFlag, which opens
 * the key again. Reading values leaves the flag as it is.
 */
#include "settings/tz/tz_preference_store.h"

#include <cstdlib>
#include <vector>

#include "platform/registry/reg_api.h"

namespace tzsettings {

namespace {

// The read buffer of a value: 260 bytes.
constexpr size_t kValueBuffer = 260;

constexpr reg::DWORD kReadWrite = 0xF003F;

// Returns 1 only when the first open succeeds. A 0 covers both a key made here and no key at all,
// so callers test *key as well. `access` counts only for the open; the create call does not
// receive it.
int OpenKey(const char* path, reg::DWORD access, reg::HKEY* key) {
  *key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path, 0, access, key) == reg::ERROR_SUCCESS) return 1;
  *key = nullptr;
  if (reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, path, key, nullptr) != reg::ERROR_SUCCESS) *key = nullptr;
  return 0;
}

// Copies the handle, so it is built after the open call has filled the variable; a null handle is
// left alone.
struct KeyCloser {
  reg::HKEY key;
  ~KeyCloser() {
    if (key) reg::RegCloseKey(key);
  }
};

bool SetUpdateFlag(const char* path, bool updated) {
  reg::HKEY key = nullptr;
  OpenKey(path, kReadWrite, &key);
  KeyCloser closer{key};
  return key && WriteStringValue(key, "Update", updated ? "Y" : "N") == reg::ERROR_SUCCESS;
}

// Opens the key directly, so that a mere check does not create it. No key, no value or an empty
// one counts as not updated, and only the first character is compared: "Yes" is true, "y" false.
bool IsUpdated(const char* path) {
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path, 0, 0x20019, &key) != reg::ERROR_SUCCESS) return false;
  KeyCloser closer{key};
  auto flag = ReadStringValue(key, "Update", kValueBuffer - 1);
  return flag && !flag->empty() && (*flag)[0] == 'Y';
}

}  // namespace

int OpenTranslationPreferenceKey(reg::DWORD access, reg::HKEY* key) {
  return OpenKey(kTranslationPreferenceKey, access, key);
}

int OpenDictionaryPreferenceKey(reg::DWORD access, reg::HKEY* key) {
  return OpenKey(kDictionaryPreferenceKey, access, key);
}

std::optional<std::string> ReadStringValue(reg::HKEY key, const char* name, size_t maxBytes) {
  reg::DWORD type = 0, size = 0;
  if (reg::RegQueryValueEx(key, name, &type, nullptr, &size) != reg::ERROR_SUCCESS) return std::nullopt;
  // One byte of room for a terminator: with maxBytes 259, 260 bytes pass here, but if the last is
  // no NUL the size check below refuses them.
  if (type != reg::REG_SZ || size > maxBytes + 1) return std::nullopt;
  std::vector<reg::BYTE> data(size + 1, 0);
  if (reg::RegQueryValueEx(key, name, &type, data.data(), &size) != reg::ERROR_SUCCESS) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(data.data()), size);
  if (!text.empty() && text.back() == '\0') text.pop_back();  // written with a terminator by others
  if (text.size() > maxBytes) return std::nullopt;
  return text.substr(0, text.find('\0'));
}

reg::LSTATUS WriteStringValue(reg::HKEY key, const char* name, const std::string& text) {
  return reg::RegSetValueEx(key, name, reg::REG_SZ, reinterpret_cast<const reg::BYTE*>(text.data()),
                            static_cast<reg::DWORD>(text.size()));
}

// The cast keeps the low 16 bits, so "40000" comes out as -25536.
int16_t ParseShortSetting(const std::string& text) {
  return static_cast<int16_t>(std::strtol(text.c_str(), nullptr, 10));
}

bool ReadTranslationPreferences(TranslationPreference* out) {
  *out = {};
  reg::HKEY key = nullptr;
  // Reading can create the key: the first call on a missing key returns false, the next one finds
  // an empty key and returns true with zeros.
  int existed = OpenTranslationPreferenceKey(0x20019, &key);
  KeyCloser closer{key};
  if (!existed || !key) return false;
  const std::pair<const char*, int16_t*> fields[] = {
      {"Syugo", &out->syugo}, {"Kansi", &out->kansi}, {"Ukemi", &out->ukemi}};
  for (auto [name, field] : fields)
    if (auto text = ReadStringValue(key, name, kValueBuffer - 1); text && !text->empty())
      *field = ParseShortSetting(*text);
  return true;
}

bool WriteTranslationPreferences(const TranslationPreference& p) {
  bool ok = false;
  {
    reg::HKEY key = nullptr;
    OpenTranslationPreferenceKey(kReadWrite, &key);
    KeyCloser closer{key};
    ok = key != nullptr;
    const std::pair<const char*, int16_t> fields[] = {
        {"Syugo", p.syugo}, {"Kansi", p.kansi}, {"Ukemi", p.ukemi}};
    // The first failed write stops the rest and keeps the flag from being raised; values written
    // before it stay.
    for (auto [name, value] : fields)
      ok = ok && WriteStringValue(key, name, std::to_string(value)) == reg::ERROR_SUCCESS;
  }
  // The flag goes last, so that the engine server never takes a half-written set.
  return ok && SetTranslationPreferenceUpdateFlag(true);
}

std::optional<std::string> ReadSenmonDictionaryPath(int n) {
  reg::HKEY key = nullptr;
  int existed = OpenDictionaryPreferenceKey(0x20019, &key);
  KeyCloser closer{key};
  if (!existed || !key) return std::nullopt;
  auto text = ReadStringValue(key, n == 1 ? "Senmon1" : "Senmon2", kMaxDictionaryPath);
  // "N" and an empty value both end here, so a one-character path reads back as no dictionary.
  if (!text || text->size() <= 1) return std::nullopt;
  return text;
}

bool WriteSenmonDictionaryPath(int n, const std::string* path) {
  const std::string text = path ? *path : "N";
  // Checked before the key is opened, so a path that is too long leaves the stored value and the
  // flag untouched.
  if (text.size() > kMaxDictionaryPath) return false;
  bool ok = false;
  {
    reg::HKEY key = nullptr;
    OpenDictionaryPreferenceKey(kReadWrite, &key);
    KeyCloser closer{key};
    ok = key && WriteStringValue(key, n == 1 ? "Senmon1" : "Senmon2", text) == reg::ERROR_SUCCESS;
  }
  return ok && SetDictionaryPreferenceUpdateFlag(true);
}

bool SetTranslationPreferenceUpdateFlag(bool updated) {
  return SetUpdateFlag(kTranslationPreferenceKey, updated);
}
bool SetDictionaryPreferenceUpdateFlag(bool updated) {
  return SetUpdateFlag(kDictionaryPreferenceKey, updated);
}
bool IsTranslationPreferenceUpdated() { return IsUpdated(kTranslationPreferenceKey); }
bool IsDictionaryPreferenceUpdated() { return IsUpdated(kDictionaryPreferenceKey); }

}  // namespace tzsettings

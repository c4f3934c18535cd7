#include "interp/quickref/registry_profile.h"

#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"

namespace quickref {

namespace reg = platform::registry;
using reg::DWORD;
using reg::ERROR_SUCCESS;
using reg::HKEY;
using reg::HKEY_CURRENT_USER;
using reg::LSTATUS;

namespace {

// Opens (or with `create`, makes) a section's key; the handle closes with the object.
class SectionKey {
 public:
  SectionKey(const std::string& path, bool create) {
    const LSTATUS status = create ? reg::RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), &key_, nullptr)
                                  : reg::RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, 0, &key_);
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~SectionKey() {
    if (key_) reg::RegCloseKey(key_);
  }
  SectionKey(const SectionKey&) = delete;
  SectionKey& operator=(const SectionKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

RegistryProfile::RegistryProfile(std::string title) : title_(platform::text::Utf8ToCp932(title)) {}

std::string RegistryProfile::KeyOf(std::string_view section) const {
  return "Software\\Quorel\\" + title_ + "\\" + platform::text::Utf8ToCp932(section);
}

int RegistryProfile::GetInt(std::string_view section, std::string_view name, int fallback) {
  SectionKey key(KeyOf(section), false);
  DWORD value = 0;
  if (!key.get() ||
      reg::RegGetDword(key.get(), platform::text::Utf8ToCp932(name).c_str(), &value) != ERROR_SUCCESS)
    return fallback;
  return static_cast<int>(value);
}

void RegistryProfile::WriteInt(std::string_view section, std::string_view name, int value) {
  SectionKey key(KeyOf(section), true);
  if (key.get())
    reg::RegSetDword(key.get(), platform::text::Utf8ToCp932(name).c_str(), static_cast<DWORD>(value));
}

std::string RegistryProfile::GetString(std::string_view section, std::string_view name,
                                       std::string_view fallback) {
  SectionKey key(KeyOf(section), false);
  std::string text;
  if (!key.get() ||
      reg::RegGetString(key.get(), platform::text::Utf8ToCp932(name).c_str(), &text) != ERROR_SUCCESS)
    return std::string(fallback);
  return platform::text::Cp932ToUtf8(text);
}

void RegistryProfile::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  SectionKey key(KeyOf(section), true);
  if (key.get())
    reg::RegSetString(key.get(), platform::text::Utf8ToCp932(name).c_str(),
                      platform::text::Utf8ToCp932(value));
}

}  // namespace quickref

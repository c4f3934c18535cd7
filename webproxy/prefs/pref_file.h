// Typed access to the values of one key of the current user's registry. Every reader makes a
// fresh object, reads what it needs and drops it, so a value another program changes applies at
// the next read. Nothing here throws or reports: a key that cannot be opened reads as if every
// value were missing, and writes to it do nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/registry_types.h"

namespace webgate {

namespace reg = platform::registry;

class RegistryInterface {
 public:
  virtual ~RegistryInterface() = default;
  // An open key, or null when it cannot be opened.
  virtual reg::HKEY OpenKey() = 0;
  virtual void CloseKey(reg::HKEY key) = 0;

  // True only for a REG_SZ value; `out` then holds its text up to the first NUL and is left
  // as it was otherwise.
  bool GetString(const char* name, std::string& out);
  // True only for a REG_DWORD; otherwise `out` keeps the default the caller stored in it.
  bool GetDWORD(const char* name, uint32_t& out);
  // True only for a non-empty REG_BINARY.
  bool GetBinary(const char* name, std::vector<uint8_t>& out);
  void SetDWORD(const char* name, uint32_t value);
  // Writes the text and its terminating NUL as REG_SZ.
  void SetString(const char* name, const std::string& value);
};

// HKEY_CURRENT_USER\Software\<company>\<application>\<file>, made when missing.
class PrefFile : public RegistryInterface {
 public:
  reg::HKEY OpenKey() override;
  void CloseKey(reg::HKEY key) override;
  void SetLocation(std::string company, std::string application, std::string file);

 private:
  std::string company_, application_, file_;
};

// The proxy's settings, shared with its settings and control programs.
class RARuzad2MainPrefFile final : public PrefFile {
 public:
  RARuzad2MainPrefFile() { SetLocation("Quorel", "vzwebgate", "Proxy Server Preferences"); }
};

// The saved preferences of every engine, one binary value named after the engine.
class CommonChosenEnginePrefFile final : public PrefFile {
 public:
  CommonChosenEnginePrefFile() { SetLocation("Quorel", "CommonPreferences", "TranslationEnginePreferences"); }
};

// A key that is already open; closed at destruction unless detached.
class RegistryInterfaceOnKey final : public RegistryInterface {
 public:
  explicit RegistryInterfaceOnKey(reg::HKEY key) : key_(key) {}
  ~RegistryInterfaceOnKey() override;
  reg::HKEY OpenKey() override { return key_; }
  void CloseKey(reg::HKEY) override {}
  void Detach() { key_ = nullptr; }

 private:
  reg::HKEY key_;
};

// Character codes are stored as multi-character constants, the first character most significant.
constexpr uint32_t CharacterCode(const char* text) {
  uint32_t v = 0;
  for (; *text; ++text) v = (v << 8) | static_cast<uint8_t>(*text);
  return v;
}

// The values of the proxy's settings key and their defaults.
namespace pref {
inline constexpr const char* kInitialPageTranslation = "InitialPageTranslation";
inline constexpr const char* kProxyBasedTranslationPort = "ProxyBasedTranslationPort";
inline constexpr const char* kGoThroughOuterProxy = "GoThroughOuterProxy";
inline constexpr const char* kOuterProxyName = "OuterProxyName";
inline constexpr const char* kOuterProxyPort = "OuterProxyPort";
inline constexpr const char* kOuterProxyExclude = "OuterProxyExclude";
inline constexpr const char* kDefaultBrowser = "DefaultBrowser";
inline constexpr uint32_t kDefaultPort = 8080;
}  // namespace pref

}  // namespace webgate

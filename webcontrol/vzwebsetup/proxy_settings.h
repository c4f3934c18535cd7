// The web proxy's settings as the settings dialog edits them: the seven values of the proxy's
// settings store and whether the proxy starts with the session.
#pragma once

#include <cstdint>
#include <string>

#include "webproxy/prefs/pref_file.h"

namespace websetup {

inline constexpr int32_t kInternetExplorer = 0x4945;  // 'I' 'E'
inline constexpr int32_t kNetscape = 0x4E4E;          // 'N' 'N'
inline constexpr int32_t kNoTranslation = 'E';
inline constexpr int32_t kEnglishAndJapanese = 'B';
inline constexpr int32_t kJapanese = 'J';

struct ProxySettings {
  int32_t translationEnabled = 0;  // the proxy's autostart entry exists
  int32_t port = 8080;
  int32_t useOuterProxy = 0;
  std::string outerProxyName;  // code page 932, as stored
  int32_t outerProxyPort = 8080;
  std::string outerProxyExclude;
  int32_t defaultBrowser = kInternetExplorer;
  int32_t initialPageTranslation = kNoTranslation;

  bool operator==(const ProxySettings&) const = default;
};

// Fills the seven stored fields from `store` over what `settings` holds: a DWORD only from a
// REG_DWORD value, a string only from a REG_SZ one.
void LoadStoredSettings(webgate::RegistryInterface& store, ProxySettings& settings);
// Writes the seven values, integers as REG_DWORD (a negative one as its two's complement),
// strings as REG_SZ with their terminating zero.
void SaveStoredSettings(webgate::RegistryInterface& store, const ProxySettings& settings);

// Which controls may be used: the port and the remote proxy switch while translation is on, the
// remote proxy's fields while both are on. The radio buttons always.
struct ControlStates {
  bool port = false;
  bool outerProxy = false;
  bool operator==(const ControlStates&) const = default;
};
ControlStates StatesOf(const ProxySettings& settings);

}  // namespace websetup

// The modes a browser asks for by a prefix in front of the host name ("e2j|www.example.com"),
// the table of their tool-bar buttons, and the lookup from a host to its command.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace webgate {

enum ProxyCommandId : int32_t {
  kNoMode = 0,
  kTranslatePage = 4001,
  kTranslateSelection = 4002,
  kTranslateHeadersAndAnchors = 4004,
  kSaveAsBatchFile = 4005,
  kShowUntranslatedPage = 4006,
  kPageSideBySide = 4007,
  kSelectionSideBySide = 4008,
  kEnglishAndJapanese = 4009,
  kOpenBatchFolder = 4010,
  kDictionaryLookup = 4101,
};

struct ProxyModeEntry {
  const char* label;  // Shift-JIS text of the tool-bar button
  ProxyCommandId command;
  int32_t code;
  const char* imageName;
  const char* disabledImageName;
  const char* imagePath;
  const char* disabledImagePath;
  const char* hostPrefix;  // ends in '|'
  uint32_t flags;
};

// The ten rows, in lookup order.
std::span<const ProxyModeEntry> ProxyModes();

// The command of the first row whose prefix begins the host, compared without regard to case,
// after an optional frame marker "f|"; kNoMode when none does. The host may carry the prefix
// in the form a browser sends, a leading label that ends in "--" ("e2j--www.example.com"),
// as well as with '|'.
ProxyCommandId LookupProxyMode(std::string_view host);

}  // namespace webgate

// PreferenceReader: the only way the engine reads a preferences object, tag by tag.
#pragma once

#include <string>

#include "engine/server/contract/engine_interfaces.h"

namespace ej {

class PreferenceReader {
 public:
  explicit PreferenceReader(ComPtr<ITranslationPreferences> prefs) : prefs_(std::move(prefs)) {}

  // The tag's value in code page 932; empty when the tag is absent or the call fails.
  std::string Get(const std::string& tag) const;
  // The value read as a C decimal integer (leading blanks and one sign, digits up to the first
  // other character, none giving 0) is not 0.
  bool IsTrue(const std::string& tag) const;

 private:
  ComPtr<ITranslationPreferences> prefs_;
};

// The decimal integer at the start of `text` as the C library reads it; saturated at the
// 32-bit limits rather than undefined.
int32_t DecimalPrefix(const std::string& text);

}  // namespace ej

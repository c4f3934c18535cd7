/*
 * Reads preference values as code page 932 text and interprets them as numbers or flags.
 */
#include "engine/server/config/preference_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/server/contract/ansi_text.h"

namespace ej {

std::string PreferenceReader::Get(const std::string& tag) const {
  if (!prefs_) return {};
  Bstr name = Bstr::FromCp932(tag), value;
  if (FAILED(prefs_->GetPreference(name.Get(), value.Receive()))) return {};
  return AnsiOf(value.Get());
}

// An absent tag and a word such as "true" both read as 0 and so count as false.
bool PreferenceReader::IsTrue(const std::string& tag) const { return DecimalPrefix(Get(tag)) != 0; }

int32_t DecimalPrefix(const std::string& text) {
  errno = 0;
  long n = std::strtol(text.c_str(), nullptr, 10);
  // Matters where long has 64 bits: "3000000000" gives 2147483647 instead of a wrapped value.
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

}  // namespace ej

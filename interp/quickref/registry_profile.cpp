/*
 * Passes the pages' profile calls on to the platform's store, turning section names, value names
 * and texts from UTF-8 into code page 932 on the way in, and texts read back into UTF-8 on the way
 * out.
 */
#include "interp/quickref/registry_profile.h"

#include "platform/text/cp932.h"

namespace quickref {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

RegistryProfile::RegistryProfile(const std::string& title) : profile_(Utf8ToCp932(title)) {}

int RegistryProfile::GetInt(std::string_view section, std::string_view name, int fallback) {
  return profile_.GetInt(Utf8ToCp932(section), Utf8ToCp932(name), fallback);
}

void RegistryProfile::WriteInt(std::string_view section, std::string_view name, int value) {
  profile_.WriteInt(Utf8ToCp932(section), Utf8ToCp932(name), value);
}

std::string RegistryProfile::GetString(std::string_view section, std::string_view name,
                                       std::string_view fallback) {
  const std::string section932 = Utf8ToCp932(section), name932 = Utf8ToCp932(name);
  // A missing value gives the caller's fallback untouched; through code page 932 and back it would
  // lose the characters that page does not have.
  if (!profile_.Has(section932, name932)) return std::string(fallback);
  // A value of another type reads as the default.
  return Cp932ToUtf8(profile_.GetString(section932, name932, Utf8ToCp932(fallback)));
}

void RegistryProfile::WriteString(std::string_view section, std::string_view name, std::string_view value) {
  profile_.WriteString(Utf8ToCp932(section), Utf8ToCp932(name), Utf8ToCp932(value));
}

}  // namespace quickref

/*
 * Converts paths in both directions; NativePath refuses the whole name if even one replacement was
 * made, so no different file is opened by mistake.
 */
#include "platform/files/native_path.h"

#include "platform/text/cp932.h"

namespace platform::files {

std::optional<std::string> NativePath(std::string_view cp932_path) {
  std::size_t replaced = 0;
  std::u16string units = text::Cp932ToUtf16(cp932_path, &replaced);
  if (replaced != 0) return std::nullopt;
  for (char16_t& u : units)
    if (u == u'\\') u = u'/';
  return text::Utf16ToUtf8(units);
}

std::string PathFromNative(std::string_view native_path) { return text::Utf8ToCp932(native_path); }

}  // namespace platform::files

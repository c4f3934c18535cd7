/*
 * Converts between code page 932 bytes and QString by way of UTF-16 code units, passing explicit
 * lengths rather than relying on a terminator.
 */
#include "platform/ui/text.h"

#include "platform/text/cp932.h"

namespace platform::ui {

QString FromCp932(std::string_view bytes) {
  std::u16string u = platform::text::Cp932ToUtf16(bytes);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::string ToCp932(const QString& text) {
  return platform::text::Utf16ToCp932(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

}  // namespace platform::ui

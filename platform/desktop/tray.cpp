/*
 * Cuts a tray tip by walking whole code page 932 characters until the next would pass the limit:
 * after 62 bytes a two-byte character would make 64, so it is left out.
 */
#include "platform/desktop/tray.h"

#include "platform/text/cp932.h"

namespace platform::desktop {

std::string TrimTrayTip(std::string_view utf8) {
  std::string cp932 = platform::text::Utf8ToCp932(utf8);
  size_t keep = 0;
  while (keep < cp932.size()) {
    size_t width = platform::text::IsCp932LeadByte(static_cast<unsigned char>(cp932[keep])) ? 2 : 1;
    if (keep + width > kMaxTrayTipBytes || keep + width > cp932.size()) break;
    keep += width;
  }
  return platform::text::Cp932ToUtf8(std::string_view(cp932).substr(0, keep));
}

}  // namespace platform::desktop

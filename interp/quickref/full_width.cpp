#include "interp/quickref/full_width.h"

namespace quickref {

std::string FullWidthDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // U+FF10 + digit, in UTF-8: EF BC 90..99.
      out += '\xEF';
      out += '\xBC';
      out += static_cast<char>(0x90 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace quickref

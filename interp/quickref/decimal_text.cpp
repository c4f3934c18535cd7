/*
 * Reads and writes numbers under a fixed "C" locale, created at the first read and kept for the
 * life of the process.
 */
#include "interp/quickref/decimal_text.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>

namespace quickref {
namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

}  // namespace

double ReadDecimal(std::string_view text) {
  const std::string copy(text);  // strtod needs its end
  return strtod_l(copy.c_str(), nullptr, CLocale());
}

std::string WriteDecimal(double value) {
  // Room for the longest double: 309 digits, a sign, the point and six decimals.
  char text[400];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (error != std::errc()) return "0.000000";
  return std::string(text, end);
}

}  // namespace quickref

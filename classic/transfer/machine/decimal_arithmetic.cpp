/*
 * Does the four operations on numbers held as text and gives back text or a fault.
 * DecimalArithmetic picks the route from the operator and from whether both operands are pure
 * digits. The exact product is built by repeated calls of the exact sum, so the sum's length limit
 * also bounds the product's intermediate values. On the other route for sums and products, the C
 * library's rounded text is rewritten without an exponent. The functions share no state.
 */
#include "classic/transfer/machine/decimal_arithmetic.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace classic {

namespace {

constexpr std::size_t kLongestDigits = 45;

// True for an empty string as well, so an empty operand takes the exact route, where it counts as
// zero.
bool AllDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Exact addition of two digit strings; nothing when a string is longer than 45 digits.
std::optional<std::string> AddDigitStrings(std::string a, std::string b) {
  // Only the operands are limited: two 45-digit numbers may give a 46-digit sum, which is refused
  // only when it is added again.
  if (a.size() > kLongestDigits || b.size() > kLongestDigits) return std::nullopt;
  if (a.empty()) a = "0";
  std::reverse(a.begin(), a.end());
  std::reverse(b.begin(), b.end());
  // The strings are reversed here, so zeros appended at the end are leading zeros and index i is
  // the same power of ten in both.
  if (a.size() < b.size()) a.resize(b.size(), '0');
  if (b.size() < a.size()) b.resize(a.size(), '0');
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // With 7, 8 and a carry of 1, d is 16: digit 6 is written and 1 carried.
    const int d = (a[i] - '0') + (b[i] - '0') + carry;
    sum += static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  if (carry) sum += static_cast<char>('0' + carry);
  std::reverse(sum.begin(), sum.end());
  return sum;
}

// Both strings must be pure digits, as each digit of b is the number of times a is added. For "12"
// times "30", digit 3 gives 36, shifted to 360; digit 0 leaves its partial empty and is skipped.
std::optional<std::string> MultiplyDigitStrings(const std::string& a, const std::string& b) {
  std::string total;
  for (std::size_t i = 0; i < b.size(); ++i) {
    std::string partial;
    for (int k = 0; k < b[i] - '0'; ++k) {
      auto s = AddDigitStrings(partial, a);
      if (!s) return std::nullopt;
      partial = *s;
    }
    if (!partial.empty()) partial.append(b.size() - 1 - i, '0');
    if (partial.empty()) continue;
    auto s = AddDigitStrings(total, partial);
    if (!s) return std::nullopt;
    total = *s;
  }
  return total.empty() ? "0" : total;
}

// A "%g" text in plain notation.
std::string PlainNotation(const std::string& g) {
  const std::size_t e = g.find('e');
  if (e == std::string::npos) return g;
  std::string mantissa = g.substr(0, e);
  std::string sign;
  if (!mantissa.empty() && mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  const char expSign = e + 1 < g.size() ? g[e + 1] : '+';
  // Skips the 'e' and its sign. "1.5e+07" gives n = 7, so "1", "5" and six zeros make 15000000;
  // "1.5e-05" becomes 0.000015.
  const int n = std::atoi(g.c_str() + e + 2);
  const std::string firstDigit = mantissa.substr(0, 1);
  const std::size_t point = mantissa.find('.');
  const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
  if (expSign == '-') {
    if (n <= 20) return sign + "0." + std::string(n > 0 ? n - 1 : 0, '0') + firstDigit + fraction;
    return sign + mantissa;
  }
  const std::string taken = fraction.substr(0, 5);
  const int zeros = n - static_cast<int>(taken.size());
  return sign + firstDigit + taken + std::string(zeros > 0 ? zeros : 0, '0');
}

DecimalResult DecimalArithmetic(char op, const std::string& a, const std::string& b) {
  DecimalResult r;
  if (op == '+' || op == '*') {
    if (AllDigits(a) && AllDigits(b)) {
      const auto exact = op == '+' ? AddDigitStrings(a, b) : MultiplyDigitStrings(a, b);
      if (!exact) {
        r.fault = DecimalResult::kTooLong;
        return r;
      }
      r.text = *exact;
      return r;
    }
    const double x = std::strtod(a.c_str(), nullptr), y = std::strtod(b.c_str(), nullptr);
    char text[64];
    // "%g" keeps six significant digits: 1234567.5 plus 0 prints as 1.23457e+06 and comes back as
    // 1234570.
    std::snprintf(text, sizeof text, "%g", op == '+' ? x + y : x * y);
    r.text = PlainNotation(text);
    return r;
  }
  const long long x = static_cast<std::int32_t>(std::atol(a.c_str()));
  const long long y = static_cast<std::int32_t>(std::atol(b.c_str()));
  long long v = 0;
  if (op == '-') {
    v = x - y;
  } else {
    // The smallest 32-bit value divided by -1 has no 32-bit result, so it is refused like a
    // division by zero.
    if (y == 0 || (x == std::numeric_limits<std::int32_t>::min() && y == -1)) {
      r.fault = DecimalResult::kUndefined;
      return r;
    }
    v = x / y;
  }
  // A signed 32-bit result, as the engine's integers wrap.
  r.text = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
  return r;
}

}  // namespace classic

// The rule machine's arithmetic on numbers written as symbol names: sums and products of digit
// strings are exact (up to 45 digits); other texts go through double and "%g", written back in
// plain notation; differences and quotients are 32-bit integers.
#pragma once

#include <optional>
#include <string>

namespace classic {

struct DecimalResult {
  enum Fault { kNone, kTooLong, kUndefined };
  Fault fault = kNone;
  std::string text;
};

// op is '+', '-', '*' or '/'.
DecimalResult DecimalArithmetic(char op, const std::string& a, const std::string& b);
std::optional<std::string> AddDigitStrings(std::string a, std::string b);
std::optional<std::string> MultiplyDigitStrings(const std::string& a, const std::string& b);
std::string PlainNotation(const std::string& g);

}  // namespace classic

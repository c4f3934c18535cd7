/*
 * Decides whether one pattern token fits one word of a sentence. A token is sorted into a kind by
 * its exact spelling; class kinds then test a property of the word, and literals compare text with
 * ASCII case folded. The same folding builds the lookup key, so comparing keys gives the same
 * answer as matching a literal token.
 */
#include "engine/analysis/boundaries/boundary_token.h"

#include <algorithm>
#include <array>

namespace ej {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view text) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view name) { return SameIgnoringCase(name, text); });
}

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// The tokens that stand for a class of words; every other token stands for its own text.
enum class TokenKind { kLiteral, kAny, kNounLike, kHasDigit, kIng, kMonth, kDayOfWeek };

TokenKind KindOf(std::string_view token) {
  // Class names are case-sensitive, though word comparison is not: "NN" is a class, while "nn" is
  // a literal that matches the words "NN" and "nn".
  if (token == "*") return TokenKind::kAny;
  if (token == "NN") return TokenKind::kNounLike;
  if (token == "HASDIGIT") return TokenKind::kHasDigit;
  if (token == "*ING") return TokenKind::kIng;
  if (token == "MONTH") return TokenKind::kMonth;
  if (token == "DAYOFWEEK") return TokenKind::kDayOfWeek;
  return TokenKind::kLiteral;
}

}  // namespace

bool BoundaryTokenMatches(std::string_view token, const BoundaryWord& word) {
  const std::string_view text = word.text;
  switch (KindOf(token)) {
    case TokenKind::kAny:
      return true;
    case TokenKind::kNounLike:
      return word.nounLike;
    case TokenKind::kHasDigit:
      return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    case TokenKind::kIng:
      // The length counts the whole word: "string" has 6 and passes, "bring" has 5 and fails. The
      // test also keeps size() - 3 from wrapping on a short word.
      return text.size() >= 6 && SameIgnoringCase(text.substr(text.size() - 3), "ING");
    case TokenKind::kMonth:
      return IsOneOf(kMonths, text);
    case TokenKind::kDayOfWeek:
      return IsOneOf(kDays, text);
    case TokenKind::kLiteral:
      break;
  }
  return SameIgnoringCase(token, text);
}

bool IsLiteralBoundaryToken(std::string_view token) { return KindOf(token) == TokenKind::kLiteral; }

std::string BoundaryTokenKey(std::string_view text) {
  std::string key(text);
  std::transform(key.begin(), key.end(), key.begin(), Upper);
  return key;
}

}  // namespace ej

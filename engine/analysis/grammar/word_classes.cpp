/*
 * Decides which word classes a grammar symbol belongs to, from stored lists first and from the
 * spelling of its name second. IsCodeInWordClass joins both sources. DerivedClassOfSymbol runs an
 * ordered rule table over it, and IsSymbolOfDerivedClass uses that result to pick a name test for
 * another code. Only constant data is read, so calls may come in any order.
 */
#include "engine/analysis/grammar/word_classes.h"

#include <algorithm>
#include <string_view>

#include "grammar_tables.h"

namespace ej {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// `prefix` followed by two ASCII digits; more characters may follow.
bool PrefixAndDigitPair(std::string_view name, std::string_view prefix) {
  // The length is checked before the digits are read: "VT1" has 3 characters, needs 4, and fails
  // without touching name[3].
  return StartsWith(name, prefix) && name.size() >= prefix.size() + 2 && IsAsciiDigit(name[prefix.size()]) &&
         IsAsciiDigit(name[prefix.size() + 1]);
}

bool IsVerbPatternName(std::string_view name) {
  return PrefixAndDigitPair(name, "VI") || PrefixAndDigitPair(name, "VT");
}

bool IsAdjectivePatternName(std::string_view name) {
  return PrefixAndDigitPair(name, "ADJ") || PrefixAndDigitPair(name, "HOWADJ") ||
         PrefixAndDigitPair(name, "HOW2ADJ");
}

// The derived classes 27 to 35 have no pattern here, which is why DerivedClassOfSymbol tries the
// digit patterns itself at the end.
bool MatchesClassPattern(int k, std::string_view name) {
  switch (k) {
    case 14:
    case 19:
      return IsVerbPatternName(name);
    case 15:
      return IsAdjectivePatternName(name);
    case 37:
      return StartsWith(name, "AUX");
    case 38:
      return StartsWith(name, "CONJ");
    default:
      return false;
  }
}

struct DerivedRule {
  int wordClass;
  std::string_view prefix;  // empty: the rule has none
};

// Tried in order; the ADJUNCT rule keeps those symbols out of the ADJ class below it.
constexpr DerivedRule kDerivedRules[] = {
    {27, ""},       {28, ""},     {kNoDerivedClass, "ADJUNCT"},
    {29, "ADJ"},    {30, "AUX"},  {31, ""},
    {32, "ADV"},    {33, "PREP"}, {34, "CONJ"},
    {35, "INTERJ"},
};

}  // namespace

std::span<const GrammarCode> WordClassMembers(int k) {
  if (k < 0 || k >= kWordClassCount) return {};
  return detail::kWordClassLists[k];
}

bool IsCodeInWordClass(int k, GrammarCode c) {
  if (c >= kFirstInnerNodeCode || k < 0 || k >= kWordClassCount) return false;
  const std::span<const GrammarCode> list = detail::kWordClassLists[k];
  // The name is fetched only when the list misses. The search needs the list in ascending order.
  return std::binary_search(list.begin(), list.end(), c) || MatchesClassPattern(k, GrammarSymbolName(c));
}

int DerivedClassOfSymbol(GrammarCode s) {
  const std::string_view name = GrammarSymbolName(s);
  for (const DerivedRule& rule : kDerivedRules) {
    // The prefix decides before the list, and the first rule that fits wins. For "ADJUNCT" this
    // returns kNoDerivedClass at once, before the "ADJ" rule is reached.
    if (!rule.prefix.empty() && StartsWith(name, rule.prefix)) return rule.wordClass;
    if (rule.wordClass != kNoDerivedClass && IsCodeInWordClass(rule.wordClass, s)) return rule.wordClass;
  }
  if (IsVerbPatternName(name)) return 28;
  // Names starting with "ADJ" were settled in the loop, so this serves the HOWADJ and HOW2ADJ
  // forms that class 29 does not list.
  if (IsAdjectivePatternName(name)) return 29;
  return kNoDerivedClass;
}

bool IsSymbolOfDerivedClass(GrammarCode s, GrammarCode c) {
  if (c >= kFirstInnerNodeCode) return false;
  const std::string_view name = GrammarSymbolName(c);
  // The class comes from s, while only the name of c is tested; c need not have the same derived
  // class.
  switch (DerivedClassOfSymbol(s)) {
    case 27:
      return StartsWith(name, "N");
    case 28:
      return StartsWith(name, "V");
    case 29:
      return StartsWith(name, "ADJ");
    case 31:
      return name == "PP";
    case 32:
      return StartsWith(name, "ADV");
    case 33:
      return StartsWith(name, "PREP");
    case 34:
      return name == "CONJ";
    default:  // 30, 35 and none
      return false;
  }
}

}  // namespace ej

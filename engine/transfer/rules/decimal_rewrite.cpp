/*
 * Rewrites English number texts into Japanese units in two passes over the parse tree.
 * RunDecimalPass first matches a number followed by a scale word and merges the two into the
 * number's text, then rewrites round numbers with separators that stand alone. Both paths end in
 * JapaneseScaledNumber, which the round numbers reach as a count of thousands. Texts are handled
 * as Shift JIS bytes, and an empty result means the text is to be left as it is.
 */
#include "engine/transfer/rules/decimal_rewrite.h"

#include <vector>

#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

constexpr std::size_t kMaxNumberHeadword = 20;
const std::string kMan = "\x96\x9C";  // 万
const std::string kOku = "\x89\xAD";  // 億
const std::string kCho = "\x92\x9B";  // 兆
const std::string kSen = "\x90\xE7";  // 千

bool IsScale(std::string_view word) {
  return word == "thousand" || word == "million" || word == "billion" || word == "trillion";
}

// A unit applies only if the integer part has more than fromRight digits; the digits to its left,
// back to the previous unit, are its group.
struct Unit {
  std::size_t fromRight;  // digits of the integer part after the unit
  const std::string* name;
};

}  // namespace

// Splits the text into integer and fraction digits, shifts the point so that the integer part
// counts the smallest unit, then writes the groups from the largest unit down. A second decimal
// point or an unknown character gives an empty result. One full-width digit or point makes the
// whole output full-width.
std::string JapaneseScaledNumber(std::string_view number, std::string_view scale) {
  std::string integer, fraction;
  bool point = false, wide = false;
  for (std::size_t i = 0; i < number.size();) {
    const auto c = static_cast<unsigned char>(number[i]);
    if (c >= '0' && c <= '9') {
      (point ? fraction : integer).push_back(static_cast<char>(c));
      ++i;
    } else if (c == 0x82 && i + 1 < number.size() && static_cast<unsigned char>(number[i + 1]) >= 0x4F &&
               static_cast<unsigned char>(number[i + 1]) <= 0x58) {
      (point ? fraction : integer)
          .push_back(static_cast<char>('0' + static_cast<unsigned char>(number[i + 1]) - 0x4F));
      wide = true;
      i += 2;
    } else if (c == '.' && !point) {
      point = true;
      ++i;
    } else if (c == 0x81 && i + 1 < number.size() && static_cast<unsigned char>(number[i + 1]) == 0x44 &&
               !point) {
      point = true;  // ．
      wide = true;
      i += 2;
    } else if (c == ',') {
      ++i;
    } else if (c == 0x81 && i + 1 < number.size() && static_cast<unsigned char>(number[i + 1]) == 0x41) {
      i += 2;  // 、
    } else {
      return {};
    }
  }
  if (integer.empty() && fraction.empty()) return {};
  std::vector<Unit> units;
  const std::string* last = nullptr;
  std::size_t shift = 0;
  if (scale == "thousand") {
    // Counted in thousands, the last digit is 千 and the digits before it are 万: 12 thousand gives
    // 1万2千.
    units = {{9, &kCho}, {5, &kOku}, {1, &kMan}};
    last = &kSen;
  } else if (scale == "million") {
    // A million is 100万, so two places are shifted: 1.5 becomes 150 and 1.234 becomes 123.4, both
    // counted in 万.
    shift = 2;
    units = {{8, &kCho}, {4, &kOku}};
    last = &kMan;
  } else if (scale == "billion") {
    // A billion is 10億, so one place is shifted: 1.5 billion gives 15億.
    shift = 1;
    units = {{4, &kCho}};
    last = &kOku;
  } else {
    return {};
  }
  // Move the decimal point to the right, filling with zeros.
  for (std::size_t i = 0; i < shift; ++i) {
    integer.push_back(fraction.empty() ? '0' : fraction[0]);
    if (!fraction.empty()) fraction.erase(0, 1);
  }
  // Leading zeros go; a zero integer part stays one digit.
  const std::size_t significant = integer.find_first_not_of('0');
  integer = significant == std::string::npos ? std::string(1, '0') : integer.substr(significant);
  std::string out;
  auto digits = [&](std::string_view d) {
    for (char c : d) {
      if (wide) {
        out.push_back('\x82');
        out.push_back(static_cast<char>(0x4F + (c - '0')));
      } else {
        out.push_back(c);
      }
    }
  };
  auto allZero = [](std::string_view g) { return g.find_first_not_of('0') == std::string_view::npos; };
  std::size_t at = 0;
  for (const Unit& u : units) {
    if (integer.size() <= u.fromRight) continue;
    const std::size_t end = integer.size() - u.fromRight;
    std::string_view group = std::string_view(integer).substr(at, end - at);
    if (!group.empty() && !allZero(group)) {
      // Japanese writes the digits of a unit without leading zeros: 1億50万.
      group.remove_prefix(group.find_first_not_of('0'));
      digits(group);
      out.append(*u.name);
    }
    // A group of zeros is still consumed although nothing is written for it; otherwise its digits
    // would run into the next unit.
    at = end;
  }
  std::string_view rest = std::string_view(integer).substr(at);
  // The smallest unit is dropped only when it has nothing to add: 100 million becomes 10000,
  // giving 1億 and a rest of 0000. If nothing has been written yet, the zero is kept, so 0 million
  // gives 0万.
  const bool restZero = allZero(rest) && (fraction.empty() || allZero(fraction));
  if (!restZero || out.empty()) {
    // At least one digit is kept in front of a fraction: 100.005 million leaves the rest 0000 and
    // the fraction 5, written 1億0.5万.
    if (!out.empty()) rest.remove_prefix(std::min(rest.find_first_not_of('0'), rest.size() - 1));
    digits(rest);
    if (!fraction.empty()) {
      if (wide) {
        out.push_back('\x81');
        out.push_back('\x44');
      } else {
        out.push_back('.');
      }
      digits(fraction);
    }
    out.append(*last);
  }
  return out;
}

std::string JapaneseRoundNumber(std::string_view number) {
  std::string digits;
  bool wide = false, separated = false;
  // Digits since the last separator: English groups them by three, after a first group of one to
  // three; anything else (5,0000 or a list such as 10,20,000) is not one number.
  std::size_t group = 0;
  for (std::size_t i = 0; i < number.size();) {
    const auto c = static_cast<unsigned char>(number[i]);
    if (c >= '0' && c <= '9') {
      digits.push_back(static_cast<char>(c));
      ++group;
      ++i;
    } else if (c == 0x82 && i + 1 < number.size() && static_cast<unsigned char>(number[i + 1]) >= 0x4F &&
               static_cast<unsigned char>(number[i + 1]) <= 0x58) {
      digits.push_back(static_cast<char>('0' + static_cast<unsigned char>(number[i + 1]) - 0x4F));
      wide = true;
      ++group;
      i += 2;
    } else if (c == ',') {
      // The first group may have one to three digits, each later one exactly three: 10,20,000
      // fails at its second comma. The last group is checked after the loop.
      if (group == 0 || group > 3 || (separated && group != 3)) return {};
      separated = true;
      group = 0;
      ++i;
    } else {
      return {};
    }
  }
  if (separated && group != 3) return {};
  // A number without separators may be a code or a port (port 50000), not a quantity.
  if (!separated || digits.size() < 5 || digits[0] == '0') return {};
  // The length test above guarantees the four digits compared here.
  if (digits.compare(digits.size() - 4, 4, "0000") != 0) return {};
  // The thousands: 50,000 is 50 thousand, which the scale rewrite writes 5万.
  std::string thousands;
  // Drops the last three digits but keeps the width of the original, so 1,300,000 becomes 1300
  // thousand and then 130万.
  for (std::size_t i = 0; i + 3 < digits.size(); ++i) {
    if (wide) {
      thousands.push_back('\x82');
      thousands.push_back(static_cast<char>(0x4F + (digits[i] - '0')));
    } else {
      thousands.push_back(digits[i]);
    }
  }
  return JapaneseScaledNumber(thousands, "thousand");
}

// Returns 0 for a node that does not fit its place: element 0 is the number, element 1 the scale
// word. A number node is judged by its grammar symbol and headword, while Apply converts its text.
std::uint16_t DecAdjustMatcherActor::Match(ParseNode& node, int element, MatcherState&) {
  if (!node.HasReading()) return 0;
  if (element == 0) {
    if (std::string_view(SymbolNameOfCode(node.grammarCode)) != "DECINUMBER") return 0;
    const std::string headword = ReadingHeadword(node.reading.finePos);
    return headword.find_first_of("-/") == std::string::npos ? 2 : 0;
  }
  return IsScale(ReadingHeadword(ReadingBase(node.reading.finePos))) ? 1 : 0;
}

// Both nodes stay unchanged unless the conversion succeeds. The scale word is matched for trillion
// too, but such a pair is left alone here.
void DecAdjustMatcherActor::Apply(MatcherState& state) {
  ParseNode& number = *state.matched[0];
  ParseNode& word = *state.matched[1];
  if (ReadingHeadword(number.reading.finePos).size() > kMaxNumberHeadword) return;
  const std::string scale = ReadingHeadword(ReadingBase(word.reading.finePos));
  if (scale == "trillion") return;
  const std::string scaled = JapaneseScaledNumber(number.text, scale);
  if (scaled.empty()) return;
  number.text = scaled;
  // The unit is now part of the number's text, so the word's own text is emptied to avoid saying
  // it twice.
  word.text.clear();
}

void RunDecimalPass(ParseNode* root) {
  DecAdjustMatcherActor actor;
  ParseNode* top = root;
  RunMatcher(&top, false, actor);
  // This has to follow the scale pass: 50,000 million would otherwise become 5万 first, which the
  // scale rewrite cannot read. Numbers already rewritten contain unit characters, so
  // JapaneseRoundNumber refuses them and they are not converted twice.
  ForEachNode(root, [](ParseNode& n) {
    if (std::string_view(SymbolNameOfCode(n.grammarCode)) != "DECINUMBER") return;
    std::string round = JapaneseRoundNumber(n.text);
    if (!round.empty()) n.text = std::move(round);
  });
}

}  // namespace ej

/*
 * Spells English word forms by their endings and checks how a number is written, in both cases on
 * EUC-JP text cut into characters first. The cutting lets endings and digit groups be counted in
 * characters, not bytes. For a word form the last letters are mapped to lower-case ASCII, a rule
 * is chosen from them, and a full-width ending is added to the kept part. For a number the
 * characters are sorted into digits and units, and a run is checked whenever the kind changes.
 * Nothing is remembered between calls, and no result is limited in length, so a caller with a
 * fixed buffer has to measure it.
 */
#include "classic/transfer/machine/word_forms.h"

#include <cstdlib>

namespace classic {

namespace {

// The ASCII letter of a full-width letter, in lower case; 0 for any other character.
char LetterOf(const std::string& c) {
  // A half-width letter is one byte long and gives 0 as well, so a word in plain ASCII meets no
  // ending rule and gets the default ending.
  if (c.size() != 2 || static_cast<unsigned char>(c[0]) != 0xA3) return 0;
  const unsigned char b = static_cast<unsigned char>(c[1]);
  // Small letters run from A3 E1 to A3 FA and capitals from A3 C1 to A3 DA; both A3 E2 and A3 C2
  // give 'b'.
  if (b >= 0xE1 && b <= 0xFA) return static_cast<char>('a' + (b - 0xE1));
  if (b >= 0xC1 && b <= 0xDA) return static_cast<char>('a' + (b - 0xC1));
  return 0;
}

bool IsVowel(char l) { return l == 'a' || l == 'e' || l == 'i' || l == 'o' || l == 'u'; }
// The 0 for a non-letter must not pass as a consonant, or a y after a kana would turn into ies. y
// itself does count as one.
bool IsConsonant(char l) { return l != 0 && !IsVowel(l); }

std::string Wide(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += static_cast<char>(0xA3);
    out += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
  }
  return out;
}

const std::string kApostrophe = "\xa1\xc7";

// A count beyond the end is cut to the number of characters.
std::string Join(const std::vector<std::string>& chars, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < chars.size(); ++i) out += chars[i];
  return out;
}

}  // namespace

std::vector<std::string> EucCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: below 0x80 one byte, 0x8F three, any other two. If the text
    // breaks off inside a character, substr returns the bytes that are left and the loop ends.
    const std::size_t n = b < 0x80 ? 1 : b == 0x8F ? 3 : 2;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// 12x gives 12. Full-width digits are not digits to strtol, so such a text gives 0.
long LeadingNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string MakeWordForm(const std::string& w, WordForm form, bool doubled) {
  const std::vector<std::string> chars = EucCharacters(w);
  const std::size_t n = chars.size();
  const char last = n >= 1 ? LetterOf(chars[n - 1]) : 0;
  const char before = n >= 2 ? LetterOf(chars[n - 2]) : 0;
  // Compares from the end, letter by letter, through LetterOf; s is given in lower case and
  // matches capitals too.
  auto ends = [&](const char* s) {
    const std::size_t k = std::char_traits<char>::length(s);
    if (n < k) return false;
    for (std::size_t i = 0; i < k; ++i)
      if (LetterOf(chars[n - k + i]) != s[i]) return false;
    return true;
  };
  // baby qualifies, day does not because of its vowel, and a lone y has nothing before it.
  const bool consonantY = n >= 2 && last == 'y' && IsConsonant(before);
  // Comes before the ending rules, so none of them applies to a doubled word: stop gives stopp and
  // then stopped. The three forms excluded here ignore the flag.
  if (doubled && form != WordForm::kPlural && form != WordForm::kPossessive &&
      form != WordForm::kThirdPerson) {
    const std::string repeated = w + (n ? chars[n - 1] : "");
    switch (form) {
      case WordForm::kPast:
        return repeated + Wide("ed");
      case WordForm::kIng:
        return repeated + Wide("ing");
      case WordForm::kComparative:
        return repeated + Wide("er");
      default:
        return repeated + Wide("est");
    }
  }
  switch (form) {
    case WordForm::kPlural:
      if (consonantY) return Join(chars, n - 1) + Wide("ies");
      // fe loses two characters and f loses one, so knife and leaf both come out with ves.
      if (ends("fe")) return Join(chars, n - 2) + Wide("ves");
      if (ends("sh") || ends("ch")) return w + Wide("es");
      if (ends("f")) return Join(chars, n - 1) + Wide("ves");
      if (ends("s") || ends("x") || ends("z")) return w + Wide("es");
      return w + Wide("s");
    case WordForm::kPossessive:
      if (ends("s")) return w + kApostrophe;
      return w + kApostrophe + Wide("s");
    case WordForm::kThirdPerson:
      if (consonantY) return Join(chars, n - 1) + Wide("ies");
      // go gives goes; a vowel before the o leaves the plain s.
      if (n >= 2 && last == 'o' && IsConsonant(before)) return w + Wide("es");
      if (ends("sh") || ends("ch")) return w + Wide("es");
      if (ends("s") || ends("x") || ends("z")) return w + Wide("es");
      return w + Wide("s");
    case WordForm::kPast:
      if (consonantY) return Join(chars, n - 1) + Wide("ied");
      if (ends("e")) return w + Wide("d");
      return w + Wide("ed");
    case WordForm::kIng: {
      if (ends("ie")) return Join(chars, n - 2) + Wide("ying");
      // Without this exception be would lose its e and become bing.
      const bool be = n == 2 && ends("be");
      // make drops its e. see and hoe keep it after a vowel, and dye keeps it because y is ruled
      // out here by name.
      if (n >= 2 && last == 'e' && IsConsonant(before) && before != 'y' && !be)
        return Join(chars, n - 1) + Wide("ing");
      return w + Wide("ing");
    }
    case WordForm::kComparative:
    case WordForm::kSuperlative: {
      const bool comparative = form == WordForm::kComparative;
      if (consonantY) return Join(chars, n - 1) + Wide(comparative ? "ier" : "iest");
      if (ends("e")) return w + Wide(comparative ? "r" : "st");
      return w + Wide(comparative ? "er" : "est");
    }
  }
  // Reached only with a value outside the enumeration, since each case above returns.
  return w;
}

namespace {

bool IsDigitCharacter(const std::string& c) {
  // The comma counts as a digit character so that it stays inside the run, where CommaRuleHolds
  // can see it.
  if (c == "\xa1\xa4") return true;
  // Full-width digits are A3 B0 to A3 B9; the bound keeps out the letters, which begin at A3 C1.
  if (c.size() == 2 && static_cast<unsigned char>(c[0]) == 0xA3 && static_cast<unsigned char>(c[1]) < 0xC0)
    return true;
  static const char* kKanji[] = {"\xb0\xec", "\xc6\xf3", "\xbb\xb0", "\xbb\xcd", "\xb8\xde",
                                 "\xcf\xbb", "\xbc\xb7", "\xc8\xac", "\xb6\xe5"};
  for (const char* k : kKanji)
    if (c == k) return true;
  return false;
}

bool IsUnitCharacter(const std::string& c) {
  // 十 百 千 万 億 兆
  static const char* kUnits[] = {"\xbd\xbd", "\xc9\xb4", "\xc0\xe9", "\xcb\xfc", "\xb2\xaf", "\xc3\xfb"};
  for (const char* k : kUnits)
    if (c == k) return true;
  return false;
}

bool CommaRuleHolds(const std::vector<std::string>& run) {
  const std::string comma = "\xa1\xa4";
  if (!run.empty() && run[0] == comma) return false;
  // One count of digits for each stretch between commas: 1,234,567 gives 1, 3, 3.
  std::vector<std::size_t> groups(1, 0);
  for (const std::string& c : run) {
    if (c == comma) {
      groups.push_back(0);
    } else {
      ++groups.back();
    }
  }
  if (groups.size() == 1) return true;
  if (groups[0] < 1 || groups[0] > 4) return false;
  // A first group of 3 or 4 sets the size for all the others. A shorter one may be a remainder, so
  // the second group sets it instead.
  std::size_t size = groups[0] >= 3 ? groups[0] : 0;
  if (size == 0) {
    if (groups[1] != 3 && groups[1] != 4) return false;
    size = groups[1];
    // A second comma after fewer than three digits in all.
    if (groups.size() > 2 && groups[0] + groups[1] < 3) return false;
  }
  // A trailing comma fails here or above, as it leaves a last group of 0.
  for (std::size_t i = 1; i < groups.size(); ++i)
    if (groups[i] != size) return false;
  return true;
}

}  // namespace

bool IsNumberExpression(const std::string& text) {
  const std::vector<std::string> chars = EucCharacters(text);
  std::vector<std::string> run;
  std::string previousUnits;
  bool inDigits = false, inUnits = false;
  std::string units;
  // Checks the open run and clears it for the next; false means the whole text is refused.
  auto endRun = [&]() {
    if (inDigits && !CommaRuleHolds(run)) return false;
    if (inUnits) {
      // Each unit takes two bytes, so 8 bytes allow four in a run. The comparison is with the unit
      // run just before, across the digits between them.
      if (units.size() > 8 || units == previousUnits) return false;
      previousUnits = units;
    }
    run.clear();
    units.clear();
    inDigits = inUnits = false;
    return true;
  };
  for (const std::string& c : chars) {
    if (IsDigitCharacter(c)) {
      if (inUnits && !endRun()) return false;
      inDigits = true;
      run.push_back(c);
    } else if (IsUnitCharacter(c)) {
      if (inDigits && !endRun()) return false;
      inUnits = true;
      units += c;
    } else {
      return false;
    }
  }
  // No change of kind closes the last run, so it is checked here. An empty text has no open run
  // and passes.
  return endRun();
}

}  // namespace classic

#include "tools/classic-je-dict/name_romanizer.h"

#include <iterator>
#include <vector>

namespace classic {

namespace {

// Katakana by code point, U+30A1 to U+30F4, in Hepburn.
const char* const kKana[] = {
    "a",  "a",   "i",  "i",  "u",  "u",   "e",  "e",  "o",  "o",  "ka", "ga", "ki", "gi", "ku", "gu",  "ke",
    "ge", "ko",  "go", "sa", "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo", "ta", "da", "chi", "ji",
    "",   "tsu", "zu", "te", "de", "to",  "do", "na", "ni", "nu", "ne", "no", "ha", "ba", "pa", "hi",  "bi",
    "pi", "fu",  "bu", "pu", "he", "be",  "pe", "ho", "bo", "po", "ma", "mi", "mu", "me", "mo", "ya",  "ya",
    "yu", "yu",  "yo", "yo", "ra", "ri",  "ru", "re", "ro", "wa", "wa", "i",  "e",  "o",  "n",  "vu"};
constexpr char32_t kFirst = 0x30A1, kLast = 0x30F4;
static_assert(std::size(kKana) == kLast - kFirst + 1);
constexpr char32_t kSmallTsu = 0x30C3, kLong = 0x30FC;

bool SmallVowel(char32_t c) {
  return c == 0x30A1 || c == 0x30A3 || c == 0x30A5 || c == 0x30A7 || c == 0x30A9;
}
bool SmallY(char32_t c) { return c == 0x30E3 || c == 0x30E5 || c == 0x30E7; }

std::vector<char32_t> Decode(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      out.push_back(((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F));
      i += 3;
    } else {
      return {};
    }
  }
  return out;
}

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

}  // namespace

std::string RomanizeName(std::string_view reading, bool foreign) {
  const std::vector<char32_t> kana = Decode(reading);
  if (kana.empty()) return {};
  std::string out;
  bool doubleNext = false;
  for (std::size_t i = 0; i < kana.size(); ++i) {
    const char32_t c = kana[i];
    if (c == kSmallTsu) {
      doubleNext = true;
      continue;
    }
    if (c == kLong) {
      // A long vowel: written once in a foreign name, and in Hepburn without its mark.
      continue;
    }
    if (c < kFirst || c > kLast) return {};
    std::string syllable = kKana[c - kFirst];
    if (syllable.empty()) return {};
    // Small ャュョ and ァィゥェォ after a kana: kya, sha, cha; fa, ti, she.
    if (i + 1 < kana.size() && (SmallY(kana[i + 1]) || SmallVowel(kana[i + 1])) && syllable.size() >= 2 &&
        !IsVowel(syllable[0])) {
      const std::string small = kKana[kana[i + 1] - kFirst];
      std::string stem = syllable.substr(0, syllable.size() - 1);
      if (SmallY(kana[i + 1]) && stem != "sh" && stem != "ch" && stem != "j") {
        syllable = stem + "y" + small.substr(1);
      } else if (SmallY(kana[i + 1])) {
        syllable = stem + small.substr(1);
      } else {
        syllable = stem + small;
      }
      ++i;
    }
    if (doubleNext) {
      out += syllable.compare(0, 2, "ch") == 0 ? 't' : syllable[0];
      doubleNext = false;
    }
    out += syllable;
  }
  if (out.empty()) return {};
  if (foreign) {
    // The mute vowel a katakana name adds after its last consonant: トム Tom, ボブ Bob.
    const std::size_t n = out.size();
    if (n >= 3 && out[n - 1] == 'u' && !IsVowel(out[n - 2]) && out.compare(n - 3, 3, "tsu") != 0)
      out.pop_back();
    // A doubled last consonant is one: ジャック Jack.
    if (out.size() >= 3 && out.back() == 'k' && out[out.size() - 2] == 'k')
      out.replace(out.size() - 2, 2, "ck");
  } else {
    // Long vowels of Japanese names are written once (Tōkyō: Tokyo, Yūko: Yuko).
    std::string shortened;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i > 0 && (out[i] == 'u' && (out[i - 1] == 'o' || out[i - 1] == 'u')) &&
          (i + 1 == out.size() || !IsVowel(out[i + 1])))
        continue;
      shortened += out[i];
    }
    out = shortened;
  }
  out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace classic

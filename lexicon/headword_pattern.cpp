/*
 * Splits code page 932 text into one- and two-byte characters and matches a search word against a
 * headword character by character, so a wildcard cannot take half of a two-byte character. The
 * constructor derives the literal prefix and the wildcard flag from the stored word; Matches
 * splits both strings again on each call and changes no state.
 */
#include "lexicon/headword_pattern.h"

#include <vector>

#include "platform/text/ascii.h"
#include "platform/text/cp932.h"

namespace vzlexicon {

namespace {

// The characters of code page 932 text: one or two bytes each.
std::vector<std::string_view> CharactersOf(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < text.size();) {
    // A lead byte that ends the text has no second byte and counts as one character.
    size_t n =
        platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

bool SameCharacter(std::string_view a, std::string_view b) {
  return a.size() == 1 && b.size() == 1 ? platform::text::AsciiLower(a[0]) == platform::text::AsciiLower(b[0])
                                        : a == b;
}

}  // namespace

HeadwordPattern::HeadwordPattern(std::string word) : word_(std::move(word)) {
  for (std::string_view c : CharactersOf(word_)) {
    if (c == "*" || c == "?") {
      wildcards_ = true;
      break;
    }
    prefix_ += c;
  }
}

bool HeadwordPattern::Matches(std::string_view headword) const {
  const auto p = CharactersOf(word_), h = CharactersOf(headword);
  // Iterative glob match with one backtrack point for the last "*": linear for the usual
  // patterns, never exponential.
  size_t pi = 0, hi = 0, starP = std::string::npos, starH = 0;
  while (hi < h.size()) {
    if (pi < p.size() && p[pi] == "*") {
      starP = pi++;
      starH = hi;
    } else if (pi < p.size() && (p[pi] == "?" || SameCharacter(p[pi], h[hi]))) {
      ++pi;
      ++hi;
    } else if (starP != std::string::npos) {
      // The last star takes one more character and the rest is tried again: "*tion" on "station"
      // restarts at offsets 1, 2 and 3, then matches "tion".
      pi = starP + 1;
      hi = ++starH;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == "*") ++pi;
  // Stars left over match nothing; a leftover letter or "?" fails.
  return pi == p.size();
}

}  // namespace vzlexicon

/*
 * Turns headwords into index keys and tidies text, keeping no state between calls.
 * SplitHeadwordTokens is the shared base: MakeUserDictKey, FirstTokenEnd and HeadwordHasLongToken
 * work on its output, so a change to its spacing rules can move a record to another key and,
 * through UserDictBucketOf, to another bucket. CollapseSpaces, IsAsciiText and TrimSpacesSjis work
 * on the given text directly and take no part in making keys.
 */
#include "engine/dictionary/user/user_dict_keys.h"

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"

namespace ej {
namespace {

constexpr bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr std::size_t kSplitLimit = 1999;

}  // namespace

std::string SplitHeadwordTokens(std::string_view headword, bool* firstWordPeriod) {
  std::size_t apostrophes = 0;
  std::size_t others = 0;
  for (unsigned char c : headword) {
    if (c == '\'') {
      ++apostrophes;
    } else if (!IsAsciiLetterOrDigit(c) && !IsAsciiSpace(static_cast<char>(c))) {
      ++others;
    }
  }
  // An upper bound of the result's length: an apostrophe adds at most one space, another symbol at
  // most two. The same figure is reserved below, so the appends need no reallocation.
  if (headword.size() + apostrophes + 2 * others >= kSplitLimit) {
    return std::string(headword);
  }

  std::string out;
  out.reserve(headword.size() + apostrophes + 2 * others);
  bool spaceWritten = false;
  auto put = [&](char c) {
    if (c == ' ') {
      spaceWritten = true;
    }
    out.push_back(c);
  };
  const std::size_t n = headword.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(headword[i]);
    const unsigned char before = i > 0 ? static_cast<unsigned char>(headword[i - 1]) : 0;
    const unsigned char after = i + 1 < n ? static_cast<unsigned char>(headword[i + 1]) : 0;
    if (c == '\'' && i > 0) {
      put(' ');
      put('\'');
    } else if (c == '.') {
      put('.');
    } else if ((c == ',' && i > 0 && IsAsciiDigit(before) && IsAsciiDigit(after)) ||
               (c == '_' && i > 0 && IsAsciiLetterOrDigit(before) && IsAsciiLetterOrDigit(after))) {
      put(static_cast<char>(c));
    } else if (IsAsciiLetterOrDigit(c) || IsAsciiSpace(static_cast<char>(c))) {
      // The period goes only while no space has been written: "Mr. Smith" becomes "Mr Smith", but
      // "Smith Jr. x" keeps its period.
      if (c == ' ' && !spaceWritten && !out.empty() && out.back() == '.') {
        out.pop_back();
        if (firstWordPeriod != nullptr) {
          *firstWordPeriod = true;
        }
      }
      put(static_cast<char>(c));
    } else {
      // Spaces are added only on a side where the headword has none, so "a-b" and "a - b" both
      // give "a - b". A leading apostrophe also lands here: "'tis" gives "' tis".
      if (i > 0 && !IsAsciiSpace(static_cast<char>(before))) {
        put(' ');
      }
      put(static_cast<char>(c));
      if (i + 1 < n && !IsAsciiSpace(static_cast<char>(after))) {
        put(' ');
      }
    }
  }
  if (!spaceWritten && !out.empty() && out.back() == '.') {
    out.pop_back();
    if (firstWordPeriod != nullptr) {
      *firstWordPeriod = true;
    }
  }
  return out;
}

std::size_t FirstTokenLength(std::string_view text, std::size_t limit) {
  std::size_t length = 0;
  while (length < text.size() && length < limit && !IsAsciiSpace(text[length])) {
    ++length;
  }
  return length;
}

std::string_view FirstTokenEnd(std::string_view headword, std::size_t limit) {
  const std::string split = SplitHeadwordTokens(headword);
  const std::size_t length = FirstTokenLength(split, limit);
  // The split leaves the first token's bytes as they were, so its length also measures the raw
  // headword: "don't" splits to "don 't", length 3, and yields "don".
  return headword.substr(0, std::min(length, headword.size()));
}

std::optional<std::string> MakeUserDictKey(std::string_view headword) {
  const std::string split = SplitHeadwordTokens(headword);
  // The scan may run past the longest key, so a token of 80 bytes is told apart from one of 79
  // instead of being cut to fit.
  const std::size_t length = FirstTokenLength(split, kMaxUserDictKeyLength + 2);
  if (length > kMaxUserDictKeyLength) {
    return std::nullopt;
  }
  std::string key = split.substr(0, length);
  StringToUpperAscii(key);
  return key;
}

bool HeadwordHasLongToken(std::string_view headword) {
  const std::string split = SplitHeadwordTokens(headword);
  std::size_t run = 0;
  for (char c : split) {
    run = IsAsciiSpace(c) ? 0 : run + 1;
    if (run > kMaxUserDictKeyLength) {
      return true;
    }
  }
  return false;
}

std::uint32_t UserDictBucketOf(std::string_view key) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto upper = static_cast<unsigned char>(AsciiUpper(key[i]));
    // For "TAKE" the sum is 84 + 130 + 300 + 552 = 1066, which is also the bucket. The modulo
    // keeps the shift below the word's width, as a shift by 32 would be undefined.
    sum += static_cast<std::uint32_t>(upper) << (i % 32);
  }
  return sum % kUserDictBucketCount;
}

std::optional<std::string> CollapseSpaces(std::string_view text, std::size_t limit) {
  std::string out;
  bool pendingSpace = false;
  for (char c : text) {
    if (IsAsciiSpace(c)) {
      // The space is held back until another character follows, which drops trailing white space;
      // while the result is empty none is held, which drops leading white space.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) {
      out.push_back(' ');
      pendingSpace = false;
    }
    out.push_back(c);
    if (out.size() > limit) {
      return std::nullopt;
    }
  }
  return out;
}

bool IsAsciiText(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

std::string TrimSpacesSjis(std::string_view text) {
  // Walk whole characters so that a trail byte 0x40 is never taken for half a space.
  std::size_t begin = std::string_view::npos;
  std::size_t end = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t width = 1;
    bool space = IsAsciiSpace(text[i]);
    if (IsSjisLeadByte(c) && i + 1 < text.size()) {
      width = 2;
      space = c == 0x81 && static_cast<unsigned char>(text[i + 1]) == 0x40;
    }
    if (!space) {
      if (begin == std::string_view::npos) {
        begin = i;
      }
      // Moves past each non-space character, so inner spaces stay and only those after the last
      // one are cut.
      end = i + width;
    }
    i += width;
  }
  if (begin == std::string_view::npos) {
    return std::string();
  }
  return std::string(text.substr(begin, end - begin));
}

}  // namespace ej

// Keys of the user dictionary's key index, and the text routines of its editor side.
//
// A record is filed under the upper-cased first token of its headword: all headwords that share
// the first token (ASCII case ignored) share one key node, so "take off", "take" and "Take" are
// filed together under TAKE. All texts are code page 932; bytes from 0x80 are never white space.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ej {

/// Keys hold at most this many bytes before their NUL.
inline constexpr std::size_t kMaxUserDictKeyLength = 79;
/// The key index's bucket count.
inline constexpr std::uint32_t kUserDictBucketCount = 4001;

/// The headword rewritten as space-separated tokens (an apostrophe not at the start begins a
/// token, other punctuation and double-byte characters stand alone, a period ending the first
/// word is dropped). `firstWordPeriod` is set when such a period was dropped. A headword that
/// would grow too long (1,999 bytes or more) comes back unchanged.
std::string SplitHeadwordTokens(std::string_view headword, bool* firstWordPeriod = nullptr);

/// The length of the first token of `text` (up to its first ASCII white space, at most `limit`).
std::size_t FirstTokenLength(std::string_view text, std::size_t limit);

/// The prefix of `headword` (as given) that FirstTokenEnd of the split form measures: the text
/// the key of the headword is made from.
std::string_view FirstTokenEnd(std::string_view headword, std::size_t limit);

/// The key of a headword: the first token of its split form, ASCII letters upper-cased. Nothing
/// when the token is too long to be a key (80 bytes or more).
std::optional<std::string> MakeUserDictKey(std::string_view headword);

/// True when some run of non-space bytes of the split headword is 80 bytes or longer.
bool HeadwordHasLongToken(std::string_view headword);

/// The bucket of a key: sum of toupper(byte i) << (i mod 32), wrapping, modulo 4,001.
std::uint32_t UserDictBucketOf(std::string_view key);

/// `text` without leading and trailing ASCII white space and with every inner run of it made one
/// space; nothing when the result would be longer than `limit` bytes.
std::optional<std::string> CollapseSpaces(std::string_view text, std::size_t limit);

/// True when no byte is from 0x80.
bool IsAsciiText(std::string_view text);

/// `text` without leading and trailing ASCII white space and full-width spaces (0x81 0x40).
std::string TrimSpacesSjis(std::string_view text);

}  // namespace ej

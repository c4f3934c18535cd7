// The byte-string operations the proxy's parsers share. Texts are bytes (Shift-JIS where they
// are not ASCII); comparisons without regard to case fold the ASCII letters only.
#pragma once

#include <string>
#include <string_view>

namespace webgate {

// The two texts are equal without regard to ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);
// The first n bytes of a equal b without regard to case and b has exactly n bytes; m < 0 means
// "the length of b". With n < 1 the result is whether m equals n.
bool EqualNoCaseN(std::string_view a, int n, std::string_view b, int m = -1);
// s without its trailing white space (blank, tab, line feed, vertical tab, form feed, return).
std::string TrimRight(std::string_view s);
// The first n bytes of s, all of s when n is not less than its length.
std::string Left(std::string_view s, size_t n);
// The bytes of s from the position to its first NUL; empty from a position at or past the end.
std::string Mid(std::string_view s, size_t position);

bool IsWhiteSpace(char c);
// A Shift-JIS lead byte (0x81 to 0x9F, 0xE0 to 0xFC).
bool IsSjisLead(unsigned char c);
// ASCII capitals to small letters, stepping over both bytes of every double-byte character.
std::string LowerSjis(std::string_view s);
// Equal without regard to ASCII case, a double-byte character comparing as its two bytes exactly.
bool EqualNoCaseSjis(std::string_view a, std::string_view b);

}  // namespace webgate

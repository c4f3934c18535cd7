// The headword order of every dictionary (code page 932 text).
//
// Bytes are compared after folding ASCII capitals to small letters, except that a byte following a
// lead byte (0x81-0x9F, 0xE0-0xFC) of the first text is compared exactly. Results are the
// difference of the first unequal bytes as unsigned values.
#pragma once

#include <cstddef>
#include <string>

namespace ej {

// Compares two NUL-terminated texts. When a ends first the result is minus b's next byte.
int HeadwordCompare(const char* a, const char* b);

// The same over at most n bytes; 0 when the first n bytes agree.
int HeadwordCompareN(const char* a, const char* b, std::size_t n);

// The same over two ranges [aBegin, aEnd) and [bBegin, bEnd) (lead bytes are those of a):
// 1 when b runs out first, -1 when a runs out first, 0 when both end together.
int HeadwordCompareRange(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd);

// HeadwordCompareRange of a string and a NUL-terminated text.
int HeadwordCompareString(const std::string& a, const char* b);

// True when a and b have the same byte length and, character by character, are equal or a's
// character is an ASCII capital whose small form is b's. A double-byte character of a must equal
// b's in both bytes.
bool SjisEqualsLowerForm(const char* a, const char* b);
bool SjisEqualsLowerFormStr(const char* a, const std::string& b);

}  // namespace ej

// The text tests of the special-word readings: ordinals, years, decimal numbers and initial
// sequences (U.S.).
#pragma once

#include <optional>
#include <string>

namespace ej {

// The digits of an ordinal (12th gives 12, 1,000th gives 1,000; the ending compares without
// case): at least 3 bytes, an ending th, or rd/nd/st after the digit 3/2/1, and only digits and
// commas, one digit at least, before it.
std::optional<std::string> IsOrdinalNumber(const std::string& text);

// Digits, white space, '-' or '/' inside, a full-width space at the very end, and a leading
// integer from 1,001 to 2,200 (1998, 1998-99).
bool IsYearNumber(const std::string& text);

// The year test's characters with ',' and '.' anywhere, and at least one digit: a text made only
// of periods and commas, or an empty one, is no number. (Every uncovered word is tried here, so
// without the digit a lone "," or "..." would be read as a decimal number.)
bool IsDecimalNumber(const std::string& text);

// Capital letters each followed by a period (U.S., A.B.); with a period word after it, the last
// period may stand apart (U.S followed by "."). At least 3 bytes.
bool IsInitialSequence(const std::string& text, bool periodFollows);

}  // namespace ej

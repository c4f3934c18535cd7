// Tests on English words that the sentence-end rules and the English analysis share.
// Texts are code page 932 bytes; bytes from 0x80 up are never letters here.
#pragma once

#include <string_view>

namespace ej {

/// Exactly one of the seven day names or twelve month names, case-sensitive ("Monday").
bool IsDayOrMonthName(std::string_view word);

/// Every byte is an ASCII upper-case letter; true for the empty string.
bool IsUpperCaseAsciiWord(std::string_view word);

/// One of the 277 most common English words (contraction stems such as "don" included),
/// compared without regard to ASCII case. The whole word must match.
bool IsCommonEnglishWord(std::string_view word);

}  // namespace ej

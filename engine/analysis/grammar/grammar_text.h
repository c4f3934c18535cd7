// Small text operations on grammar-related texts.
#pragma once

#include <span>

namespace ej {

/// True when the first word of `a`, lowered, equals the first word of `b` (words end at NUL or
/// ASCII white space; lower-casing is ASCII only and bytes from 0x80 are never white space).
/// Both texts are NUL-terminated; null counts as the empty text.
bool WordEqualNoCase(const char* a, const char* b);

/// The 14 part-of-speech labels ("(n)", "(v)", ... "(preferred POS)") in their fixed order.
std::span<const char* const> PartOfSpeechLabels();

}  // namespace ej

// Predicates over token kinds: which kinds carry sentence text, which are punctuation, and the
// part-of-speech bracket kinds with their codes. Pure functions over constant sets.
#pragma once

#include <cstdint>

namespace ej {

/// Tokens that stand for sentence text: 1, 4-25, 27-30, 33, 34 and 42.
bool IsSentenceTextKind(int kind);
/// 6-19, 21, 25 and 30.
bool IsPunctuationKind(int kind);
/// 43-68.
bool IsPOSBracketKind(int kind);
/// The odd kinds 43..67.
bool IsPOSStartKind(int kind);
/// The even kinds 44..68.
bool IsPOSEndKind(int kind);
/// The part-of-speech code of either kind of a bracket pair; 0x82 for any other kind.
std::uint16_t POSBracketCode(int kind);

}  // namespace ej

/*
 * Answers each question about a kind by comparing the bare number with fixed ranges, so a number
 * outside them, negative ones included, gives false or the fallback code.
 */
#include "engine/pipeline/tokens/token_kind_predicates.h"

#include <array>

namespace ej {

bool IsSentenceTextKind(int kind) {
  return kind == 1 || (kind >= 4 && kind <= 25) || (kind >= 27 && kind <= 30) || kind == 33 || kind == 34 ||
         kind == 42;
}

bool IsPunctuationKind(int kind) {
  return (kind >= 6 && kind <= 19) || kind == 21 || kind == 25 || kind == 30;
}

bool IsPOSBracketKind(int kind) { return kind >= 43 && kind <= 68; }
bool IsPOSStartKind(int kind) { return IsPOSBracketKind(kind) && kind % 2 == 1; }
bool IsPOSEndKind(int kind) { return IsPOSBracketKind(kind) && kind % 2 == 0; }

std::uint16_t POSBracketCode(int kind) {
  // One code per pair, starting with the pair 43/44.
  static constexpr std::array<std::uint16_t, 13> kCodes = {1,    2,    3,    4,      5,    6,   0x81,
                                                           0x41, 0x42, 0x43, 0x8000, 0x44, 0x45};
  if (!IsPOSBracketKind(kind)) return 0x82;
  // Integer division sends both kinds of a pair to one slot: 55 and 56 give 12 / 2 and 13 / 2,
  // both 6, hence 0x81.
  return kCodes[static_cast<std::size_t>((kind - 43) / 2)];
}

}  // namespace ej

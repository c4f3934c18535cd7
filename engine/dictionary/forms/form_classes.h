// The 63 Japanese form classes of dictionary paraphrases. A form class is written as a tag with a
// leading colon (":VCw"); without the colon the tag is also a target symbol name.
#pragma once

#include <string_view>

#include "engine/analysis/grammar/target_symbols.h"

namespace ej {

inline constexpr int kJapaneseFormClassCount = 63;

/// Form class numbers the form rules hand out, for callers that test for them.
namespace form_class {
inline constexpr int kAdj = 1;
inline constexpr int kVcww = 15;
inline constexpr int kVadjvv = 29;
inline constexpr int kVadjcr = 32;
inline constexpr int kNaNo = 44;
inline constexpr int kAdv = 46;
inline constexpr int kN = 47;
inline constexpr int kVv = 48;
inline constexpr int kVcr = 51;
inline constexpr int kVcw = 61;
inline constexpr int kDet = 62;
inline constexpr int kConj = 63;
}  // namespace form_class

/// The tag of form class `number` (1 to 63) without its colon; the empty text otherwise.
const char* JapaneseFormClassTag(int number);

/// The number of a tag written with its colon, or 0 when it is not one of the 63 (exact, case
/// sensitive comparison).
int JapaneseFormClassNumber(std::string_view tagWithColon);

/// The target symbol named by the tag of form class `number`; the number itself when the name is
/// not a target symbol.
TargetSymbol FormClassTargetSymbol(int number);

}  // namespace ej

// Sense tags of dictionary readings: what the alternate-word listing compares to tell readings of
// one headword apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/dictionary/model/entry.h"

namespace ej {

/// {kind, a, b, c}. Two tags are equal when their kinds are; unless the kind is 0, a must also
/// be equal, b too for kind 4 and c too for kind 6.
struct SenseTag {
  std::int32_t kind = 0;
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;

  friend bool operator==(const SenseTag& x, const SenseTag& y);
};

/// The tag {0}.
inline bool IsPlainSenseTag(const SenseTag& tag) { return tag.kind == 0; }

/// {3, 1}, {4, 4, 2}, {4, 3, 2}, {4, 1, 2} and {4, 2, 2}.
bool IsStrongSenseTag(const SenseTag& tag);

/// The tag of a reading of a derived class with its item strings 0 and 1 (letter and digit codes;
/// a character the string does not reach reads as none).
SenseTag SenseTagOf(int derivedClass, const std::string& item0, const std::string& item1);

/// The tag of a reading, from the derived class of its grammar symbol and its item strings.
SenseTag SenseTagOfFinePOS(const FinePOS_EX& reading);

}  // namespace ej

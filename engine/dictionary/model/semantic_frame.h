// Semantic frames: what a word is and what its subject and objects may be, as three slots coded
// with the semantic class vocabulary.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

// The fixed vocabulary of semantic class names; a name's class number is its position, and 0
// is the placeholder "<<BAD>>".
inline constexpr std::size_t kSemanticClassCount = 445;
// The name of class number n, or an empty view when n is out of range.
std::string_view SemanticClassName(int number);
// The class number of the name (compared exactly), or -1 when it is not in the vocabulary.
int SemanticClassNumber(std::string_view name);
// Class numbers the frame rules use.
inline constexpr std::int16_t kDospeakClass = 9;
inline constexpr std::int16_t kHumanClass = 12;

// Slot 0 describes the word itself and, for a verb or adjective, its subject; slot 1 its first
// object; slot 2 its second object.
struct SemanticFrame {
  SemanticSlot slots[3];

  // Parses the text form: words separated by ASCII white space. "N" marks a noun frame;
  // "SUBJ", "OBJ1", "OBJ2" choose the slot; a word in double quotes is a literal; any other
  // word is a class name, "+" optional and "-" for an excluded class; unknown names are
  // ignored. A null or empty text gives an empty frame.
  static SemanticFrame Parse(const char* text);

  // True when all three slots are empty.
  bool IsEmpty() const;
  // From a noun frame (slot 0 has the noun mark) only slot 0 is copied and slots 1 and 2 are
  // made empty; otherwise all three slots are copied. Copies take the three flag bits, the
  // codes up to the first 0 and the literals up to the first empty one.
  void CopyFrom(const SemanticFrame& source);

  SemanticSlot* data() { return slots; }
  const SemanticSlot* data() const { return slots; }
};
static_assert(sizeof(SemanticFrame) == 3 * sizeof(SemanticSlot));

// The frame of "N artifact", parsed on first use and kept for the life of the process.
const SemanticFrame& ArtifactNounFrame();
// The frame of "N townname personname product", parsed on first use and kept.
const SemanticFrame& NamedThingNounFrame();

}  // namespace ej

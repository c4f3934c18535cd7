/*
 * Counts, copies and clears the fixed-size slot record by its end marks: a 0 code or an empty
 * literal closes its list, and entries behind it are neither copied nor wiped.
 */
#include "engine/dictionary/model/semantic_slot.h"

#include <cstring>

namespace ej {

std::string_view SemanticSlot::Literal(int i) const {
  const char* text = literals[i];
  std::size_t length = 0;
  // The length test comes first, since a text of all 12 bytes has no NUL to stop at.
  while (length < kLiteralSize && text[length] != '\0') {
    ++length;
  }
  return {text, length};
}

int SemanticSlot::CodeCount() const {
  int n = 0;
  while (n < kCodeCount && Code(n) != 0) {
    ++n;
  }
  return n;
}

int SemanticSlot::LiteralCount() const {
  int n = 0;
  while (n < kLiteralCount && literals[n][0] != '\0') {
    ++n;
  }
  return n;
}

void SemanticSlot::Assign(const SemanticSlot& source) {
  if (this == &source) {
    return;
  }
  // Flags 0xFA here and 0x05 in the source give 0xFD: the upper five bits stay, the lower three
  // are replaced.
  flags = static_cast<std::uint8_t>((flags & ~kFlagMask) | (source.flags & kFlagMask));
  for (int i = 0; i < kCodeCount; ++i) {
    const std::int16_t code = source.Code(i);
    SetCode(i, code);
    if (code == 0) {
      break;
    }
  }
  for (int i = 0; i < kLiteralCount; ++i) {
    if (source.literals[i][0] == '\0') {
      literals[i][0] = '\0';  // the end mark; the bytes after it stay
      break;
    }
    std::memcpy(literals[i], source.literals[i], kLiteralSize);
  }
}

void SemanticSlot::Clear() {
  flags = static_cast<std::uint8_t>(flags & ~kFlagMask);
  SetCode(0, 0);
  literals[0][0] = '\0';
}

bool SemanticSlot::IsEmpty() const {
  return (flags & kFlagMask) == 0 && Code(0) == 0 && literals[0][0] == '\0';
}

const SemanticSlot* ClearedSemanticSlots() {
  static const SemanticSlot cleared[3] = {};
  return cleared;
}

}  // namespace ej

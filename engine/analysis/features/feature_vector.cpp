/*
 * Encodes feature templates into packed vectors, turns slots back into text and tests vectors
 * against a grammar's constraints. A vector is a header word with three 4-bit slot types, then the
 * words of each slot in order with no gaps, so a slot is found only by adding up the sizes of
 * those before it; FeatureSlotAt does this for the tests and the text form. Templates and text use
 * one letter per feature, except for free features, which go by name and are stored as an index.
 */
#include "engine/analysis/features/feature_vector.h"

#include "engine/analysis/rules/free_feature_names.h"

namespace ej {
namespace {

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

// Only sets bits and never clears them, so the words an encoder writes into must be zero
// beforehand.
void SetBit(std::uint16_t* words, unsigned p) {
  words[p / 16] |= static_cast<std::uint16_t>(0x8000u >> (p % 16));
}
bool TestBit(const std::uint16_t* words, unsigned p) { return (words[p / 16] & (0x8000u >> (p % 16))) != 0; }

// The `width` bits from bit p on, first bit highest; reads only the words those bits lie in.
unsigned ReadBits(const std::uint16_t* words, unsigned p, unsigned width) {
  if (width == 0) return 0;
  // A field this wide can reach into a third word, which the two-word window below cannot hold.
  if (width > 16) {
    unsigned value = 0;
    for (unsigned j = 0; j < width; ++j) value = (value << 1) | (TestBit(words, p + j) ? 1u : 0u);
    return value;
  }
  const unsigned offset = p % 16;
  std::uint32_t window = static_cast<std::uint32_t>(words[p / 16]) << 16;
  // The second word is read only when the field crosses into it, as it may lie past the slot. With
  // p 14 and width 4, the last two bits of one word and the first two of the next are shifted down
  // by 14.
  if (offset + width > 16) window |= words[p / 16 + 1];
  return (window >> (32 - offset - width)) & ((1u << width) - 1u);
}

const FeatureDefinition* Definition(const CompiledGrammar& grammar, std::size_t number) {
  return number < grammar.features.size() ? &grammar.features[number] : nullptr;
}

// One constraint's test of one slot; `strict` adds the forbidden mask and exact free features.
bool SlotMeets(const CompiledGrammar& grammar, std::uint16_t number, FeatureSlot slot, bool strict) {
  const std::size_t at = 4u * number;
  if (at >= grammar.pool.size()) {
    return false;
  }
  const std::uint16_t* c = grammar.pool.data() + at;
  const std::size_t available = grammar.pool.size() - at;
  const std::uint16_t flags = c[0];
  if (slot.type == kFreeFeatureSlotType) {
    if (available < 2) {
      return false;
    }
    const std::uint16_t value = slot.words[0];
    // The loose test asks only that the bits of the constraint's index occur in the slot's: 5
    // against 7 passes loosely but fails strictly.
    return strict ? value == c[1] : (c[1] & ~value) == 0;
  }
  // Masks have the constraint's own width; the slot is tested over the words both have.
  const std::uint16_t maskWords = FeatureSlotTypeOf(flags & 0xFF).words;
  const std::uint16_t slotWords = FeatureSlotTypeOf(slot.type).words;
  const std::uint16_t n = slotWords < maskWords ? slotWords : maskWords;
  std::size_t pos = 1;
  if (flags & 0x100) {
    if (available < pos + maskWords) {
      return false;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
      // Each required bit must be set: mask 0xC000 against 0x8000 leaves 0x4000 and fails.
      if (c[pos + i] & ~slot.words[i]) {
        return false;
      }
    }
    // Steps over the whole mask, not just the n words compared, because the forbidden mask starts
    // after it.
    pos += maskWords;
  }
  if (strict && (flags & 0x200)) {
    if (available < pos + maskWords) {
      return false;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
      if (c[pos + i] & slot.words[i]) {
        return false;
      }
    }
  }
  return true;
}

bool Meets(const CompiledGrammar& grammar, const std::array<std::uint16_t, 3>& constraints,
           const std::uint16_t* vector, bool strict) {
  // A missing vector satisfies only a rule that asks nothing of the three slots.
  if (vector == nullptr) {
    return constraints[0] == 0 && constraints[1] == 0 && constraints[2] == 0;
  }
  for (int k = 0; k < 3; ++k) {
    if (constraints[k] != 0 && !SlotMeets(grammar, constraints[k], FeatureSlotAt(vector, k), strict)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Null or a k outside 0 to 2 gives an untouched default slot. For k 2 and header 0x3050 it steps
// over the words of types 3 and 0 and gives type 5.
FeatureSlot FeatureSlotAt(const std::uint16_t* vector, int k) {
  FeatureSlot slot;
  if (vector == nullptr || k < 0 || k > 2) {
    return slot;
  }
  const std::uint16_t* words = vector + 1;
  for (int i = 0; i < k; ++i) {
    words += FeatureSlotTypeOf((vector[0] >> (12 - 4 * i)) & 0xF).words;
  }
  slot.type = (vector[0] >> (12 - 4 * k)) & 0xF;
  slot.words = FeatureSlotTypeOf(slot.type).words ? words : nullptr;
  return slot;
}

std::size_t EncodeFeatureSlot(const CompiledGrammar& grammar, std::uint16_t type, const char* text,
                              std::uint16_t* out) {
  const FeatureSlotTypeInfo& info = FeatureSlotTypeOf(type);
  // A lower-case first letter marks the name of a free feature: one word is written, whatever the
  // slot's type.
  if (text != nullptr && IsLowerAscii(text[0])) {
    out[0] = FreeFeatureIndex(text);
    return 1;
  }
  const char* p = text ? text : "";
  for (std::uint16_t i = 0; i < info.features; ++i) {
    // A text shorter than the feature list is read as if filled up with underscores.
    const char c = *p ? *p++ : '_';
    const FeatureDefinition* def = Definition(grammar, info.firstFeature + i);
    if (def == nullptr) {
      continue;
    }
    for (const auto& [letter, value] : def->letters) {
      if (letter == c) {
        for (unsigned j = 0; j < def->width; ++j) {
          // The value's highest bit goes to the lowest position, the order ReadBits uses: value 2
          // in width 2 sets the first bit only.
          if ((value >> (def->width - 1 - j)) & 1u) {
            SetBit(out, def->position + j);
          }
        }
        break;
      }
    }
  }
  return info.words;
}

std::size_t EncodeFeatureTriple(const CompiledGrammar& grammar, GrammarCode symbol, const char* text,
                                FeatureVectorBuffer& out) {
  const std::array<std::uint16_t, 3> types = grammar.SlotTypesOf(symbol);
  std::size_t used = 1;
  std::uint16_t header = 0;
  const char* p = text;
  for (int k = 0; k < 3; ++k) {
    // The text is a row of zero-terminated templates, one for each slot.
    if (p == nullptr || *p == '\0' || types[k] == 0) {
      // An empty template leaves the slot empty and does not step: the next slot reads the same
      // empty string. A slot without a type cannot take the template either.
      if (p != nullptr && *p != '\0') {
        while (*p) {
          ++p;
        }
        ++p;
      }
      continue;
    }
    used += EncodeFeatureSlot(grammar, types[k], p, out.data() + used);
    header |= static_cast<std::uint16_t>(types[k] << (12 - 4 * k));
    while (*p) {
      ++p;
    }
    // Moves past the terminator, and the next slot reads from there, so a non-empty first or
    // second template must be followed by another string, even an empty one.
    ++p;
  }
  out[0] = header;
  // With no slot filled only the header counts, and it is 0.
  return header == 0 ? 1 : FeatureVectorWords(out.data());
}

std::string FeatureSlotToString(const CompiledGrammar& grammar, const std::uint16_t* vector, int k) {
  const FeatureSlot slot = FeatureSlotAt(vector, k);
  if (slot.type == 0) {
    return {};
  }
  if (slot.type == kFreeFeatureSlotType) {
    return FreeFeatureName(slot.words[0]);
  }
  const FeatureSlotTypeInfo& info = FeatureSlotTypeOf(slot.type);
  // An underscore remains where the feature has no definition or no letter has the stored value.
  std::string text(info.features, '_');
  for (std::uint16_t i = 0; i < info.features; ++i) {
    const FeatureDefinition* def = Definition(grammar, info.firstFeature + i);
    if (def != nullptr) {
      char& letter = text[i];
      const unsigned value = ReadBits(slot.words, def->position, def->width);
      for (const auto& [l, v] : def->letters) {
        // If several letters share a value, the first in the definition is given, so the text can
        // differ from the template that was encoded.
        if (v == value) {
          letter = l;
          break;
        }
      }
    }
  }
  return text;
}

// The loose test: forbidden masks are ignored and free features compared by bits. Whatever passes
// FeaturesMeetConstraints passes here too, but not the reverse.
bool FeaturesMeetRequired(const CompiledGrammar& grammar, const std::array<std::uint16_t, 3>& constraints,
                          const std::uint16_t* vector) {
  return Meets(grammar, constraints, vector, false);
}

bool FeaturesMeetConstraints(const CompiledGrammar& grammar, const std::array<std::uint16_t, 3>& constraints,
                             const std::uint16_t* vector) {
  return Meets(grammar, constraints, vector, true);
}

}  // namespace ej

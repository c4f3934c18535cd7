/*
 * Applies a grammar rule's feature operations to the vectors of two children and packs the
 * parent's vector from what they leave behind. RunFeatureOps clears the shared work slots and
 * fills them; BuildResultFeatures then reads them together with the rule's constraints, so it must
 * follow for the same rule before another RunFeatureOps. The vector it returns lies in the same
 * shared structure and has to be copied to be kept.
 */
#include "engine/analysis/features/feature_unification.h"

#include <algorithm>

namespace ej {
namespace {

// Copies the slot out of the packed vector into four fixed words. Words the type does not use stay
// zero, so two slots can be combined word by word without knowing where either vector ends.
FeatureWorkSlot SlotOf(const std::uint16_t* vector, int k) {
  FeatureWorkSlot slot;
  const FeatureSlot s = FeatureSlotAt(vector, k);
  slot.type = s.type;
  const std::uint16_t n = FeatureSlotTypeOf(s.type).words;
  for (std::uint16_t i = 0; i < n && i < 4; ++i) {
    slot.words[i] = s.words[i];
  }
  return slot;
}

// The 2-bit value of a feature of a slot: the bit at its position counts 2, the next 1.
unsigned TwoBitValue(const CompiledGrammar& grammar, const FeatureWorkSlot& slot, std::uint16_t feature) {
  // Feature numbers in operations count from the first feature of the slot's type; the sum is the
  // number in the whole grammar.
  const std::size_t number = FeatureSlotTypeOf(slot.type).firstFeature + feature;
  if (number >= grammar.features.size() || slot.type == 0 || slot.type == kFreeFeatureSlotType) {
    return 0;
  }
  const unsigned p = grammar.features[number].position;
  // Position 0 is the highest bit of the first word, so position 17 is mask 0x4000 of the second.
  auto bit = [&](unsigned q) { return q < 64 && (slot.words[q / 16] & (0x8000u >> (q % 16))) != 0; };
  return (bit(p) ? 2u : 0u) | (bit(p + 1) ? 1u : 0u);
}

void SetTwoBitValue(const CompiledGrammar& grammar, FeatureWorkSlot& slot, std::uint16_t feature,
                    unsigned value) {
  const std::size_t number = FeatureSlotTypeOf(slot.type).firstFeature + feature;
  if (number >= grammar.features.size() || slot.type == 0 || slot.type == kFreeFeatureSlotType) {
    return;
  }
  const unsigned p = grammar.features[number].position;
  auto put = [&](unsigned q, bool on) {
    if (q >= 64) {
      return;
    }
    const auto mask = static_cast<std::uint16_t>(0x8000u >> (q % 16));
    slot.words[q / 16] = on ? (slot.words[q / 16] | mask) : (slot.words[q / 16] & ~mask);
  };
  // Both bits are written, so an old value is replaced and not merged: value 1 clears the first
  // bit and sets the second.
  put(p, (value & 2u) != 0);
  put(p + 1, (value & 1u) != 0);
}

}  // namespace

FeatureWorkSlots& CurrentFeatureWorkSlots() {
  static FeatureWorkSlots slots;
  return slots;
}

bool RunFeatureOps(const CompiledGrammar& grammar, const GrammarRuleRow& rule, const std::uint16_t* left,
                   const std::uint16_t* right, bool& freeFeatureMatched) {
  FeatureWorkSlots& work = CurrentFeatureWorkSlots();
  freeFeatureMatched = false;
  work.slots = {};
  work.temporary = {};
  // opNumber counts groups of four pool words but opWordCount counts single words: number 5 starts
  // at word 20.
  const std::size_t first = 4u * rule.opNumber;
  const std::size_t end = std::min(grammar.pool.size(), first + rule.opWordCount);
  std::size_t at = first;
  while (at < end) {
    const std::uint16_t op = grammar.pool[at];
    // For example, 0x10A2 gives kind 1, g 1, h 1 and s 2: it tests a feature of the left child's
    // slot 1 against one of the right child's slot 2, and two more words follow it.
    const unsigned kind = (op >> 12) & 0x7;
    const unsigned g = (op >> 7) & 0x1F;
    const unsigned h = (op >> 5) & 0x3;
    const unsigned s = op & 0x3;
    // Ends the list without failing; what the earlier operations did stands.
    if (g > 3) {
      break;
    }
    std::uint16_t extra1 = 0;
    std::uint16_t extra2 = 0;
    if (g == 1) {
      if (at + 2 >= end) {
        return false;  // a three-word operation cut short is damaged data
      }
      extra1 = grammar.pool[at + 1];
      extra2 = grammar.pool[at + 2];
      at += 3;
    } else {
      at += 1;
    }
    // Skipped only after its words have been stepped over, so the next operation is still read
    // from its first word.
    if (h > 2 || s > 2) {
      continue;
    }
    switch (kind) {
      case 1: {
        const FeatureWorkSlot a = SlotOf(left, static_cast<int>(h));
        const FeatureWorkSlot b = SlotOf(right, static_cast<int>(s));
        if (g == 1) {
          // The values must share a bit: 3 and 1 give 1 and pass, 2 and 1 give 0 and fail the
          // rule. The common value stays in the temporary for a later operation of kind 4.
          const unsigned v = TwoBitValue(grammar, a, extra1) & TwoBitValue(grammar, b, extra2);
          work.temporary.words[0] = static_cast<std::uint16_t>(v);
          if (v == 0) {
            return false;
          }
        } else if (g == 2) {
          work.temporary.type = a.type;
          if (a.type == kFreeFeatureSlotType && b.type == kFreeFeatureSlotType) {
            work.temporary.words = {};
            // Different free features leave index 0; unlike the g 3 form, this one does not fail.
            work.temporary.words[0] = a.words[0] == b.words[0] ? a.words[0] : 0;
          } else {
            work.temporary.words = {};
            for (std::uint16_t i = 0; i < FeatureSlotTypeOf(a.type).words && i < 4; ++i) {
              work.temporary.words[i] = a.words[i] & b.words[i];
            }
          }
        } else if (g == 3) {
          // A free feature must be the same one on both sides. For other types the left slot is
          // taken as it is and the right one is not compared.
          if (a.type == kFreeFeatureSlotType) {
            if (a.words[0] != b.words[0] || b.type != kFreeFeatureSlotType) {
              work.temporary.words[0] = 0;
              return false;
            }
            work.temporary = a;
            freeFeatureMatched = true;
          } else {
            work.temporary = a;
          }
        }
        break;
      }
      case 2:
        work.slots[h] = SlotOf(left, static_cast<int>(s));
        break;
      case 3:
        work.slots[h] = SlotOf(right, static_cast<int>(s));
        break;
      case 4:
        if (g == 1) {
          FeatureWorkSlot& slot = work.slots[h];
          // Here the second extra word is a grammar symbol, whose slot types say what slot h must
          // be. A slot of another type is emptied first, since its bits would be read as different
          // features.
          const std::uint16_t type = grammar.SlotTypesOf(extra2)[h];
          if (slot.type != type) {
            slot = FeatureWorkSlot{};
            slot.type = type;
          }
          SetTwoBitValue(grammar, slot, extra1, work.temporary.words[0]);
        } else {
          work.slots[h] = work.temporary;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

const std::uint16_t* BuildResultFeatures(const CompiledGrammar& grammar, const GrammarRuleRow& rule) {
  FeatureWorkSlots& work = CurrentFeatureWorkSlots();
  const auto& r = rule.resultConstraints;
  // Without constraints and with all three slots empty the parent has no features, which is null
  // and not a vector with an empty header.
  if (r[0] == 0 && r[1] == 0 && r[2] == 0 && work.slots[0].type == 0 && work.slots[1].type == 0 &&
      work.slots[2].type == 0) {
    return nullptr;
  }
  work.result = {};
  std::size_t used = 1;
  std::uint16_t header = 0;
  for (int k = 0; k < 3; ++k) {
    const FeatureWorkSlot& slot = work.slots[k];
    std::uint16_t type = slot.type;
    std::array<std::uint16_t, 4> words = slot.words;
    // Constraint number 0 means none. A constraint's type replaces the type the operations left in
    // the slot.
    if (r[k] != 0 && 4u * r[k] < grammar.pool.size()) {
      const std::size_t at = 4u * r[k];
      const std::uint16_t flags = grammar.pool[at];
      type = flags & 0xFF;
      const std::uint16_t n = FeatureSlotTypeOf(type).words;
      if (type != slot.type) {
        // Words of another type carry no meaning here; the constraint's masks alone decide.
        words = type == kFreeFeatureSlotType ? words : std::array<std::uint16_t, 4>{};
      }
      // The flags word is followed by the mask of bits to set, if 0x100 is on, then by the mask of
      // bits to clear, if 0x200 is on. Clearing comes second and wins: 0x4000 with set mask 0x8000
      // and clear mask 0x4000 ends as 0x8000.
      std::size_t pos = at + 1;
      if (type != kFreeFeatureSlotType) {
        if ((flags & 0x100) && pos + n <= grammar.pool.size()) {
          for (std::uint16_t i = 0; i < n; ++i) {
            words[i] |= grammar.pool[pos + i];
          }
          pos += n;
        }
        if ((flags & 0x200) && pos + n <= grammar.pool.size()) {
          for (std::uint16_t i = 0; i < n; ++i) {
            words[i] &= static_cast<std::uint16_t>(~grammar.pool[pos + i]);
          }
        }
      }
    }
    const std::uint16_t n = FeatureSlotTypeOf(type).words;
    for (std::uint16_t i = 0; i < n && i < 4; ++i) {
      work.result[used++] = words[i];
    }
    // Slot 0 has the highest four bits: types 3, 0 and 5 give 0x3050. FeatureSlotAt reads the
    // header the same way.
    header |= static_cast<std::uint16_t>((type & 0xF) << (12 - 4 * k));
  }
  work.result[0] = header;
  return work.result.data();
}

}  // namespace ej

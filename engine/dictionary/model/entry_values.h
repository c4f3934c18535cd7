// Plain values that entry operations read and write.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ej {

// Where an entry rep keeps a fine POS or paraphrase record: a file offset, a record number or
// an in-memory address, chosen by the rep and given back to it on every operation.
using RecordPosition = std::uint64_t;

// One code pair: a subject-domain number and a 16-bit value.
struct CodePair {
  std::uint32_t domain = 0;
  std::int16_t value = 0;
  friend bool operator==(const CodePair&, const CodePair&) = default;
};
using CodePairList = std::vector<CodePair>;

// The three form strings of a fine POS record: three 25-byte fields, each at most 24 bytes of
// text, NUL-padded, byte 24 always NUL. Byte-aligned so that it can be read in place.
inline constexpr std::size_t kFormStringFieldSize = 25;
inline constexpr std::size_t kFormStringMaxLength = 24;
using FormStringField = std::array<char, kFormStringFieldSize>;
struct FormStringSet {
  std::array<FormStringField, 3> field{};
};
static_assert(sizeof(FormStringSet) == 75 && alignof(FormStringSet) == 1);

// Two 32-bit values: a 58-bit set of subject domains (bit d-1 for domain d; bits 0-31 in the
// first value, bits 32-57 in the low 26 bits of the second). Used for a paraphrase's value pair
// and for a dictionary's stamp.
struct DomainWordPair {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  bool IsZero() const { return first == 0 && second == 0; }
  friend bool operator==(const DomainWordPair&, const DomainWordPair&) = default;
};
using DictionaryStamp = DomainWordPair;
using ParaphraseValuePairValue = DomainWordPair;

}  // namespace ej

// The two conjugation tables compiled into the program, read through their byte images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ej {

/// One entry as the recognisers read it; `ending` is null for an empty slot.
struct ConjugationEntry {
  const char* stemChange = nullptr;
  const char* ending = nullptr;
  std::uint16_t flags = 0;
};

/// A read-only view of one table image and its text pool.
class ConjugationTable {
 public:
  enum Block { kMain = 0, kVariant = 1 };

  ConjugationTable(const unsigned char* image, const char* pool, std::size_t poolSize)
      : image_(image), pool_(pool), poolSize_(poolSize) {}

  std::span<const unsigned char> Image() const;
  int FormCount() const;
  int ClassCount() const;
  /// The form's name; empty outside the forms in use.
  const char* FormName(int form) const;
  /// The class code of an index; 0 outside the classes in use.
  std::uint32_t ClassCode(int classIndex) const;
  /// The first class index whose code is `code`, or -1. Code 0 marks unused slots: never found.
  int FindClass(std::uint32_t code) const;
  /// The entry of a block; an empty slot outside the table.
  ConjugationEntry Entry(Block block, int classIndex, int form) const;

 private:
  std::uint16_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;
  const char* Text(std::uint32_t offset) const;

  const unsigned char* image_;
  const char* pool_;
  std::size_t poolSize_;
};

/// Table 0, the verbs (word class 2).
const ConjugationTable& VerbConjugationTable();
/// Table 1, the adjectival words (word class 3).
const ConjugationTable& AdjectivalConjugationTable();
/// The table of a word class (2 or 3), or null.
const ConjugationTable* ConjugationTableOfWordClass(int wordClass);
/// Conjugation table n (its low 24 bits): 0 or 1; null for any other number, so that a bad
/// number never reaches past the two tables.
const ConjugationTable* WordTableRow(std::uint32_t n);

}  // namespace ej

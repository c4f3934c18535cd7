/*
 * Decodes conjugation entries on each call from a byte image and a text pool, without unpacking
 * them first. Entry turns block, class and form into a byte position, reads two pool offsets and
 * the flags there, and lets Text turn the offsets into pointers. A table owns neither image nor
 * pool, so the strings it hands out last only as long as the arrays behind it. U16 and U32 do no
 * range check; the public accessors check their indices before calling them.
 */
#include "engine/transfer/conjugation/conjugation_table.h"

#include "engine/transfer/conjugation/conjugation_image.h"

namespace ej {

namespace detail {
extern const unsigned char kVerbTableImage[conjugation_layout::kImageSize];
extern const char kVerbTablePool[];
extern const std::size_t kVerbTablePoolSize;
extern const unsigned char kAdjectivalTableImage[conjugation_layout::kImageSize];
extern const char kAdjectivalTablePool[];
extern const std::size_t kAdjectivalTablePoolSize;
}  // namespace detail

using namespace conjugation_layout;

std::span<const unsigned char> ConjugationTable::Image() const { return {image_, kImageSize}; }

std::uint16_t ConjugationTable::U16(std::size_t at) const {
  return static_cast<std::uint16_t>(image_[at] | (image_[at + 1] << 8));
}

std::uint32_t ConjugationTable::U32(std::size_t at) const {
  // The cast comes before the shift because a byte of 128 or more moved up 24 bits as an int would
  // reach the sign bit.
  return static_cast<std::uint32_t>(image_[at]) | (static_cast<std::uint32_t>(image_[at + 1]) << 8) |
         (static_cast<std::uint32_t>(image_[at + 2]) << 16) |
         (static_cast<std::uint32_t>(image_[at + 3]) << 24);
}

const char* ConjugationTable::Text(std::uint32_t offset) const {
  // Offset 0 means no text at all, so a filled slot whose ending is empty needs a non-zero offset.
  return (offset == 0 || offset >= poolSize_) ? nullptr : pool_ + offset;
}

int ConjugationTable::FormCount() const { return U16(kFormCountOffset); }
int ConjugationTable::ClassCount() const { return U16(kClassCountOffset); }

const char* ConjugationTable::FormName(int form) const {
  if (form < 0 || form >= FormCount()) return "";
  const char* name = Text(U32(4 * static_cast<std::size_t>(form)));
  return name ? name : "";
}

std::uint32_t ConjugationTable::ClassCode(int classIndex) const {
  if (classIndex < 0 || classIndex >= ClassCount()) return 0;
  return U32(kClassCodesOffset + 4 * static_cast<std::size_t>(classIndex));
}

int ConjugationTable::FindClass(std::uint32_t code) const {
  // Unused slots inside the class count also carry code 0, and without this test the loop would
  // return the first of them.
  if (code == 0) return -1;
  for (int c = 0; c < ClassCount(); ++c)
    if (ClassCode(c) == code) return c;
  return -1;
}

ConjugationEntry ConjugationTable::Entry(Block block, int classIndex, int form) const {
  if (classIndex < 0 || classIndex >= ClassCount() || form < 0 || form >= FormCount()) return {};
  const std::size_t at =
      EntryOffset(block == kMain ? kMainBlockOffset : kVariantBlockOffset, classIndex, form);
  ConjugationEntry e;
  e.ending = Text(U32(at + 4));
  // The ending alone decides whether the slot is filled. A missing stem change becomes an empty
  // string below, so callers need to test only the ending for null.
  if (!e.ending) return {};
  e.stemChange = Text(U32(at));
  if (!e.stemChange) e.stemChange = "";
  e.flags = U16(at + 8);
  return e;
}

const ConjugationTable& VerbConjugationTable() {
  static const ConjugationTable table(detail::kVerbTableImage, detail::kVerbTablePool,
                                      detail::kVerbTablePoolSize);
  return table;
}

const ConjugationTable& AdjectivalConjugationTable() {
  static const ConjugationTable table(detail::kAdjectivalTableImage, detail::kAdjectivalTablePool,
                                      detail::kAdjectivalTablePoolSize);
  return table;
}

const ConjugationTable* ConjugationTableOfWordClass(int wordClass) {
  if (wordClass == 2) return &VerbConjugationTable();
  if (wordClass == 3) return &AdjectivalConjugationTable();
  return nullptr;
}

const ConjugationTable* WordTableRow(std::uint32_t n) {
  switch (n & 0xFFFFFF) {
    case 0:
      return &VerbConjugationTable();
    case 1:
      return &AdjectivalConjugationTable();
    default:
      return nullptr;
  }
}

}  // namespace ej

/*
 * Reads texts, seven-word records and the header out of the mapped bytes, raising
 * CorruptDictionary through RaiseCorrupt when something does not fit. ReadHeader proves the magic,
 * the format stamp and the extents of the tables; what the tables point at is checked later, as
 * Text and Record reach it.
 */
#include "engine/dictionary/compiled/compiled_image.h"

#include <cstring>

namespace ej::compiled {

// Keeps the place just past the last NUL, or 0 if there is none. With the last NUL at byte 7 the
// result is 8: a text starting at 7 or before has an end, one starting at 8 has not.
void CompiledImage::FindTextEnd() const {
  const void* last = size_ == 0 ? nullptr : ::memrchr(data_, 0, size_);
  textEnd_ =
      last == nullptr ? 0 : static_cast<std::size_t>(static_cast<const std::uint8_t*>(last) - data_) + 1;
}

std::string_view CompiledImage::Text(std::uint64_t offset) const {
  // An offset equal to the size is refused too, so the search below has at least one byte to look
  // at.
  if (offset >= size_) RaiseCorrupt();
  const void* nul = std::memchr(data_ + offset, 0, size_ - offset);
  if (nul == nullptr) RaiseCorrupt();
  const char* begin = reinterpret_cast<const char*>(data_ + offset);
  return std::string_view(begin, static_cast<const char*>(nul) - begin);
}

RecordWords CompiledImage::Record(std::uint64_t offset) const {
  const std::uint8_t* p = Bytes(offset, 28);
  RecordWords w;
  // Building each word from bytes lets a record start at any alignment.
  for (int i = 0; i < 7; ++i) w[i] = ReadU32LE(p + 4 * i);
  return w;
}

void CompiledImage::CheckMagic() const {
  if (size_ < kHeaderSize) RaiseCorrupt();
  std::uint8_t magic[kMagicSize] = {};
  // Copies the text without its NUL; the zeroed array supplies the padding, 36 bytes of text and
  // 28 zeros.
  std::memcpy(magic, kMagicText, sizeof kMagicText - 1);
  if (std::memcmp(data_, magic, kMagicSize) != 0) RaiseCorrupt();
}

CompiledHeader CompiledImage::ReadHeader() const {
  CheckMagic();

  CompiledHeader h;
  h.kind_code = static_cast<std::int16_t>(U16(header::kKindCode));
  h.entry_table = U32(header::kEntryTable) & kOffsetMask;
  h.entry_table_count = U32(header::kEntryTableCount);
  h.index_entry_table = U32(header::kIndexEntryTable) & kOffsetMask;
  h.index_count = U32(header::kIndexCount);
  h.idiom_table = U32(header::kIdiomTable) & kOffsetMask;
  h.index_headword_table = U32(header::kIndexHeadwordTable) & kOffsetMask;
  h.gram_form_table = U32(header::kGramFormTable) & kOffsetMask;
  h.gram_form_count = U32(header::kGramFormCount);
  h.stamp = {U32(header::kStamp), U32(header::kStamp + 4)};

  // The checks the format defines, in their order.
  if (h.entry_table == 0) RaiseCorrupt();
  if (U32(header::kFormatStamp) != kFormatStamp) RaiseCorrupt();
  if (h.index_headword_table == 0) RaiseCorrupt();
  if (h.index_entry_table == 0) RaiseCorrupt();

  // Extents of the tables, so that a lookup never steps outside the mapping. Each is O(1):
  // opening reads nothing beyond the header.
  if (!Contains(h.index_headword_table, 4ull * h.index_count) ||
      !Contains(h.index_entry_table, 4ull * h.index_count))
    RaiseCorrupt();
  // The entry table has one word more than its count: 10 entries need 44 bytes. The 64-bit product
  // keeps a count of 0x40000000 from wrapping to 0.
  if (!Contains(h.entry_table, 4ull * h.entry_table_count + 4)) RaiseCorrupt();
  if (h.idiom_table != 0 && !Contains(h.idiom_table, kIdiomTableSize)) RaiseCorrupt();
  if (h.gram_form_count != 0 && !Contains(h.gram_form_table, 4ull * h.gram_form_count)) RaiseCorrupt();
  return h;
}

}  // namespace ej::compiled

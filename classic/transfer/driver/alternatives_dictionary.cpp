/*
 * Looks up a text's alternatives in three steps: the block index in memory names a block, the
 * block's entries are read from the index stream, and an entry's offset leads to its list in the
 * main stream. Load opens the files and passes them to Set, which also measures the streams; the
 * later bounds checks rest on those sizes. The reading methods share and move the stream
 * positions, so each one seeks before it reads.
 */
#include "classic/transfer/driver/alternatives_dictionary.h"

#include <fstream>
#include <iterator>

namespace classic {

namespace {

// Little-endian. The top byte is cast first because shifting it as a signed int could run into the
// sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A key shorter than 32 bytes ends at its first NUL; one that fills the field has no terminator.
std::string Key(const std::uint8_t* p) {
  std::size_t n = 0;
  while (n < AlternativesDictionary::kKeyBytes && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// Byte order, as unsigned values.
int Compare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the beginning of the other, the shorter sorts first.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Clears old error flags, since a seek fails while they are set, and leaves the stream at its
// start. A size that can't be told counts as 0.
std::uint64_t StreamSize(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

// Set is reached only when all three files could be read, so a failed load leaves the earlier
// contents in place.
AlternativesDictionary::LoadResult AlternativesDictionary::Load(const std::string& directory) {
  auto main = std::make_unique<std::ifstream>(directory + "OL_MAIN.ROM", std::ios::binary);
  auto index = std::make_unique<std::ifstream>(directory + "OL_INDEX.ROM", std::ios::binary);
  if (!*main || !*index) return LoadResult::kNoStreams;
  std::ifstream blocks(directory + "Ol_indm.rom", std::ios::binary);
  if (!blocks) return LoadResult::kNoBlockIndex;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(blocks)), std::istreambuf_iterator<char>());
  if (blocks.bad()) return LoadResult::kNoBlockIndex;
  Set(std::move(bytes), std::move(index), std::move(main));
  return LoadResult::kLoaded;
}

void AlternativesDictionary::Set(std::vector<std::uint8_t> blockIndex, std::unique_ptr<std::istream> index,
                                 std::unique_ptr<std::istream> main) {
  records_.clear();
  // Bytes after the last whole record are ignored.
  for (std::size_t at = 0; at + kRecordBytes <= blockIndex.size(); at += kRecordBytes)
    records_.push_back({Key(&blockIndex[at]), Le32(&blockIndex[at + kKeyBytes])});
  index_ = std::move(index);
  main_ = std::move(main);
  // The division drops a partial entry at the end of the file.
  indexEntries_ = index_ ? StreamSize(*index_) / kEntryBytes : 0;
  mainSize_ = main_ ? StreamSize(*main_) : 0;
}

// Relies on the records being in ascending key order. With keys b, f, m the text "g" stops at m
// and gives block 1, "a" gives none and "z" gives the last block, 2.
std::optional<std::size_t> AlternativesDictionary::FindBlock(std::string_view text) const {
  if (!Loaded() || text.empty()) return std::nullopt;
  const unsigned char first = static_cast<unsigned char>(text[0]);
  for (std::size_t r = 0; r < records_.size(); ++r) {
    const std::string& key = records_[r].key;
    // A key with a smaller first byte cannot be greater than the text, so the full comparison is
    // skipped.
    if (!key.empty() && static_cast<unsigned char>(key[0]) < first) continue;
    if (Compare(key, text) > 0) {
      if (r == 0) return std::nullopt;
      return r - 1;
    }
  }
  if (records_.empty()) return std::nullopt;
  return records_.size() - 1;
}

// With keys b, f, f, m the text "f" gives block 2 from FindBlock, then steps back over both f
// records to block 0.
std::optional<std::size_t> AlternativesDictionary::FirstBlock(std::string_view text) const {
  auto block = FindBlock(text);
  while (block && *block > 0 && records_[*block].key == text) --*block;
  return block;
}

std::optional<std::vector<AlternativesDictionary::Entry>> AlternativesDictionary::ReadBlock(
    std::size_t block) {
  std::vector<Entry> entries;
  if (!Loaded() || block >= records_.size()) return entries;
  const std::uint64_t first = records_[block].first;
  const std::uint64_t end = block + 1 < records_.size() ? records_[block + 1].first : indexEntries_;
  if (end <= first) return entries;
  const std::uint64_t count = end - first;
  // Checked before the buffer is allocated, so a damaged count cannot ask for a huge one; at most
  // 2992 / 40 = 74 entries pass.
  if (count > kMostBlockEntries || end > indexEntries_) return std::nullopt;
  std::vector<std::uint8_t> bytes(count * kEntryBytes);
  // An earlier read that ran into the end leaves the fail flag set, and seekg would then do
  // nothing.
  index_->clear();
  index_->seekg(static_cast<std::streamoff>(first * kEntryBytes));
  index_->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(index_->gcount()) != bytes.size()) return std::nullopt;
  for (std::size_t at = 0; at < bytes.size(); at += kEntryBytes)
    entries.push_back({Key(&bytes[at]), Le32(&bytes[at + kKeyBytes]), Le32(&bytes[at + kKeyBytes + 4])});
  return entries;
}

bool AlternativesDictionary::SeekMain(std::uint32_t offset) {
  if (!main_ || offset >= mainSize_) return false;
  main_->clear();
  main_->seekg(offset);
  return static_cast<bool>(*main_);
}

// Passes k - 1 ending bytes, then collects up to the next one. In a list "cat", 1, "dog", 2, item
// 2 is "dog" with its byte 2, and item 3 meets that byte while skipping and gives kNone. After
// kNone the item may hold a partial text, so go by the result.
AlternativesDictionary::ItemResult AlternativesDictionary::ReadItem(std::uint32_t offset, int k,
                                                                    std::string& item) {
  item.clear();
  if (k <= 0) return ItemResult::kNone;
  if (!SeekMain(offset)) return ItemResult::kBadOffset;
  for (int skipped = 1; skipped < k;) {
    const int c = main_->get();
    if (c == std::char_traits<char>::eof() || c == 2) return ItemResult::kNone;
    if (c == 1) ++skipped;
  }
  for (;;) {
    const int c = main_->get();
    if (c == std::char_traits<char>::eof()) return ItemResult::kNone;
    if (item.empty() && c < 0x20) return ItemResult::kNone;
    // Tested before appending, so the ending byte must also fit within the 2992 bytes.
    if (item.size() == kBlockBuffer) return ItemResult::kNone;
    item += static_cast<char>(c);
    if (c == 1 || c == 2) return ItemResult::kFound;
  }
}

// Unlike in ReadItem, the end of the file or the limit simply ends the text, and what was read
// counts as found.
AlternativesDictionary::ItemResult AlternativesDictionary::ReadText(std::uint32_t offset, std::size_t limit,
                                                                    std::string& text) {
  text.clear();
  if (!SeekMain(offset)) return ItemResult::kBadOffset;
  for (;;) {
    const int c = main_->get();
    if (c == std::char_traits<char>::eof() || c == 1 || c == 2) break;
    if (text.empty() && c < 0x20) return ItemResult::kNone;
    if (text.size() >= limit) break;
    text += c == 0 ? '\x01' : static_cast<char>(c);
  }
  return text.empty() ? ItemResult::kNone : ItemResult::kFound;
}

}  // namespace classic

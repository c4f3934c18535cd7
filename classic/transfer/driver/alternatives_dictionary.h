// The alternatives dictionary of the transfer engine: Ol_indm.rom (36-byte records, a 32-byte
// key and the number of the first OL_INDEX.ROM entry of its block, held in memory),
// OL_INDEX.ROM (40-byte entries: key, category number, offset into OL_MAIN.ROM) and OL_MAIN.ROM
// (lists of items, each ended by byte 1, the last by byte 2), both read through streams.
//
// Block sizes, offsets and item lengths all come from the files: every read is bounded by the
// block buffer and by what the files hold, so a damaged dictionary gives no alternative rather
// than a read past the data.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

class AlternativesDictionary {
 public:
  static constexpr std::size_t kRecordBytes = 36;
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kEntryBytes = 40;
  // The buffer that takes one block of entries and then the item read.
  static constexpr std::size_t kBlockBuffer = 2992;
  static constexpr std::size_t kMostBlockEntries = kBlockBuffer / kEntryBytes;

  enum class LoadResult { kLoaded, kNoStreams, kNoBlockIndex };
  // Opens OL_MAIN.ROM and OL_INDEX.ROM and reads Ol_indm.rom from the directory (ending in a
  // separator). Without the two streams nothing is loaded and every lookup finds nothing.
  LoadResult Load(const std::string& directory);
  // Puts the three files in place from their bytes.
  void Set(std::vector<std::uint8_t> blockIndex, std::unique_ptr<std::istream> index,
           std::unique_ptr<std::istream> main);
  bool Loaded() const { return index_ && main_; }

  struct Entry {
    std::string key;
    std::uint32_t number = 0;
    std::uint32_t offset = 0;
  };
  // Block b holds the entries from record b's entry number up to record b + 1's; the last block
  // reaches to the end of OL_INDEX.ROM, so that the words after the last record are found too.
  std::size_t Blocks() const { return records_.size(); }
  // The block of the text: the one before the first record whose key is greater; none when the
  // very first record is greater.
  std::optional<std::size_t> FindBlock(std::string_view text) const;
  // Where a scan for the text starts: FindBlock's block, or an earlier one when blocks begin
  // with the text itself, since the run of its entries may have begun in the block before.
  std::optional<std::size_t> FirstBlock(std::string_view text) const;
  // The block's entries. Empty for an empty block; nothing when the block is larger than the
  // buffer or OL_INDEX.ROM holds fewer entries than it names (the file is damaged).
  std::optional<std::vector<Entry>> ReadBlock(std::size_t block);

  enum class ItemResult { kFound, kNone, kBadOffset };
  // Item k (from 1) of the entry's list, with its ending byte 1 or 2; kNone for k 0, a list of
  // fewer items, an absent item (first byte below 0x20) or one that does not end within the
  // buffer.
  ItemResult ReadItem(std::uint32_t offset, int k, std::string& item);
  // The list's text up to its first byte 1 or 2, NUL bytes turned into byte 1, at most limit
  // bytes; kNone when its first byte is below 0x20.
  ItemResult ReadText(std::uint32_t offset, std::size_t limit, std::string& text);

 private:
  struct Record {
    std::string key;
    std::uint32_t first = 0;
  };
  bool SeekMain(std::uint32_t offset);

  std::vector<Record> records_;
  std::unique_ptr<std::istream> index_;
  std::unique_ptr<std::istream> main_;
  std::uint64_t indexEntries_ = 0;
  std::uint64_t mainSize_ = 0;
};

}  // namespace classic

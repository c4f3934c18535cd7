// The four phase dictionaries of the transfer engine (A analysis, T transfer, G generation,
// M), each of four files: GINDB_x.ROM (block index), GINDA_x.ROM (key index), GFWD_x.ROM (key
// strings, scrambled) and GMAIN_x.ROM (record chains, keys complemented).
//
// Every offset and count comes from the files, so all of them are checked when a dictionary is
// put in place: every block and key, and every record of every chain the key index starts. A
// damaged or cut dictionary is refused then, with the reason, rather than failing one sentence
// after another. The record file is held in memory with the indexes, so a lookup reads no file.
// Both index levels are searched by bisection when their keys ascend, as the dictionary
// compiler writes them; the walk from the front the lookup is defined by gives the same entry
// then, and is kept for files whose keys do not ascend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace classic {

// A key in the key strings.
struct KeySpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

struct PhaseDictionary {
  std::vector<std::uint8_t> keys;     // unscrambled
  std::vector<std::uint8_t> records;  // GMAIN as read
  std::vector<KeySpan> blockKeys;
  std::vector<std::uint32_t> blockStarts;  // key index entry of each block's first key
  std::vector<KeySpan> entryKeys;
  std::vector<std::uint32_t> entryRecords;  // chain start of each key index entry
  std::string_view Key(KeySpan k) const {
    return {reinterpret_cast<const char*>(keys.data()) + k.offset, k.length};
  }
  bool ascending = true;
  bool loaded = false;
};

// One property of a dictionary record: its name and values, each a symbol id or, when the id
// is 0xFFFE, the name written inline.
struct RecordSymbol {
  std::uint16_t id = 0xFFFF;
  std::string name;  // when id is 0xFFFE
};
struct RecordProperty {
  RecordSymbol property;
  std::vector<RecordSymbol> values;
};

class PhaseDictionaries {
 public:
  static constexpr const char kLetters[] = "ATGM";
  static constexpr std::uint32_t kNoRecord = 0xFFFFFF;

  // Loads the sixteen files from the directory (ending in a separator); false with the reason.
  bool Load(const std::string& directory, std::string& reason);
  // Puts one phase's files in place (phase 1 to 4) from their bytes; false with the reason when
  // they do not hold together (the phase then finds nothing).
  bool Set(int phase, std::vector<std::uint8_t> blockIndex, std::vector<std::uint8_t> keyIndex,
           std::vector<std::uint8_t> keys, std::vector<std::uint8_t> records, std::string& reason);

  enum class Result { kFound, kNotFound, kDamaged };
  // Looks the key up: headword, second key, number (255: none given). Found: the matching
  // record's properties. Damaged: the reason.
  // The vector's elements are reused from one lookup to the next, so that a found record costs
  // no allocation once its like has been read.
  Result Find(int phase, std::string_view headword, std::uint16_t secondKey, int number,
              std::vector<RecordProperty>& properties, std::string& reason) const;

 private:
  // The chain start the two index levels give a headword: the rules look the same few
  // thousand words up again and again, sentence after sentence.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ChainCache = std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>>;
  static constexpr std::size_t kCachedHeadwords = 1 << 16;
  std::uint32_t ChainStart(std::size_t phase, std::string_view headword) const;

  std::array<PhaseDictionary, 4> phases_;
  mutable std::array<ChainCache, 4> chains_;
};

}  // namespace classic

// The four phase dictionaries of the transfer engine (A analysis, T transfer, G generation,
// M), each of four files: GINDB_x.ROM (block index), GINDA_x.ROM (key index), GFWD_x.ROM (key
// strings, scrambled) and GMAIN_x.ROM (record chains, keys complemented). The index and key files
// are held in memory; records are read from their file one chain at a time.
//
// Every offset and count comes from the files, so each is checked against what was read: a
// damaged dictionary is reported, never read outside its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace classic {

struct PhaseDictionary {
  std::vector<std::uint8_t> blockIndex;  // whole 8-byte entries
  std::vector<std::uint8_t> keyIndex;    // whole 8-byte entries
  std::vector<std::uint8_t> keys;        // unscrambled
  std::unique_ptr<std::istream> records;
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
  // Puts one phase's files in place (phase 1 to 4) from their bytes.
  void Set(int phase, std::vector<std::uint8_t> blockIndex, std::vector<std::uint8_t> keyIndex,
           std::vector<std::uint8_t> keys, std::unique_ptr<std::istream> records);

  enum class Result { kFound, kNotFound, kDamaged };
  // Looks the key up: headword, second key, number (255: none given). Found: the matching
  // record's properties. Damaged: the reason.
  Result Find(int phase, const std::string& headword, std::uint16_t secondKey, int number,
              std::vector<RecordProperty>& properties, std::string& reason);

 private:
  std::array<PhaseDictionary, 4> phases_;
};

}  // namespace classic

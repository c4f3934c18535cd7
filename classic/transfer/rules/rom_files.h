// The compiled files of the transfer engine that this module reads: the symbol table
// (FWD_IND.ROM, FULLWORD.ROM) and the compiled rules (GROM.ROM, GROMHASH.ROM, GROMIND.ROM). Each
// is parsed from its bytes, so that a damaged file is refused with a reason and never read out
// of bounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "classic/transfer/rules/symbol_table.h"

namespace classic {

// The names the engine keeps the ids of after every load of the symbol table, in this order.
struct WellKnownSymbols {
  static constexpr const char* kNames[] = {"NIL",    "_SET_NIL_", "REGULAR", "APOS",      "NO_PL",
                                           "DOUBLE", "ER",        "DE",      "DEF_FIELD", "MANUAL",
                                           "DCI",    "STANDARD",  "OPT_OL",  "@BT_PAT"};
  std::array<std::uint16_t, std::size(kNames)> ids{};
  std::uint16_t Nil() const { return ids[0]; }
  std::uint16_t OptOl() const { return ids[12]; }
};

struct RuleIndexEntry {
  std::uint16_t symbol = 0xFFFF;
  std::uint16_t next = 0xFFFF;
  std::uint32_t offset = 0;
};

// The compiled rules: the code image and the index that finds a rule's code by its symbol.
struct RuleImage {
  static constexpr std::size_t kHeads = 4096;
  static constexpr std::size_t kLargestIndexFile = 159992;

  std::vector<std::uint8_t> code;  // the file and 10 zero bytes
  std::array<std::uint16_t, kHeads> heads{};
  std::vector<RuleIndexEntry> index;  // the entries read, then an end entry

  // The offset of the rule's code in the image, or nothing.
  std::optional<std::uint32_t> FindRule(std::uint16_t symbol) const;
};

// Parses FWD_IND.ROM: 3-byte big-endian entries; nothing when there are fewer than the 256
// chain heads or more than the index holds.
std::optional<std::vector<std::uint32_t>> ParseSymbolIndex(const std::vector<std::uint8_t>& bytes);
// Undoes the scramble of FULLWORD.ROM and the key files: every byte but 0x00 and 0xFF is stored
// complemented.
void Unscramble(std::vector<std::uint8_t>& bytes);
// Parses the three rule files; the reason when they do not make an image.
std::optional<std::string> ParseRuleImage(std::vector<std::uint8_t> code,
                                          const std::vector<std::uint8_t>& hash,
                                          const std::vector<std::uint8_t>& index, RuleImage& image);

// Loads FWD_IND.ROM and FULLWORD.ROM from the directory (which ends in a path separator) into
// the table and interns the well-known symbols. False with the box text the engine shows when a
// file is missing or damaged.
bool LoadFullwordDictionary(const std::string& directory, SymbolTable& symbols, WellKnownSymbols& known,
                            std::string& box);
// The name store's room a run starts with at least: half the spare room a load gives, so that a
// long sentence after thousands of others still finds the room it would find alone.
constexpr std::size_t kRoomForARun = 25000;
// At the start of a run: reloads the symbol table when it is nearly full (more than 60,000
// index entries, or under kRoomForARun free bytes), dropping what was interned since the load.
bool ReloadFullwordIfFull(const std::string& directory, SymbolTable& symbols, WellKnownSymbols& known,
                          std::string& box);
// Loads the three rule files; false (a fatal translation error for the caller) with the reason.
bool LoadGrammarRom(const std::string& directory, RuleImage& image, std::string& reason);

}  // namespace classic

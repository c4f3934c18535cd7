// Writers of the transfer engine's dictionaries: a phase dictionary (GINDB_x, GINDA_x, GFWD_x,
// GMAIN_x) and the alternatives dictionary (Ol_indm.rom, OL_INDEX.ROM, OL_MAIN.ROM), from
// records in memory. Property names and values are written inline, so a dictionary needs no
// symbol table of its own; the second key is a symbol id of the grammar's table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace classic {

struct PhaseRecord {
  std::string headword;
  std::uint16_t secondKey = 0;
  std::uint8_t number = 255;
  std::vector<std::pair<std::string, std::vector<std::string>>> properties;
};

struct PhaseDictionaryFiles {
  std::vector<std::uint8_t> blockIndex, keyIndex, keys, records;
};

// Records of one headword keep their order in its chain. Nothing, with the reason, when a text
// does not fit the format (an empty or 0xFF-holding headword, a name of 200 bytes or more, more
// than 255 values, keys past what a block index can address).
std::optional<PhaseDictionaryFiles> MakePhaseDictionary(std::vector<PhaseRecord> records, std::string& reason,
                                                        std::size_t blockSize = 16);

struct AlternativesEntry {
  std::string key;  // at most 31 bytes
  std::uint32_t number = 0;
  std::vector<std::string> items;
};

struct AlternativesFiles {
  std::vector<std::uint8_t> blockIndex, index, main;
};

std::optional<AlternativesFiles> MakeAlternativesDictionary(std::vector<AlternativesEntry> entries,
                                                            std::string& reason, std::size_t blockSize = 16);

// The files under their names in DIRECTORY (ending in '/'); PHASE is one of A, T, G and M. False,
// with the file that could not be written, on a write error.
bool SavePhaseDictionary(const PhaseDictionaryFiles& files, char phase, const std::string& directory,
                         std::string& reason);
bool SaveAlternativesDictionary(const AlternativesFiles& files, const std::string& directory,
                                std::string& reason);

}  // namespace classic

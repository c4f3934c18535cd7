/*
 * Reads the symbol table and compiled rule files whole into memory and turns their bytes into the
 * tables the engine searches. The symbol files pass through ParseSymbolIndex and Unscramble into
 * SymbolTable::Load, and the well-known names are interned once the load succeeds. The rule files
 * pass through ParseRuleImage into a RuleImage, whose chains FindRule walks from a symbol to a
 * code offset. A failed load returns false and leaves its explanation in the caller's string.
 */
#include "classic/transfer/rules/rom_files.h"

#include <fstream>
#include <iterator>

namespace classic {

namespace {

// An empty file is a success with no bytes; the parsers' size checks have to deal with it.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Interning, unlike a lookup, adds a name the loaded store lacks. The ids depend on the loaded
// table, so this has to run again after each load.
void InternWellKnown(SymbolTable& symbols, WellKnownSymbols& known) {
  for (std::size_t i = 0; i < std::size(WellKnownSymbols::kNames); ++i)
    known.ids[i] = symbols.InternSymbol(WellKnownSymbols::kNames[i]);
}

}  // namespace

std::optional<std::vector<std::uint32_t>> ParseSymbolIndex(const std::vector<std::uint8_t>& bytes) {
  // Division drops a trailing partial entry: 770 bytes give 256 entries and the last 2 bytes are
  // ignored.
  const std::size_t entries = bytes.size() / 3;
  if (entries < 256 || entries > SymbolTable::kIndexCapacity) return std::nullopt;
  std::vector<std::uint32_t> index(entries);
  for (std::size_t i = 0; i < entries; ++i)
    index[i] =
        (std::uint32_t(bytes[3 * i]) << 16) | (std::uint32_t(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
  return index;
}

// Applying this twice restores the input: 0x41 becomes 0xBE and then 0x41 again. No complemented
// byte turns into 0x00, so the NULs that end names stay the only ones.
void Unscramble(std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t& b : bytes)
    if (b != 0x00 && b != 0xFF) b = static_cast<std::uint8_t>(~b);
}

bool LoadFullwordDictionary(const std::string& directory, SymbolTable& symbols, WellKnownSymbols& known,
                            std::string& box) {
  const std::string indexPath = directory + "FWD_IND.ROM";
  const std::string storePath = directory + "FULLWORD.ROM";
  const auto indexBytes = ReadWholeFile(indexPath);
  if (!indexBytes) {
    box = "FWD_IND.ROM=" + indexPath;
    return false;
  }
  auto store = ReadWholeFile(storePath);
  if (!store) {
    box = "FULLWORD.ROM=" + storePath;
    return false;
  }
  auto index = ParseSymbolIndex(*indexBytes);
  Unscramble(*store);
  // An index that fails to parse leaves the old table in place, while a failed Load leaves it
  // empty. The ids in known keep their old values in both cases.
  if (!index || !symbols.Load(std::move(*index), std::move(*store))) {
    // A table that does not hold together is refused whole: lookups through it would read
    // outside the name store.
    box = "FWD_IND.ROM=" + indexPath;
    return false;
  }
  InternWellKnown(symbols, known);
  return true;
}

bool ReloadFullwordIfFull(const std::string& directory, SymbolTable& symbols, WellKnownSymbols& known,
                          std::string& box) {
  // Exactly 60,000 entries with exactly 25,000 free bytes still passes. After a reload, ids and
  // name views taken earlier must not be used.
  if (symbols.IndexEntries() <= 60000 && symbols.FreeBytes() >= kRoomForARun) return true;
  return LoadFullwordDictionary(directory, symbols, known, box);
}

std::optional<std::uint32_t> RuleImage::FindRule(std::uint16_t symbol) const {
  // The low 12 bits pick the chain, so 0x1234 and 0x5234 share head 0x234; hence the full symbol
  // is compared at each entry.
  std::uint16_t entry = heads[symbol & 0xFFF];
  // A damaged chain that loops ends after as many steps as there are entries.
  for (std::size_t steps = 0; entry != 0xFFFF && entry < index.size() && steps < index.size(); ++steps) {
    const RuleIndexEntry& e = index[entry];
    if (e.symbol == symbol) {
      if (e.offset >= code.size()) return std::nullopt;
      return e.offset;
    }
    entry = e.next;
  }
  return std::nullopt;
}

std::optional<std::string> ParseRuleImage(std::vector<std::uint8_t> code,
                                          const std::vector<std::uint8_t>& hash,
                                          const std::vector<std::uint8_t>& index, RuleImage& image) {
  // Both size checks come before the first write, so a refused file leaves image as it was.
  if (hash.size() < 2 * RuleImage::kHeads) return "GROMHASH.ROM is shorter than its 4,096 chain heads";
  if (index.size() > RuleImage::kLargestIndexFile) return "GROMIND.ROM is larger than the rule index area";
  code.resize(code.size() + 10, 0);
  image.code = std::move(code);
  for (std::size_t i = 0; i < RuleImage::kHeads; ++i)
    image.heads[i] = static_cast<std::uint16_t>(hash[2 * i] | (hash[2 * i + 1] << 8));
  const std::size_t entries = index.size() / 8;
  // The largest accepted index file gives 159992 / 8 = 19,999 entries, 20,000 with the end entry.
  image.index.assign(entries + 1, RuleIndexEntry{});
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* e = index.data() + 8 * i;
    image.index[i].symbol = static_cast<std::uint16_t>(e[0] | (e[1] << 8));
    image.index[i].next = static_cast<std::uint16_t>(e[2] | (e[3] << 8));
    // Little-endian, unlike the symbol index: bytes 10 20 00 00 give 0x2010.
    image.index[i].offset = std::uint32_t(e[4]) | (std::uint32_t(e[5]) << 8) | (std::uint32_t(e[6]) << 16) |
                            (std::uint32_t(e[7]) << 24);
  }
  return std::nullopt;
}

bool LoadGrammarRom(const std::string& directory, RuleImage& image, std::string& reason) {
  auto code = ReadWholeFile(directory + "GROM.ROM");
  const auto hash = ReadWholeFile(directory + "GROMHASH.ROM");
  const auto index = ReadWholeFile(directory + "GROMIND.ROM");
  if (!code || !hash || !index) {
    reason = std::string(!code ? "GROM.ROM" : !hash ? "GROMHASH.ROM" : "GROMIND.ROM") + " cannot be read";
    return false;
  }
  // A returned value means failure here; nullopt means the image was built.
  if (auto why = ParseRuleImage(std::move(*code), *hash, *index, image)) {
    reason = *why;
    return false;
  }
  return true;
}

}  // namespace classic

// The transfer engine's symbols: every word, category, property name, rule name and property
// value is a 16-bit id for a text. The table is the loaded symbol index and name store, with
// spare room in the store for the symbols interned while translating.
//
// Symbol index: 32-bit entries; 0-255 are the heads of 256 hash chains (0xFFFFFF: empty chain),
// entry 256 + id the offset of symbol id's record in the name store. Name store: records
// {u16 id, u24 offset of the next record of the chain (0xFFFFFF: end), name, NUL}, big-endian.
// The hash of a name is the sum of its bytes modulo 256.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/rules/rule_diagnostics.h"

namespace classic {

inline constexpr std::uint16_t kNoSymbol = 0xFFFF;
inline constexpr std::uint32_t kNoOffset = 0xFFFFFF;

class SymbolTable {
 public:
  static constexpr std::size_t kIndexCapacity = 65000;
  static constexpr std::size_t kSpareRoom = 50000;
  static constexpr std::size_t kLongestName = 150;

  explicit SymbolTable(RuleDiagnostics& diagnostics);
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  // Takes a loaded index and name store (already unscrambled); the store gets the spare room.
  // False, and the table left empty, when the index does not fit or an entry points outside
  // the store.
  bool Load(std::vector<std::uint32_t> index, std::vector<std::uint8_t> store);
  // An empty table with the given room for names.
  void Clear(std::size_t room = kSpareRoom);

  // The id of the name, or kNoSymbol; where gets the offset of the record found, or of the last
  // record of the name's chain (kNoOffset when the chain is empty).
  std::uint16_t LookupSymbol(std::string_view name, std::uint32_t* where = nullptr) const {
    return LookupSymbol(name, NameHash(name), where);
  }
  // The same with the name's NameHash, for a reader that computed it as it went.
  std::uint16_t LookupSymbol(std::string_view name, std::uint32_t hash, std::uint32_t* where = nullptr) const;
  // The id of the name, made when it is new; kNoSymbol after a fatal overflow of the index or the
  // store.
  std::uint16_t InternSymbol(std::string_view name) { return InternSymbol(name, NameHash(name)); }
  std::uint16_t InternSymbol(std::string_view name, std::uint32_t hash);

  // The hash the names' index files a name under (FNV-1a: names are short, and most differ in
  // their last bytes), one step at a time for a reader that hashes as it scans.
  static constexpr std::uint32_t kNameHashStart = 2166136261u;
  static constexpr std::uint32_t NameHashStep(std::uint32_t h, unsigned char c) {
    return (h ^ c) * 16777619u;
  }
  static std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = kNameHashStart;
    for (unsigned char c : name) h = NameHashStep(h, c);
    return h;
  }
  // The id's name (cut after 151 characters, with stop flag 1, when longer than 150); empty
  // for an id the table does not hold.
  std::string IdentStringXfer(std::uint16_t id);
  // The id's whole name where the store holds it (followed by its NUL); empty for an id the
  // table does not hold. Valid until the table is loaded or cleared again.
  std::string_view NameView(std::uint16_t id) const {
    const std::size_t entry = 256 + std::size_t(id);
    return entry < index_.size() ? NameAt(index_[entry]) : std::string_view();
  }

  std::size_t SymbolCount() const { return index_.size() < 256 ? 0 : index_.size() - 256; }
  std::size_t IndexEntries() const { return index_.size(); }
  std::size_t FreeBytes() const { return store_.size() - used_; }
  // Changes with every load or clearing: ids interned before may since mean other names.
  std::uint32_t Generation() const { return generation_; }

 private:
  std::string_view NameAt(std::uint32_t offset) const;
  std::uint32_t NextAt(std::uint32_t offset) const;
  // Fills the names' index and the chain ends from the chains.
  void IndexNames();

  RuleDiagnostics& diagnostics_;
  std::vector<std::uint32_t> index_;
  std::vector<std::uint8_t> store_;
  std::size_t used_ = 0;
  std::uint32_t generation_ = 0;
  // The record of each name as its chain walk would find it (open addressing on a hash of the
  // name), and the last record of each chain.
  struct Slot {
    std::uint32_t offset = kNoOffset;
    std::uint32_t hash = 0;
    std::uint32_t length = 0;
  };
  std::uint32_t FindName(std::string_view name, std::uint32_t hash) const;
  void AddName(std::string_view name, std::uint32_t offset);
  std::vector<Slot> byName_;
  std::size_t names_ = 0;
  std::array<std::uint32_t, 256> tails_{};
};

}  // namespace classic

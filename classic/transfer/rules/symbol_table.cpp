#include "classic/transfer/rules/symbol_table.h"

#include <cstring>

namespace classic {

namespace {

std::uint32_t HashOf(std::string_view name) {
  std::uint32_t sum = 0;
  for (unsigned char c : name) sum += c;
  return sum % 256;
}

// Names are a few bytes long: a loop of its own beats a call to memcmp.
bool SameBytes(const std::uint8_t* stored, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i)
    if (stored[i] != static_cast<unsigned char>(name[i])) return false;
  return true;
}

// "フルワード領域オーバー\n" and "フルワード領域を超えた。\n", in the engine's EUC-JP.
constexpr char kIndexFull[] =
    "\xa5\xd5\xa5\xeb\xa5\xef\xa1\xbc\xa5\xc9\xce\xce\xb0\xe8\xa5\xaa\xa1\xbc\xa5\xd0\xa1\xbc\n";
constexpr char kStoreFull[] =
    "\xa5\xd5\xa5\xeb\xa5\xef\xa1\xbc\xa5\xc9\xce\xce\xb0\xe8\xa4\xf2\xc4\xb6\xa4\xa8\xa4\xbf\xa1\xa3\n";

}  // namespace

SymbolTable::SymbolTable(RuleDiagnostics& diagnostics) : diagnostics_(diagnostics) { Clear(); }

void SymbolTable::Clear(std::size_t room) {
  ++generation_;
  index_.assign(256, kNoOffset);
  store_.assign(room, 0);
  used_ = 0;
  IndexNames();
}

std::uint32_t SymbolTable::FindName(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = byName_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = byName_[i];
    if (s.offset == kNoOffset) return kNoOffset;
    if (s.hash == hash && s.length == name.size() && SameBytes(store_.data() + s.offset + 5, name))
      return s.offset;
  }
}

void SymbolTable::AddName(std::string_view name, std::uint32_t offset) {
  const std::uint32_t hash = NameHash(name);
  if (FindName(name, hash) != kNoOffset) return;  // the first of a name is the one found
  if ((names_ + 1) * 2 > byName_.size()) {
    std::vector<Slot> old(byName_.size() * 2);
    old.swap(byName_);
    const std::size_t mask = byName_.size() - 1;
    for (const Slot& s : old) {
      if (s.offset == kNoOffset) continue;
      std::size_t i = s.hash & mask;
      while (byName_[i].offset != kNoOffset) i = (i + 1) & mask;
      byName_[i] = s;
    }
  }
  const std::size_t mask = byName_.size() - 1;
  std::size_t i = hash & mask;
  while (byName_[i].offset != kNoOffset) i = (i + 1) & mask;
  byName_[i] = {offset, hash, static_cast<std::uint32_t>(name.size())};
  ++names_;
}

void SymbolTable::IndexNames() {
  std::size_t size = 1024;
  while (size < 2 * (index_.size() - 256) + 1024) size *= 2;
  byName_.assign(size, Slot{});
  names_ = 0;
  tails_.fill(kNoOffset);
  for (std::size_t head = 0; head < 256; ++head) {
    std::uint32_t at = index_[head];
    // A damaged chain that loops ends after as many steps as there are symbols.
    for (std::size_t steps = 0; at != kNoOffset && steps <= index_.size(); ++steps) {
      if (std::size_t(at) + 5 >= used_) break;
      // The first of a name in its own chain is the one a lookup finds; a name standing in
      // another chain is never found.
      const std::string_view name = NameAt(at);
      if (HashOf(name) == head) AddName(name, at);
      tails_[head] = at;
      at = NextAt(at);
    }
  }
}

bool SymbolTable::Load(std::vector<std::uint32_t> index, std::vector<std::uint8_t> store) {
  ++generation_;
  if (index.size() < 256 || index.size() > kIndexCapacity) {
    Clear();
    return false;
  }
  const std::size_t used = store.size();
  // Every offset must start a whole record header inside the store; names are checked for
  // their NUL as they are read.
  for (std::uint32_t offset : index) {
    if (offset != kNoOffset && std::size_t(offset) + 5 >= used) {
      Clear();
      return false;
    }
  }
  store.resize(used + kSpareRoom, 0);
  index_ = std::move(index);
  store_ = std::move(store);
  used_ = used;
  IndexNames();
  return true;
}

std::string_view SymbolTable::NameAt(std::uint32_t offset) const {
  if (std::size_t(offset) + 5 >= used_) return {};
  const char* start = reinterpret_cast<const char*>(store_.data()) + offset + 5;
  const std::size_t room = used_ - offset - 5;
  const void* nul = std::memchr(start, 0, room);
  return std::string_view(start, nul ? static_cast<const char*>(nul) - start : room);
}

std::uint32_t SymbolTable::NextAt(std::uint32_t offset) const {
  if (std::size_t(offset) + 5 > used_) return kNoOffset;
  return (std::uint32_t(store_[offset + 2]) << 16) | (std::uint32_t(store_[offset + 3]) << 8) |
         store_[offset + 4];
}

std::uint16_t SymbolTable::LookupSymbol(std::string_view name, std::uint32_t hash,
                                        std::uint32_t* where) const {
  // The chains hold few heads for many names; the names' index finds what their walk would.
  const std::uint32_t at = FindName(name, hash);
  if (at == kNoOffset) {
    if (where) *where = tails_[HashOf(name)];
    return kNoSymbol;
  }
  if (where) *where = at;
  return static_cast<std::uint16_t>((store_[at] << 8) | store_[at + 1]);
}

std::uint16_t SymbolTable::InternSymbol(std::string_view name, std::uint32_t hash) {
  std::uint32_t last = kNoOffset;
  if (std::uint16_t id = LookupSymbol(name, hash, &last); id != kNoSymbol) return id;
  // The entry that would bring the index to 65,000 is already one too many.
  if (index_.size() + 1 >= kIndexCapacity) {
    diagnostics_.Trace(kIndexFull);
    diagnostics_.FatalTranslationError();
    return kNoSymbol;
  }
  const std::size_t recordSize = name.size() + 6;
  if (used_ + recordSize > store_.size()) {
    diagnostics_.Trace(kStoreFull);
    diagnostics_.FatalTranslationError();
    return kNoSymbol;
  }
  const auto id = static_cast<std::uint16_t>(index_.size() - 256);
  const auto offset = static_cast<std::uint32_t>(used_);
  index_.push_back(offset);
  std::uint8_t* record = store_.data() + offset;
  record[0] = static_cast<std::uint8_t>(id >> 8);
  record[1] = static_cast<std::uint8_t>(id);
  record[2] = record[3] = record[4] = 0xFF;
  std::memcpy(record + 5, name.data(), name.size());
  record[5 + name.size()] = 0;
  if (last == kNoOffset) {
    index_[HashOf(name)] = offset;
  } else {
    store_[last + 2] = static_cast<std::uint8_t>(offset >> 16);
    store_[last + 3] = static_cast<std::uint8_t>(offset >> 8);
    store_[last + 4] = static_cast<std::uint8_t>(offset);
  }
  used_ += recordSize;
  AddName(NameAt(offset), offset);
  tails_[HashOf(name)] = offset;
  return id;
}

std::string SymbolTable::IdentStringXfer(std::uint16_t id) {
  const std::size_t entry = 256 + std::size_t(id);
  if (entry >= index_.size()) return {};
  std::string name(NameAt(index_[entry]));
  if (name.size() > kLongestName) {
    name.resize(kLongestName + 1);
    diagnostics_.stopFlag = kInternalLimit;
    diagnostics_.Trace("Ident_string_xfer string over.\n");
  }
  return name;
}

}  // namespace classic

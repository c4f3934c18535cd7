/*
 * Holds the four phase dictionaries and finds a record's properties by headword, second key and
 * number. Load reads four files for each phase and passes them to Set, which decodes the indexes
 * and has CheckChains walk every record chain once. Because of that, lookups can follow stored
 * offsets without testing the indexes again. Find asks ChainStart for the chain a headword may be
 * in, through a block index and then the entries of one block, and walks it with RecordReader.
 * Chain starts are cached per phase, so Set must empty the cache whenever it replaces a
 * dictionary.
 */
#include "classic/transfer/rules/phase_dictionaries.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>

#include "classic/transfer/rules/rom_files.h"

namespace classic {

namespace {

// Needs four bytes at the offset and does not check for them; the callers' loops guarantee it. The
// index files are little-endian, whereas the record file, read by RecordReader, is big-endian.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The file is opened at its end, so tellg gives the size. An empty file yields an empty vector,
// and only one that cannot be read yields nothing.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
  // Each file with one read of its size: the record files are megabytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

// The key at an offset of the key strings; nothing when the offset or its NUL lies outside.
std::optional<KeySpan> KeyAt(const std::vector<std::uint8_t>& keys, std::uint32_t offset) {
  // The span leaves out the NUL: in "ab\0cd\0" offset 3 gives offset 3, length 2. An offset equal
  // to the size is already outside.
  if (offset >= keys.size()) return std::nullopt;
  const auto* start = keys.data() + offset;
  const void* nul = std::memchr(start, 0, keys.size() - offset);
  if (!nul) return std::nullopt;
  return KeySpan{offset, static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(nul) - start)};
}

// strcmp on unsigned bytes.
int Compare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  // With an equal common part the shorter string sorts first, as "ab" before "abc".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The NUL must lie within these 200 bytes, so a name has at most 199.
constexpr std::size_t kLongestInlineName = 200;
// Find sizes its stack buffer by this too. A key of exactly 1000 bytes is accepted, its NUL being
// byte 1001.
constexpr std::size_t kLongestRecordKey = 1000;

// Reads one record of a record file, within its bytes.
class RecordReader {
 public:
  // Only a reference is kept, and the key that Head returns points into the same bytes, so they
  // must outlive both. Call Head before Properties, as it moves the position to the property list.
  RecordReader(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  // The head of the record: its key (complemented, as stored), the next record, the second key
  // and the number. Null on damage.
  const char* Head(std::string_view& key, std::uint32_t& next, std::uint16_t& second, int& number) {
    if (at_ >= bytes_.size()) return "record offset outside the record file";
    const auto* start = bytes_.data() + at_;
    const std::size_t room = std::min(bytes_.size() - at_, kLongestRecordKey + 1);
    const void* nul = std::memchr(start, 0, room);
    // The room tells why no NUL was found: more than 1000 means the length limit stopped the
    // search, less means the file ended.
    if (!nul) return room > kLongestRecordKey ? "record key without its end" : "record cut short";
    key = {reinterpret_cast<const char*>(start),
           static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start)};
    at_ += key.size() + 1;
    if (bytes_.size() - at_ < 6) return "record cut short";
    // Six bytes follow the key's NUL: three for the next record, two for the second key, one for
    // the number, high byte first. Bytes 00 01 02 give a next offset of 258.
    next = std::uint32_t(bytes_[at_]) << 16 | std::uint32_t(bytes_[at_ + 1]) << 8 | bytes_[at_ + 2];
    second = static_cast<std::uint16_t>(bytes_[at_ + 3] << 8 | bytes_[at_ + 4]);
    number = bytes_[at_ + 5];
    at_ += 6;
    return nullptr;
  }
  // The property list after the head; null on damage. With `out` null it is only checked.
  // The elements `out` holds are overwritten in place, keeping their room; on damage it holds
  // what was read.
  const char* Properties(std::vector<RecordProperty>* out) {
    // Counts the elements filled this time; at the end mark the resize drops those left over from
    // an earlier, longer list.
    std::size_t used = 0;
    for (;;) {
      RecordSymbol property;
      if (const char* why = Symbol(property, out != nullptr)) return why;
      // 0xFFFF in place of a property id ends the list.
      if (property.id == 0xFFFF) {
        if (out) out->resize(used);
        return nullptr;
      }
      if (at_ >= bytes_.size()) return "record cut short";
      const std::uint8_t count = bytes_[at_++];
      RecordProperty* p = nullptr;
      if (out) {
        // The list grows before the pointer is taken, so the pointer stays valid while this
        // property's values are read.
        if (used == out->size()) out->emplace_back();
        p = &(*out)[used++];
        p->property = std::move(property);
        p->values.resize(count);
      }
      for (std::uint8_t v = 0; v < count; ++v) {
        RecordSymbol ignored;
        if (const char* why = Symbol(p ? p->values[v] : ignored, p != nullptr)) return why;
      }
    }
  }

 private:
  const char* Symbol(RecordSymbol& s, bool keep) {
    // The inner min keeps the unsigned subtraction from wrapping should the position lie past the
    // end.
    if (bytes_.size() - std::min(at_, bytes_.size()) < 2) return "record cut short";
    s.id = static_cast<std::uint16_t>(bytes_[at_] << 8 | bytes_[at_ + 1]);
    at_ += 2;
    // 0xFFFE says that the name itself follows, ended by NUL: FF FE 61 62 00 is the name "ab" and
    // takes five bytes. For any other id the name field is left untouched, so look at the id
    // first.
    if (s.id != 0xFFFE) return nullptr;
    const auto* start = bytes_.data() + at_;
    const std::size_t room = std::min(bytes_.size() - at_, kLongestInlineName);
    const void* nul = std::memchr(start, 0, room);
    if (!nul) return room >= kLongestInlineName ? "inline name of 200 bytes or more" : "record cut short";
    const std::size_t n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - start);
    if (keep) s.name.assign(reinterpret_cast<const char*>(start), n);
    at_ += n + 1;
    return nullptr;
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
};

// Checks every chain the key index starts, each record once; a chain that comes back on
// itself is damage, as its walk would never end.
const char* CheckChains(const PhaseDictionary& d) {
  enum : std::uint8_t { kUnseen, kOnWalk, kChecked };
  // One state per byte of the record file, indexed by record offset.
  std::vector<std::uint8_t> seen(d.records.size(), kUnseen);
  std::vector<std::uint32_t> walk;
  for (std::uint32_t at : d.entryRecords) {
    walk.clear();
    while (at != PhaseDictionaries::kNoRecord) {
      if (at >= d.records.size()) return "record offset outside the record file";
      // Chains may share a tail. If A and B both lead to C, the walk from B stops at C, which the
      // walk from A has already proved to end.
      if (seen[at] == kChecked) break;
      if (seen[at] == kOnWalk) return "record chain does not end";
      seen[at] = kOnWalk;
      walk.push_back(at);
      RecordReader reader(d.records, at);
      std::string_view key;
      std::uint16_t second = 0;
      int number = 0;
      // Head overwrites the loop variable with the next record's offset, which is what moves the
      // walk on.
      if (const char* why = reader.Head(key, at, second, number)) return why;
      if (const char* why = reader.Properties(nullptr)) return why;
    }
    // Records become kChecked only once their whole walk has ended; marking them earlier would let
    // a loop pass as a shared tail.
    for (std::uint32_t w : walk) seen[w] = kChecked;
  }
  return nullptr;
}

}  // namespace

// The phase must be 1 to 4, as it indexes the arrays unchecked. If the data is refused, the phase
// is left empty and not loaded, and Find then answers kNotFound for it.
bool PhaseDictionaries::Set(int phase, std::vector<std::uint8_t> blockIndex,
                            std::vector<std::uint8_t> keyIndex, std::vector<std::uint8_t> keys,
                            std::vector<std::uint8_t> records, std::string& reason) {
  PhaseDictionary& d = phases_[static_cast<std::size_t>(phase - 1)];
  chains_[static_cast<std::size_t>(phase - 1)].clear();
  d = PhaseDictionary();
  // This has to come before the index loops, because KeyAt searches the key strings for their
  // NULs.
  Unscramble(keys);
  d.keys = std::move(keys);
  d.records = std::move(records);
  // A key index entry is eight bytes, key offset then record offset; an incomplete one at the end
  // is ignored.
  const std::size_t entries = keyIndex.size() / 8;
  auto refuse = [&](const char* why) {
    reason = std::string("phase dictionary ") + kLetters[phase - 1] + ": " + why;
    d = PhaseDictionary();
    return false;
  };
  // A block entry has a 16-bit key offset at byte 0 and the number of its first key index entry at
  // byte 4. A start of 0xFFFFFFFF ends the table early.
  for (std::size_t i = 0; i + 8 <= blockIndex.size(); i += 8) {
    const std::uint32_t start = Le32(blockIndex, i + 4);
    if (start == 0xFFFFFFFF) break;
    const auto key = KeyAt(d.keys, Le16(blockIndex, i));
    if (!key) return refuse("block key outside the key strings");
    // Starts may repeat but never fall: the binary search below and the ranges ChainStart forms
    // both depend on it.
    if (start >= entries || (!d.blockStarts.empty() && start < d.blockStarts.back()))
      return refuse("block entry outside the key index");
    // A single key out of order makes lookups use the linear walk, since a binary search needs
    // sorted keys. Equal neighbours are fine.
    if (!d.blockKeys.empty() && Compare(d.Key(d.blockKeys.back()), d.Key(*key)) > 0) d.ascending = false;
    d.blockKeys.push_back(*key);
    d.blockStarts.push_back(start);
  }
  d.entryKeys.reserve(entries);
  d.entryRecords.reserve(entries);
  for (std::size_t e = 0; e < entries; ++e) {
    const auto key = KeyAt(d.keys, Le32(keyIndex, e * 8));
    if (!key) return refuse("key outside the key strings");
    const std::uint32_t at = Le32(keyIndex, e * 8 + 4);
    // An entry may have no record at all; kNoRecord is therefore let through.
    if (at != kNoRecord && at >= d.records.size()) return refuse("record offset outside the record file");
    // Only the keys inside one block are walked in order.
    const bool blockStart = std::binary_search(d.blockStarts.begin(), d.blockStarts.end(), e);
    if (!blockStart && !d.entryKeys.empty() && Compare(d.Key(d.entryKeys.back()), d.Key(*key)) > 0)
      d.ascending = false;
    d.entryKeys.push_back(*key);
    d.entryRecords.push_back(at);
  }
  if (const char* why = CheckChains(d)) return refuse(why);
  d.loaded = true;
  return true;
}

// File names are appended directly, so the directory must end with its separator. Phases put in
// place before a failure stay loaded.
bool PhaseDictionaries::Load(const std::string& directory, std::string& reason) {
  for (int phase = 1; phase <= 4; ++phase) {
    const std::string x(1, kLetters[phase - 1]);
    auto blocks = ReadAll(directory + "GINDB_" + x + ".ROM");
    auto index = ReadAll(directory + "GINDA_" + x + ".ROM");
    auto keys = ReadAll(directory + "GFWD_" + x + ".ROM");
    auto records = ReadAll(directory + "GMAIN_" + x + ".ROM");
    if (!blocks || !index || !keys || !records) {
      reason = "phase dictionary " + x + " cannot be read in " + directory;
      return false;
    }
    if (!Set(phase, std::move(*blocks), std::move(*index), std::move(*keys), std::move(*records), reason)) {
      reason += " (in " + directory + ")";
      return false;
    }
  }
  return true;
}

// Takes the phase counted from 0, unlike Find. The result belongs to the last entry not above the
// headword, which need not equal it. With blocks "a" and "m" starting at entries 0 and 3, and
// entries a, c, f, m, p, headword "d" picks the first block, stops at "f" and returns the chain of
// "c". Find then compares the record keys themselves.
std::uint32_t PhaseDictionaries::ChainStart(std::size_t phase, std::string_view headword) const {
  ChainCache& cache = chains_[phase];
  if (const auto hit = cache.find(headword); hit != cache.end()) return hit->second;
  const PhaseDictionary& d = phases_[phase];
  const auto after = [&](const std::vector<KeySpan>& keys, std::size_t from, std::size_t to) {
    // The first key of [from, to) that the headword sorts before: where the walk stops.
    if (d.ascending) {
      const auto it =
          std::upper_bound(keys.begin() + from, keys.begin() + to, headword,
                           [&](std::string_view h, KeySpan k) { return Compare(h, d.Key(k)) < 0; });
      return static_cast<std::size_t>(it - keys.begin());
    }
    // Stops at the first greater key even if smaller ones follow, so in unsorted data the order of
    // the entries decides the result.
    std::size_t i = from;
    while (i < to && Compare(headword, d.Key(keys[i])) >= 0) ++i;
    return i;
  };
  std::uint32_t at = kNoRecord;
  // Zero means the headword sorts before the first block key, so no chain can hold it.
  if (const std::size_t block = after(d.blockKeys, 0, d.blockKeys.size()); block != 0) {
    const std::size_t from = d.blockStarts[block - 1];
    const std::size_t to = block < d.blockStarts.size() ? d.blockStarts[block] : d.entryKeys.size();
    if (const std::size_t e = after(d.entryKeys, from, to); e != from) at = d.entryRecords[e - 1];
  }
  // A full cache is emptied as a whole. Headwords without a chain are cached as well, which spares
  // their repeated searches.
  if (cache.size() >= kCachedHeadwords) cache.clear();
  cache.emplace(headword, at);
  return at;
}

// The reason is set only for kDamaged; a phase out of range or not loaded counts as not found.
PhaseDictionaries::Result PhaseDictionaries::Find(int phase, std::string_view headword,
                                                  std::uint16_t secondKey, int number,
                                                  std::vector<RecordProperty>& properties,
                                                  std::string& reason) const {
  if (phase < 1 || phase > 4) return Result::kNotFound;
  const PhaseDictionary& d = phases_[static_cast<std::size_t>(phase - 1)];
  if (!d.loaded) return Result::kNotFound;
  std::uint32_t at = ChainStart(static_cast<std::size_t>(phase - 1), headword);
  if (at == kNoRecord) return Result::kNotFound;

  // The record keys are stored complemented.
  char complemented[kLongestRecordKey + 1];
  // Head accepts no longer key, so such a headword cannot match, and the check also keeps the loop
  // below within the buffer.
  if (headword.size() > kLongestRecordKey) return Result::kNotFound;
  for (std::size_t i = 0; i < headword.size(); ++i)
    complemented[i] = static_cast<char>(~static_cast<unsigned char>(headword[i]));
  // Complementing the headword once, 0x41 to 0xBE for instance, allows a direct comparison with
  // each stored key.
  const std::string_view wanted(complemented, headword.size());
  // The chains were checked when the dictionary was put in place; the bound stays for safety.
  for (std::size_t steps = 0; steps <= d.records.size() && at != kNoRecord; ++steps) {
    RecordReader reader(d.records, at);
    std::string_view key;
    std::uint16_t second = 0;
    int recordNumber = 0;
    // Head already sets the offset to the next record, so a record that does not match needs no
    // further step.
    if (const char* why = reader.Head(key, at, second, recordNumber)) {
      reason = why;
      return Result::kDamaged;
    }
    // A stored number of 255 matches any number asked for. The first match in the chain wins, so a
    // 255 record hides a more specific one behind it.
    if (key == wanted && second == secondKey && (recordNumber == number || recordNumber == 255)) {
      if (const char* why = reader.Properties(&properties)) {
        reason = why;
        return Result::kDamaged;
      }
      return Result::kFound;
    }
  }
  // The loop ends either at the end of the chain or at the step bound; only the first is an
  // ordinary miss.
  if (at == kNoRecord) return Result::kNotFound;
  reason = "record chain does not end";
  return Result::kDamaged;
}

}  // namespace classic

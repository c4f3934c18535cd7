#include "classic/transfer/rules/phase_dictionaries.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "classic/transfer/rules/rom_files.h"

namespace classic {

namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The key at an offset of the key strings; nothing when the offset or its NUL lies outside.
std::optional<std::string> KeyAt(const std::vector<std::uint8_t>& keys, std::uint32_t offset) {
  if (offset >= keys.size()) return std::nullopt;
  const auto* start = keys.data() + offset;
  const void* nul = std::memchr(start, 0, keys.size() - offset);
  if (!nul) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(start), static_cast<const std::uint8_t*>(nul) - start);
}

// strcmp on unsigned bytes.
int Compare(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

constexpr std::size_t kLongestInlineName = 200;

}  // namespace

void PhaseDictionaries::Set(int phase, std::vector<std::uint8_t> blockIndex,
                            std::vector<std::uint8_t> keyIndex, std::vector<std::uint8_t> keys,
                            std::unique_ptr<std::istream> records) {
  PhaseDictionary& d = phases_[static_cast<std::size_t>(phase - 1)];
  blockIndex.resize(blockIndex.size() / 8 * 8);
  keyIndex.resize(keyIndex.size() / 8 * 8);
  Unscramble(keys);
  d.blockIndex = std::move(blockIndex);
  d.keyIndex = std::move(keyIndex);
  d.keys = std::move(keys);
  d.records = std::move(records);
}

bool PhaseDictionaries::Load(const std::string& directory, std::string& reason) {
  for (int phase = 1; phase <= 4; ++phase) {
    const std::string x(1, kLetters[phase - 1]);
    auto blocks = ReadAll(directory + "GINDB_" + x + ".ROM");
    auto index = ReadAll(directory + "GINDA_" + x + ".ROM");
    auto keys = ReadAll(directory + "GFWD_" + x + ".ROM");
    auto records = std::make_unique<std::ifstream>(directory + "GMAIN_" + x + ".ROM", std::ios::binary);
    if (!blocks || !index || !keys || !*records) {
      reason = "phase dictionary " + x + " cannot be read in " + directory;
      return false;
    }
    Set(phase, std::move(*blocks), std::move(*index), std::move(*keys), std::move(records));
  }
  return true;
}

PhaseDictionaries::Result PhaseDictionaries::Find(int phase, const std::string& headword,
                                                  std::uint16_t secondKey, int number,
                                                  std::vector<RecordProperty>& properties,
                                                  std::string& reason) {
  properties.clear();
  if (phase < 1 || phase > 4) return Result::kNotFound;
  PhaseDictionary& d = phases_[static_cast<std::size_t>(phase - 1)];
  if (!d.records) return Result::kNotFound;
  const std::size_t blocks = d.blockIndex.size() / 8;
  const std::size_t entries = d.keyIndex.size() / 8;
  auto damaged = [&](const char* why) {
    reason = why;
    return Result::kDamaged;
  };

  // Blocks: stop at the first that starts after the headword (or at the end entry).
  std::size_t i = 0;
  for (; i < blocks; ++i) {
    if (Le32(d.blockIndex, i * 8 + 4) == 0xFFFFFFFF) break;
    const auto key = KeyAt(d.keys, Le16(d.blockIndex, i * 8));
    if (!key) return damaged("block key outside the key strings");
    if (Compare(headword, *key) < 0) break;
  }
  if (i == 0) return Result::kNotFound;
  const std::uint32_t from = Le32(d.blockIndex, (i - 1) * 8 + 4);
  std::uint32_t to = static_cast<std::uint32_t>(entries);
  if (i < blocks && Le32(d.blockIndex, i * 8 + 4) != 0xFFFFFFFF) to = Le32(d.blockIndex, i * 8 + 4);
  if (from >= entries || to > entries || from > to) return damaged("block entry outside the key index");
  std::uint32_t e = from;
  for (; e < to; ++e) {
    const auto key = KeyAt(d.keys, Le32(d.keyIndex, e * 8));
    if (!key) return damaged("key outside the key strings");
    if (Compare(headword, *key) < 0) break;
  }
  if (e == from) return Result::kNotFound;
  std::uint32_t at = Le32(d.keyIndex, (e - 1) * 8 + 4);
  if (at == kNoRecord) return Result::kNotFound;

  std::string complemented = headword;
  for (char& c : complemented) c = static_cast<char>(~static_cast<unsigned char>(c));
  std::istream& in = *d.records;
  auto byte = [&](bool& ok) {
    const int c = in.get();
    if (c == EOF) ok = false;
    return static_cast<std::uint8_t>(c);
  };
  // A chain that comes back on itself would never end: no chain is longer than its file.
  for (std::size_t steps = 0; steps < (1u << 24); ++steps) {
    in.clear();
    if (!in.seekg(at)) return damaged("record offset outside the record file");
    bool ok = true;
    std::string key;
    for (std::uint8_t c = byte(ok); ok && c != 0; c = byte(ok)) {
      key += static_cast<char>(c);
      if (key.size() > 1000) return damaged("record key without its end");
    }
    std::uint32_t next = 0;
    for (int k = 0; k < 3; ++k) next = next << 8 | byte(ok);
    std::uint16_t second = static_cast<std::uint16_t>(byte(ok) << 8);
    second = static_cast<std::uint16_t>(second | byte(ok));
    const int recordNumber = byte(ok);
    if (!ok) return damaged("record cut short");
    if (key == complemented && second == secondKey && (recordNumber == number || recordNumber == 255)) {
      auto symbol = [&](RecordSymbol& s) {
        s.id = static_cast<std::uint16_t>(byte(ok) << 8);
        s.id = static_cast<std::uint16_t>(s.id | byte(ok));
        if (s.id != 0xFFFE) return true;
        for (std::uint8_t c = byte(ok); ok && c != 0; c = byte(ok)) {
          s.name += static_cast<char>(c);
          if (s.name.size() >= kLongestInlineName) return false;
        }
        return true;
      };
      for (;;) {
        RecordProperty p;
        if (!symbol(p.property)) return damaged("inline name of 200 bytes or more");
        if (!ok) return damaged("record cut short");
        if (p.property.id == 0xFFFF) break;
        const std::uint8_t count = byte(ok);
        for (std::uint8_t v = 0; v < count && ok; ++v) {
          RecordSymbol s;
          if (!symbol(s)) return damaged("inline name of 200 bytes or more");
          p.values.push_back(std::move(s));
        }
        if (!ok) return damaged("record cut short");
        properties.push_back(std::move(p));
      }
      return Result::kFound;
    }
    if (next == kNoRecord) return Result::kNotFound;
    at = next;
  }
  return damaged("record chain does not end");
}

}  // namespace classic

/*
 * Lays out records held in memory as the byte images of the dictionary files, and writes those
 * images to disk in a separate step. For a phase dictionary the record chains come first, then the
 * keys, then the two indexes, because the indexes hold offsets that the first two steps produce.
 * Numbers inside the phase records are big-endian, those in the index files little-endian. A text
 * the layout cannot hold ends the building with a reason and no image.
 */
#include "tools/classic-dict-build/dictionary_writer.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "classic/transfer/rules/rom_files.h"

namespace classic {

namespace {

void Le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Writes the low bytes of v, highest first: Be(out, 0xFFFE, 2) appends FF FE. Bits above the given
// count are dropped.
void Be(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int b = bytes - 1; b >= 0; --b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

// Compares bytes as unsigned, so an EUC-JP byte such as 0xA4 sorts after ASCII. Both dictionaries
// are sorted by this order.
bool Less(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Stops at the first file that fails; files written before it stay. The pointers refer to the
// caller's vectors, which have to live through the call.
bool SaveAll(std::initializer_list<std::pair<std::string, const std::vector<std::uint8_t>*>> all,
             const std::string& directory, std::string& reason) {
  for (const auto& [name, bytes] : all) {
    std::ofstream out(directory + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out) {
      reason = "cannot write " + directory + name;
      return false;
    }
  }
  return true;
}

// "ab" becomes FF FE 61 62 00. The closing zero is why a NUL inside the name is refused.
bool InlineName(std::vector<std::uint8_t>& out, const std::string& name, std::string& reason) {
  if (name.size() >= 200 || name.find('\0') != std::string::npos) {
    reason = "name of 200 bytes or more, or with a NUL: " + name.substr(0, 40);
    return false;
  }
  Be(out, 0xFFFE, 2);
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
  return true;
}

}  // namespace

std::optional<PhaseDictionaryFiles> MakePhaseDictionary(std::vector<PhaseRecord> records, std::string& reason,
                                                        std::size_t blockSize) {
  std::stable_sort(records.begin(), records.end(),
                   [](const PhaseRecord& a, const PhaseRecord& b) { return Less(a.headword, b.headword); });
  std::vector<std::string> headwords;
  // Points into records, which must not grow or be reordered after the sort above.
  std::map<std::string, std::vector<const PhaseRecord*>> byHeadword;
  for (const PhaseRecord& r : records) {
    // 0x00 ends a key, and 0xFF would turn into 0x00 when the headword is inverted in the record
    // file, ending it too early.
    if (r.headword.empty() || r.headword.find('\0') != std::string::npos ||
        r.headword.find('\xff') != std::string::npos) {
      reason = "headword empty or holding a byte 0x00 or 0xFF";
      return std::nullopt;
    }
    if (headwords.empty() || headwords.back() != r.headword) headwords.push_back(r.headword);
    byHeadword[r.headword].push_back(&r);
  }
  PhaseDictionaryFiles files;
  // Records, one chain per headword.
  std::vector<std::uint32_t> chainStart;
  for (const std::string& h : headwords) {
    const auto& chain = byHeadword[h];
    chainStart.push_back(static_cast<std::uint32_t>(files.records.size()));
    for (std::size_t k = 0; k < chain.size(); ++k) {
      const PhaseRecord& r = *chain[k];
      // The headword is stored with its bits inverted: "a" (0x61) becomes 0x9E.
      for (char c : h) files.records.push_back(static_cast<std::uint8_t>(~static_cast<unsigned char>(c)));
      files.records.push_back(0);
      // Place of the link to the chain's next record. It holds 0xFFFFFF, the end of the chain,
      // until a following record is known.
      const std::size_t nextAt = files.records.size();
      Be(files.records, 0xFFFFFF, 3);
      Be(files.records, r.secondKey, 2);
      files.records.push_back(r.number);
      for (const auto& [name, values] : r.properties) {
        if (values.size() > 255) {
          reason = "more than 255 values of " + name;
          return std::nullopt;
        }
        if (!InlineName(files.records, name, reason)) return std::nullopt;
        files.records.push_back(static_cast<std::uint8_t>(values.size()));
        for (const std::string& v : values)
          if (!InlineName(files.records, v, reason)) return std::nullopt;
      }
      // FF FF closes the property list, where FF FE would open another name.
      Be(files.records, 0xFFFF, 2);
      // Links have 24 bits and 0xFFFFFF is taken as the end mark, so offsets have to stay below
      // it.
      if (files.records.size() >= 0xFFFFFF) {
        reason = "record file past 16 MB";
        return std::nullopt;
      }
      // The next record starts where this one ended, so the present size is its offset: 0x012345
      // is patched in as 01 23 45.
      if (k + 1 < chain.size()) {
        const auto next = static_cast<std::uint32_t>(files.records.size());
        files.records[nextAt] = static_cast<std::uint8_t>(next >> 16);
        files.records[nextAt + 1] = static_cast<std::uint8_t>(next >> 8);
        files.records[nextAt + 2] = static_cast<std::uint8_t>(next);
      }
    }
  }
  // Keys: the first key of every block comes first, so that all lie in the 64 KB a block entry
  // can address.
  if (blockSize == 0) blockSize = 1;
  std::vector<std::uint32_t> keyOffset(headwords.size());
  auto putKey = [&](std::size_t i) {
    keyOffset[i] = static_cast<std::uint32_t>(files.keys.size());
    files.keys.insert(files.keys.end(), headwords[i].begin(), headwords[i].end());
    files.keys.push_back(0);
  };
  // With 40 headwords in blocks of 16, keys 0, 16 and 32 are written first and the other 37 after
  // them. keyOffset is filled by headword number, so the indexes stay in sorted order although the
  // key bytes do not.
  for (std::size_t i = 0; i < headwords.size(); i += blockSize) putKey(i);
  // Checked before the remaining keys are added: those are reached through the 32-bit offsets of
  // keyIndex and may lie further on.
  if (files.keys.size() > 0xFFFF) {
    reason = "block keys past 64 KB";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < headwords.size(); ++i)
    if (i % blockSize) putKey(i);
  for (std::size_t i = 0; i < headwords.size(); ++i) {
    Le32(files.keyIndex, keyOffset[i]);
    Le32(files.keyIndex, chainStart[i]);
  }
  // Eight bytes a block: a 16-bit key offset, two zero bytes and the number of the block's first
  // headword, 16 for the second block at the default size.
  for (std::size_t i = 0; i < headwords.size(); i += blockSize) {
    files.blockIndex.push_back(static_cast<std::uint8_t>(keyOffset[i]));
    files.blockIndex.push_back(static_cast<std::uint8_t>(keyOffset[i] >> 8));
    files.blockIndex.push_back(0);
    files.blockIndex.push_back(0);
    Le32(files.blockIndex, static_cast<std::uint32_t>(i));
  }
  // A closing entry follows the last block, and stands alone when there are no records.
  Le32(files.blockIndex, 0);
  Le32(files.blockIndex, 0xFFFFFFFF);
  Unscramble(files.keys);
  return files;
}

std::optional<AlternativesFiles> MakeAlternativesDictionary(std::vector<AlternativesEntry> entries,
                                                            std::string& reason, std::size_t blockSize) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const AlternativesEntry& a, const AlternativesEntry& b) { return Less(a.key, b.key); });
  if (blockSize == 0) blockSize = 1;
  AlternativesFiles files;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const AlternativesEntry& e = entries[i];
    // The key fills a 32-byte field padded with zeros, so 31 bytes leave room for one closing
    // zero.
    if (e.key.size() > 31 || e.key.find('\0') != std::string::npos) {
      reason = "key longer than 31 bytes: " + e.key.substr(0, 40);
      return std::nullopt;
    }
    std::vector<std::uint8_t> key(32, 0);
    std::copy(e.key.begin(), e.key.end(), key.begin());
    if (i % blockSize == 0) {
      files.blockIndex.insert(files.blockIndex.end(), key.begin(), key.end());
      Le32(files.blockIndex, static_cast<std::uint32_t>(i));
    }
    files.index.insert(files.index.end(), key.begin(), key.end());
    Le32(files.index, e.number);
    // Taken before the items are appended, so it points at the entry's first item.
    Le32(files.index, static_cast<std::uint32_t>(files.main.size()));
    for (std::size_t k = 0; k < e.items.size(); ++k) {
      const std::string& item = e.items[k];
      // Bytes 1 and 2 separate and end the items, so one inside an item would split it.
      if (item.find_first_of(std::string("\x01\x02", 2)) != std::string::npos) {
        reason = "item holding a byte 1 or 2";
        return std::nullopt;
      }
      files.main.insert(files.main.end(), item.begin(), item.end());
      files.main.push_back(k + 1 < e.items.size() ? 0x01 : 0x02);
    }
    // An empty list still gets its end mark; without it the entry's offset would point at the next
    // entry's items.
    if (e.items.empty()) files.main.push_back(0x02);
  }
  return files;
}

bool SavePhaseDictionary(const PhaseDictionaryFiles& files, char phase, const std::string& directory,
                         std::string& reason) {
  const std::string x(1, phase);
  return SaveAll({{"GINDB_" + x + ".ROM", &files.blockIndex},
                  {"GINDA_" + x + ".ROM", &files.keyIndex},
                  {"GFWD_" + x + ".ROM", &files.keys},
                  {"GMAIN_" + x + ".ROM", &files.records}},
                 directory, reason);
}

bool SaveAlternativesDictionary(const AlternativesFiles& files, const std::string& directory,
                                std::string& reason) {
  return SaveAll(
      {{"Ol_indm.rom", &files.blockIndex}, {"OL_INDEX.ROM", &files.index}, {"OL_MAIN.ROM", &files.main}},
      directory, reason);
}

}  // namespace classic

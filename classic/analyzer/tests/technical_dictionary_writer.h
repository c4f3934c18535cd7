// Test support: writes a technical term dictionary (".sdc") from a list of terms, as the outside
// dictionary compiler lays it out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "classic/analyzer/technical_dictionary.h"
#include "classic/analyzer/user_word_dictionary.h"

namespace classic::testing {

// The low six bits of wordClass are stored; the upper two hold flags. A code byte in fields is an
// index into the labels.
struct SourceTerm {
  std::string key;  // EUC-JP
  std::uint8_t wordClass = 1;
  std::string english;
  std::string fields;  // first field "/" then code byte, text "/" ...
};

// Lays the file out as an index of 8 bytes a term, the records, the labels, the length map, the
// six-byte key prefixes, the count and the signature.
inline std::string TechnicalDictionaryBytes(std::vector<SourceTerm> terms,
                                            const std::vector<std::string>& labels = {"", "E_ADV",
                                                                                      "J_SUBCAT"}) {
  // Equal keys must stand side by side for the flags below, and a stable sort keeps them in the
  // order given.
  std::stable_sort(terms.begin(), terms.end(),
                   [](const SourceTerm& a, const SourceTerm& b) { return a.key < b.key; });
  const std::size_t n = terms.size();
  std::string table, records;
  std::vector<std::uint8_t> map(TechnicalDictionary::kMapCharacters * 3, 0);
  std::string prefixes;
  const auto put32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const SourceTerm& t = terms[i];
    // The first six bytes of a key go to the prefix table and the rest opens the record: a key of
    // 14 bytes leaves 8 here.
    std::string record = t.key.size() > 6 ? t.key.substr(6) : std::string();
    record += '\0';
    record += t.english;
    record += '\0';
    record += t.fields;
    // Offsets count from the start of the file, so with 6 terms the first record is at 48.
    put32(table, static_cast<std::uint32_t>(n * 8 + records.size()));
    table += static_cast<char>(record.size() & 0xFF);
    table += static_cast<char>(record.size() >> 8);
    table += static_cast<char>(t.key.size());
    std::uint8_t flags = t.wordClass & 0x3F;
    // Of two equal neighbours the first gets 0x40, more to come, and the second 0x80.
    if (i + 1 < n && terms[i + 1].key == t.key) flags |= 0x40;
    if (i > 0 && terms[i - 1].key == t.key) flags |= 0x80;
    table += static_cast<char>(flags);
    records += record;
    const std::size_t characters = t.key.size() / 2;
    if (characters >= 1 && characters <= 24) {
      // Each first character has three bytes, one bit for each key length from 1 to 24. For あ (A4
      // A2) the cell is 3 * 94 + 1 = 283, and a key of 9 characters sets bit 0 of byte 283 * 3 + 1
      // = 850.
      const std::size_t cell =
          (static_cast<unsigned char>(t.key[0]) - 0xA1) * 94u + (static_cast<unsigned char>(t.key[1]) - 0xA1);
      map[cell * 3 + (characters - 1) / 8] |= static_cast<std::uint8_t>(1u << ((characters - 1) % 8));
    }
    std::string prefix = t.key.substr(0, 6);
    prefix.resize(6, '\0');
    prefixes += prefix;
  }
  std::string data = table + records;
  // Labels have a fixed size and number: a missing one is all NUL and a longer one is cut.
  for (std::size_t k = 0; k < TechnicalDictionary::kLabels; ++k) {
    std::string label = k < labels.size() ? labels[k] : std::string();
    label.resize(TechnicalDictionary::kLabelSize, '\0');
    data += label;
  }
  data.append(reinterpret_cast<const char*>(map.data()), map.size());
  data += prefixes;
  put32(data, static_cast<std::uint32_t>(n));
  data += DictionarySignature(2);
  return data;
}

inline void WriteTechnicalDictionary(const std::string& path, std::vector<SourceTerm> terms) {
  const std::string data = TechnicalDictionaryBytes(std::move(terms));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace classic::testing

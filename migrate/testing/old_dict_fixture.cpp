/*
 * Builds old dictionary files for tests. Each sense is encoded to record bytes and appended to a
 * new index file, followed by a chain cell that points to it; the first cell's address then goes
 * into the index under the headword. The tree is checked before the file is closed.
 */
#include "migrate/testing/old_dict_fixture.h"

#include <gtest/gtest.h>

#include "migrate/old_dict/old_user_dict_index.h"

namespace olddict::testing {

std::vector<std::uint8_t> EncodeSense(const FixtureSense& sense) {
  std::vector<std::uint8_t> r(8, 0);
  r[3] = static_cast<std::uint8_t>(sense.items);
  // The distance includes the stem's NUL: a stem of 1 byte gives 2.
  r[4] = static_cast<std::uint8_t>(sense.stem.size() + 1);
  r[5] = static_cast<std::uint8_t>(sense.base.size());
  r[6] = static_cast<std::uint8_t>(sense.partOfSpeech);
  r[7] = static_cast<std::uint8_t>(sense.conjugationClass);
  r.resize(r.size() + 2 * static_cast<std::size_t>(sense.items), 0x77);
  r.insert(r.end(), sense.stem.begin(), sense.stem.end());
  r.push_back(0);
  r.insert(r.end(), sense.base.begin(), sense.base.end());
  r.push_back(0);
  r.push_back(static_cast<std::uint8_t>(sense.codes.size()));
  for (int code : sense.codes) r.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(code)));
  for (const auto& [drop, text] : sense.irregular) {
    r.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(drop)));
    r.insert(r.end(), text.begin(), text.end());
    r.push_back(0);
  }
  // The length is known only here and goes in low byte first: stem "d" and base "dog" without
  // items or codes give 8 + 2 + 4 + 1 = 15.
  r[0] = static_cast<std::uint8_t>(r.size());
  r[1] = static_cast<std::uint8_t>(r.size() >> 8);
  return r;
}

// A failed ASSERT returns from this helper alone; the calling test is marked failed but runs on.
void WriteOldDictionary(const std::string& nativePath, const std::vector<FixtureWord>& words,
                        const std::optional<ScrambleKey>& key, std::uint8_t mask) {
  const std::int32_t flags = key ? (kScrambledFlag | mask) : 0;
  ASSERT_TRUE(OldUserDictIndex::CreateEmpty(nativePath, flags));
  OpenFailure why = OpenFailure::None;
  auto index = OldUserDictIndex::Open(nativePath, OpenMode::ReadWrite, key, &why);
  ASSERT_TRUE(index) << static_cast<int>(why);
  for (const FixtureWord& word : words) {
    // The chain is written back to front, so that each cell knows the one after it.
    std::int32_t next = 0;
    for (auto sense = word.senses.rbegin(); sense != word.senses.rend(); ++sense) {
      const std::int32_t record = index->Append(EncodeSense(*sense));
      std::vector<std::uint8_t> cell(kCellSize, 0);
      for (int b = 0; b < 4; ++b) {
        // Bytes 0 to 3 of a cell hold the record's address, bytes 4 to 7 that of the next cell,
        // where 0 ends the chain.
        cell[static_cast<std::size_t>(b)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(record) >> (8 * b));
        cell[static_cast<std::size_t>(4 + b)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(next) >> (8 * b));
      }
      next = index->Append(cell);
    }
    // A headword listed twice fails here, before a second insert.
    ASSERT_FALSE(index->Find(word.headword).has_value()) << word.headword;
    index->Insert(word.headword, word.senses.empty() ? 0 : next);
  }
  ASSERT_EQ(index->CheckTree(), "");
  index->Close();
}

}  // namespace olddict::testing

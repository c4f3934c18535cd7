/*
 * Tests the table of user words and its file form. Words are put in at the position the table
 * itself finds, written out by Serialize or Save, and read back by Parse or Load. Slots 0 and 1
 * are set aside for する and くる, so an empty table counts 2 and ordinary words begin at 2. The later
 * tests try the size limits, damaged bytes and a save that cannot finish.
 */
#include "classic/analyzer/user_word_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;
using classic::testing::TempDir;

// The key length is in bytes, two for each character: 勉強する with 4 is found under its stem 勉強.
// Without a length the whole headword is the key.
UserWord Make(const char* headword, std::uint8_t wordClass, std::size_t keyLength = std::string::npos,
              const char* english = "english") {
  UserWord w;
  w.headword = Euc(headword);
  w.english = english;
  w.wordClass = wordClass;
  w.keyLength = static_cast<std::uint8_t>(keyLength == std::string::npos ? w.headword.size() : keyLength);
  w.record = "CON/";
  return w;
}

// The position is found before the word is moved into the table, as Add expects the caller to keep
// the order.
void AddSorted(UserWordDictionary& d, UserWord w) {
  int position = 0;
  d.FindInsertPosition(w, &position);
  ASSERT_EQ(d.Add(std::move(w), position), UserWordDictionary::AddResult::kAdded);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(UserWordDictionary, AnEmptyDictionaryIs27Bytes) {
  TempDir dir;
  UserWordDictionary d;
  std::string message;
  ASSERT_TRUE(d.Save(dir.path + "empty.usd", &message));
  const std::string data = ReadFile(dir.path + "empty.usd");
  // Eleven bytes of header and two reserved index entries of 8 bytes make 27.
  EXPECT_EQ(data.size(), 27u);
  // After five signature bytes come the count 2 and the two markers, each 16 bits with the low
  // byte first; FF FF reads as -1, no word. The length 11 is given because the text holds a NUL.
  EXPECT_EQ(data.substr(0, 11), std::string("\x05\x0b\x03\x08\x01\x02\x00\xff\xff\xff\xff", 11));
  UserWordDictionary loaded;
  ASSERT_EQ(loaded.Load(dir.path + "empty.usd", &message), UserWordDictionary::LoadResult::kLoaded);
  EXPECT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.SuruMarker(), -1);
  EXPECT_EQ(loaded.KuruMarker(), -1);
}

TEST(UserWordDictionary, EqualKeysSortByClassAndWordsRoundTrip) {
  UserWordDictionary d;
  AddSorted(d, Make("勉強する", kSahenVerb, 4));
  AddSorted(d, Make("勉強", kNoun));
  AddSorted(d, Make("勉", kNoun));
  AddSorted(d, Make("書く", kVerb, 2));
  ASSERT_EQ(d.Count(), 6);
  // Keys sort by their EUC bytes, so 書 (BD F1) comes before 勉 (CA D9), and a key comes before a
  // longer one that it begins.
  EXPECT_EQ(d[2].headword, Euc("書く"));
  EXPECT_EQ(d[3].headword, Euc("勉"));
  EXPECT_EQ(d[4].headword, Euc("勉強"));  // the noun before the verb of the same stem
  EXPECT_EQ(d[5].headword, Euc("勉強する"));
  int position = 0;
  // Slots 4 and 5 have the same key; the search answers with the first, from which a caller can
  // walk on.
  EXPECT_TRUE(d.FindKey(Euc("勉強"), &position));
  EXPECT_EQ(position, 4);
  // The verb is filed under its stem, so a longer piece of its headword is not a key.
  EXPECT_FALSE(d.FindKey(Euc("勉強す"), &position));
  EXPECT_TRUE(d.FindInsertPosition(Make("勉強", kNoun), &position));
  EXPECT_EQ(position, 4);

  // する in slot 0: its index entry is there, its block only while it holds the word.
  ASSERT_EQ(d.Add(Make("する", kVerb, 0), 0), UserWordDictionary::AddResult::kAdded);
  EXPECT_EQ(d.Add(Make("する", kVerb, 0), 0), UserWordDictionary::AddResult::kSlotTaken);
  EXPECT_TRUE(d.Dirty());
  std::string message;
  UserWordDictionary loaded;
  ASSERT_TRUE(loaded.Parse(d.Serialize(), &message)) << message;
  EXPECT_EQ(loaded.SuruMarker(), 0);
  EXPECT_EQ(loaded.KuruMarker(), -1);
  EXPECT_EQ(loaded[0].headword, Euc("する"));
  ASSERT_EQ(loaded.Count(), 6);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(loaded[i].headword, d[i].headword);
  EXPECT_FALSE(loaded.Dirty());

  // Removing slot 0 empties it but keeps its place in the count; removing an ordinary word closes
  // the gap, so 6 becomes 5.
  loaded.Remove(0);
  loaded.Remove(3);
  EXPECT_EQ(loaded.SuruMarker(), -1);
  EXPECT_EQ(loaded.Count(), 5);
  UserWordDictionary again;
  ASSERT_TRUE(again.Parse(loaded.Serialize(), &message));
  EXPECT_EQ(again.Count(), 5);
  EXPECT_FALSE(again.Holds(0));
}

TEST(UserWordDictionary, LimitsOfTheTable) {
  UserWordDictionary d;
  UserWord big = Make("巨大", kNoun);
  big.record = std::string(30000, 'x');
  EXPECT_EQ(d.Add(big, 2), UserWordDictionary::AddResult::kTooLarge);
  for (int i = 0; i < 30000; ++i) {
    UserWord w = Make("語", kNoun);
    // The three bytes are the digits of i in base 94, so the keys are distinct and rising and each
    // can go to the end without a search. For 10000 the digits are 1, 12 and 36, giving B1 AD C5.
    w.headword += static_cast<char>(0xB0 + i / 94 / 94 % 40);
    w.headword += static_cast<char>(0xA1 + i / 94 % 94);
    w.headword += static_cast<char>(0xA1 + i % 94);
    w.headword += static_cast<char>(0xA1);
    w.keyLength = static_cast<std::uint8_t>(w.headword.size());
    ASSERT_EQ(d.Add(std::move(w), d.Count()), UserWordDictionary::AddResult::kAdded) << i;
  }
  // The 30000 words and the two reserved slots make 30002.
  EXPECT_EQ(d.Count(), UserWordDictionary::kMaxCount);
  EXPECT_EQ(d.Add(Make("最後", kNoun), 2), UserWordDictionary::AddResult::kFull);
}

TEST(UserWordDictionary, DamagedFilesAreRefusedWhole) {
  UserWordDictionary d;
  AddSorted(d, Make("語", kNoun));
  AddSorted(d, Make("書く", kVerb, 2));
  // With two words the index has four entries: it starts at 11, the first word's entry is at 11 +
  // 16 = 27, and the first block follows at 11 + 32 = 43.
  const std::string good = d.Serialize();
  const struct {
    const char* what;
    std::size_t at;
    std::string bytes;
  } cases[] = {
      {"signature", 1, "\x0c"},
      {"count below 2", 5, std::string("\x01\x00", 2)},
      {"count above 30002", 5, "\x33\x75"},
      {"count past the data", 5, "\x10"},
      {"する marker", 7, std::string("\x05\x00", 2)},
      {"くる marker", 9, std::string("\x00\x00", 2)},
      {"headword length", 11 + 16 + 4, "\x09"},
      {"key longer than the headword", 11 + 16 + 6, "\x09"},
      {"unknown class", 11 + 16 + 7, "\x0e"},
      {"block length past the end", 11 + 32, "\xff\x7f"},
      {"block length", 11 + 32, "\x05"},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    // The bytes are overwritten at equal length, so everything behind them keeps its place and one
    // rule is broken at a time. 33 75, for instance, reads as 0x7533 = 30003, one above the limit.
    bad.replace(c.at, c.bytes.size(), c.bytes);
    UserWordDictionary loaded;
    std::string message;
    EXPECT_FALSE(loaded.Parse(bad, &message)) << c.what;
    // A refused file leaves the table empty, with no words from before the damage.
    EXPECT_EQ(loaded.Count(), 2) << c.what;
    EXPECT_FALSE(message.empty());
  }
  // Each shorter beginning of the file must fail, from no bytes up to all but the last.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    UserWordDictionary loaded;
    std::string message;
    EXPECT_FALSE(loaded.Parse(good.substr(0, cut), &message)) << cut;
  }
}

TEST(UserWordDictionary, AFailedSaveKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.path + "words.usd";
  UserWordDictionary d;
  AddSorted(d, Make("語", kNoun));
  std::string message;
  ASSERT_TRUE(d.Save(path, &message));
  const std::string before = ReadFile(path);
  // The temporary file cannot be made: a directory stands in its place.
  std::filesystem::create_directories(path + ".tmp/x");
  AddSorted(d, Make("本", kNoun));
  EXPECT_FALSE(d.Save(path, &message));
  EXPECT_FALSE(message.empty());
  // The table stays marked as changed, so the words can still be saved once the obstacle is gone.
  EXPECT_TRUE(d.Dirty());
  EXPECT_EQ(ReadFile(path), before);
  std::filesystem::remove_all(path + ".tmp");
  ASSERT_TRUE(d.Save(path, &message));
  EXPECT_NE(ReadFile(path), before);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  UserWordDictionary missing;
  EXPECT_EQ(missing.Load(dir.path + "none.usd", &message), UserWordDictionary::LoadResult::kCannotOpen);
}

}  // namespace

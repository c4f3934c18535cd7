/*
 * Writes a small morphology dictionary to a temporary directory for each test, opens it again and
 * checks what comes back. A key leads to a run of index slots, and picking it up copies one record
 * per slot into a WordArea, bounded by an inclusive first and last position. Properties stay
 * behind until they are asked for. The later tests change the written files between writing and
 * opening, so they depend on every open reading the files afresh.
 */
#include "classic/analyzer/morphology_dictionary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using namespace classic::testing;

// Reads in binary mode so that the bytes and offsets match the file exactly. A file that can't be
// opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the data is on disk before
// the next open. Truncation matters for the shortened copies, which would otherwise keep the old
// tail.
void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}

class SmallDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    morphology::Source s = SmallSource();
    // Three readings of one key, around other keys, so they sit in the middle of the index.
    for (const char* k : {"あ", "い", "う", "え", "お", "か"}) s.words.push_back(Word(Euc(k), kN, 30, 30));
    // The only one of the three readings with a property; the test of lazy loading looks for this
    // value under J_YOMI.
    s.words.push_back(Word(Euc("き"), kN, 31, 31, morphology::PropertyList({{1, Euc("キ")}})));
    s.words.push_back(Word(Euc("き"), kPrep, 32, 32));
    // Type 2 and form 2 are read back below as カ変 and 連用形. The base form くる differs from the key
    // き, so the lexical text can't simply be taken from the key.
    auto verb = Word(Euc("き"), kV, 33, 14);
    verb.type = 2;
    verb.form = 2;
    verb.lexical = Euc("くる");
    s.words.push_back(verb);
    for (const char* k : {"く", "け", "こ"}) s.words.push_back(Word(Euc(k), kN, 30, 30));
    std::string error;
    ASSERT_TRUE(morphology::WriteMorphologyDictionary(s, dir_.path, &error)) << error;
  }

  std::unique_ptr<MorphologyDictionary> Open(std::string* error) {
    return MorphologyDictionary::Open(dir_.path, error);
  }

  TempDir dir_;
};

TEST_F(SmallDictionary, AKeyOfThreeSlotsGivesThreeRecordsInSlotOrder) {
  std::string error;
  auto dict = Open(&error);
  ASSERT_TRUE(dict) << error;
  std::uint32_t first = 0, last = 0;
  // Both bounds are inclusive. The six kana before き take one slot each, and its three readings
  // follow in slots 7, 8 and 9.
  ASSERT_TRUE(dict->FindKey(Euc("き"), &first, &last));
  EXPECT_EQ(first, 7u);
  EXPECT_EQ(last, 9u);
  EXPECT_FALSE(dict->FindKey(Euc("さ"), &first, &last));
  // A longer text that merely begins with a known key must not match.
  EXPECT_FALSE(dict->FindKey(Euc("き") + Euc("き"), &first, &last));

  WordArea area;
  std::size_t a = 0, b = 0;
  ASSERT_TRUE(dict->PickSystemWords(Euc("き"), area, &a, &b));
  ASSERT_EQ(b - a, 2u);
  EXPECT_EQ(dict->CategoryName(area[a].category), "N");
  EXPECT_EQ(dict->CategoryName(area[a + 1].category), "PREP");
  const WordRecord& verb = area[b];
  EXPECT_EQ(dict->CategoryName(verb.category), "V");
  EXPECT_EQ(dict->TypeName(verb.type), Euc("カ変"));
  EXPECT_EQ(dict->FormName(verb.form), Euc("連用形"));
  EXPECT_EQ(verb.right, 14);
  // A word without its own lexical text gets its key; the verb has its base form.
  EXPECT_EQ(area.Lexical(area[a].lexical), Euc("き"));
  EXPECT_EQ(area.Lexical(verb.lexical), Euc("くる"));
  EXPECT_EQ(verb.dictionary, kSystemDictionary);
  EXPECT_EQ(verb.uid, -1);

  // Properties come on first use.
  WordRecord& noun = area[a];
  // A negative value marks properties that are not loaded yet; LoadProperties puts them into the
  // area and sets the position in the record, which is why the record is held by a non-const
  // reference.
  EXPECT_LT(noun.properties, 0);
  ASSERT_TRUE(dict->LoadProperties(noun, area));
  std::string yomi;
  ForEachProperty(area.Properties(noun.properties), [&](int index, std::string_view value) {
    if (dict->PropertyName(index) == "J_YOMI") yomi = value;
  });
  EXPECT_EQ(yomi, Euc("キ"));
}

TEST_F(SmallDictionary, TablesAndNameSearches) {
  std::string error;
  auto dict = Open(&error);
  ASSERT_TRUE(dict) << error;
  EXPECT_EQ(dict->CategoryIndex("N"), kN);
  EXPECT_EQ(dict->CategoryIndex(""), -1);
  EXPECT_EQ(dict->RightIndex("HEAD"), 1);
  EXPECT_EQ(dict->RightIndex("NOPE"), -1);
  const int kahen = dict->FindType(Euc("カ変"));
  ASSERT_GT(kahen, 0);
  std::vector<std::string> forms;
  // The endings of a type form one run, closed by an entry whose form is 0. The size is tested
  // first so that the loop can't index past the table.
  for (std::size_t e = dict->FirstEnding(kahen); e < dict->Endings().size() && dict->Endings()[e].form > 0;
       ++e) {
    forms.emplace_back(dict->EndingText(dict->Endings()[e]));
  }
  EXPECT_EQ(forms, (std::vector<std::string>{Euc("くる"), Euc("き"), Euc("来る")}));
  // The type and form tables are as large as the header says: no room for a new name.
  EXPECT_EQ(dict->TypeIndex(Euc("カ変")), kahen);
  EXPECT_EQ(dict->TypeIndex(Euc("ラ行五段")), -1);
  EXPECT_EQ(dict->TypeIndex(std::string(21, 'x')), -1);
  // Property names grow up to 71 entries.
  int added = 0;
  for (int i = 0; i < 100; ++i) added += dict->PropertyIndex("P" + std::to_string(i)) > 0;
  // Three of the 71 entries are in use before the loop, which leaves room for 68 of the 100 names.
  EXPECT_EQ(added, 68);
  EXPECT_EQ(dict->PropertyIndex(std::string(41, 'x')), -1);
}

TEST_F(SmallDictionary, TheWorkAreaLimitsStopThePickUp) {
  std::string error;
  auto dict = Open(&error);
  ASSERT_TRUE(dict) << error;
  WordArea area;
  std::size_t a = 0, b = 0;
  while (area.Count() < WordArea::kRecordLimit - 1) area.Add();
  ASSERT_TRUE(dict->PickSystemWords(Euc("あ"), area, &a, &b));
  EXPECT_EQ(area.Count(), WordArea::kRecordLimit);
  // The first pick took the last free record. A refused pick sets the first position back to 0,
  // which can't be mistaken for a word; it was not 0 after the pick before.
  EXPECT_FALSE(dict->PickSystemWords(Euc("い"), area, &a, &b));
  EXPECT_EQ(a, 0u);
}

TEST_F(SmallDictionary, AHeadwordNamesSpecialRecordCodeMinus256) {
  // The verb is the only word needing a special record: it is record 1, named by code 257;
  // record 0 stays empty. Filling record 0 with another word's data changes nothing.
  std::string error;
  auto dict = Open(&error);
  ASSERT_TRUE(dict) << error;
  const morphology::Header& h = dict->Header();
  // The empty record 0 and the verb's record 1.
  ASSERT_EQ(h.specials, 2u);
  std::string data = ReadFile(dir_.path + morphology::kDictionaryFile);
  // The special records follow the header, the entries and the patterns, so their offset is the
  // sum of those three sizes.
  const std::size_t specialsAt = morphology::kHeaderSize + std::size_t{h.entries} * morphology::kEntrySize +
                                 std::size_t{h.patterns} * morphology::kPatternSize;
  EXPECT_EQ(data.substr(specialsAt, morphology::kSpecialSize), std::string(morphology::kSpecialSize, '\0'));
  // Record 0 becomes a copy of the verb's record with another category in its first byte. A reader
  // that subtracted 257 instead of 256 would land on it and miss the V expected below.
  data.replace(specialsAt, morphology::kSpecialSize,
               data.substr(specialsAt + morphology::kSpecialSize, morphology::kSpecialSize));
  data[specialsAt] = static_cast<char>(kPrep);
  WriteFile(dir_.path + morphology::kDictionaryFile, data);
  dict = Open(&error);
  ASSERT_TRUE(dict) << error;
  WordArea area;
  std::size_t a = 0, b = 0;
  ASSERT_TRUE(dict->PickSystemWords(Euc("き"), area, &a, &b));
  EXPECT_EQ(dict->CategoryName(area[b].category), "V");
  EXPECT_EQ(dict->TypeName(area[b].type), Euc("カ変"));
  EXPECT_EQ(area[b].right, 14);
}

// Damaged files are refused with a message, never read past their end.
TEST_F(SmallDictionary, DamagedFilesAreRefused) {
  const std::string index = ReadFile(dir_.path + morphology::kIndexFile);
  const std::string dict = ReadFile(dir_.path + morphology::kDictionaryFile);
  const struct {
    const char* what;
    std::size_t at;  // in moadict.dat, or index when `inIndex`
    unsigned char value;
    bool inIndex;
  } cases[] = {
      {"property-name count beyond the table", 27, 200, false},
      {"category count", 26, 60, false},
      {"entry count", 0, 3, false},
      {"key length over 100", 8, 101, false},
      {"right numbers", 22, 0xFF, false},
      {"slot count", 0, 0xFF, true},
      {"key area size", 4, 0x01, true},
      {"key offset", 12, 0x7F, true},
  };
  for (const auto& c : cases) {
    // Every case starts from the intact bytes and rewrites both files, so just one byte is wrong
    // at a time and the damage of the case before is gone.
    std::string i = index, d = dict;
    (c.inIndex ? i : d)[c.at] = static_cast<char>(c.value);
    WriteFile(dir_.path + morphology::kIndexFile, i);
    WriteFile(dir_.path + morphology::kDictionaryFile, d);
    std::string error;
    EXPECT_FALSE(Open(&error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The cuts leave an empty file, part of a header, a header without its tables, and a file one
  // byte short. The intact index is written back first because the loop above ended with a damaged
  // one.
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, morphology::kHeaderSize, dict.size() - 1}) {
    WriteFile(dir_.path + morphology::kIndexFile, index);
    WriteFile(dir_.path + morphology::kDictionaryFile, dict.substr(0, cut));
    std::string error;
    EXPECT_FALSE(Open(&error)) << cut;
  }
  std::filesystem::remove(dir_.path + morphology::kIndexFile);
  std::string error;
  EXPECT_FALSE(Open(&error));
  // The dictionary file is still one byte short from the last cut, so this also requires that the
  // missing index is what gets reported.
  EXPECT_NE(error.find("Can't open"), std::string::npos);
}

}  // namespace

/*
 * Tests how user words reach the analysis as record texts, and how they are listed for display.
 * The fixture writes a small morphology dictionary, whose table of endings lets a conjugated form
 * of する lead back to the word in slot 0, and keeps an empty user table that each test fills. A
 * lookup with false begins a key and one with true continues it, so equal keys come out one by one
 * in table order.
 */
#include "classic/analyzer/user_word_lookup.h"

#include <gtest/gtest.h>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

class UserLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    morphology::Source s = SmallSource();
    s.words.push_back(Word(Euc("あ"), kN, 30, 30));
    std::string error;
    ASSERT_TRUE(morphology::WriteMorphologyDictionary(s, dir_.path, &error)) << error;
    dict_ = MorphologyDictionary::Open(dir_.path, &error);
    ASSERT_TRUE(dict_) << error;
  }

  void Add(const char* headword, std::uint8_t wordClass, std::size_t keyLength, const char* english,
           std::string record = "CON/J_SUBCAT,NOUN/") {
    UserWord w;
    w.headword = Euc(headword);
    w.english = english;
    w.wordClass = wordClass;
    w.keyLength = static_cast<std::uint8_t>(keyLength);
    w.record = std::move(record);
    int position = 0;
    // Key length 0 means する, which belongs in slot 0; other words go where the sort order puts
    // them.
    if (keyLength > 0) words_.FindInsertPosition(w, &position);
    ASSERT_EQ(words_.Add(std::move(w), position), UserWordDictionary::AddResult::kAdded);
  }

  TempDir dir_;
  std::unique_ptr<MorphologyDictionary> dict_;
  UserWordDictionary words_;
};

TEST_F(UserLookup, AStemGivesTheNounThenTheVerbThenNothing) {
  Add("勉強", kSahenNoun, 4, "study");
  Add("勉強する", kSahenVerb, 4, "study", "CON/J_INF_TYPE," + Euc("サ変") + "/");
  Add("勉強家", kNoun, 6, "hard worker");
  UserWordLookup lookup(words_, *dict_);
  const auto noun = lookup.Lookup(Euc("勉強"), false);
  ASSERT_TRUE(noun);
  EXPECT_EQ(*noun, Euc("勉強") + ",N," + Euc("ｓｔｕｄｙ") + ",CON/J_SUBCAT,NOUN/");
  const auto verb = lookup.Lookup(Euc("勉強"), true);
  ASSERT_TRUE(verb);
  // The inner find gives the first comma and the outer one the second, so the headword and
  // category are compared and the rest is left out.
  EXPECT_EQ(verb->substr(0, verb->find(',', verb->find(',') + 1)), Euc("勉強する") + ",V");
  // The next word, 勉強家, has a longer key, which ends the run.
  EXPECT_FALSE(lookup.Lookup(Euc("勉強"), true));
  EXPECT_FALSE(lookup.Lookup(Euc("勉"), false));
  // English with separators reaches the analysis full width.
  Add("本", kNoun, 2, "book, volume");
  const auto book = lookup.Lookup(Euc("本"), false);
  ASSERT_TRUE(book);
  // Commas separate the parts of a record, so the one inside the English must be widened or it
  // would cut the field short.
  EXPECT_EQ(GetRecordField(*book, "E_LEX"), Euc("ｂｏｏｋ，　ｖｏｌｕｍｅ"));
}

TEST_F(UserLookup, TheFormsOfSuruComeThroughSlotZero) {
  Add("する", kVerb, 0, "do", "CON/J_INF_TYPE," + Euc("サ変語幹非名") + "/J_SAHEN_CASE_TYPE,T/");
  UserWordLookup lookup(words_, *dict_);
  const auto form = lookup.Lookup(Euc("し"), false);
  ASSERT_TRUE(form);
  // し is the second ending of the type サ変語幹非名 in SmallSource: form 2 is 連用形, and its right number
  // 11 has the name R11.
  EXPECT_EQ(*form, Euc("する") + ",V," + Euc("ｄｏ") + ",CON/J_INF_LEX," + Euc("し") + "/J_INF_NAME," +
                       Euc("連用形") + "/J_POST_NO,R11/J_INF_TYPE," + Euc("サ変語幹非名") +
                       "/J_SAHEN_CASE_TYPE,T/");
  EXPECT_FALSE(lookup.Lookup(Euc("し"), true));
  for (const char* f : {"する", "さ"}) EXPECT_TRUE(lookup.Lookup(Euc(f), false)) << f;
  EXPECT_FALSE(lookup.Lookup(Euc("せ"), false));
  // くる is not registered: its forms give nothing.
  EXPECT_FALSE(lookup.Lookup(Euc("き"), false));
  UserWordDictionary empty;
  UserWordLookup none(empty, *dict_);
  EXPECT_FALSE(none.Lookup(Euc("し"), false));
}

TEST_F(UserLookup, ListingStopsAfterTwentyHits) {
  for (int i = 0; i < 25; ++i) {
    std::string suffix = Euc("あ");
    // The second byte runs from A2 to BA, giving 25 different headwords in rising order; the first
    // is あ itself.
    suffix[1] = static_cast<char>(0xA2 + i);
    UserWord w;
    w.headword = Euc("山") + suffix;
    w.english = "mountain" + std::to_string(i);
    w.wordClass = kNoun;
    w.keyLength = static_cast<std::uint8_t>(w.headword.size());
    w.record = "CON/";
    int position = 0;
    words_.FindInsertPosition(w, &position);
    words_.Add(std::move(w), position);
  }
  EngineProfile profile;
  profile.ClearSection("DIC_DISP\\UDIC");
  profile.Set("DIC_DISP\\UDIC", "T1", "x\x01N\x01y\x01");
  // One row is there already, so the new ones run from T2 to T20. The total stops at 20 with words
  // left over, which INFO reports.
  EXPECT_EQ(ListUserWords(words_, profile, Euc("山"), 1), 20);
  EXPECT_EQ(profile.Get("DIC_DISP\\UDIC", "INFO", "-"), "MORE DATA EXIST.");
  EXPECT_EQ(profile.Get("DIC_DISP\\UDIC", "T2", "-"), Sjis("山あ") + "\x01N\x01mountain0\x01");
  EXPECT_NE(profile.Get("DIC_DISP\\UDIC", "T20", "-"), "-");
  EXPECT_EQ(profile.Get("DIC_DISP\\UDIC", "T21", "-"), "-");
}

}  // namespace

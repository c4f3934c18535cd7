/*
 * Tests reading of a term dictionary that the test writer lays out byte by byte. A dictionary is
 * loaded, then opened, then asked for keys: a lookup with false starts at the first entry of a
 * key, and one with true goes on from the last hit. Further tests list terms into a profile
 * section and feed the loader files whose tail or tables are spoilt.
 */
#include "classic/analyzer/technical_dictionary.h"

#include <gtest/gtest.h>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/technical_dictionary_writer.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

// The folder is declared before the dictionary, so it is destroyed after it and the file stays in
// place while the dictionary lives.
class Technical : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path + "MEDICINE.sdc";
    // In the last string a code byte picks a label of the writer's table: 2 is J_SUBCAT and 1 is
    // E_ADV.
    WriteTechnicalDictionary(
        path_, {
                   {Euc("細胞"), kNoun, "cell", "CON/\x02NOUN/"},
                   {Euc("細胞"), kNoun, "cellule", "CON/"},
                   {Euc("細胞膜"), kNoun, "cell membrane", "CON/"},
                   {Euc("免疫学的検査法"), kNoun, "immunoassay", "VOWEL/"},
                   {Euc("投与する"), kVerb, "administer", "VOWEL/\x01(to) a patient/"},
                   {Euc("あいうえおかきくけこさしすせそたちつてとなにぬねの"), kNoun, "long", "CON/"},
               });
    std::string message;
    ASSERT_TRUE(dict_.Load(path_, &message)) << message;
    ASSERT_TRUE(dict_.Open());
  }

  TempDir dir_;
  std::string path_;
  TechnicalDictionary dict_;
};

TEST_F(Technical, LookupFindsEveryEntryOfAKeyInTurn) {
  // The label comes from the file name, as the bytes written hold no such text: MEDICINE gives
  // MEDI.
  EXPECT_EQ(dict_.Label(), "MEDI");
  EXPECT_EQ(dict_.Count(), 6u);
  const auto first = dict_.Lookup(Euc("細胞"), false);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, Euc("細胞") + ",N," + Euc("ｃｅｌｌ") + ",CON/J_SUBCAT," + Euc("ＮＯＵＮ") + "/");
  const auto second = dict_.Lookup(Euc("細胞"), true);
  ASSERT_TRUE(second);
  EXPECT_EQ(GetRecordField(*second, "E_LEX"), Euc("ｃｅｌｌｕｌｅ"));
  // After an entry whose next-same flag is clear nothing follows.
  EXPECT_FALSE(dict_.Lookup(Euc("細胞"), true));
  // Keys of six bytes or less have an empty stored part; longer ones are joined from both.
  EXPECT_TRUE(dict_.Lookup(Euc("細胞膜"), false));
  EXPECT_TRUE(dict_.Lookup(Euc("免疫学的検査法"), false));
  // This shares its first six bytes with the seven-character term, so a match on the stored prefix
  // alone must not count as a hit.
  EXPECT_FALSE(dict_.Lookup(Euc("免疫学的検査"), false));
  EXPECT_FALSE(dict_.Lookup(Euc("細"), false));
  // A key of 25 characters is never found through the length map.
  EXPECT_FALSE(dict_.Lookup(Euc("あいうえおかきくけこさしすせそたちつてとなにぬねの"), false));
  const auto verb = dict_.Lookup(Euc("投与する"), false);
  ASSERT_TRUE(verb);
  EXPECT_NE(verb->find("E_ADV," + Euc("（ｔｏ）　ａ　ｐａｔｉｅｎｔ") + "/"), std::string::npos);
}

TEST_F(Technical, ListingIntoTheProfile) {
  EngineProfile profile;
  profile.ClearSection("DIC_DISP\\SDIC1");
  // Terms beginning with the text are listed, and the two English words of 細胞 share one row, so
  // three entries make two rows.
  EXPECT_EQ(ListTechnicalTerms(dict_, 1, profile, Euc("細胞"), 0), 2);
  EXPECT_EQ(profile.Get("DIC_DISP\\SDIC1", "T1", "-"), Sjis("細胞") +
                                                           "\x01N\x01"
                                                           "cell\x01"
                                                           "cellule\x01");
  EXPECT_EQ(profile.Get("DIC_DISP\\SDIC1", "T2", "-"), Sjis("細胞膜") +
                                                           "\x01N\x01"
                                                           "cell membrane\x01");
  // The last argument is the number of rows already there: 2 makes the next row T3, and the result
  // is the new total.
  EXPECT_EQ(ListTechnicalTerms(dict_, 1, profile, Euc("投与"), 2), 3);
  EXPECT_EQ(profile.Get("DIC_DISP\\SDIC1", "T3", "-"), Sjis("投与する\x01"
                                                            "V\x01"
                                                            "administer ～ (to) a patient\x01"));
}

TEST_F(Technical, DamagedFilesAreRefused) {
  // The count takes the four bytes before the five of the signature, which is why the cases below
  // cut at size - 9 and size - 5.
  const std::string good = TechnicalDictionaryBytes({{Euc("細胞"), kNoun, "cell", "CON/"}});
  const struct {
    const char* what;
    std::string data;
  } cases[] = {
      {"too short", good.substr(0, 8)},
      {"signature", good.substr(0, good.size() - 1) + "\x01"},
      {"N beyond the file",
       good.substr(0, good.size() - 9) + std::string("\xff\xff\x00\x00", 4) + good.substr(good.size() - 5)},
      {"N far beyond the file",
       good.substr(0, good.size() - 9) + std::string("\xff\xff\xff\xff", 4) + good.substr(good.size() - 5)},
      {"cut in the tables", good.substr(20)},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.path + "bad.sdc";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.data;
    TechnicalDictionary bad;
    std::string message;
    EXPECT_FALSE(bad.Load(path, &message)) << c.what;
    EXPECT_FALSE(bad.Loaded());
    EXPECT_FALSE(message.empty());
  }
  // An entry pointing outside the record area gives no hit.
  std::string entry = good;
  // The first four bytes are the entry's offset, low byte first: 8 becomes 0x7F00007F. Load
  // accepts this, and the lookup has to refuse it.
  entry[0] = '\x7f';
  entry[3] = '\x7f';
  const std::string path = dir_.path + "entry.sdc";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << entry;
  TechnicalDictionary damaged;
  std::string message;
  ASSERT_TRUE(damaged.Load(path, &message));
  ASSERT_TRUE(damaged.Open());
  EXPECT_FALSE(damaged.Lookup(Euc("細胞"), false));
  TechnicalDictionary missing;
  EXPECT_FALSE(missing.Load(dir_.path + "none.sdc", &message));
  EXPECT_FALSE(missing.Open());
}

}  // namespace

// The morphology dictionary built from mecab-ipadic: it loads and finds the words of a real
// sentence with their grammar.
#include <gtest/gtest.h>

#include <filesystem>

#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/sentence_defaults.h"
#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;

class IpadicDictionary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The set-up installs mecab-ipadic and the build makes the dictionary from it: without
    // either the suite is not what it should be, which is a failure, not a reason to skip.
    std::string error;
    dict_ = MorphologyDictionary::Open(CLASSIC_DICTIONARY_DIR, &error).release();
    ASSERT_TRUE(dict_) << error;
  }
  static void TearDownTestSuite() { delete dict_; }
  void SetUp() override {
    ASSERT_TRUE(dict_) << "no morphology dictionary built from mecab-ipadic in " CLASSIC_IPADIC_DIR;
  }

  struct Reading {
    std::string category, type, form, lexical;
  };
  static std::vector<Reading> Readings(const std::string& key) {
    WordArea area;
    std::size_t a = 0, b = 0;
    std::vector<Reading> readings;
    if (!dict_->PickSystemWords(key, area, &a, &b) || a == 0) return readings;
    for (std::size_t i = a; i <= b; ++i) {
      readings.push_back(
          {std::string(dict_->CategoryName(area[i].category)), std::string(dict_->TypeName(area[i].type)),
           std::string(dict_->FormName(area[i].form)), std::string(area.Lexical(area[i].lexical))});
    }
    return readings;
  }
  static bool Has(const std::vector<Reading>& readings, const std::string& category,
                  const std::string& lexical = {}) {
    for (const auto& r : readings) {
      if (r.category == category && (lexical.empty() || r.lexical == lexical)) return true;
    }
    return false;
  }

  static MorphologyDictionary* dict_;
};

MorphologyDictionary* IpadicDictionary::dict_ = nullptr;

TEST_F(IpadicDictionary, FindsTheWordsOfARealSentence) {
  // 私は東京の大学で日本語を勉強しています。
  const struct {
    const char* word;
    const char* category;
    const char* lexical;
  } words[] = {{"私", "N", "私"},       {"は", "PREP", "は"}, {"東京", "N", "東京"},     {"の", "PREP", "の"},
               {"大学", "N", "大学"},   {"で", "PREP", "で"}, {"日本語", "N", "日本語"}, {"を", "PREP", "を"},
               {"勉強", "N", "勉強"},   {"し", "V", "する"},  {"て", "PREP", "て"},      {"い", "V", "いる"},
               {"ます", "AUX", "ます"}, {"。", "SYM", "。"}};
  for (const auto& w : words) {
    EXPECT_TRUE(Has(Readings(Euc(w.word)), w.category, Euc(w.lexical))) << w.word;
  }
  // Conjugated forms carry their type and form.
  bool found = false;
  for (const auto& r : Readings(Euc("し"))) {
    found = found || (r.type == Euc("サ変・スル") && r.form == Euc("連用形"));
  }
  EXPECT_TRUE(found);
  // Digits and letters stand as words of their own.
  EXPECT_TRUE(Has(Readings(Euc("３")), "NUM"));
  EXPECT_FALSE(Readings(Euc("Ａ")).empty());
}

TEST_F(IpadicDictionary, TheTablesTheAnalyzerNeedsArePresent) {
  for (const char* c :
       {"V", "N", "AUX", "PREP", "PREFIX", "SUFFIX", "ADV", "DET", "ADJV", "SYM", "NUM", "CONJ", "ADJ"}) {
    EXPECT_GT(dict_->CategoryIndex(c), 0) << c;
  }
  for (const char* c : {"V", "ADJ", "ADJV", "AUX"}) EXPECT_LT(dict_->CategoryIndex(c), 5) << c;
  for (const char* r : {"HEAD", "M", "UNKWN", "SAHEN", "F", "RS", "TOU", "JOSU"})
    EXPECT_GT(dict_->RightIndex(r), 0) << r;
  EXPECT_GE(dict_->Header().leftNumbers, 96);
  // The user types conjugate.
  for (const char* t : {"サ変語幹非名", "カ変", "形容詞", "形動ノ型特殊", "カ行五段", "一段", "サ変"}) {
    const int type = dict_->FindType(Euc(t));
    ASSERT_GT(type, 0) << t;
    EXPECT_GT(dict_->Endings()[dict_->FirstEnding(type)].form, 0) << t;
  }
  std::vector<std::string> suru;
  const int type = dict_->FindType(Euc("サ変語幹非名"));
  for (std::size_t e = dict_->FirstEnding(type); dict_->Endings()[e].form > 0; ++e) {
    suru.emplace_back(dict_->EndingText(dict_->Endings()[e]));
  }
  for (const char* form : {"する", "し", "さ", "せ", "すれ", "しろ"}) {
    EXPECT_NE(std::find(suru.begin(), suru.end(), Euc(form)), suru.end()) << form;
  }
  // Head to a noun, a noun to the sentence end, a noun to a particle connect.
  WordArea area;
  std::size_t a = 0, b = 0;
  ASSERT_TRUE(dict_->PickSystemWords(Euc("東京"), area, &a, &b));
  const std::uint16_t head = static_cast<std::uint16_t>(dict_->RightIndex("HEAD"));
  EXPECT_GT(dict_->Connection(head, area[a].left), 0);
  EXPECT_GT(dict_->Connection(area[a].right, 77), 0);
  std::size_t p = 0, q = 0;
  ASSERT_TRUE(dict_->PickSystemWords(Euc("を"), area, &p, &q));
  bool particle = false;
  for (std::size_t i = p; i <= q; ++i)
    particle = particle || dict_->Connection(area[a].right, area[i].left) > 0;
  EXPECT_TRUE(particle);

  SentenceDefaults defaults;
  std::string error;
  EXPECT_TRUE(LoadSentenceDefaults(std::string(CLASSIC_DICTIONARY_DIR) + "def_cur.dat", &defaults, &error))
      << error;
}

}  // namespace

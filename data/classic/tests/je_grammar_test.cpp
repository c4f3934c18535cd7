// The grammar over the analyzer's trees of real sentences: English word order, verb forms,
// articles, particles, the copula and polite endings, and the fallback rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/classic/tests/je_translation_fixture.h"

namespace classic::testing {
namespace {

class JeGrammar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    translator_ = new JeTranslator;
    std::string why;
    if (!translator_->Open(why)) {
      delete translator_;
      translator_ = nullptr;
      FAIL() << why;
    }
  }
  static void TearDownTestSuite() {
    delete translator_;
    translator_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(translator_); }
  static JeTranslator* translator_;
};

JeTranslator* JeGrammar::translator_ = nullptr;

TEST_F(JeGrammar, BuildsEnglishClauses) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // Subject, verb, object, with an article for the object.
      {"私は本を読む。", "I read a book."},
      // Polite present; a time word goes after the clause.
      {"私は毎晩日記を書きます。", "I write a diary every night."},
      // Adjective predicate with "be"; a determiner takes the article's place.
      {"この湖はとても深い。", "This lake is very deep."},
      {"このシャツは安い。", "This shirt is cheap."},
      // Copula with a noun complement and its article; N の N as a compound.
      {"彼は高校の先生です。", "He is a high school teacher."},
      // No subject: "it" for a predicate adjective; a time word before は is no subject.
      {"今日はとても暑い。", "It is very hot today."},
      // A pronoun before の is a possessive.
      {"その有名な歌手は彼女のいとこだ。", "That famous singer is her cousin."},
      // An adjectival noun said with a verb in English; its object marked by が.
      {"私は魚が嫌いです。", "I dislike fish."},
      // Family words without a possessor are one's own; a verb of state in ている.
      {"兄はギターを持っています。", "My older brother has a guitar."},
      // The progressive of ている, in the third person.
      {"叔父は郵便局で働いています。", "My uncle is working at the post office."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Every development sentence gives English: letters and punctuation only, and an ending.
TEST_F(JeGrammar, TranslatesEveryDevelopmentSentence) {
  std::istringstream corpus(ReadFile(CLASSIC_CORPUS));
  std::string line;
  std::getline(corpus, line);
  const char* out = std::getenv("CLASSIC_JE_OUT");
  std::ofstream dump;
  if (out) dump.open(out);
  int sentences = 0;
  while (std::getline(corpus, line)) {
    std::istringstream fields(line);
    std::string id, level, japanese;
    std::getline(fields, id, '\t');
    std::getline(fields, level, '\t');
    std::getline(fields, japanese, '\t');
    int code = 0;
    const std::string english = translator_->Translate(japanese, "SG_JE_TRANSLATION", &code);
    if (out) dump << id << '\t' << english << '\n';
    ++sentences;
    EXPECT_EQ(code, 254) << id << " " << japanese << "\n" << translator_->Trace();
    EXPECT_FALSE(english.empty()) << id;
    for (unsigned char c : english) EXPECT_LT(c, 0x80) << id << ": " << english;
  }
  EXPECT_EQ(sentences, 80);
}

TEST_F(JeGrammar, FallbackRulesTranslateWordByWord) {
  for (const char* rule :
       {"SG_JE_TRANSLATION_ERROR_ANA_1", "SG_JE_TRANSLATION_ERROR_ANA_2", "SG_JE_TRANSLATION_ERROR_TRA"}) {
    int code = 0;
    const std::string english = translator_->Translate("私は本を読む。", rule, &code);
    EXPECT_EQ(code, 254) << rule;
    EXPECT_NE(english.find("book"), std::string::npos) << rule << ": " << english;
  }
}

}  // namespace
}  // namespace classic::testing

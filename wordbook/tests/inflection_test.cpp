// English inflections: irregular forms from a compiled dictionary, the ending rules without one,
// and the preposition test.
#include "wordbook/inflection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dictc/fixture_dictionary.h"
#include "wordbook/tests/wordbook_fixture.h"

namespace wordbook {
namespace {

using namespace form_code;

// A system dictionary of a few words: irregular forms, two readings of different rank, two past
// forms of one verb, and past forms no longer than the word.
constexpr const char* kLexicon = R"(@dict kind=1 stamp=
go
  VI01  t=@intr.
    cf goes t=@TRANS_3RD
    cf went t=@TRANS_PAST
    cf gone t=@TRANS_PPL_ONLY
    cf going t=@TRANS_GERUND
    = 行く :VCik

mouse
  N  t=@sb.
    cf mice t=@PL_N
    = ネズミ :N

lie
  VI01  t=@intr.  p=0,10
    cf lay t=@TRANS_PAST
    = 横たわる :VCr
  VT01  t=@trans.  p=0,20
    cf lied t=@TRANS_PAST
    = 嘘をつく :VCk

dream
  VT01  t=@trans.
    cf dreamt t=@TRANS_PAST
    cf dreamed t=@TRANS_PAST
    = 夢見る :VV

sit
  VI01  t=@intr.
    cf sat t=@TRANS_PAST
    cf sit t=@TRANS_PAST
    = 座る :VCr

walk
  N  t=@sb.
    = 散歩 :N
)";

class Inflection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    systemPath_ = new std::string(dictc::testing::WriteTempFile(dictc::testing::CompileOrFail(kLexicon)));
  }
  static void TearDownTestSuite() { delete systemPath_; }
  static std::string* systemPath_;
  testing::TempFolder folder_{"wordbook-inflection"};
};
std::string* Inflection::systemPath_ = nullptr;

TEST_F(Inflection, TheSystemDictionaryGivesIrregularFormsAndTheRulesTheRest) {
  struct Case {
    const char* word;
    int code;
    const char* form;
  };
  const Case cases[] = {
      {"go", kVerbPast, "went"},
      {"go", kVerbThirdPerson, "goes"},
      {"go", kVerbIng, "going"},
      {"go", kVerbPastParticiple, "gone"},
      {"go", 10, "went"},  // the intransitive past
      {"go", 18, "gone"},  // the transitive past participle
      {"mouse", kNounPlural, "mice"},
      {"mouse", kVerbPast, "moused"},   // no verb reading: the rules
      {"lie", kVerbPast, "lied"},       // the reading of higher rank wins
      {"dream", kVerbPast, "dreamed"},  // the longer of two forms
      {"sit", kVerbPast, "sited"},      // forms no longer than the word are no inflection
      {"walk", kVerbPast, "walked"},    // a noun reading gives no verb form
      {"go", kVerbBase, "go"},
      {"go", kNounSingular, "go"},
      {"", kVerbPast, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.code));
    EXPECT_EQ(Inflect(c.word, c.code, *systemPath_), c.form);
  }
}

TEST_F(Inflection, WithoutAUsableSystemDictionaryTheEndingRulesDecide) {
  const std::string notADictionary = folder_.File("Broken.VLZs");
  std::ofstream(notADictionary) << "not a compiled dictionary";
  struct Case {
    const char* word;
    int code;
    const char* form;
  };
  const Case cases[] = {
      {"go", kVerbPast, "goed"},
      {"box", kNounPlural, "boxes"},
      {"day", kNounPlural, "days"},
      {"city", kNounPlural, "cities"},
      {"a", kNounPlural, "as"},
      {"y", kNounPlural, "ys"},
      {"wish", kVerbThirdPerson, "wishes"},
      {"hero", kNounPlural, "heroes"},
      {"make", kVerbIng, "making"},
      {"see", kVerbIng, "seeing"},
      {"be", kVerbIng, "bing"},
      {"e", kVerbIng, "eing"},
      {"stop", kVerbPast, "stoped"},
      {"carry", kVerbPastParticiple, "carried"},
      {"play", kVerbPast, "played"},
      {"like", kVerbPast, "liked"},
      {"x", kVerbPast, "xed"},
      {"big", kComparative, "more big"},
      {"big", kSuperlative, "most big"},
      {"walk  \t", kVerbPast, "walked"},
      {"walk ", 15, "walk"},
  };
  for (const std::string& path : {notADictionary, folder_.File("Missing.VLZs"), std::string()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(path + ": " + c.word + " " + std::to_string(c.code));
      EXPECT_EQ(Inflect(c.word, c.code, path), c.form);
    }
  }
}

TEST_F(Inflection, AWordTooLongForTheDictionaryIsInflectedByTheRules) {
  const std::string longWord = std::string(255, 'g') + "o";
  EXPECT_EQ(Inflect(longWord, kVerbPast, *systemPath_), longWord + "ed");
  const ej::Dictionary_EX empty;
  EXPECT_EQ(DictionaryForm("go", kVerbPast, empty), "");
}

TEST(Prepositions, OnlyTheFirstWordCountsAndCaseMatters) {
  struct Case {
    const char* phrase;
    bool preposition;
  };
  const Case cases[] = {
      {"about time", true},    {"About time", false}, {"through the night", true},
      {"throughout", true},    {"aboard", true},      {"without", true},
      {"within\treach", true}, {"withoutx", false},   {"", false},
      {"zzz", false},          {"in", true},          {"inn", false},
      {" in", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPreposition(c.phrase), c.preposition) << c.phrase;
  }
}

}  // namespace
}  // namespace wordbook

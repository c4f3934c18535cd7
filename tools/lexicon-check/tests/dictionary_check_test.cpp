// The check finds each kind of code the grammar vocabulary does not know, and passes a clean
// dictionary; coverage counts distinct words known as written or lower-cased.
#include "lexicon/dictionary_check.h"

#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"

namespace lexicon {
namespace {

TEST(DictionaryCheck, CleanDictionaryHasNoProblemsAndIsCounted) {
  ej::Dictionary_EX d = dictc::testing::OpenLexicon(
      "eat\n  VT01  t=@trans.\n    cf ate t=@TRANS_PAST\n    = 食べる :VV\n    = 食う :VCw rank=-617\n"
      "    domain 20\n"
      "eat\n  N  t=@sb.\n    = 食事 :N\n");
  DictionaryReport r = CheckDictionary(d);
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  EXPECT_EQ(r.headwords, 2u);
  EXPECT_EQ(r.entries, 3u);
  EXPECT_EQ(r.readings, 3u);
  EXPECT_EQ(r.base_readings, 2u);
  EXPECT_EQ(r.paraphrases, 3u);
}

TEST(DictionaryCheck, ReportsCodesTheVocabularyDoesNotKnow) {
  struct Case {
    const char* lex;
    const char* problem;
  } cases[] = {
      {"w\n  1600\n    = 語 :N\n", "POS code 1600 names no grammar symbol"},
      {"w\n  0\n    = 語 :N\n", "POS code 0 names no grammar symbol"},
      {"w\n  N\n    = 語 :300\n", "paraphrase '語': inflection code 300 names no target symbol"},
      {"w\n  N\n    = 語\n", "paraphrase '語': inflection code 0 names no target symbol"},
      {"w\n  N\n    = 語 :N\n    domain 26\n", "subject domain 26 has no name"},
      {"w\n  VT01\n    = 食べる :VV raw\n", "paraphrase '食べる' :VV is not coded"},
  };
  for (const Case& c : cases) {
    ej::Dictionary_EX d = dictc::testing::OpenLexicon(c.lex);
    DictionaryReport r = CheckDictionary(d);
    ASSERT_EQ(r.problems.size(), 1u) << c.lex;
    EXPECT_EQ(r.problems[0], std::string("w: ") + c.problem);
  }
}

TEST(DictionaryCheck, CoverageCountsDistinctWordsKnown) {
  ej::Dictionary_EX d = dictc::testing::OpenLexicon(
      "the\n  ART\n    = sono :DET\nwork\n  N\n    = 仕事 :N\nnon-free\n  ADJ\n    = 不自由 :NAna\n");
  Coverage c = MeasureCoverage(d, {"The work, the WORK and non-free works; 'work'", "-- x42 --"});
  // Words: The, work, the, WORK, and, non-free, works, x  -> distinct 8, known The/work/the/WORK/non-free
  EXPECT_EQ(c.words, 8u);
  EXPECT_EQ(c.known, 5u);
}

}  // namespace
}  // namespace lexicon

// The first choice is taken from the reading of the row's part of speech and compared in its
// stored form, so a coded verb, an adjective written with its particle and a word that gives
// no Japanese all match; a word the engine reads by a stand-in symbol is judged by that reading.
#include "lexicon/gold_check.h"

#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"

namespace lexicon {
namespace {

TEST(GoldCheck, ParsesRowsAndNamesBadLines) {
  std::vector<std::string> errors;
  const auto rows = ParseGoldList(
      "rank\tenglish\tpos\tjapanese\tnotes\n1\teat\tverb\t食べる|食う\t\n2\tbroken\tverb\n3\tthe\tdet\t(none)"
      "\tx\n",
      errors);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].accepted, (std::vector<std::string>{"食べる", "食う"}));
  EXPECT_EQ(rows[1].accepted, (std::vector<std::string>{"(none)"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "line 3: not rank, english, pos, japanese");
}

TEST(GoldCheck, JudgesTheFirstChoiceOfTheRowsPartOfSpeech) {
  const ej::Dictionary_EX d = dictc::testing::OpenLexicon(
      "eat\n  N  t=@sb.\n    = 食事 :N\n  VT01  t=@trans.\n    = 食べる :VV\n    = 食う :VCw rank=-617\n"
      "quiet\n  ADJ  t=@adj.\n    = 静か :NAna\n"
      "the\n  ART  t=C_1__\n    = sono :DET\n"
      "many\n  DET\n    = 多く :N\n"
      "run\n  VI01  t=@intr.\n    = 走る :VCr\n"
      "I\n  PRN\n    = 私 :N\n");
  std::vector<std::string> errors;
  const auto rows = ParseGoldList(
      "1\teat\tverb\t食べる\t\n"       // coded 食べ under VV
      "2\teat\tnoun\t食べ物\t\n"       // the noun reading's choice is 食事: a miss
      "3\tquiet\tadj\t静かな\t\n"      // written with its particle
      "4\tthe\tdet\t(none)\t\n"        // the dropped article
      "5\tmany\tadj\t多く|多くの\t\n"  // read as a determiner
      "6\trun\tverb\t走らせる\t\n"     // wrong choice
      "7\ti\tpron\t私\t\n"             // found with a capital
      "8\tfly\tverb\t飛ぶ\t\n",        // not in the dictionary
      errors);
  ASSERT_TRUE(errors.empty());
  const GoldScore score = ScoreAgainstGold(d, rows);
  ASSERT_EQ(score.results.size(), 8u);
  const bool expected[] = {true, false, true, true, true, false, true, false};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(score.results[i].accepted, expected[i]) << rows[i].english;
  EXPECT_EQ(score.results[1].first, "食事");
  EXPECT_EQ(score.results[4].symbol, "DET");
  EXPECT_TRUE(score.results[7].first.empty());
  EXPECT_EQ(score.accepted, 5u);
}

}  // namespace
}  // namespace lexicon

// The speed limits chosen from speed and sentence length.
#include "engine/analysis/chart/speed_limits.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

TEST(SpeedLimits, ChosenBySpeedAndLength) {
  struct Case {
    std::uint16_t percent, words;
    std::uint16_t edgeCount;
    float scoreMargin, treeMargin;
  };
  const Case cases[] = {
      {100, 3, 1, 0.0f, 1.5f},     // fastest: S 10, F[0] x 0.5
      {50, 23, 14, 1.37f, 2.53f},  // balanced, L 4
      {25, 10, 15, 4.7f, 5.0f},    // better: S 3, L 2, F[2] + 2
      {75, 60, 2, 1.07f, 0.3f},    // faster, L 11 (55 words or more); S 8 keeps F
      {70, 37, 4, 1.42f, 1.71f},   // L 7, S 7
      {50, 42, 7, 1.81f, 1.66f},   // L 8, S 5
      {90, 55, 2, 1.0f, 0.15f},    // S 9 halves F
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "% " << c.words << " words");
    SetTranslationSpeed(c.percent);
    ApplySpeedLimits(c.words);
    EXPECT_EQ(CurrentSpeedLimits().pruneEdgeCount, c.edgeCount);
    EXPECT_FLOAT_EQ(CurrentSpeedLimits().pruneScoreMargin, c.scoreMargin);
    EXPECT_TRUE(CurrentSpeedLimits().pruneEnabled);
    EXPECT_FLOAT_EQ(CurrentSpeedLimits().treeScoreMargin, c.treeMargin);
  }
}

TEST(SpeedLimits, BestSpeedSwitchesPruningOff) {
  SetTranslationSpeed(0);
  ApplySpeedLimits(12);
  EXPECT_EQ(CurrentSpeedLimits().pruneEdgeCount, 0);
  EXPECT_EQ(CurrentSpeedLimits().pruneScoreMargin, 0.0f);
  EXPECT_FALSE(CurrentSpeedLimits().pruneEnabled);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(CurrentSpeedLimits().treeScoreMargin), 0x7F61B1E6u);
}

TEST(SpeedLimits, SetTranslationSpeedRecomputesForTheCurrentSentence) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.AssignWords(std::vector<SentenceWord>(23), {}, {}, false);
  SetTranslationSpeed(50);
  EXPECT_EQ(CurrentSpeedLimits().pruneEdgeCount, 14);
  SetTranslationSpeed(0);
  EXPECT_EQ(CurrentSpeedLimits().pruneEdgeCount, 0);
  MakeSentenceCurrent(nullptr);
}

}  // namespace
}  // namespace ej

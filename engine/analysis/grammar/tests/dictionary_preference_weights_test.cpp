/*
 * Checks how dictionary preference weights are stored, shifted and read back by dictionary id. The
 * tests call Set for some ids, mostly follow with Normalise, and then compare WeightOf and Range.
 * Three kinds of id are told apart: stored ones, ids without a stored weight, and the sentence
 * dictionaries from 30001 to 32767.
 */
#include "engine/analysis/grammar/dictionary_preference_weights.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

constexpr std::uint16_t kSystem = 1;
constexpr std::uint16_t kUser = 10000;
constexpr std::uint16_t kTechnical = 100;
constexpr std::uint16_t kTechnical2 = 101;
constexpr std::uint16_t kTemporary = 30001;

// Normalise subtracts the smallest weight, here 1.0, so 2.0, 1.0 and 3.0 become 1.0, 0.0 and 2.0.
// Range is then 2.0, and sentence dictionaries read as Range plus 1, which is 3.0 although none
// was stored.
TEST(DictionaryPreferenceWeightsTest, NormaliseShiftsToTheMostPreferred) {
  DictionaryPreferenceWeights w;
  w.Set(kSystem, 2.0);
  w.Set(kUser, 1.0);
  w.Set(kTechnical2, 1.01);
  w.Set(kTechnical, 3.0);
  w.Normalise();
  EXPECT_TRUE(w.IsNormalised());
  EXPECT_DOUBLE_EQ(w.WeightOf(kSystem), 1.0);
  EXPECT_DOUBLE_EQ(w.WeightOf(kUser), 0.0);
  // 1.01 has no exact binary form, so the difference is compared with a tolerance.
  EXPECT_NEAR(w.WeightOf(kTechnical2), 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(w.WeightOf(kTechnical), 2.0);
  EXPECT_DOUBLE_EQ(w.Range(), 2.0);
  for (std::uint16_t id :
       {std::uint16_t{30001}, std::uint16_t{30002}, std::uint16_t{30003}, std::uint16_t{32767}}) {
    EXPECT_DOUBLE_EQ(w.WeightOf(id), 3.0) << id;
  }
}

TEST(DictionaryPreferenceWeightsTest, FirstWeightOfAnIdIsKept) {
  DictionaryPreferenceWeights w;
  w.Set(kUser, 1.0);
  w.Set(kUser, 1.01);  // a second user dictionary shares the kind code
  EXPECT_DOUBLE_EQ(w.WeightOf(kUser), 1.0);
}

// The stored 0.0 still counts as the smallest weight, which keeps Range at 5.0, but reading the id
// ignores it and gives 5.0 + 1.
TEST(DictionaryPreferenceWeightsTest, SentenceDictionariesWeighAboveTheRangeEvenWhenStored) {
  DictionaryPreferenceWeights w;
  w.Set(kTemporary, 0.0);
  w.Set(kSystem, 5.0);
  w.Normalise();
  EXPECT_DOUBLE_EQ(w.Range(), 5.0);
  EXPECT_DOUBLE_EQ(w.WeightOf(kTemporary), 6.0);
}

TEST(DictionaryPreferenceWeightsTest, UnstoredDictionaryRanksWithTheOthers) {
  DictionaryPreferenceWeights w;
  w.Set(kUser, 1.0);
  w.Set(kSystem, 2.0);
  EXPECT_DOUBLE_EQ(w.WeightOf(500), DictionaryPreferenceWeights::kOtherWeight);
  w.Normalise();
  // The default weight is shifted by the same minimum, 1.0, as the stored ones, so the ranking
  // between them is unchanged.
  EXPECT_DOUBLE_EQ(w.WeightOf(500), DictionaryPreferenceWeights::kOtherWeight - 1.0);
  EXPECT_GT(w.WeightOf(500), w.WeightOf(kSystem));
  EXPECT_GT(w.WeightOf(32768), w.WeightOf(kSystem));  // above the sentence range
}

TEST(DictionaryPreferenceWeightsTest, EmptyMapKeepsAZeroRange) {
  DictionaryPreferenceWeights w;
  w.Normalise();
  EXPECT_DOUBLE_EQ(w.Range(), 0.0);
  EXPECT_DOUBLE_EQ(w.WeightOf(kTemporary), 1.0);
}

}  // namespace
}  // namespace ej

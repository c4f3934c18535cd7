/*
 * Checks that the word store replaces rather than appends under a repeated serial, and that a
 * record built from a WordInfo keeps its values when copied without a target token.
 */
#include "engine/transfer/words/translated_word.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(TranslatedWordStoreTest, ASecondStoreUnderOneSerialReplacesTheFirst) {
  TranslatedWordStore store;
  EXPECT_EQ(store.Find(7), nullptr);
  TranslatedWord a;
  a.sourceTokens = {1u << 9};
  TranslatedWord b;
  b.sourceTokens = {2u << 9, 3u << 9};
  store.Store(7, {a, a});
  store.Store(8, {});
  store.Store(7, {b});
  ASSERT_NE(store.Find(7), nullptr);
  EXPECT_EQ(*store.Find(7), std::vector<TranslatedWord>{b});
  // An empty list stored under 8 is still an entry, so Find returns a pointer to it, not null.
  ASSERT_NE(store.Find(8), nullptr);
  EXPECT_TRUE(store.Find(8)->empty());
  // Three stores under two serials, 7 and 8, leave two entries.
  EXPECT_EQ(store.Size(), 2u);
}

TEST(TranslatedWordTest, WithoutTargetTokensKeepsItsSourceTokensAndDictionaryValues) {
  WordInfo info;
  info.dictionaryId = 30001;
  info.targetPartOfSpeech = 0x4000 | 42;
  info.dictionaryWordLength = 5;
  info.sourcePartOfSpeech = 0x12345;
  info.wordFlags = word_flag::kCollected | word_flag::kPriorityReading;
  TranslatedWord word(info);
  word.sourceTokens = {9u << 9};
  const TranslatedWord copy = word;
  EXPECT_TRUE(copy.targetTokens.empty());
  EXPECT_EQ(copy.sourceTokens, word.sourceTokens);
  EXPECT_EQ(copy.dictionaryId, 30001);
  EXPECT_EQ(copy.targetPartOfSpeech, 0x4000 | 42);
  EXPECT_EQ(copy.dictionaryWordLength, 5);
  EXPECT_EQ(copy.sourcePartOfSpeech, 0x12345u);
  // kCollected (4) | kPriorityReading (1) gives 5.
  EXPECT_EQ(copy.wordFlags, 5);
}

}  // namespace
}  // namespace ej

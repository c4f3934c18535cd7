/*
 * Pulls a scripted sequence through the retriever and checks two results: every token passes
 * through unchanged and in order, and the database holds each sentence under its EndOfSentence
 * token.
 */
#include "engine/pipeline/sentences/sentence_retriever.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/pipeline/tokens/testing/scripted_producer.h"

namespace ej {
namespace {

TEST(SentenceRetriever, FilesEachSentenceUnderItsEnd) {
  TokenFactory factory;
  testing::ScriptedProducer source(factory);
  SentenceTokensDatabase db;
  SentenceRetriever retriever(&source, &factory, &db);

  Token space = source.Add(tk::Space);
  Token word = source.Add(tk::Word);
  // An ignored end does not close the sentence; it is filed as an ordinary member of the first
  // list.
  Token ignored = source.Add(tk::IgnoredEndOfSentence);
  Token eos1 = source.Add(tk::EndOfSentence);
  Token dropped = source.Add(tk::Word);
  // SkippedSent discards what was collected since the last end, itself included, so the second
  // list starts at `after`.
  Token skipped = source.Add(tk::SkippedSent);
  Token after = source.Add(tk::Word);
  Token eos2 = source.Add(tk::EndOfSentence);
  Token tail = source.Add(tk::Word);

  std::vector<Token> passed;
  for (int i = 0; i < 9; ++i) passed.push_back(retriever.NextToken());
  EXPECT_EQ(passed, (std::vector<Token>{space, word, ignored, eos1, dropped, skipped, after, eos2, tail}));

  std::vector<Token> out;
  ASSERT_TRUE(db.Lookup(eos1, out));
  EXPECT_EQ(out, (std::vector<Token>{space, word, ignored, eos1}));
  ASSERT_TRUE(db.Lookup(eos2, out));
  EXPECT_EQ(out, (std::vector<Token>{after, eos2}));
  EXPECT_EQ(db.size(), 2u);  // the tail after the last end is never filed
  EXPECT_EQ(TokenKindOf(retriever.NextToken()), tk::EndOfText);
}

}  // namespace
}  // namespace ej

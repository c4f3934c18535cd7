/*
 * Each test feeds a hand-made token list through the punctuation pass and compares the resulting
 * words, spans or notes with fixed expectations. The fixture creates the tokens, files their text
 * in a store, runs a fresh pass over them and flattens the words into strings. The store, the
 * marked periods and the dictionary belong to the fixture, so what a test puts there also affects
 * its later runs. Word positions are checked as running text offsets, which follow from the
 * lengths of the token texts.
 */
#include "engine/analysis/punctuation/punctuation_pass.h"

#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {
namespace {

// A null text stores nothing for the token, as for the end-of-sentence token.
struct T {
  int kind;
  const char* text;
};

class Pass : public ::testing::Test {
 protected:
  // The text goes into the store here because a token does not carry it; the pass looks it up
  // through the same store.
  std::vector<Token> Tokens(std::initializer_list<T> list) {
    std::vector<Token> out;
    for (const T& t : list) {
      Token token = factory_.NewToken(t.kind);
      if (t.text != nullptr) store_.SetText(token, t.text);
      out.push_back(token);
    }
    return out;
  }
  // Words as "text" with "@attr" when it has attributes; the spans and notes in members.
  std::vector<std::string> Run(std::initializer_list<T> list) {
    // The tokens stay in a member after the run. The pass replaces the contents of the output
    // vectors, which lets one test call this repeatedly and expect empty spans after a run that
    // produced one.
    tokens_ = Tokens(list);
    PunctuationPass pass(factory_);
    pass.SetTextStore(&store_);
    pass.SetMarkedTokens(&marked_);
    // Without a dictionary the pass runs with its word facilities missing, and each of their
    // questions is answered no.
    if (!dictionary_.IsNull()) pass.SetDictionary(dictionary_);
    pass.Run(words_, spans_, notes_, tokens_);
    std::vector<std::string> out;
    for (const SentenceWord& w : words_) {
      // Zero attributes leave the bare text, so an expected "at" also asserts that the word has
      // none.
      out.push_back(w.attributes ? w.text + "@" + std::to_string(w.attributes) : w.text);
    }
    return out;
  }

  TokenFactory factory_;
  TokenTextStore store_;
  TokenIndexSet marked_;
  Dictionary_EX dictionary_;
  std::vector<Token> tokens_;
  std::vector<SentenceWord> words_;
  std::vector<WordSpan> spans_;
  std::vector<PlaceholderNote> notes_;
};

using S = std::vector<std::string>;
constexpr T kEnd{tk::EndOfSentence, nullptr};
constexpr T kSpace{tk::Space, " "};

TEST_F(Pass, ARunOfPeriodsLeavesItsLastPeriodToEndTheSentence) {
  EXPECT_EQ(Run({{tk::Word, "Wait"}, {tk::Period, "."}, {tk::Period, "."}, {tk::Period, "."}, kEnd}),
            (S{"Wait", "zxjDOTDOT", "."}));
  // "Wait" fills offsets 0 to 4, the first two periods merge into 4 to 6, and the third stays a
  // separate word from 6.
  EXPECT_EQ(words_[1].start, 4);
  EXPECT_EQ(words_[1].end, 6);
  EXPECT_EQ(TokenKindOf(words_[1].token), kPeriodRunKind);
  EXPECT_EQ(words_[2].start, 6);
}

TEST_F(Pass, TimeWordsSplitIntoNumberAndTimeWord) {
  // The number's attributes depend on its value: 10 gets 128 + 64 = 192, while 30 gets just the
  // 64. The upper-case PM still yields the lower-case "p.m".
  EXPECT_EQ(Run({{tk::Word, "at"}, kSpace, {tk::Word, "10pm"}, {tk::Period, "."}, kEnd}),
            (S{"at", "10@192", "p.m", "."}));
  // The two halves of one token share its text range, the second starting where the number stops.
  EXPECT_EQ(words_[2].start, words_[1].end);
  EXPECT_EQ(Run({{tk::Word, "at"}, kSpace, {tk::Word, "30PM"}, {tk::Period, "."}, kEnd}),
            (S{"at", "30@64", "p.m", "."}));
  EXPECT_EQ(Run({{tk::Word, "pm"}, {tk::Period, "."}, kEnd}), (S{"pm", "."}));  // no digit before it
}

TEST_F(Pass, APeriodInsideTheSentenceJoinsTheWordBeforeIt) {
  EXPECT_EQ(Run({{tk::Word, "Mr"}, {tk::Period, "."}, kSpace, {tk::Word, "Smith"}, {tk::Period, "."}, kEnd}),
            (S{"Mr.", "Smith", "."}));
  // The blank followed the period, so the joined word has to take over the period's space flag as
  // well as its end, 2 + 1 = 3.
  EXPECT_TRUE(words_[0].SpaceAfter());
  EXPECT_EQ(words_[0].end, 3);
  // A period followed only by white space and the end stays a word; so does a marked period.
  EXPECT_EQ(Run({{tk::Word, "go"}, {tk::Period, "."}, kSpace, kEnd}), (S{"go", "."}));
  // The helper is bypassed because the period must be marked before the pass runs, and its token
  // exists only once the list has been built.
  tokens_ = Tokens({{tk::Word, "1"}, {tk::Period, "."}, kSpace, {tk::Word, "Go"}, kEnd});
  marked_.Insert(tokens_[1]);
  PunctuationPass pass(factory_);
  pass.SetTextStore(&store_);
  pass.SetMarkedTokens(&marked_);
  pass.Run(words_, spans_, notes_, tokens_);
  ASSERT_EQ(words_.size(), 4u);  // with the final break: no terminal punctuation
  EXPECT_EQ(words_[1].text, ".");
}

TEST_F(Pass, QuotedEndsAreRewrittenAndCommasMovePastClosingQuotes) {
  // One exclamation mark becomes two words: a placeholder inside the quotes and another after the
  // closing quote, which then ends the sentence.
  EXPECT_EQ(Run({{tk::OpenQuote, "\""},
                 {tk::Word, "Stop"},
                 {tk::ExclamationMark, "!"},
                 {tk::CloseQuote, "\""},
                 kEnd}),
            (S{"zxjOPENQ", "Stop", "zxjEXMRKor0@34", "zxjCLOSEQ", "zxjEXMRKorPRD@34"}));
  EXPECT_EQ(Run({{tk::OpenQuote, "\""},
                 {tk::Word, "Yes"},
                 {tk::Word, ","},
                 {tk::CloseQuote, "\""},
                 kSpace,
                 {tk::Word, "he"},
                 kSpace,
                 {tk::Word, "said"},
                 {tk::Period, "."},
                 kEnd}),
            (S{"zxjOPENQ", "Yes", "zxjCLOSEQ", ",", "he", "said", "."}));
  // The comma and the quote trade places but not offsets: the word now standing first keeps the
  // smaller start. The comma, now last of the two, also takes the space that followed the quote.
  EXPECT_LT(words_[2].start, words_[3].start);  // offsets stay in text order
  EXPECT_TRUE(words_[3].SpaceAfter());
}

TEST_F(Pass, CapitalisedRunsWithLinkWords) {
  Run({{tk::Word, "the"},
       kSpace,
       {tk::Word, "Bank"},
       kSpace,
       {tk::Word, "of"},
       kSpace,
       {tk::Word, "England"},
       {tk::Period, "."},
       kEnd});
  // "Bank of England" covers words 1 to 3: a single link word between two capitalised words is
  // bridged and counted in the span.
  ASSERT_EQ(spans_.size(), 1u);
  EXPECT_EQ(spans_[0].firstWord, 1);
  EXPECT_EQ(spans_[0].lastWord, 3);
  Run({{tk::Word, "Bank"},
       kSpace,
       {tk::Word, "of"},
       kSpace,
       {tk::Word, "the"},
       kSpace,
       {tk::Word, "West"},
       {tk::Period, "."},
       kEnd});
  // With "of the" between them, the two capitalised words do not connect, and neither is recorded
  // alone.
  EXPECT_TRUE(spans_.empty());
  Run({{tk::Word, "in"},
       kSpace,
       {tk::Word, "New"},
       kSpace,
       {tk::Word, "York"},
       kSpace,
       {tk::Word, "on"},
       kSpace,
       {tk::Word, "Monday"},
       {tk::Period, "."},
       kEnd});
  // New York is words 1 and 2. Monday stands alone after "on", and a single capitalised word makes
  // no span.
  ASSERT_EQ(spans_.size(), 1u);
  EXPECT_EQ(spans_[0].lastWord, 2);  // the trailing link word is dropped, the day closes nothing more
  // A capitalised word the dictionary knows only in lower case ends the run, unless it stands
  // capitalised inside running text.
  dictionary_ =
      dictc::testing::OpenLexicon("@dict kind=1\nthe\n  ART\n    = sono\nwill\n  AUX\n    = daro\n");
  // Will opens the sentence, so its capital says nothing about it being a name. It drops out,
  // which leaves John alone and too short for a span.
  Run({{tk::Word, "Will"}, kSpace, {tk::Word, "John"}, kSpace, {tk::Word, "go"}, {tk::Period, "."}, kEnd});
  EXPECT_TRUE(spans_.empty());
  // Here Will stands inside the sentence, so its capital counts although the dictionary lists just
  // "will", and the run covers words 1 and 2.
  Run({{tk::Word, "so"},
       kSpace,
       {tk::Word, "John"},
       kSpace,
       {tk::Word, "Will"},
       kSpace,
       {tk::Word, "go"},
       {tk::Period, "."},
       kEnd});
  ASSERT_EQ(spans_.size(), 1u);
  EXPECT_EQ(spans_[0].lastWord, 2);
}

TEST_F(Pass, InnerAndAllCapitals) {
  Run({{tk::Word, "the"}, kSpace, {tk::Word, "NATO"}, kSpace, {tk::Word, "treaty"}, {tk::Period, "."}, kEnd});
  // Comparing the masked value with both bits requires both flags; a plain truth test would pass
  // with either one.
  EXPECT_EQ(words_[1].flags & (SentenceWord::kInnerCapital | SentenceWord::kAllCapitals),
            SentenceWord::kInnerCapital | SentenceWord::kAllCapitals);
  EXPECT_EQ(words_[0].flags & SentenceWord::kInnerCapital, 0);
  Run({{tk::Word, "The"}, kSpace, {tk::Word, "A"}, {tk::Period, "."}, kEnd});
  EXPECT_EQ(words_[0].flags & SentenceWord::kInnerCapital, 0);  // the first word
  EXPECT_EQ(words_[1].flags & SentenceWord::kAllCapitals, 0);   // one character only
}

TEST_F(Pass, HyphenChainsCountOnlyWithoutBlanksBeforeTheHyphen) {
  Run({{tk::Word, "well"}, {tk::Word, "-"}, {tk::Word, "known"}, {tk::Period, "."}, kEnd});
  // The counts sit on the outer words of the chain, not on the hyphen at index 1.
  EXPECT_EQ(words_[0].hyphenChainsStarting, 1);
  EXPECT_EQ(words_[2].hyphenChainsEnding, 1);
  Run({{tk::Word, "state"},
       {tk::Word, "-"},
       {tk::Word, "of"},
       {tk::Word, "-"},
       {tk::Word, "the"},
       {tk::Word, "-"},
       {tk::Word, "art"},
       {tk::Period, "."},
       kEnd});
  // Three hyphens still make one chain, from word 0 to word 6; the words between neither start nor
  // end one.
  EXPECT_EQ(words_[0].hyphenChainsStarting, 1);
  EXPECT_EQ(words_[6].hyphenChainsEnding, 1);
  EXPECT_EQ(words_[2].hyphenChainsEnding + words_[4].hyphenChainsEnding, 0);
  // The blank before the hyphen is enough to prevent the chain, even though none follows it.
  Run({{tk::Word, "well"}, kSpace, {tk::Word, "-"}, {tk::Word, "known"}, {tk::Period, "."}, kEnd});
  for (const SentenceWord& w : words_) EXPECT_EQ(w.hyphenChainsStarting + w.hyphenChainsEnding, 0);
}

TEST_F(Pass, FinalBreakTabsAndColonNotes) {
  // The tab between words becomes a placeholder, while the two trailing tabs vanish and a single
  // break takes their place.
  EXPECT_EQ(Run({{tk::Word, "Hello"},
                 {tk::Tab, "\t"},
                 {tk::Word, "there"},
                 {tk::Tab, "\t"},
                 {tk::Tab, "\t"},
                 kEnd}),
            (S{"Hello", "zxjTAB", "there", "zxjCR"}));
  EXPECT_EQ(TokenKindOf(words_.back().token), tk::Newline);
  // The lengths add up to 5 + 1 + 5 + 1 + 1 = 13, so the dropped tabs still count in the offset.
  EXPECT_EQ(words_.back().start, 13);  // where the last tab ended when the break was made
  Run({{tk::Word, "at"},
       kSpace,
       {tk::Number, "10"},
       {tk::Colon, ":"},
       {tk::Number, "30"},
       {tk::Period, "."},
       kEnd});
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].text, "zxjCOLON_NOSPACE");
  // The note points at the colon itself: "at" is word 0, "10" word 1 and the colon word 2.
  EXPECT_EQ(notes_[0].firstWord, 2);
  // The minus stays a word of its own, apart from the 3 it precedes.
  EXPECT_EQ(Run({{tk::Word, "a"},
                 kSpace,
                 {tk::Dash, "--"},
                 kSpace,
                 {tk::Minus, "-"},
                 {tk::Number, "3"},
                 {tk::Plus, "+"},
                 {tk::Bullet, "*"},
                 {tk::Period, "."},
                 kEnd}),
            (S{"a", "zxjDASH", "zxjMINUS", "3", "zxjPLUS", "zxjBULLET", "."}));
}

}  // namespace
}  // namespace ej

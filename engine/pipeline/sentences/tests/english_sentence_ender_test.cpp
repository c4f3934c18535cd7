/*
 * Runs short English texts through a chain that ends in the sentence ender and checks the tokens
 * that come out, mostly against a written-out sequence. EnderChain wires the ender behind the
 * tokenizer of its base and sets the factory, text store and label set before the first pull; Run
 * then pulls until EOF and renders each token. RecordingEnder stands in for the plain ender and
 * notes where it cuts, which the output cannot show when a cut adds no token. In the expected
 * strings a Newline without text was added by the ender, while Newline(\n) came from the input.
 */
#include "engine/pipeline/sentences/english_sentence_ender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/sentences/tests/english_chain.h"

namespace ej {
namespace {

// Records every sentence cut; optionally writes an end at each Colon without answering true,
// as the English end rules do when a later check overrules a candidate end.
class RecordingEnder : public EnglishSentenceEnder {
 public:
  // Index of the last token of each cut, inclusive, in the order the cuts were made.
  std::vector<int> cuts;
  bool write_at_colon = false;

 protected:
  void EmitSentence(int end) override {
    cuts.push_back(end);
    EnglishSentenceEnder::EmitSentence(end);
  }
  bool IsSentenceEnd(int i, int& end) override {
    // The lookahead is filled up to i before KindAt looks there; && skips the look when the fill
    // fails.
    if (write_at_colon && FillLookahead(i) && KindAt(i) == tk::Colon) {
      end = i;
      return false;
    }
    return EnglishSentenceEnder::IsSentenceEnd(i, end);
  }
};

struct EnderChain : testing::EnglishChain {
  // Declared before the ender, which is given its address, so it is destroyed after the ender.
  TokenIndexSet labels;
  RecordingEnder ender;
  explicit EnderChain(std::string_view text) : EnglishChain(text) {
    ender.SetProducer(&tokenizer);
    ender.SetTokenFactory(&factory);
    ender.SetTextStore(&store);
    ender.SetLabelPeriods(&labels);
  }
  // As RenderAll, with "*" after tokens recorded as label periods or hyphens.
  std::string Run() {
    std::string out;
    // The bound turns a chain that never reaches EOF into a failed comparison instead of a hang.
    for (int n = 0; n < 100000; ++n) {
      Token t = ender.NextToken();
      if (!out.empty()) out += ' ';
      out += Render(t);
      // Asked after the pull, because the ender records labels in the set while it produces
      // tokens.
      if (labels.Contains(t)) out += '*';
      if (TokenKindOf(t) == tk::EndOfText) break;
    }
    return out;
  }
};

TEST(EnglishSentenceEnder, HonoursExplicitEndsAndTheEndOfText) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const Case cases[] = {
      {"", "EOF"},
      {"He left.%END%She stayed.",
       "Word(He) Space( ) Word(left) Period(.) EndOfSentence(%END%) Word(She) Space( ) "
       "Word(stayed) Period(.) Newline EndOfSentence EOF"},
      {"Hi.\n", "Word(Hi) Period(.) Newline(\n) EndOfSentence EOF"},
      {"Hi.%end%", "Word(Hi) Period(.) EndOfSentence(%end%) EOF"},
      // White space alone still gets its line end, but is no sentence.
      {"  ", "Space(  ) Newline EOF"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnderChain(c.text).Run(), c.tokens) << c.text;
}

TEST(EnglishSentenceEnder, EveryPullAfterTheEndIsAnotherEOF) {
  EnderChain c("Hi");
  // Run stops at the first EOF, so the pulls below all come after the end.
  c.Run();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TokenKindOf(c.ender.NextToken()), tk::EndOfText);
}

TEST(EnglishSentenceEnder, SkippedSentEndsASentence) {
  testing::EnglishChain base("");
  // The chain starts with no text so that the script can place a SkippedSent token between two
  // runs of bytes. That token closes the first sentence by itself: no EndOfSentence follows it in
  // the output.
  base.source.Text("ab ");
  base.source.Add(tk::SkippedSent);
  base.source.Text("cd");
  EnglishSentenceEnder ender;
  ender.SetProducer(&base.tokenizer);
  ender.SetTokenFactory(&base.factory);
  ender.SetTextStore(&base.store);
  EXPECT_EQ(base.RenderAll(ender), "Word(ab) Space( ) SkippedSent Word(cd) Newline EndOfSentence EOF");
}

TEST(EnglishSentenceEnder, MarksEnumerationLabelPeriods) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // A star marks a token found in the label set. In "A-3." both the hyphen and the period are
  // recorded; in "Abc-3.", with a longer word before the hyphen, neither is.
  const Case cases[] = {
      {"1. Intro", "Number(1) Period(.)* Space( ) Word(Intro)"},
      {"2a. Intro", "Word(2a) Period(.)* Space( ) Word(Intro)"},
      {"Chapter 5. Intro", "Word(Chapter) Space( ) Number(5) Period(.)* Space( ) Word(Intro)"},
      {"SEC. Intro", "Word(SEC) Period(.)* Space( ) Word(Intro)"},
      {"Sec. 5. Intro", "Word(Sec) Period(.)* Space( ) Number(5) Period(.)* Space( ) Word(Intro)"},
      {"A-3. Intro", "Word(A) Word(-)* Number(3) Period(.)* Space( ) Word(Intro)"},
      {"1-2. Intro", "NumberSequence(1-2) Period(.)* Space( ) Word(Intro)"},
      {" 7. Intro", "Space( ) Number(7) Period(.)* Space( ) Word(Intro)"},
      // Not labels: a line end after the period, a word, a label not at the start.
      {"1.\nIntro", "Number(1) Period(.) Newline(\n) Word(Intro)"},
      {"Hello. Intro", "Word(Hello) Period(.) Space( ) Word(Intro)"},
      {"see 1. Intro", "Word(see) Space( ) Number(1) Period(.) Space( ) Word(Intro)"},
      {"Abc-3. Intro", "Word(Abc) Word(-) Number(3) Period(.) Space( ) Word(Intro)"},
  };
  for (const Case& c : cases) {
    std::string out = EnderChain(c.text).Run();
    // No case text ends its last sentence, so the same three closing tokens are appended to each
    // expectation here.
    EXPECT_EQ(out, std::string(c.tokens) + " Newline EndOfSentence EOF") << c.text;
  }
}

TEST(EnglishSentenceEnder, LongStretchWithoutAnEndIsCutAtWhiteSpace) {
  std::string text;
  for (int i = 0; i < 30000; ++i) text += "word ";
  EnderChain c(text + "end");
  std::size_t tokens = 0;
  while (TokenKindOf(c.ender.NextToken()) != tk::EndOfText) ++tokens;
  // 30000 words, 30000 spaces and "end" make 60001. The EOF is not counted, and the exact total
  // also shows that the forced cuts insert no tokens.
  EXPECT_EQ(tokens, 60001u + 2);  // every word and space, then the Newline and EndOfSentence
  // Cut into pieces of nearly the whole search limit, each ending at a space.
  ASSERT_GE(c.ender.cuts.size(), 12u);
  EXPECT_LE(c.ender.cuts.size(), 14u);
  // Words stand at even indexes and spaces at odd ones. The end index is inclusive, so the first
  // piece holds exactly kSearchLimit tokens.
  EXPECT_EQ(c.ender.cuts.front(), EnglishSentenceEnder::kSearchLimit - 1);
}

TEST(EnglishSentenceEnder, LongStretchKeepsTheLastEndATestWrote) {
  std::string text = "a: b: ";
  // These 6000 tokens hold no sentence end, so the search gives up and must fall back on an end
  // written earlier.
  for (int i = 0; i < 3000; ++i) text += "word ";
  EnderChain c(text);
  c.ender.write_at_colon = true;
  // One pull is enough: the first cut is made before the first token is handed out.
  c.ender.NextToken();
  ASSERT_FALSE(c.ender.cuts.empty());
  // The tokens are a(0) :(1) space(2) b(3) :(4), so the later write at 4 has replaced the one at
  // 1.
  EXPECT_EQ(c.ender.cuts.front(), 4);  // the second colon
}

TEST(EnglishSentenceEnder, EndsWithTerminalPunctuation) {
  using V = std::vector<int>;
  struct Case {
    V kinds;
    bool ends;
  };
  // Read each list from its back: white space and end tokens are passed over, then a closing quote
  // or bracket, and then terminal punctuation or a Newline must follow directly. A space between
  // the period and the closer therefore gives false.
  const Case cases[] = {
      {{tk::Word, tk::Period, tk::Space, tk::EndOfSentence, tk::EndOfText}, true},
      {{tk::Word, tk::QuestionMark, tk::CloseQuote, tk::Tab}, true},
      {{tk::Word, tk::ExclamationMark, tk::CloseParen}, true},
      {{tk::Word, tk::Period, tk::CloseBracket, tk::SkippedSent}, true},
      {{tk::Word, tk::Newline, tk::Space}, true},
      {{tk::Word, tk::CloseQuote}, false},
      {{tk::Word, tk::Period, tk::Space, tk::CloseParen}, false},
      {{tk::CloseQuote}, false},
      {{tk::Word, tk::Colon}, false},
      {{tk::Space, tk::EndOfText}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    std::vector<Token> tokens;
    std::uint32_t serial = 1;
    for (int k : c.kinds) tokens.push_back(MakeToken(serial++, k));
    EXPECT_EQ(EnglishSentenceEnder::EndsWithTerminalPunctuation(tokens), c.ends)
        << ::testing::PrintToString(c.kinds);
  }
}

TEST(EnglishSentenceEnder, ReplacementQuoteCloserIsWiredAndUsed) {
  testing::EnglishChain base("x 'y");
  EnglishSentenceEnder ender;
  ender.SetProducer(&base.tokenizer);
  ender.SetTokenFactory(&base.factory);
  ender.SetTextStore(&base.store);
  EnglishQuoteCloser other;
  // The test gives `other` no producer, factory or store, so the output below depends on the ender
  // passing on its own wiring.
  ender.SetQuoteCloser(&other);
  EXPECT_EQ(base.RenderAll(ender), "Word(x) Space( ) OpenQuote(') Word(y) Newline EndOfSentence EOF");
  EXPECT_THROW(ender.SetQuoteCloser(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ej

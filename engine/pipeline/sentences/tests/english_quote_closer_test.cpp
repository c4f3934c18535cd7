/*
 * Checks which kinds the quote closer gives to quotes, hyphens, signs and periods from the tokens
 * around them, that a change of kind leaves the serial alone, and when an open single quote is
 * forgotten. Text runs through the real tokenizer into the closer, and the tokens are compared in
 * rendered form or one by one. The closer keeps state between pulls, so where AfterSentence is
 * called among them decides the result.
 */
#include "engine/pipeline/sentences/english_quote_closer.h"

#include <gtest/gtest.h>

#include "engine/pipeline/sentences/tests/english_chain.h"

namespace ej {
namespace {

// The base is built first, so the tokenizer is already wired when the closer is attached to it.
struct CloserChain : testing::EnglishChain {
  EnglishQuoteCloser closer;
  explicit CloserChain(std::string_view text) : EnglishChain(text) {
    closer.SetProducer(&tokenizer);
    closer.SetTokenFactory(&factory);
    closer.SetTextStore(&store);
  }
  std::string Run() { return RenderAll(closer); }
};

TEST(EnglishQuoteCloser, ClassifiesByTheTokensAround) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // Many rows differ in one detail only: "a - b" gives a Dash, "is -5" a Minus, "pre- and" a
  // NonClosingHyphen, and "well-known" leaves the hyphen a Word.
  const Case cases[] = {
      {"don't", "Word(don) Word('t) EOF"},
      {"'Hello,' she", "OpenQuote(') Word(Hello) Word(,) CloseQuote(') Space( ) Word(she) EOF"},
      {"the dogs' bowls", "Word(the) Space( ) Word(dogs) Word(') Space( ) Word(bowls) EOF"},
      {"a \" b", "Word(a) Space( ) Word(\") Space( ) Word(b) EOF"},
      {"said\" then", "Word(said) CloseQuote(\") Space( ) Word(then) EOF"},
      {"x\"y", "Word(x) OpenQuote(\") Word(y) EOF"},
      {" \"Hi", "Space( ) OpenQuote(\") Word(Hi) EOF"},
      {"a - b", "Word(a) Space( ) Dash(-) Space( ) Word(b) EOF"},
      {"is -5", "Word(is) Space( ) Minus(-) Number(5) EOF"},
      {"pre- and", "Word(pre) NonClosingHyphen(-) Space( ) Word(and) EOF"},
      {"end-\nx", "Word(end) Word(-) Newline(\n) Word(x) EOF"},
      {"well-known", "Word(well) Word(-) Word(known) EOF"},
      {"a -- b", "Word(a) Space( ) Dash(--) Space( ) Word(b) EOF"},
      {"is +5", "Word(is) Space( ) Plus(+) Number(5) EOF"},
      {"a+b", "Word(a) Word(+) Word(b) EOF"},
      {"* item", "Bullet(*) Space( ) Word(item) EOF"},
      {"a* b", "Word(a) Word(*) Space( ) Word(b) EOF"},
      {"file .txt", "Word(file) Space( ) Word(.txt) EOF"},
      {"end. Next", "Word(end) Period(.) Space( ) Word(Next) EOF"},
  };
  // A new chain for each row keeps an open quote in one text from affecting the next.
  for (const Case& c : cases) EXPECT_EQ(CloserChain(c.text).Run(), c.tokens) << c.text;
}

TEST(EnglishQuoteCloser, KindChangesKeepSerials) {
  CloserChain c("a \" b");
  std::vector<Token> tokens;
  // Stops before storing the EOF, so the five tokens are the two words, the two spaces and the
  // quote.
  for (Token t = c.closer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = c.closer.NextToken())
    tokens.push_back(t);
  ASSERT_EQ(tokens.size(), 5u);
  // The tokenizer stamped a, space, quote, space, b in order: serials are consecutive.
  for (std::size_t i = 1; i < tokens.size(); ++i) EXPECT_EQ(SerialOf(tokens[i]), SerialOf(tokens[i - 1]) + 1);
}

TEST(EnglishQuoteCloser, SingleQuoteStateIsRebuiltAfterEachSentence) {
  // An apostrophe after a word and before a space closes a quote only while one is open.
  CloserChain open("'Tis x");
  EXPECT_EQ(open.Run(), "OpenQuote(') Word(Tis) Space( ) Word(x) EOF");

  CloserChain c("'a b' 'c d' ");
  Token first = c.closer.NextToken();  // the opening quote
  EXPECT_EQ(TokenKindOf(first), tk::OpenQuote);
  // The ender emitted a sentence and holds nothing more: the open quote is forgotten.
  c.closer.AfterSentence({});
  std::string rest = c.RenderAll(c.closer);
  EXPECT_EQ(rest,
            "Word(a) Space( ) Word(b) Word(') Space( ) OpenQuote(') Word(c) Space( ) "
            "Word(d) CloseQuote(') Space( ) EOF");

  // Unless the unemitted lookahead still holds the opening quote.
  CloserChain kept("'a b' ");
  Token quote = kept.closer.NextToken();
  // Passing the quote back as lookahead keeps it open, so the same apostrophe after "b" now
  // becomes a CloseQuote.
  kept.closer.AfterSentence({quote});
  EXPECT_EQ(kept.RenderAll(kept.closer), "Word(a) Space( ) Word(b) CloseQuote(') Space( ) EOF");
}

// Pulling again after the end must repeat EOF rather than fail or block.
TEST(EnglishQuoteCloser, EndOfTextComesOutOnThePullAfterIt) {
  CloserChain c("word");
  EXPECT_EQ(TokenKindOf(c.closer.NextToken()), tk::Word);
  EXPECT_EQ(TokenKindOf(c.closer.NextToken()), tk::EndOfText);
  EXPECT_EQ(TokenKindOf(c.closer.NextToken()), tk::EndOfText);
}

}  // namespace
}  // namespace ej

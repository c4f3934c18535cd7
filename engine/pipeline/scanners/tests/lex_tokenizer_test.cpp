/*
 * Runs LexTokenizer on scripted input and checks the kind, text and order of the tokens it hands
 * out. A Chain joins source, factory, text store and tokenizer; a test scripts text and tags into
 * the source, then pulls NextToken to the EOF or lets Render do so. The pulls drive everything:
 * LexerInput fetches bytes and sets tags aside with the count of text bytes read, and NextToken
 * releases them once the emitted tokens cover that count. Factory and store must be set before the
 * first pull, since the tokenizer throws without them.
 */
#include "engine/pipeline/scanners/lex_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

using testing::ScriptedProducer;

// The order of the members matters: the source is built from the factory, and the tokenizer, which
// points to the other three, is declared last and so destroyed first.
struct Chain {
  TokenFactory factory;
  TokenTextStore store;
  ScriptedProducer source{factory};
  LexTokenizer tokenizer;
  Chain() {
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
  }
  // "Kind(text)" for each token before the EOF.
  std::string Render(std::size_t limit = 100000) {
    std::string out;
    // A chain that never reaches the EOF stops at the limit and gets " ..." at its end, so the
    // comparison fails and the test does not hang.
    for (std::size_t n = 0; n < limit; ++n) {
      Token t = tokenizer.NextToken();
      if (TokenKindOf(t) == tk::EndOfText) return out;
      if (!out.empty()) out += ' ';
      out += TokenKindName(TokenKindOf(t));
      if (auto text = store.TextOf(t); text && TokenKindOf(t) != tk::Byte) {
        out += '(' + std::string(*text) + ')';
      }
    }
    return out + " ...";
  }
};

std::string Tokens(std::string_view text) {
  Chain c;
  c.source.Text(text);
  return c.Render();
}

TEST(LexTokenizer, CutsTextAsTheRulesSay) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // What follows a number can change its kind: "555-1234," is a NumberSequence, but "555-1234.5"
  // falls apart into Number, Dash and Number. A sequence takes at most three numbers, so "1-2-3-4
  // " leaves "-" and "4" over. Two blanks make a Space and three a Tab; a full-width space of two
  // bytes counts as one blank, so two of them are still a Space.
  const Case cases[] = {
      {"Hello world.", "Word(Hello) Space( ) Word(world) Period(.)"},
      {"don't", "Word(don) SingleQuote(') Word(t)"},
      {"U.S.A.", "Word(U.S.A) Period(.)"},
      {"3.14 and 1,000.50", "Number(3.14) Space( ) Word(and) Space( ) Number(1,000.50)"},
      {".5", "Number(.5)"},
      {"1st and 1990s", "Word(1st) Space( ) Word(and) Space( ) Word(1990s)"},
      {"555-1234 ", "NumberSequence(555-1234) Space( )"},
      {"12-34.5", "Number(12) Dash(-) Number(34.5)"},
      {"1-2-3-4 ", "NumberSequence(1-2-3) Dash(-) Number(4) Space( )"},
      {"3 / 4 cups", "NumberSequence(3 / 4) Space( ) Word(cups)"},
      {"(555) 123-4567", "PhoneNumber((555) 123-4567)"},
      {"(555) 123-4567.", "PhoneNumber((555) 123-4567) Period(.)"},
      {"555-1234,", "NumberSequence(555-1234) Word(,)"},
      {"555-1234.5", "Number(555) Dash(-) Number(1234.5)"},
      {"http://www.example.com/index.html.", "InternetName(http://www.example.com/index.html) Period(.)"},
      {"mail john@example.com", "Word(mail) Space( ) InternetName(john@example.com)"},
      {"www.example.com", "Word(www.example.com)"},
      {", $ % / &", "Word(,) Space( ) Word($) Space( ) Word(%) Space( ) Word(/) Space( ) Word(&)"},
      {"a  b   c\td", "Word(a) Space(  ) Word(b) Tab(   ) Word(c) Tab(\t) Word(d)"},
      {"a\x81\x40\x81\x40"
       "b",
       "Word(a) Space(\x81\x40\x81\x40) Word(b)"},
      {"%END% and %Cont%", "EndOfSentence(%END%) Space( ) Word(and) Space( ) ContinueSentence(%Cont%)"},
      {"a\r\nb\rc\nd", "Word(a) Newline(\r\n) Word(b) Newline(\r) Word(c) Newline(\n) Word(d)"},
      {"--- x", "Separator(--- ) Word(x)"},
      {"** *** - x ++ + -- -",
       "Bullet(**) Space( ) Separator(*** - ) Word(x) Space( ) Word(++) "
       "Space( ) Plus(+) Space( ) Dash(--) Space( ) Dash(-)"},
      {"''a`` \"", "OpenQuote('') Word(a) OpenQuote(``) Space( ) OpenQuote(\")"},
      {"x_y a.b. 2.5km", "Word(x_y) Space( ) Word(a.b) Period(.) Space( ) Word(2.5km)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(LexTokenizer, DoubleByteRunsBecomeRepairedWords) {
  // "日本語" then ASCII, then a run with a lead byte before a NUL-free bad trail byte.
  EXPECT_EQ(Tokens("\x93\xFA\x96\x7B\x8C\xEA is"), "Word(\x93\xFA\x96\x7B\x8C\xEA) Space( ) Word(is)");
  // 0x82 is a lead byte and 0x7F no valid trail byte, so RepairText replaces the two with one
  // square.
  EXPECT_EQ(Tokens("\x93\xFA\x82\x7F"), "Word(\x93\xFA\x81\xA1)");
  // A lone lead byte at the end of the text still gives a whole black square.
  EXPECT_EQ(Tokens("\x93\xFA\x82"), "Word(\x93\xFA) Word(\x81\xA1)");
  // Half-width katakana and the 0x80 byte stay as they are.
  EXPECT_EQ(Tokens("\xB1\xB2\x80"), "Word(\xB1\xB2\x80)");
}

TEST(LexTokenizer, RepairText) {
  using namespace std::string_literals;
  struct Case {
    std::string in, out;
  };
  // The s suffix keeps the NUL in "a\0b", where a plain C string would end. In "\x82\x20x" the
  // blank is swallowed with the bad lead byte and only "x" survives. In the last case 0xB1 is a
  // character of its own, so 0x82 0x40 is still read as a valid pair.
  for (const Case& c :
       {Case{"\x82\xA0"s, "\x82\xA0"s}, Case{"a\0b"s, "a#b"s}, Case{"\x82\x20x"s, "\x81\xA1x"s},
        Case{"\x82"s, "\x81\xA1"s}, Case{"\xB1\x82\x40"s, "\xB1\x82\x40"s}}) {
    EXPECT_EQ(LexTokenizer::RepairText(c.in), c.out);
  }
}

TEST(LexTokenizer, UpstreamTagsComeOutAfterTheTokenTheyInterrupt) {
  Chain c;
  c.source.Add(tk::HTMLP);
  c.source.Text("abc");
  c.source.Add(tk::HTMLB);
  c.source.Text("def ");
  c.source.Add(tk::HTMLEndB);
  c.source.Text("x");
  c.source.Add(tk::HTMLEndP);
  // HTMLB is held at position 3, inside the word. The word brings the emitted count to 6, and only
  // the next pull releases the tag. HTMLP, held at 0, is released before the first word is queued.
  EXPECT_EQ(c.Render(), "HTMLP Word(abcdef) HTMLB Space( ) HTMLEndB Word(x) HTMLEndP");
}

TEST(LexTokenizer, BlanksStayOnTheirSideOfATag) {
  struct Case {
    const char* before;
    const char* after;
    const char* tokens;
  };
  // A tag that arrives after a blank makes LexerInput feed a break byte, which ends the run of
  // blanks. Without it, "a\t" and "  b" would give one Tab of three characters on one side of the
  // tag. After a letter no break is fed, so a word is not cut.
  const Case cases[] = {
      {"Hello ", " world", "Word(Hello) Space( ) HTMLIMG Space( ) Word(world)"},
      {"a\t", "  b", "Word(a) Tab(\t) HTMLIMG Space(  ) Word(b)"},
      {"a\x81\x40",
       "\x81\x40"
       "b",
       "Word(a) Space(\x81\x40) HTMLIMG Space(\x81\x40) Word(b)"},
      {"a ", "b", "Word(a) Space( ) HTMLIMG Word(b)"},
      {"a", " b", "Word(a) HTMLIMG Space( ) Word(b)"},
  };
  for (const Case& c : cases) {
    Chain chain;
    chain.source.Text(c.before);
    chain.source.Add(tk::HTMLIMG);
    chain.source.Text(c.after);
    EXPECT_EQ(chain.Render(), c.tokens) << c.before << "|" << c.after;
  }
}

TEST(LexTokenizer, RepairThatLengthensATextKeepsTagsInPlace) {
  // A lone lead byte is repaired to a two-byte square; the tag after "a" still follows "ab".
  Chain c;
  c.source.Text("\x82");
  c.source.Add(tk::TokenBreak);
  c.source.Text("a");
  c.source.Add(tk::HTMLB);
  c.source.Text("b");
  // HTMLB is held at position 2, after the bytes 0x82 and "a". NextToken counts source bytes, so
  // the square adds 1 and "ab" brings the count to 3. Counting the two bytes of the repaired text
  // would reach 2 at once and put the tag before "ab".
  EXPECT_EQ(c.Render(), "Word(\x81\xA1) Word(ab) HTMLB");
}

TEST(LexTokenizer, ALiteralBreakByteLosesNoTag) {
  // The byte 0x01 in the text splits words like a break; the tags around it keep their places
  // and the end tag is not lost.
  Chain c;
  // The literal is split because "\x01def" would be read as one long hexadecimal escape.
  c.source.Text(
      "abc\x01"
      "def ");
  c.source.Add(tk::HTMLB);
  c.source.Text("ghi");
  c.source.Add(tk::HTMLEndB);
  c.source.Text(" x");
  EXPECT_EQ(c.Render(), "Word(abc) Word(def) Space( ) HTMLB Word(ghi) HTMLEndB Space( ) Word(x)");
  // The tag is held at position 1, as 0x01 does not count as text read. If it did, the tag would
  // wait for a second byte that is never emitted, and the EOF would come first.
  Chain tail;
  tail.source.Text("a\x01");
  tail.source.Add(tk::HTMLEndB);
  EXPECT_EQ(tail.Render(), "Word(a) HTMLEndB");
}

TEST(LexTokenizer, TokenBreakSplitsWordsAndVanishes) {
  Chain c;
  c.source.Text("abc");
  c.source.Add(tk::TokenBreak);
  c.source.Text("def");
  // The break reaches the scanner as a byte that ends the match; NextToken then drops the
  // resulting token. Without it the text would be the single word "abcdef".
  EXPECT_EQ(c.Render(), "Word(abc) Word(def)");
}

}  // namespace
}  // namespace ej

namespace ej {
namespace {

// Runs far longer than the scanner's 16 KB buffer are cut into tokens, losing no byte and never
// ending the process.
TEST(LexTokenizer, OverLongRunsAreCutNotFatal) {
  std::string dbcs;
  for (int i = 0; i < 20000; ++i) dbcs += "\x93\xFA";  // 40,000 bytes of one kanji
  struct Case {
    std::string text;
  };
  // The 0xB1 in front shifts the pairs to odd offsets, so the length limit falls between a lead
  // and a trail byte. LexerInput delays the cut while it expects a trail byte, which is why the
  // check below allows one byte more than the limit.
  for (const Case& c : {Case{dbcs}, Case{std::string(50000, 'a')}, Case{std::string(30000, ' ')},
                        Case{"x@" + std::string(30000, 'b')}, Case{"\xB1" + dbcs}}) {
    Chain chain;
    chain.source.Text(c.text);
    std::string joined;
    std::size_t tokens = 0;
    for (;;) {
      Token t = chain.tokenizer.NextToken();
      if (TokenKindOf(t) == tk::EndOfText) break;
      auto text = chain.store.TextOf(t);
      // An assertion that ends the test is needed here, since the next lines read the text.
      ASSERT_TRUE(text.has_value());
      EXPECT_LE(text->size(), LexTokenizer::kMaxTokenBytes + 1);
      joined += *text;
      ++tokens;
    }
    // The inputs hold no malformed pair and no NUL, so RepairText changes nothing and the joined
    // texts must equal the source byte for byte.
    EXPECT_EQ(joined, c.text);
    EXPECT_GT(tokens, 1u);
  }
}

TEST(LexTokenizer, NulBytesAndControlBytesAreWords) {
  using namespace std::string_literals;
  Chain c;
  // The s suffix carries the NUL into the source; a plain literal would stop after "a".
  c.source.Text("a\0b\x02"s);
  std::vector<int> kinds;
  for (Token t = c.tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = c.tokenizer.NextToken())
    kinds.push_back(TokenKindOf(t));
  // "a", the NUL, "b" and 0x02 (a URL character on its own) are all words.
  EXPECT_EQ(kinds, (std::vector<int>{tk::Word, tk::Word, tk::Word, tk::Word}));
}

TEST(LexTokenizer, EveryPullAfterTheEndIsAFreshEOF) {
  Chain c;
  c.source.Text("end");
  EXPECT_EQ(TokenKindOf(c.tokenizer.NextToken()), tk::Word);
  Token first = c.tokenizer.NextToken();
  Token second = c.tokenizer.NextToken();
  EXPECT_EQ(TokenKindOf(first), tk::EndOfText);
  EXPECT_EQ(TokenKindOf(second), tk::EndOfText);
  // ScanToken makes a new token each time the scanner reports the end, so the two EOF tokens
  // differ in their serial numbers.
  EXPECT_NE(SerialOf(first), SerialOf(second));
  // The end is remembered: upstream is not asked again and again.
  EXPECT_EQ(c.source.pulls_after_end(), 1u);
}

}  // namespace
}  // namespace ej

namespace ej {
namespace {

// The limit applies to the match in progress and not to the whole text: the 3,000 repeats of 24
// bytes make 72,000 bytes, far more than kMaxTokenBytes, but each match is short. A cut inside a
// word would change the counts.
TEST(LexTokenizer, LongOrdinaryTextIsNeverCut) {
  Chain c;
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text +=
        "Hello w\x93\xFA"
        "rld, 555-1234. ";
  c.source.Text(text);
  std::size_t words = 0, others = 0;
  for (Token t = c.tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = c.tokenizer.NextToken()) {
    auto s = c.store.TextOf(t);
    if (*s == "Hello" || *s == "w" || *s == "\x93\xFA" || *s == "rld")
      ++words;
    else
      ++others;
  }
  // The double-byte character splits "world" into "w", the character and "rld"; with "Hello" that
  // gives four words per repeat.
  EXPECT_EQ(words, 4u * 3000);
  EXPECT_EQ(others, 6u * 3000);  // comma, three spaces, number sequence, period
}

}  // namespace
}  // namespace ej

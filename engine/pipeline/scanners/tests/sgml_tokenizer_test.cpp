/*
 * Runs scripted text through an SGML tokenizer and compares the resulting tokens, mostly as one
 * rendered line, with what is expected. Each test or table row builds its own Chain, so nothing
 * the tokenizer remembers between pulls reaches the next case.
 */
#include "engine/pipeline/scanners/sgml_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

using testing::ScriptedProducer;

// The order of the members matters: the source refers to the factory, and the tokenizer points to
// all three members above it.
struct Chain {
  TokenFactory factory;
  TokenTextStore store;
  ScriptedProducer source{factory};
  SGMLTokenizer tokenizer{&source, &factory, &store};

  // Single-byte tokens are printed raw, so a space byte shows between two joining spaces: "& a"
  // renders with three spaces in a row.
  std::string Render() {
    std::string out;
    for (;;) {
      Token t = tokenizer.NextToken();
      if (TokenKindOf(t) == tk::EndOfText) return out;
      if (!out.empty()) out += ' ';
      if (IsSingleByteToken(t)) {
        out += std::string(1, static_cast<char>(ByteOf(t)));
      } else {
        out += TokenKindName(TokenKindOf(t));
        if (auto text = store.TextOf(t)) out += '(' + std::string(*text) + ')';
      }
    }
  }
};

TEST(SGMLTokenizer, RecognisesTagsAndReferencesOfAnyName) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  // The first ">" ends a tag even inside a quoted value, which is why y, the quote and ">" come
  // out as bytes in the href row.
  const Case cases[] = {
      // A tag is followed by a break: text never runs across it into one word.
      {"a<p>b", "a HTMLUnknown(<p>) TokenBreak b"},
      {"</chapter>", "HTMLEndUnknown(</chapter>) TokenBreak"},
      {"&amp;", "HTMLCERUnknown(&amp;)"},
      {"&x1 ", "HTMLCERUnknown(&x1)  "},
      {"&#38;", "& # 3 8 ;"},
      {"<a\nhref=\"x>y\">", "HTMLUnknown(<a\nhref=\"x>) TokenBreak y \" >"},
      {"x<b", "x < b"},
      {"& a", "&   a"},
      // Unclosed: every byte on its own, references still recognised after it.
      {"a<b &lt; <c", "a < b   HTMLCERUnknown(&lt;)   < c"},
      {"</x &amp", "< / x   HTMLCERUnknown(&amp)"},
  };
  for (const Case& c : cases) {
    Chain chain;
    chain.source.Text(c.text);
    EXPECT_EQ(chain.Render(), c.tokens) << c.text;
  }
}

TEST(SGMLTokenizer, UpstreamTokensKeepTheirPlace) {
  Chain c;
  c.source.Text("<q>ab");
  c.source.Add(tk::NoTranslate);
  c.source.Text("c");
  EXPECT_EQ(c.Render(), "HTMLUnknown(<q>) TokenBreak a b NoTranslate c");
}

TEST(SGMLTokenizer, AnswersEveryPullAfterTheEndWithEOF) {
  Chain c;
  c.source.Text("<x>");
  EXPECT_EQ(TokenKindOf(c.tokenizer.NextToken()), tk::HTMLUnknown);
  EXPECT_EQ(TokenKindOf(c.tokenizer.NextToken()), tk::TokenBreak);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TokenKindOf(c.tokenizer.NextToken()), tk::EndOfText);
  // Three answers, one pull past the end: the tokenizer has to remember the end itself.
  EXPECT_EQ(c.source.pulls_after_end(), 1u);
}

}  // namespace
}  // namespace ej

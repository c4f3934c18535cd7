/*
 * Feeds scripted pages through HTMLTokenizer and compares what comes out with expected tokens.
 * Scan wires a scripted source, a token factory and a text store to a tokenizer, pulls NextToken
 * until EndOfText and renders the result as one string, so a table row can state a whole page. The
 * source and the tokenizer share the factory, and the text of markup tokens is read back from the
 * store. The later tests check the place of tokens that were already markup upstream, and input
 * with very long unclosed markup.
 */
#include "engine/pipeline/html/html_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

// "Kind(text)" per token, text bytes gathered into one "text" item, up to the EOF.
std::string Scan(std::string_view page) {
  TokenFactory factory;
  TokenTextStore store;
  testing::ScriptedProducer source(factory);
  source.Text(page);
  HTMLTokenizer tokenizer(&source, &factory, &store);
  std::string out;
  std::string bytes;
  auto flush = [&] {
    if (bytes.empty()) return;
    out += (out.empty() ? "" : " ") + std::string("'") + bytes + "'";
    bytes.clear();
  };
  // The bound ends the loop even if EndOfText never comes, so such a failure shows as a wrong
  // string and not as a hang.
  for (int n = 0; n < 1000000; ++n) {
    const Token t = tokenizer.NextToken();
    const int kind = TokenKindOf(t);
    if (kind == tk::EndOfText) break;
    if (kind == tk::Byte) {
      bytes += static_cast<char>(ByteOf(t));
      continue;
    }
    // The bytes gathered so far stand before this token in the page, so they are written first.
    flush();
    out += (out.empty() ? "" : " ") + std::string(TokenKindName(kind));
    if (auto text = store.TextOf(t)) out += "(" + std::string(*text) + ")";
  }
  flush();
  return out;
}

TEST(HTMLTokenizer, ScannerRules) {
  struct Case {
    const char* page;
    const char* tokens;
  };
  // A tag ends at the first ">", even inside quotes: the second row's tag stops after "x" and the
  // rest of the attribute becomes text. Markup that is never closed runs to the end of the page,
  // and "<p" without ">" is HTMLUnknown although its name is known. A reference may lack its
  // semicolon (&quot), but the hexadecimal &#x41; stays text.
  const Case cases[] = {
      {"<P>Hello &amp; bye</P>",
       "HTMLP(<P>) TokenBreak 'Hello ' HTMLCERamp(&amp;) ' bye' HTMLEndP(</P>) TokenBreak"},
      {"<a href=\"x>y\">go</a>", "HTMLA(<a href=\"x>) 'y\">go' HTMLEndA(</a>)"},
      {"<p/><h7>x</h7>< P><xmp>",
       "HTMLUnknown(<p/>) HTMLUnknown(<h7>) 'x' HTMLEndUnknown(</h7>) HTMLUnknown(< P>) "
       "HTMLUnknown(<xmp>)"},
      {"<td\tclass=a>x<br\n>", "HTMLTD(<td\tclass=a>) TokenBreak 'x' HTMLBR(<br\n>) TokenBreak"},
      {"<!DOCTYPE html><!-->a<!-- b -- c -->",
       "HTMLDocType(<!DOCTYPE html>) HTMLComment(<!-->) 'a' "
       "HTMLComment(<!-- b -- c -->)"},
      {"x<!-- never closed <p>", "'x' HTMLComment(<!-- never closed <p>)"},
      {"<script type=t>if (a<b) x();</script>z", "HTMLScript(<script type=t>if (a<b) x();</script>) 'z'"},
      {"<STYLE>p { }</STYLE>", "HTMLStyle(<STYLE>p { }</STYLE>)"},
      {"<comment>a <b> c</comment>", "HTMLComment(<comment>a <b> c</comment>)"},
      {"<script>never ends", "HTMLScript(<script>never ends)"},
      {"&quot&LT;&nbsp;&#233;&#x41;&amplifier;&",
       "HTMLCERquot(&quot) HTMLCERlt(&LT;) HTMLCERnbsp(&nbsp;) "
       "HTMLCERnumber(&#233;) '&#x41;' HTMLCERUnknown(&amplifier;) '&'"},
      {"a < b and no close", "'a ' HTMLUnknown(< b and no close)"},
      {"</thead></br></isindex>",
       "HTMLEndUnknown(</thead>) HTMLEndUnknown(</br>) HTMLEndUnknown(</isindex>)"},
      {"<TaBlE><tr><TD>", "HTMLTable(<TaBlE>) TokenBreak HTMLTR(<tr>) TokenBreak HTMLTD(<TD>) TokenBreak"},
      {"<p", "HTMLUnknown(<p)"},
      {"<p class=x", "HTMLUnknown(<p class=x)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Scan(c.page), c.tokens) << c.page;
  }
}

TEST(HTMLTokenizer, UpstreamTokensKeepTheirPlace) {
  TokenFactory factory;
  testing::ScriptedProducer source(factory);
  source.Text("ab");
  source.Add(tk::HTMLB);
  source.Text("<p>c");
  TokenTextStore store;
  HTMLTokenizer tokenizer(&source, &factory, &store);
  std::vector<int> kinds;
  for (Token t = tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = tokenizer.NextToken())
    kinds.push_back(TokenKindOf(t));
  // HTMLB arrived after two bytes and so follows "a" and "b"; the single "<p>" accounts for both
  // HTMLP and the TokenBreak.
  EXPECT_EQ(kinds, (std::vector<int>{tk::Byte, tk::Byte, tk::HTMLB, tk::HTMLP, tk::TokenBreak, tk::Byte}));
}

TEST(HTMLTokenizer, LongUnclosedMarkupIsOneTokenAndLinear) {
  // A page of many "<" without ">" and a huge unclosed comment: each ends in one token and the
  // scan ends (no match looks ahead to the end of the text once per "<").
  std::string page = "x";
  for (int i = 0; i < 20000; ++i) page += "< a";
  const std::string tokens = Scan(page);
  // Only the "x" stays text; the 20,000 pieces of three bytes form one token of 60,000 bytes.
  EXPECT_EQ(tokens, "'x' HTMLUnknown(" + page.substr(1) + ")");
  const std::string comment = "<!--" + std::string(200000, '-');
  EXPECT_EQ(Scan(comment), "HTMLComment(" + comment + ")");
}

}  // namespace
}  // namespace ej

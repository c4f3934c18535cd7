/*
 * Checks the HTML filters on scripted tokens, without the tokenizer. The first tests cover the
 * decoding of character references, as a plain function and inside the substituter stage. The
 * no-translate tests build a chain of marker, folder and expander and render the output of one
 * stage as a line of text. The last test checks that the character-set filter escapes text but
 * leaves markup as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/html/html_ref_substituter.h"
#include "engine/pipeline/html/no_translate_filters.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

TEST(HTMLRefSubstituter, NumericReferencesBecomeCharactersOrTheSquare) {
  // One reference and the code page 932 bytes it must decode to.
  struct Case {
    const char* reference;
    const char* bytes;  // "" when the reference passes unchanged
  };
  // The bytes 81 A1 are the black square, which stands in for anything that has no usable form.
  // The reference without a semicolon must decode as well, the typographic quote and dash become
  // plain ASCII, and the twenty nines exceed the largest unsigned 64-bit value, so the parser has
  // to survive overflow.
  const Case cases[] = {
      {"&#65;", "A"},
      {"&#146;", "'"},
      {"&#147", "\""},
      {"&#150;", "-"},
      {"&#60;", "<"},
      {"&#233;", "\x81\xA1"},    // no code page 932 form
      {"&#8217;", "\x81\x66"},   // right single quote
      {"&#26085;", "\x93\xFA"},  // a kanji
      {"&#0;", "\x81\xA1"},      // never a NUL
      {"&#1;", "\x81\xA1"},      // never a control byte
      {"&#129;", "\x81\xA1"},    // never a lone lead byte
      {"&#9;", "\t"},
      {"&#55296;", "\x81\xA1"},  // a surrogate
      {"&#99999999999999999999;", "\x81\xA1"},
      {"&#;", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLRefSubstituter::DecodeNumericReference(c.reference), c.bytes) << c.reference;
  }
}

// The named flag governs only references such as &lt;. The numeric one becomes the two bytes 93 FA
// either way, and the unknown &copy; passes through in both runs.
TEST(HTMLRefSubstituter, NamedReferencesWhenAskedAndNumericAlways) {
  for (const bool named : {true, false}) {
    TokenFactory factory;
    TokenTextStore store;
    testing::ScriptedProducer source(factory);
    for (int kind : {tk::HTMLCERlt, tk::HTMLCERnumber, tk::HTMLCERUnknown}) {
      const Token t = source.Add(kind);
      store.SetText(t, kind == tk::HTMLCERnumber ? "&#26085;" : kind == tk::HTMLCERlt ? "&lt;" : "&copy;");
    }
    HTMLRefSubstituter substituter(&source, &factory, &store, named);
    std::vector<std::string> out;
    for (Token t = substituter.NextToken(); TokenKindOf(t) != tk::EndOfText; t = substituter.NextToken()) {
      // Bytes are listed as characters and other tokens by kind name, so one list shows which
      // references were decoded and which passed.
      out.push_back(IsSingleByteToken(t) ? std::string(1, static_cast<char>(ByteOf(t)))
                                         : TokenKindName(TokenKindOf(t)));
    }
    const std::vector<std::string> expected =
        named ? std::vector<std::string>{"<", "\x93", "\xFA", "HTMLCERUnknown"}
              : std::vector<std::string>{"HTMLCERlt", "\x93", "\xFA", "HTMLCERUnknown"};
    EXPECT_EQ(out, expected) << named;
  }
}

// Markup between the no-translate stages: the marks and the folding, given a token script.
struct NoTranslateChain {
  TokenFactory factory;
  TokenTextStore store;
  CompoundTokenDatabase runs;
  // Must stay below factory, because members are initialised in the order they are declared and
  // this one uses it.
  testing::ScriptedProducer source{factory};
  HTMLNoTranslateFilter marker;
  NoTranslateFilter folder;
  NoTranslateExpander expander;
  // Links the stages by pointers to the struct's own members, so a chain must not be copied or
  // moved. The folder and the expander share runs, which is how a folded token finds its content
  // again.
  NoTranslateChain() {
    marker.SetProducer(&source);
    marker.SetTokenFactory(&factory);
    marker.SetTextStore(&store);
    folder.SetProducer(&marker);
    folder.SetTokenFactory(&factory);
    folder.SetDatabase(&runs);
    expander.SetProducer(&folder);
    expander.SetTokenFactory(&factory);
    expander.SetDatabase(&runs);
    expander.SetTextStore(&store);
  }
  Token Tag(int kind, const char* text) {
    const Token t = source.Add(kind);
    store.SetText(t, text);
    return t;
  }
  Token Word(const char* text) { return Tag(tk::Word, text); }
  // Pulls stage p, and through it all the stages before it, up to the end token. This uses up the
  // script, so each rendering needs a fresh chain. Marks show as brackets, a folded run as NT, and
  // a token without stored text as a question mark.
  std::string Render(Producer& p) {
    std::string out;
    for (Token t = p.NextToken(); TokenKindOf(t) != tk::EndOfText; t = p.NextToken()) {
      if (!out.empty()) out += ' ';
      const int kind = TokenKindOf(t);
      if (kind == tk::StopTranslating) {
        out += "[";
      } else if (kind == tk::StartTranslating) {
        out += "]";
      } else if (kind == tk::NoTranslate) {
        out += "NT";
      } else {
        out += std::string(store.TextOf(t).value_or("?"));
      }
    }
    return out;
  }
};

// The start and end tags both lie inside the marks, so they are kept out of translation together
// with the content.
TEST(NoTranslateRegions, MarksFoldsAndExpands) {
  NoTranslateChain c;
  c.Word("a");
  c.Tag(tk::HTMLPre, "<pre>");
  c.Word("x");
  c.Tag(tk::HTMLEndPre, "</pre>");
  c.Word("b");
  EXPECT_EQ(c.Render(c.marker), "a [ <pre> x </pre> ] b");
}

// The folder's depth goes 1 at <pre>, 2 at <code>, back to 1 at </code> and 0 at </pre>, where it
// folds once. The marks are not stored in the run, so the expander's output has no brackets.
TEST(NoTranslateRegions, NestedElementsAreCountedSoTheRestIsTranslated) {
  for (int stage = 0; stage < 3; ++stage) {
    NoTranslateChain c;
    c.Tag(tk::HTMLPre, "<pre>");
    c.Tag(tk::HTMLCode, "<code>");
    c.Word("x");
    c.Tag(tk::HTMLEndCode, "</code>");
    c.Word("y");
    c.Tag(tk::HTMLEndPre, "</pre>");
    c.Word("after");
    Producer* p[] = {&c.marker, &c.folder, &c.expander};
    const char* expected[] = {"[ <pre> [ <code> x </code> ] y </pre> ] after", "NT after",
                              "<pre> <code> x </code> y </pre> after"};
    EXPECT_EQ(c.Render(*p[stage]), expected[stage]) << stage;
  }
}

TEST(NoTranslateRegions, AnUnclosedPreEndsAtATagItMayNotContain) {
  NoTranslateChain c;
  c.Tag(tk::HTMLPre, "<pre>");
  c.Word("x");
  c.Tag(tk::HTMLTable, "<table>");
  c.Word("cell");
  // The table tag closes the pre but still stands before the closing mark; translation resumes
  // with "cell".
  EXPECT_EQ(c.Render(c.marker), "[ <pre> x <table> ] cell");
}

TEST(NoTranslateRegions, EscapedTextInsideCodeStaysEscaped) {
  // "&lt;script&gt;" was decoded to "<script>" bytes, which the word tokenizer made words of.
  NoTranslateChain c;
  c.Tag(tk::HTMLCode, "<code>");
  c.Word("<");
  c.Word("script");
  c.Word(">");
  c.Word("a&b\"");
  c.Tag(tk::HTMLEndCode, "</code>");
  // Words from the run are escaped on expansion, so & becomes &amp; and the quote &quot;, while
  // the stored tags come back unchanged.
  EXPECT_EQ(c.Render(c.expander), "<code> &lt; script &gt; a&amp;b&quot; </code>");
}

TEST(NoTranslateRegions, UnclosedRunIsFoldedAtTheEndAndEmptyRunsVanish) {
  NoTranslateChain c;
  c.Word("a");
  c.Tag(tk::HTMLListing, "<listing>");
  c.Word("x");
  // The marker never emits a closing mark here, so it is the end token that makes the folder fold
  // <listing> and x.
  EXPECT_EQ(c.Render(c.folder), "a NT");
  NoTranslateChain empty;
  // Nothing is stored in the database for this token, so the expander must drop it and go on to
  // the next one.
  const Token nt = empty.source.Add(tk::NoTranslate);
  (void)nt;
  empty.Word("z");
  EXPECT_EQ(empty.Render(empty.expander), "z");
}

TEST(HTMLCharSetFilter, EscapesTextButNotTags) {
  TokenFactory factory;
  TokenTextStore store;
  testing::ScriptedProducer source(factory);
  source.Text("<");
  const Token word = source.Add(tk::Word);
  store.SetText(word, "R&D");
  const Token tag = source.Add(tk::HTMLA);
  store.SetText(tag, "<a href=\"x&y\">");
  HTMLCharSetFilter filter;
  filter.SetProducer(&source);
  filter.SetTokenFactory(&factory);
  filter.SetTextStore(&store);
  // A single byte that needs escaping comes back as a token with stored text, so it can be read
  // from the store like the word after it.
  EXPECT_EQ(store.TextOf(filter.NextToken()).value_or(""), "&lt;");
  EXPECT_EQ(store.TextOf(filter.NextToken()).value_or(""), "R&amp;D");
  // The ampersand inside the attribute stays as it is, because tags already hold source text.
  EXPECT_EQ(store.TextOf(filter.NextToken()).value_or(""), "<a href=\"x&y\">");
}

}  // namespace
}  // namespace ej

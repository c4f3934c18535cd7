/*
 * Checks the table that records which elements enclose each token, and the stages that use it or
 * end sentences. Most cases feed tokens to a Page in document order and then ask the table for
 * ancestor paths, end tags or leading tags. The last two tests run the sentence ender and the
 * state recorder over a scripted source and compare what they emit or record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/html/html_sentence_stages.h"
#include "engine/pipeline/html/html_state_table.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

// A small document under construction. The table holds the address of the store beside it, so a
// Page must stay where it was built.
struct Page {
  TokenFactory factory;
  TokenTextStore store;
  HTMLStateTable table{&store};
  // Stores the text before recording, so the table can already read it. The order of the calls is
  // the order of the document.
  Token Tok(int kind, const char* text) {
    const Token t = factory.NewToken(kind);
    store.SetText(t, text);
    table.RecordToken(t);
    return t;
  }
  // Joins the tags from the outermost inwards. "none" means the token was not recorded, while an
  // empty string means it was recorded at the top level; the tests rely on that difference.
  std::string Path(Token t) {
    auto path = table.AncestorPath(t);
    if (!path) return "none";
    std::string out;
    for (const Token e : *path) out += std::string(store.TextOf(e).value_or("?"));
    return out;
  }
  std::string Leading(Token t) {
    std::string out;
    for (const Token e : table.LeadingTagsOf(t)) out += std::string(store.TextOf(e).value_or("?"));
    return out;
  }
};

// The second <p> ends the first without an end tag, so EndTagOf(p1) is empty and the word after it
// sees only <p class=2>. A start tag is not on its own path, but an end tag's path includes the
// element it closes, as endA shows.
TEST(HTMLStateTable, PathsEndTagsAndImpliedEnds) {
  Page p;
  const Token body = p.Tok(tk::HTMLBody, "<body>");
  const Token p1 = p.Tok(tk::HTMLP, "<p>");
  const Token a = p.Tok(tk::HTMLA, "<a href=u>");
  const Token here = p.Tok(tk::Word, "here");
  const Token endA = p.Tok(tk::HTMLEndA, "</a>");
  const Token p2 = p.Tok(tk::HTMLP, "<p class=2>");  // closes the first paragraph
  const Token text = p.Tok(tk::Word, "more");
  const Token stray = p.Tok(tk::HTMLEndLI, "</li>");  // no list item is open: not recorded
  EXPECT_EQ(p.Path(here), "<body><p><a href=u>");
  EXPECT_EQ(p.Path(endA), "<body><p><a href=u>");
  EXPECT_EQ(p.table.EndTagOf(a), endA);
  EXPECT_EQ(p.Path(text), "<body><p class=2>");
  EXPECT_EQ(p.Path(stray), "none");
  EXPECT_FALSE(p.table.EndTagOf(p1).has_value());
  EXPECT_EQ(p.Path(p2), "<body>");
  EXPECT_EQ(p.Path(body), "");  // the top level is a path too
}

TEST(HTMLStateTable, InlineContentKeepsItsParagraphOpen) {
  // Each page: a paragraph (or title) holding one token that is no text, then a word and the
  // end tag. The end tag is the paragraph's, and the word stands inside the paragraph.
  struct Case {
    int kind;
    const char* text;
  };
  const Case cases[] = {{tk::HTMLSpan, "<span>"},
                        {tk::HTMLComment, "<!-- c -->"},
                        {tk::HTMLCERUnknown, "&copy;"},
                        {tk::HTMLScript, "<script>x</script>"},
                        {tk::HTMLCERamp, "&amp;"}};
  for (const int element : {tk::HTMLP, tk::HTMLTitle}) {
    for (const Case& c : cases) {
      // A title is tried only with the comment and the two character references, so it gets three
      // pages and the paragraph five.
      if (element == tk::HTMLTitle && (c.kind == tk::HTMLSpan || c.kind == tk::HTMLScript)) continue;
      SCOPED_TRACE(c.text);
      Page p;
      const Token start = p.Tok(element, element == tk::HTMLP ? "<p>" : "<title>");
      p.Tok(c.kind, c.text);
      const Token word = p.Tok(tk::Word, "first");
      // The text names no element, so the pairing has to come from the kind alone.
      const Token end = p.Tok(element == tk::HTMLP ? tk::HTMLEndP : tk::HTMLEndTitle, "</end>");
      ASSERT_TRUE(p.table.AncestorPath(word));
      // The element is the first token on its page, so it must be the outermost ancestor. Looking
      // at the front lets the path be longer, as it may be after the unclosed <span>.
      EXPECT_EQ(SerialOf(p.table.AncestorPath(word)->front()), SerialOf(start));
      ASSERT_TRUE(p.table.EndTagOf(start).has_value());
      EXPECT_EQ(*p.table.EndTagOf(start), end);
    }
  }
}

// Neither frame has an end tag. If the first one stayed open, the second would have it on its path
// and </frameset> could miss its frameset.
TEST(HTMLStateTable, AFrameHoldsNothing) {
  Page p;
  const Token frameset = p.Tok(tk::HTMLFrameSet, "<frameset>");
  p.Tok(tk::HTMLFrame, "<frame a>");
  p.Tok(tk::Newline, "\n");
  const Token second = p.Tok(tk::HTMLFrame, "<frame b>");
  const Token end = p.Tok(tk::HTMLEndFrameSet, "</frameset>");
  EXPECT_EQ(p.Path(second), "<frameset>");  // a sibling of the first frame, not its child
  EXPECT_EQ(p.table.EndTagOf(frameset), end);
}

TEST(HTMLStateTable, ALineBreakBeforeAnEndTagLeadsIt) {
  Page p;
  p.Tok(tk::HTMLP, "<p>");
  p.Tok(tk::Word, "text");
  p.Tok(tk::HTMLBR, "<br>");
  const Token endP = p.Tok(tk::HTMLEndP, "</p>");
  // The break follows the word directly and comes just before </p>, so it is reported as leading
  // the end tag.
  EXPECT_EQ(p.Leading(endP), "<br>");
}

// A </tr> with no open row acts as the start of one when content follows. The word's path then has
// two entries, the table and a row, although the page never had a <tr>.
TEST(HTMLStateTable, RowEndFollowedByContentStartsARow) {
  Page p;
  p.Tok(tk::HTMLTable, "<table>");
  p.Tok(tk::HTMLEndTR, "</tr>");
  const Token cell = p.Tok(tk::Word, "cell");  // a row end followed by row content
  const auto path = p.table.AncestorPath(cell);
  // Stops the test here if there is no path, since the lines below dereference it.
  ASSERT_TRUE(path);
  ASSERT_EQ(path->size(), 2u);
  EXPECT_EQ(TokenKindOf(path->back()), tk::HTMLTR);

  // The counterpart: this </tr> closes a real row, so the space and the <tr> after it must not
  // create another. The new row's path is the table alone.
  Page q;
  q.Tok(tk::HTMLTable, "<table>");
  q.Tok(tk::HTMLTR, "<tr>");
  const Token rowEnd = q.Tok(tk::HTMLEndTR, "</tr>");
  q.Tok(tk::Space, " ");
  const Token row = q.Tok(tk::HTMLTR, "<tr>");
  // The last entry of a path is the innermost element, here the row that this end tag closes.
  EXPECT_EQ(TokenKindOf(*q.table.AncestorPath(rowEnd)->rbegin()), tk::HTMLTR);
  EXPECT_EQ(q.Path(row), "<table>");
}

// The paragraph tag gets an end of sentence before it and the link tag does not, so a link does
// not split a sentence. The folded run has one on each side.
TEST(HTMLSentenceEnder, EndsBeforeBreaksAndAroundFoldedRuns) {
  TokenFactory factory;
  testing::ScriptedProducer source(factory);
  source.Text("a");
  source.Add(tk::HTMLP);
  source.Add(tk::HTMLA);
  source.Add(tk::NoTranslate);
  HTMLSentenceEnder ender;
  ender.SetProducer(&source);
  ender.SetTokenFactory(&factory);
  std::vector<int> kinds;
  for (Token t = ender.NextToken(); TokenKindOf(t) != tk::EndOfText; t = ender.NextToken())
    kinds.push_back(TokenKindOf(t));
  EXPECT_EQ(kinds, (std::vector<int>{tk::Byte, tk::EndOfSentence, tk::HTMLP, tk::HTMLA, tk::EndOfSentence,
                                     tk::NoTranslate, tk::EndOfSentence}));
}

// The bold tag, the style element and the meta tag that names a charset must stay out of the
// table, while another meta tag and a word go in. "Charset" has a capital here, so the check must
// not depend on case.
TEST(HTMLStateRecorder, LeavesOutStylingAndCharsetMeta) {
  TokenFactory factory;
  TokenTextStore store;
  testing::ScriptedProducer source(factory);
  auto add = [&](int kind, const char* text) {
    const Token t = source.Add(kind);
    store.SetText(t, text);
    return t;
  };
  const Token b = add(tk::HTMLB, "<b>");
  const Token meta = add(tk::HTMLMeta, "<meta http-equiv=content-type content=\"text/html; Charset=utf-8\">");
  const Token otherMeta = add(tk::HTMLMeta, "<meta name=author content=x>");
  const Token style = add(tk::HTMLStyle, "<style>p{}</style>");
  const Token word = add(tk::Word, "w");
  HTMLStateTable table(&store);
  HTMLStateRecorder recorder;
  recorder.SetProducer(&source);
  recorder.SetTextStore(&store);
  recorder.SetStateTable(&table);
  // The recorder works as tokens pass through it, so the loop only has to pull them all; its body
  // is empty on purpose.
  while (TokenKindOf(recorder.NextToken()) != tk::EndOfText) {
  }
  // A token that was left out has no path at all, unlike one at the top level, whose path exists
  // but is empty.
  EXPECT_FALSE(table.AncestorPath(b));
  EXPECT_FALSE(table.AncestorPath(meta));
  EXPECT_FALSE(table.AncestorPath(style));
  EXPECT_TRUE(table.AncestorPath(otherMeta));
  EXPECT_TRUE(table.AncestorPath(word));
}

}  // namespace
}  // namespace ej

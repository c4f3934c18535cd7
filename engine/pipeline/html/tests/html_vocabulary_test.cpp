/*
 * Pins down the tables that describe HTML tag kinds: the canonical text of each kind, its class as
 * start, end or empty tag, the pairing of start and end tags, and which element may contain which.
 * Most checks use raw kind numbers, so renumbering the kinds breaks them on purpose of the lookup,
 * not of its name. The lookups with an output argument return false and leave that argument alone
 * when they have no answer. Unknown tags share one kind, so matching them needs the texts kept in
 * a TokenTextStore.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/html/html_tag_classes.h"
#include "engine/pipeline/html/html_tag_text.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

TEST(HTMLTagText, CanonicalTextsByKind) {
  struct Case {
    int kind;
    const char* text;
  };
  const Case cases[] = {{119, "</Pre>"},     {153, "</S>"},      {218, "<THead>"},      {254, "&#20;"},
                        {72, "<!-->"},       {73, "<!DocType>"}, {124, "<BlockQuote>"}, {132, "</TextArea>"},
                        {194, "<COLGroup>"}, {245, "<IFrame>"},  {247, "<NOBR>"},       {248, "</NOBR>"},
                        {69, "<Unknown>"},   {70, "</Unknown>"}, {71, "&Unknown;"},     {180, "<A>"},
                        {250, "&amp;"}};
  for (const Case& c : cases) {
    // The string starts longer than any result, so leftover characters would show if the lookup
    // wrote over it without replacing it.
    std::string text = "a much longer text than any tag";
    EXPECT_TRUE(HTMLTagText(c.kind, text)) << c.kind;
    EXPECT_EQ(text, c.text) << c.kind;
  }
  // Kinds without a text must give false and leave the caller's string as it was. 243 and 244 lie
  // inside the tag range and still have no text.
  for (int kind : {24, 0, 68, 243, 244, 255}) {
    std::string text = "kept";
    EXPECT_FALSE(HTMLTagText(kind, text)) << kind;
    EXPECT_EQ(text, "kept");
  }
  // Every tag text is plain ASCII without white space.
  int withText = 0;
  for (int kind = 0; kind < 256; ++kind) {
    std::string text;
    if (!HTMLTagText(kind, text)) continue;
    ++withText;
    for (char c : text) EXPECT_TRUE(c > ' ' && c < 0x7F) << kind;
  }
  // The range 69 to 254 holds 186 kinds; without 243 and 244 that leaves 184.
  EXPECT_EQ(withText, 184);  // 181 kinds and the three unknowns
}

TEST(HTMLTagClasses, ClassesCoverEveryTagKindOnce) {
  int starts = 0, ends = 0, empties = 0;
  for (int kind = 69; kind <= 254; ++kind) {
    // Each predicate adds 0 or 1, so a sum of 1 means that exactly one class claims the kind; 0
    // would be a gap and 2 an overlap.
    const int classes = IsHTMLStartTagKind(kind) + IsHTMLEndTagKind(kind) + IsHTMLEmptyTagKind(kind);
    EXPECT_EQ(classes, 1) << kind;
    starts += IsHTMLStartTagKind(kind);
    ends += IsHTMLEndTagKind(kind);
    empties += IsHTMLEmptyTagKind(kind);
  }
  // The three totals add up to the 186 kinds of the loop: 79 + 81 + 26. A kind moved from one
  // class to another keeps the sum at 1 above but changes two of these.
  EXPECT_EQ(starts, 79);
  EXPECT_EQ(ends, 81);
  EXPECT_EQ(empties, 26);
  EXPECT_FALSE(IsHTMLTagKind(68));
  EXPECT_TRUE(IsHTMLStartTagKind(tk::HTMLInput));
  EXPECT_TRUE(IsHTMLEmptyTagKind(tk::HTMLTHead));
}

TEST(HTMLTagClasses, PairsAndSets) {
  // The value -1 is no kind, so it reveals a lookup that writes its output although it fails.
  int out = -1;
  for (int kind : {128, 243, 69, 82}) {
    EXPECT_FALSE(HTMLEndTagKindOf(kind, out)) << kind;
    EXPECT_EQ(out, -1);
  }
  EXPECT_TRUE(HTMLEndTagKindOf(218, out));
  EXPECT_EQ(out, 219);
  EXPECT_TRUE(HTMLStartTagKindOf(85, out));
  EXPECT_EQ(out, 84);
  // The lookup before left 84 here, so the marker is set again before the failing calls.
  out = -1;
  EXPECT_FALSE(HTMLStartTagKindOf(70, out));
  EXPECT_FALSE(HTMLStartTagKindOf(244, out));
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(IsSentenceBreakKind(tk::NoTranslate));
  EXPECT_TRUE(IsSentenceBreakKind(tk::HTMLBR));
  for (int kind : {tk::HTMLA, tk::HTMLSpan, tk::HTMLNoBR}) EXPECT_FALSE(IsSentenceBreakKind(kind)) << kind;
  for (int kind : {118, 170, 199, 212, 243}) EXPECT_TRUE(IsNoTranslateElementKind(kind));
  EXPECT_TRUE(IsFontStyleTagKind(tk::HTMLB));
  EXPECT_FALSE(IsFontStyleTagKind(tk::HTMLS));
  EXPECT_TRUE(MayAppearInHead(tk::Word));
  EXPECT_FALSE(MayAppearInHead(tk::HTMLBody));
}

TEST(HTMLTagClasses, NestingRule) {
  struct Case {
    int element;
    int child;
    bool mayContain;
  };
  // Containment is not symmetric and not simply inherited: 227 may not hold another 227, but 229
  // may hold 227. Several kinds, such as 104 and 180, refuse a child of their own kind.
  const Case cases[] = {
      {110, 110, false},
      {110, 111, true},
      {118, 134, false},
      {90, 161, true},
      {90, 162, true},
      {76, 88, false},
      {82, 104, false},
      {82, 24, true},
      {104, 104, false},
      {104, 180, true},
      {142, 142, false},
      {140, 141, true},
      {180, 180, false},
      {209, 209, false},
      {118, 170, true},
      {78, 146, false},
      {134, 138, true},
      {116, 115, false},
      {116, 117, true},
      {104, tk::HTMLUnknown, true},
      // Inline content and the tokens that are no element stay inside a paragraph, a heading and
      // a link; a title holds references and comments; a frame holds nothing.
      {104, 233, true},
      {104, 72, true},
      {104, 71, true},
      {104, 250, true},
      {104, 84, true},
      {90, 234, true},
      {180, 233, true},
      {180, 252, true},
      {104, 156, true},
      {104, 129, true},
      {78, 250, true},
      {78, 72, true},
      {78, 233, false},
      {227, 227, false},
      {229, 227, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLTagMayContain(c.element, c.child), c.mayContain) << c.element << " " << c.child;
    // The two functions must stay exact opposites, so a change to one needs the same change in the
    // other.
    EXPECT_EQ(HTMLElementMayNotContain(c.element, c.child), !c.mayContain);
  }
}

TEST(HTMLTagClasses, EndTagsMatchByKindOrByName) {
  TokenFactory factory;
  TokenTextStore store;
  // A null text leaves the token without an entry in the store, which the missing-text case below
  // relies on.
  auto tag = [&](int kind, const char* text) {
    const Token t = factory.NewToken(kind);
    if (text) store.SetText(t, text);
    return t;
  };
  EXPECT_TRUE(IsMatchingEndTag(tag(tk::HTMLPre, "<pre>"), tag(tk::HTMLEndPre, "</pre>"), &store));
  EXPECT_FALSE(IsMatchingEndTag(tag(tk::HTMLPre, "<pre>"), tag(tk::HTMLEndDiv, "</div>"), &store));
  EXPECT_TRUE(IsMatchingEndTag(tag(tk::HTMLS, "<s>"), tag(tk::HTMLEndS, "</s>"), &store));
  // Both unknown tags have only a generic kind, so the name decides: attributes are ignored and
  // letter case does not count, which makes "<blinky class=x>" match "</BLINKY>".
  const Token blinky = tag(tk::HTMLUnknown, "<blinky class=x>");
  EXPECT_TRUE(IsMatchingEndTag(blinky, tag(tk::HTMLEndUnknown, "</BLINKY>"), &store));
  EXPECT_FALSE(IsMatchingEndTag(blinky, tag(tk::HTMLEndUnknown, "</blink>"), &store));
  // A known start tag does not fall back to names: HTMLP and an unknown end tag differ even though
  // both texts say "p".
  EXPECT_FALSE(IsMatchingEndTag(tag(tk::HTMLP, "<p>"), tag(tk::HTMLEndUnknown, "</p>"), &store));
  // Without a store, or without a text for one of the tags, there is no name to compare and the
  // answer is false.
  EXPECT_FALSE(IsMatchingEndTag(blinky, tag(tk::HTMLEndUnknown, "</blinky>"), nullptr));
  EXPECT_FALSE(IsMatchingEndTag(blinky, tag(tk::HTMLEndUnknown, nullptr), &store));
  EXPECT_TRUE(UnknownTagNamesMatch("<>", "</>"));
}

}  // namespace
}  // namespace ej

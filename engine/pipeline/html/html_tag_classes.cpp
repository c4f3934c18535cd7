/*
 * Classifies token kinds by number and decides which tags pair and nest. Fixed 256-bit sets, built
 * on first use, answer most of the kind questions; StartTags and EndTags derive from PairedStarts,
 * where an end kind is its start kind plus one, so a change there moves all three. Unrecognised
 * tags are paired by the name in their stored text instead. HTMLTagMayContain holds the nesting
 * rule, which the state table uses both to close elements implicitly and to drop stray end tags.
 */
#include "engine/pipeline/html/html_tag_classes.h"

#include <bitset>
#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

namespace {

using KindSet = std::bitset<256>;

// A set from single kinds and inclusive ranges {first, last}.
KindSet Set(std::initializer_list<std::pair<int, int>> ranges) {
  KindSet s;
  for (const auto& [first, last] : ranges) {
    for (int k = first; k <= last; ++k) s.set(static_cast<std::size_t>(k));
  }
  return s;
}
// Takes every second kind beginning with first, so EvenIn(197, 209) yields odd kinds; it picks the
// starts out of runs where start and end kinds alternate.
KindSet EvenIn(int first, int last) {
  KindSet s;
  for (int k = first; k <= last; k += 2) s.set(static_cast<std::size_t>(k));
  return s;
}

bool In(const KindSet& s, int kind) {
  // The range test comes first because bitset::test throws for a position of 256 or more.
  return kind >= 0 && kind < 256 && s.test(static_cast<std::size_t>(kind));
}

const KindSet& EmptyTags() {
  static const KindSet s = Set({{71, 73},
                                {80, 82},
                                {84, 84},
                                {86, 87},
                                {133, 133},
                                {182, 182},
                                {187, 187},
                                {192, 194},
                                {211, 211},
                                {218, 218},
                                {220, 222},
                                {249, 254}});
  return s;
}

const KindSet& PairedStarts() {
  static const KindSet s = [] {
    KindSet k = Set({{74, 74},
                     {76, 76},
                     {78, 78},
                     {129, 129},
                     {131, 131},
                     {183, 183},
                     {185, 185},
                     {188, 188},
                     {190, 190},
                     {195, 195},
                     {212, 212},
                     {214, 214},
                     {216, 216},
                     {218, 218},
                     {223, 223},
                     {245, 245},
                     {247, 247}});
    k |= EvenIn(88, 126) | EvenIn(134, 180) | EvenIn(197, 209) | EvenIn(225, 241);
    return k;
  }();
  return s;
}

const KindSet& StartTags() {
  static const KindSet s = [] {
    KindSet k = PairedStarts();
    k.reset(218);  // THead is an empty tag although its end kind exists
    // These three open an element but have no end at the next kind, so HTMLEndTagKindOf refuses
    // them; 129, for one, is itself a start.
    k.set(69);
    k.set(128);
    k.set(243);
    return k;
  }();
  return s;
}

const KindSet& EndTags() {
  static const KindSet s = [] {
    KindSet k;
    // Stopping at 254 keeps start + 1 inside the 256 positions.
    for (int start = 0; start < 255; ++start) {
      if (In(PairedStarts(), start)) k.set(static_cast<std::size_t>(start + 1));
    }
    // The kinds just before these four are not in PairedStarts, so the loop does not add them.
    k.set(70);
    k.set(83);
    k.set(85);
    k.set(244);
    return k;
  }();
  return s;
}

std::string TagName(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '<') ++i;
  if (i < text.size() && text[i] == '/') ++i;
  std::string name;
  for (; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The name ends at the first character that is no ASCII letter or digit, so a start tag foo
    // with attributes and an end tag Foo both give FOO. The test for 0x80 keeps high bytes out
    // whatever the C locale says.
    if (b >= 0x80 || !std::isalnum(b)) break;
    name += static_cast<char>(std::toupper(b));
  }
  return name;
}

}  // namespace

bool IsHTMLTagKind(int kind) { return kind >= 69 && kind <= 254; }
bool IsHTMLStartTagKind(int kind) { return In(StartTags(), kind); }
bool IsHTMLEndTagKind(int kind) { return In(EndTags(), kind); }
bool IsHTMLEmptyTagKind(int kind) { return In(EmptyTags(), kind); }
bool IsHTMLReferenceKind(int kind) { return kind == 71 || (kind >= 249 && kind <= 254); }
bool IsHTMLUnknownKind(int kind) { return kind == tk::HTMLUnknown; }
bool IsHTMLEndUnknownKind(int kind) { return kind == tk::HTMLEndUnknown; }
bool IsHTMLCERUnknownKind(int kind) { return kind == tk::HTMLCERUnknown; }

bool IsFontStyleTagKind(int kind) {
  // The ranges take in both halves of a pair, such as 146 and 147, so HTMLStateRecorder leaves out
  // the start and the end tag together.
  static const KindSet s = Set({{146, 151}, {164, 167}, {185, 186}, {222, 222}});
  return In(s, kind);
}

bool IsSentenceBreakKind(int kind) {
  // 38 lies outside the tag range 69 to 254, so a token that is no tag can break a sentence too.
  static const KindSet s =
      Set({{38, 38}, {74, 79}, {88, 143}, {187, 187}, {190, 191}, {193, 220}, {245, 246}});
  return In(s, kind);
}

bool IsNoTranslateKind(int kind) { return kind == tk::NoTranslate; }

bool IsNoTranslateElementKind(int kind) {
  return kind == tk::HTMLPre || kind == tk::HTMLCode || kind == tk::HTMLListing ||
         kind == tk::HTMLPlainText || kind == tk::HTMLXMP;
}

bool MayAppearInHead(int kind) {
  static const KindSet s =
      Set({{0, 68}, {71, 71}, {249, 254}, {72, 74}, {76, 87}, {104, 105}, {225, 232}, {245, 246}});
  return In(s, kind);
}

bool HTMLEndTagKindOf(int start, int& end) {
  if (!In(PairedStarts(), start)) return false;
  end = start + 1;
  return true;
}

bool HTMLStartTagKindOf(int end, int& start) {
  if (end == tk::HTMLEndStyle || end == tk::HTMLEndScript || (end > 0 && In(PairedStarts(), end - 1))) {
    start = end - 1;
    return true;
  }
  return false;
}

bool IsMatchingEndTag(Token s, Token e, const TokenTextStore* store) {
  int end = 0;
  // A recognised pair is settled by kind alone; the name match runs only when that fails, and
  // without a store it finds nothing.
  if (HTMLEndTagKindOf(TokenKindOf(s), end) && end == TokenKindOf(e)) return true;
  return IsMatchingUnknownEndTag(s, e, store);
}

bool IsMatchingUnknownEndTag(Token s, Token e, const TokenTextStore* store) {
  if (TokenKindOf(s) != tk::HTMLUnknown || TokenKindOf(e) != tk::HTMLEndUnknown || store == nullptr)
    return false;
  const auto a = store->TextOf(s);
  const auto b = store->TextOf(e);
  return a && b && UnknownTagNamesMatch(*a, *b);
}

bool UnknownTagNamesMatch(std::string_view a, std::string_view b) { return TagName(a) == TagName(b); }

bool HTMLTagMayContain(int element, int child) {
  // An unrecognised child fits everywhere, even in an empty tag, because this test comes first;
  // such a start tag therefore closes nothing by implication.
  if (!IsHTMLTagKind(element) || !IsHTMLTagKind(child) || child == tk::HTMLUnknown) return true;
  if (IsHTMLEmptyTagKind(element)) return false;
  // What stands inside a paragraph, a heading or a link without ending it: the phrase elements,
  // and also the inline elements (SPAN, BIG, SMALL, form controls, APPLET, OBJECT, EMBED, MAP,
  // IFRAME, WBR, BASEFONT) and the tokens that are no element at all (comments, scripts,
  // character references). Without them a SPAN or a &copy; ended the paragraph and its real end
  // tag was lost.
  static const KindSet inlineContent = Set({{71, 72},
                                            {84, 85},
                                            {128, 132},
                                            {156, 159},
                                            {183, 184},
                                            {188, 189},
                                            {197, 198},
                                            {207, 208},
                                            {211, 211},
                                            {220, 222},
                                            {233, 234},
                                            {245, 246},
                                            {249, 254}});
  static const KindSet blockText =
      Set({{122, 123}, {144, 155}, {160, 182}, {185, 187}, {223, 224}, {235, 242}, {247, 248}}) |
      inlineContent;
  // Unlike blockText and anchor, this set is not joined with inlineContent, so kind 71, for one,
  // does not fit here while a paragraph takes it.
  static const KindSet preformatted = Set({{72, 72},
                                           {84, 85},
                                           {128, 132},
                                           {144, 151},
                                           {154, 189},
                                           {192, 192},
                                           {197, 198},
                                           {201, 202},
                                           {207, 208},
                                           {220, 220},
                                           {222, 224},
                                           {233, 234},
                                           {247, 248}});
  // Leaves out two pairs that blockText has, 152/153 and 180/181, so a start tag of kind 152 or
  // 180 ends an open link but not an open paragraph.
  static const KindSet anchor = Set({{122, 123},
                                     {144, 151},
                                     {154, 155},
                                     {160, 179},
                                     {182, 182},
                                     {185, 187},
                                     {223, 224},
                                     {235, 242},
                                     {247, 248}}) |
                                inlineContent;
  // A title holds text and references; a frame holds nothing.
  static const KindSet titleText = Set({{71, 72}, {249, 254}});
  switch (element) {
    case tk::HTMLHead:
      return MayAppearInHead(child);
    case tk::HTMLTitle:
      return In(titleText, child);
    case tk::HTMLFrame:
      return false;
    case tk::HTMLH1:
    case tk::HTMLH2:
    case tk::HTMLH3:
    case tk::HTMLH4:
    case tk::HTMLH5:
    case tk::HTMLH6:
    case tk::HTMLAddress:
    case tk::HTMLP:
    case tk::HTMLDT:
      return In(blockText, child);
    case tk::HTMLLI:
      // A second LI closes the first. In a nested list the inner list's element stands between
      // them; it falls to the default, so CloseImpliedElements stops there and the outer LI stays
      // open.
      return child != tk::HTMLLI;
    case tk::HTMLDD:
      return child < 114 || child > 116;
    case tk::HTMLPre:
    case tk::HTMLCode:
    case tk::HTMLListing:
    case tk::HTMLPlainText:
    case tk::HTMLXMP:
      return In(preformatted, child);
    case tk::HTMLTR:
      return child != tk::HTMLTR;
    case tk::HTMLTH:
      return child != 138 && child != 139 && child != 140 && child != 142;
    case tk::HTMLTD:
      // Kinds 138 to 142 do not fit in this cell: a start tag of kind 140 closes the open TD
      // before its own entry is made.
      return child < 138 || child > 142;
    case tk::HTMLA:
      return In(anchor, child);
    case tk::HTMLOption:
      return child != tk::HTMLOption;
    default:
      // An element without a rule is left open by any start tag; only its own end tag, or that of
      // an element around it, closes it.
      return true;
  }
}

}  // namespace ej

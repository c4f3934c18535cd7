// The entry list's logic: column texts, sort orders, the handed-over word, command states, and
// where the main window opens.
#include "wordbook/editor/entry_list_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/cp932.h"
#include "wordbook/editor/window_pos.h"
#include "wordbook/entry_group.h"

namespace wordbook {
namespace {

// Sets just the kind, the first form and the Japanese; the other fields keep their defaults, so
// the comparisons below turn on these three alone.
ej::UDEntryGroupInfo_EX Group(int kind, const std::string& headword, const std::string& japanese = "") {
  ej::UDEntryGroupInfo_EX g;
  g.kind = kind;
  g.forms[0] = headword;
  g.japanese = japanese;
  return g;
}

TEST(EntryList, ColumnsShowTheHeadwordTheKindAndTheJapanese) {
  ej::UDEntryGroupInfo_EX g = Group(3, "", Sjis("犬"));
  g.forms[1] = "dogs";  // the first non-empty form is the headword
  EXPECT_EQ(ColumnText(g, 0), "dogs");
  EXPECT_EQ(platform::text::Cp932ToUtf8(ColumnText(g, 1)), "名詞");
  EXPECT_EQ(platform::text::Cp932ToUtf8(ColumnText(g, 2)), "犬");
  // Indexed by kind. Kinds 0 and 8 lie just outside the named range of 1 to 7 and must give an
  // empty text.
  const char* names[] = {"", "形容詞", "副詞", "名詞", "動詞", "接続詞", "前置詞", "前置詞句", ""};
  for (int kind = 0; kind <= 8; ++kind)
    EXPECT_EQ(platform::text::Cp932ToUtf8(KindColumnText(kind)), names[kind]);
  EXPECT_EQ(ListColumns()[0].profileValue, std::string("YWidth"));
  EXPECT_EQ(ListColumns()[1].defaultWidth, 60);
  // A width below the minimum is raised to 32, while one above it passes unchanged.
  EXPECT_EQ(ClampColumnWidth(10), 32);
  EXPECT_EQ(ClampColumnWidth(120), 120);
}

TEST(EntryList, SortsEachColumnByItsRule) {
  // Three spellings of one word with different kinds, plus the kinds 0 and 9 that have no name, so
  // that each column's rule has ties and outsiders to settle.
  std::vector<ej::UDEntryGroupInfo_EX> rows = {Group(4, "Dog"), Group(3, "cat"), Group(1, "dog"),
                                               Group(7, "DOG"), Group(0, "bee"), Group(9, "ant")};
  // Sorts a fresh copy each time, so one column's order cannot influence the next. CompareRows
  // gives a three-way result, and the stable sort would keep rows it calls equal in the order
  // listed above.
  auto order = [&](int column) {
    std::vector<ej::UDEntryGroupInfo_EX> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const auto& a, const auto& b) { return CompareRows(a, b, column) < 0; });
    std::vector<std::string> out;
    for (const auto& g : sorted) out.push_back(g.forms[0]);
    return out;
  };
  // Equal upper-cased headwords: descending bytes, so lower case comes first.
  EXPECT_EQ(order(0), (std::vector<std::string>{"ant", "bee", "cat", "dog", "Dog", "DOG"}));
  // noun, verb, adjective, adverb, preposition, conjunction, phrase, kind 0, other.
  EXPECT_EQ(order(1), (std::vector<std::string>{"cat", "Dog", "dog", "DOG", "bee", "ant"}));
  // Column 2 goes by the Japanese: "b" comes after "a", although the headwords stand the other way
  // round.
  EXPECT_EQ(CompareRows(Group(3, "a", "b"), Group(3, "b", "a"), 2), 1);
}

TEST(EntryList, AHandedOverWordIsNormalisedTestedAndMatchedInAnyCase) {
  // The ideographic space counts as a blank too. Blanks at both ends go, line end included, and
  // the tab inside becomes one space.
  EXPECT_EQ(NormalizePendingWord(Sjis("\u3000 take\toff \r\n")), "take off");
  // A hyphen passes inside a word but not at either end, while a full stop may end one. Two blanks
  // in a row fail, so a raw text has to be normalised before this test. Half-width katakana and
  // full-width letters pass in their code page 932 form.
  const struct {
    const char* word;
    bool passes;
  } cases[] = {{"dog", true},   {"take off", true},  {"well-known", true}, {"don't", true},   {"U.S.", true},
               {"犬", true},    {"", false},         {"dog!", false},      {"-dog", false},   {"dog-", false},
               {"a  b", false}, {"<script>", false}, {"ｶﾀｶﾅ", true},       {"Ｗｏｒｄ", true}};
  for (const auto& c : cases) EXPECT_EQ(PassesWordTest(Sjis(c.word)), c.passes) << c.word;
  const ej::UDEntryGroupInfo_EX a = Group(3, "Apple"), b = Group(3, "pear"), c = Group(4, "APPLE");
  // The result holds positions in the list passed in, in ascending order. Rows 0 and 2 match
  // although their kinds differ, so the kind plays no part.
  EXPECT_EQ(MatchingRows({&a, &b, &c}, "apple"), (std::vector<int>{0, 2}));
  EXPECT_TRUE(MatchingRows({&a, &b, &c}, "plum").empty());
}

TEST(EntryList, CommandsAreEnabledByTheSelection) {
  using namespace list_command;
  // Change is on for exactly one selected row and delete for several, but neither for none. Export
  // looks at the number of rows instead: it is on with nothing selected as long as the list has a
  // row. The other commands work even on an empty list.
  const struct {
    int command, selected, rows;
    bool enabled;
  } cases[] = {{kChange, 1, 3, true},    {kChange, 2, 3, false}, {kChange, 0, 3, false},
               {kDelete, 2, 3, true},    {kDelete, 0, 3, false}, {kExport, 0, 1, true},
               {kExport, 0, 0, false},   {kNew, 0, 0, true},     {kImport, 0, 0, true},
               {kImportOld, 0, 0, true}, {kFont, 0, 0, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ListCommandEnabled(c.command, c.selected, c.rows), c.enabled) << c.command << "/" << c.selected;
  EXPECT_EQ(NewRowPosition(2, 5), 2);
  // A position of -1 puts the new row after the last one, here at 5.
  EXPECT_EQ(NewRowPosition(-1, 5), 5);
}

TEST(WindowPos, AStoredPlaceIsUsedOnlyWhenItsCornerLiesInTheWorkArea) {
  const WindowRect work{0, 0, 1280, 1024};
  EXPECT_EQ(InitialWindowRect("10:20:400:500", work), (WindowRect{10, 20, 400, 500}));
  // The left edge 1300 lies beyond the work area's right edge of 1280, so the whole stored
  // rectangle is dropped, not moved. The default is left 0, top 0 + 100, right 300 and bottom 400.
  EXPECT_EQ(InitialWindowRect("1300:20:1600:500", work), (WindowRect{0, 100, 300, 400}));
  EXPECT_EQ(InitialWindowRect("-5:20:400:500", work), (WindowRect{0, 100, 300, 400}));
  // Three numbers, or four followed by a stray character, do not parse and lead to the same
  // default.
  EXPECT_EQ(InitialWindowRect("10:20:400", work), (WindowRect{0, 100, 300, 400}));
  EXPECT_EQ(InitialWindowRect("10:20:400:500x", work), (WindowRect{0, 100, 300, 400}));
  EXPECT_EQ(FormatWindowPos({1, 2, 3, 4}), "1:2:3:4");
  // A work area right of 300 still gets a window of the smallest size, not a negative one.
  EXPECT_EQ(DefaultWindowRect({400, 50, 1600, 1000}), (WindowRect{400, 150, 664, 400}));
}

}  // namespace
}  // namespace wordbook

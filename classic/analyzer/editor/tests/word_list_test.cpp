/*
 * Exercises the word list view and the search over it against a small table of user words. The
 * view shows a filtered, ordered selection of the table and maps its lines to table slots, so the
 * tests compare both sides after insertions and removals. Order matters there: a word goes into
 * the table first, and the view is then told the position it took. The search tests first match
 * single strings and then walk the view's lines from the current selection.
 */
#include <gtest/gtest.h>

#include "classic/analyzer/editor/word_list_view.h"
#include "classic/analyzer/editor/word_search.h"
#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;

// Adds a word with a fixed record. Without keyLength the whole headword is the key; otherwise it
// counts bytes, and an EUC kanji or kana takes two. The ASSERT leaves this helper alone, so a
// failed insertion marks the test as failed but does not stop its caller.
void Put(UserWordDictionary& t, const char* headword, std::uint8_t wordClass, const char* english,
         std::size_t keyLength = std::string::npos) {
  UserWord w;
  w.headword = Euc(headword);
  w.english = english;
  w.wordClass = wordClass;
  w.keyLength = static_cast<std::uint8_t>(keyLength == std::string::npos ? w.headword.size() : keyLength);
  w.record = "CON/";
  // A word with an empty key skips FindInsertPosition and gets its slot by hand: する goes to 0,
  // another such word to 1, which needs one word already in the table.
  int position = keyLength == 0 ? (w.headword == Euc("する") ? 0 : 1) : 0;
  if (keyLength != 0) t.FindInsertPosition(w, &position);
  ASSERT_EQ(t.Add(std::move(w), position), UserWordDictionary::AddResult::kAdded);
}

std::vector<std::string> Lines(const WordListView& v) {
  std::vector<std::string> out;
  for (int i = 0; i < v.Count(); ++i) out.push_back(v.Word(i).english);
  return out;
}

class WordList : public ::testing::Test {
 protected:
  // The keys stop before the inflected ending: 勉強する has 4 bytes for 勉強, and 走る has 2 for 走. する has
  // no such stem, hence its key length of 0.
  void SetUp() override {
    Put(table_, "する", kVerb, "do", 0);
    Put(table_, "勉強", kSahenNoun, "study");
    Put(table_, "勉強する", kSahenVerb, "study", 4);
    Put(table_, "机", kNoun, "desk");
    Put(table_, "走る", kVerb, "run", 2);
    Put(table_, "赤い", kAdjective, "red", 2);
  }
  UserWordDictionary table_;
};

TEST_F(WordList, FiltersListTheirClassAndItsPartners) {
  struct Case {
    int filter;
    std::vector<std::string> english;  // in Japanese order
  };
  // 勉強 and 勉強する both read "study", and the filters overlap on them: 1 adds the sahen noun to the
  // nouns, 3 adds the sahen verb to the verbs, and 2 lists the pair.
  const Case cases[] = {
      {0, {"do", "desk", "red", "run", "study", "study"}},
      {1, {"desk", "study"}},
      {2, {"study", "study"}},
      {3, {"do", "run", "study"}},
      {4, {"red"}},
      {10, {}},
  };
  WordListView view(table_);
  for (const Case& c : cases) {
    view.SetFilter(c.filter);
    EXPECT_EQ(Lines(view), c.english) << "filter " << c.filter;
  }
}

TEST_F(WordList, EnglishOrderPutsJapaneseFirstAndCapitalsBeforeSmallLetters) {
  Put(table_, "日本", kNoun, "Japan");
  Put(table_, "じゃぱん", kNoun, "japan");
  // The English text may itself begin with a Shift-JIS character. Its lead byte 0x8a has to rank
  // before the ASCII letters, although it is the larger number when read as unsigned.
  Put(table_, "漢字", kNoun,
      "\x8a\xbf"
      "kanji");
  WordListView view(table_);
  view.SetOrder(WordOrder::kEnglish);
  // Case decides only between words that are otherwise equal: Japan stands just before japan, not
  // ahead of desk.
  EXPECT_EQ(Lines(view),
            (std::vector<std::string>{"\x8a\xbf"
                                      "kanji",
                                      "desk", "do", "Japan", "japan", "red", "run", "study", "study"}));
  // Equal English: the headwords decide (勉強 before 勉強する).
  EXPECT_EQ(view.Word(7).wordClass, kSahenNoun);
  EXPECT_LT(CompareEnglish("ab", "abc"), 0);
  EXPECT_LT(CompareEnglish("Abc", "abc"), 0);
  EXPECT_EQ(CompareEnglish("abc", "abc"), 0);
}

TEST_F(WordList, InsertAndRemoveKeepTheListedSlotsThoseOfTheTable) {
  WordListView view(table_);
  view.SetFilter(1);  // nouns: 勉強 and 机
  view.SetVisible(1);
  UserWord w;
  w.headword = Euc("椅子");
  w.english = "chair";
  w.wordClass = kNoun;
  w.keyLength = static_cast<std::uint8_t>(w.headword.size());
  int position = 0;
  table_.FindInsertPosition(w, &position);
  ASSERT_EQ(table_.Add(w, position), UserWordDictionary::AddResult::kAdded);
  // The slots from this position on have moved up by one in the table, so the view must hear of it
  // before its lines are read again.
  view.Inserted(position);
  EXPECT_EQ(Lines(view), (std::vector<std::string>{"chair", "desk", "study"}));
  EXPECT_EQ(view.Selection(), 0);
  for (int line = 0; line < view.Count(); ++line)
    EXPECT_EQ(table_[view.Slot(line)].english, Lines(view)[line]);

  // A verb added under the noun filter only shifts the slots.
  w.headword = Euc("あう");
  w.english = "meet";
  w.wordClass = kVerb;
  w.keyLength = 2;
  table_.FindInsertPosition(w, &position);
  ASSERT_EQ(table_.Add(w, position), UserWordDictionary::AddResult::kAdded);
  view.Inserted(position);
  // The verb does not match the noun filter, so the count stays at 3, yet slots at or behind its
  // position must still be raised.
  EXPECT_EQ(view.Count(), 3);
  for (int line = 0; line < view.Count(); ++line)
    EXPECT_EQ(table_[view.Slot(line)].english, Lines(view)[line]);

  view.RemoveLine(0);
  EXPECT_EQ(Lines(view), (std::vector<std::string>{"desk", "study"}));
  for (int line = 0; line < view.Count(); ++line)
    EXPECT_EQ(table_[view.Slot(line)].english, Lines(view)[line]);
  // A word the list does not show.
  int meet = 2;
  while (table_[meet].english != "meet") ++meet;
  // RemoveSlot takes a table slot, while RemoveLine above takes a line of the list. The two nouns
  // must stay listed and still lead to their own words.
  view.RemoveSlot(meet);
  EXPECT_EQ(view.Count(), 2);
  for (int line = 0; line < view.Count(); ++line)
    EXPECT_EQ(table_[view.Slot(line)].english, Lines(view)[line]);
}

TEST_F(WordList, TheSelectionScrollsIntoViewAndTheLastPageStaysFull) {
  WordListView view(table_);
  view.SetVisible(4);
  EXPECT_TRUE(view.ScrollBarShown());  // 6 lines
  view.Select(5);
  EXPECT_EQ(view.Top(), 2);  // 5 - 2, clamped to 6 - 4
  view.Select(0);
  EXPECT_EQ(view.Top(), 0);
  view.SetTop(2);
  view.RemoveLine(5);
  // Five lines are left and four fit, so the top can be at most 5 - 4 = 1 and the old value 2 is
  // pulled back.
  EXPECT_EQ(view.Top(), 1);
  // With room for ten lines the five fit at once, so the bar goes and the top returns to 0.
  view.SetVisible(10);
  EXPECT_FALSE(view.ScrollBarShown());
  EXPECT_EQ(view.Top(), 0);
}

TEST(WordSearch, MethodsFoldLettersAndMatchWholeCharacters) {
  struct Case {
    const char* text;
    const char* subject;
    SearchMethod method;
    bool wide;
    bool match;
  };
  const std::string aiu = Euc("あいう");
  // "いう" in EUC is A4 A4 A4 A6; the odd offset of "あい" holds A2 A4 (not a character).
  const Case cases[] = {
      {"DESK", "desk", SearchMethod::kExact, false, true},
      {"des", "desk", SearchMethod::kExact, false, false},
      {"es", "desk", SearchMethod::kPartial, false, true},
      {"DE", "desk", SearchMethod::kPrefix, false, true},
      {"sk", "desk", SearchMethod::kSuffix, false, true},
      {"desks", "desk", SearchMethod::kSuffix, false, false},
      {"\xa2\xa4", "\xa4\xa2\xa4\xa4", SearchMethod::kPartial, true, false},
      {"\xa2\xa4", "\xa4\xa2\xa4\xa4", SearchMethod::kPartial, false, true},
      {"\xa4\xa4", "\xa4\xa2\xa4\xa4", SearchMethod::kPartial, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchMatches(c.text, c.subject, c.method, c.wide), c.match) << c.text << " in " << c.subject;
}

TEST_F(WordList, SearchWrapsFromTheSelectionAndRefusesHalfWidthKana) {
  WordListView view(table_);  // do desk red run study study
  struct Case {
    int selection;
    const char* text;  // UTF-8
    SearchMethod method;
    int line;
  };
  const Case cases[] = {
      {3, "study", SearchMethod::kExact, 4}, {4, "study", SearchMethod::kExact, 5},
      {5, "study", SearchMethod::kExact, 4}, {5, "r", SearchMethod::kPrefix, 2},
      {1, "DESK", SearchMethod::kExact, 1},  {1, "chair", SearchMethod::kExact, -1},
      {1, "", SearchMethod::kPartial, -1},   {1, "ｱ", SearchMethod::kPartial, -1},
      {0, "机", SearchMethod::kExact, 1},    {0, "強", SearchMethod::kPartial, 4},
      {5, "する", SearchMethod::kSuffix, 0},
  };
  for (const Case& c : cases) {
    view.Select(c.selection);
    EXPECT_EQ(SearchWords(view, Sjis(c.text), c.method), c.line) << c.text;
  }
}

}  // namespace

// The phrase books: every pair where the menus expect it, and English partners fit to be
// spoken and sent.
#include "interp/interpreter/phrase_book.h"

#include <gtest/gtest.h>

#include <set>

#include "interp/interpreter/conversation_text.h"
#include "platform/text/cp932.h"

namespace interp {
namespace {

using platform::text::Utf8ToCp932;

// Checks the quick reply and quick reference phrase books, both through their category tables and
// through lookup by book and id. A pair takes two consecutive ids, Japanese first and English on
// the next, and the tests step through the books by that rule. Looked-up text is CP932, so the
// expected UTF-8 literals are converted before comparing. The totals bear each other out: 32772 to
// 33201 spans 430 ids, and less the 8 unassigned ones that leaves 422, or 211 pairs.
TEST(PhraseBook, HoldsTwoHundredElevenPairsOnConsecutiveIdsWithTheKnownGaps) {
  int pairs = 0;
  std::set<int> ids;
  for (const PhraseMenu* menu : {&QuickReplyMenu(), &QuickReferenceMenu()}) {
    for (const PhraseCategory& category : menu->categories) {
      pairs += static_cast<int>(category.pairs.size());
      for (int id = category.firstId; id <= category.LastId(); ++id) {
        // The insert reports false for an id already seen, so an overlap between categories or
        // between the two books fails here.
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_EQ(PhraseMenuOfCommand(id), menu->resource) << id;
      }
    }
    // The book's own range must meet its outer categories exactly, since looking up a book by
    // command id depends on that range.
    EXPECT_EQ(menu->categories.front().firstId, menu->firstId);
    EXPECT_EQ(menu->categories.back().LastId(), menu->lastId);
  }
  EXPECT_EQ(pairs, 211);
  EXPECT_EQ(QuickReplyMenu().categories.size(), 10u);
  EXPECT_EQ(QuickReferenceMenu().categories.size(), 16u);
  // Every id of 32772..33201 but the unassigned ones.
  for (int id = 32772; id <= 33201; ++id) {
    const bool gap = (id >= 32788 && id <= 32794) || id == 32827;
    EXPECT_EQ(ids.count(id) == 1, !gap) << id;
  }
}

TEST(PhraseBook, JapaneseComesFirstAndEveryEnglishPartnerIsShortSingleBytePlainText) {
  for (const PhraseMenu* menu : {&QuickReplyMenu(), &QuickReferenceMenu()})
    for (const PhraseCategory& category : menu->categories)
      for (int id = category.firstId; id <= category.LastId(); id += 2) {
        // A missing phrase makes value() throw, which fails the test at once instead of comparing
        // against nothing.
        const std::string japanese = PhraseText(menu->resource, id).value();
        const std::string english = PhraseText(menu->resource, id + 1).value();
        // The cast matters where char is signed: a lead byte such as 0x81 would otherwise be
        // negative and compare below 0x80.
        EXPECT_GE(static_cast<unsigned char>(japanese[0]), 0x80) << id;
        EXPECT_EQ(IsEnglishText(japanese), 0) << id;
        EXPECT_LE(japanese.size(), 60u) << id;
        ASSERT_FALSE(english.empty()) << id;
        EXPECT_LT(static_cast<unsigned char>(english[0]), 0x80) << english;
        EXPECT_LE(english.size(), 60u) << english;
        // Plain ASCII, but for the fill-in mark one of the shipped phrases carries.
        std::string rest = english;
        // The mark is the two CP932 bytes 81 60. Both go together, so a stray 0x81 without its
        // partner stays in the text and fails the ASCII check below.
        for (size_t at; (at = rest.find("\x81\x60")) != std::string::npos;) rest.erase(at, 2);
        for (unsigned char c : rest) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << english;
      }
}

TEST(PhraseBook, CategoriesStartWithTheirKnownPairs) {
  struct Case {
    int menu, id;
    const char *japanese, *english;
  } cases[] = {
      {132, 32772, "どういたしまして。", "You are welcome."},
      {132, 32805, "私もです。【肯定の時】", "Me too."},
      {132, 32811, "私もです。【否定の時】", "Me neither."},
      {132, 32838, "ですから", "So"},
      {132, 32866, "お先にどうぞ。", "After you, please."},
      {133, 32888, "～ホテルに滞在します。", "I will stay at ～ Hotel."},
      {133, 32922, "明日の夜８時に６人で予約をしてください。",
       "I'd like to reserve a table for six at eight tomorrow night."},
      {133, 33154, "窓を開けても良いですか？", "Would you open the window?"},
      {133, 33184, "トイレはどこですか？", "Where is the rest room?"},
      {133, 33200, "ここから一番近い駅はどこですか？", "Where is the nearest station from here?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhraseText(c.menu, c.id), Utf8ToCp932(c.japanese)) << c.id;
    EXPECT_EQ(PhraseText(c.menu, c.id + 1), Utf8ToCp932(c.english)) << c.id;
  }
}

TEST(PhraseBook, UnknownIdsAndBooksGiveNothing) {
  // Lies inside the unassigned run 32788 to 32794.
  EXPECT_FALSE(PhraseText(132, 32790));
  EXPECT_FALSE(PhraseText(132, 32878));  // QuickReference's first id
  EXPECT_FALSE(PhraseText(133, 33202));
  // The id is valid in book 132, so only the unknown book number can make this lookup fail.
  EXPECT_FALSE(PhraseText(134, 32772));
  EXPECT_FALSE(PhraseText(132, 32827));
  EXPECT_EQ(PhraseMenuOfCommand(32827), 132);  // the book's range, though no item has the id
  // One below the first id and, on the next line, one above the last: both edges give 0, meaning
  // no book.
  EXPECT_EQ(PhraseMenuOfCommand(32771), 0);
  EXPECT_EQ(PhraseMenuOfCommand(33202), 0);
}

}  // namespace
}  // namespace interp

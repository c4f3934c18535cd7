// The bilingual phrase collection: its lines read one by one, a bad one skipped, and the menu
// the records make, within its 257 commands.
#include "editor/base/phrase_collection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/text/testing/sjis_literal.h"

namespace editor {
namespace {

TEST(PhraseCollection, EachLineIsReadByItsFirstAndLastTab) {
  const struct {
    std::string line;
    std::vector<PhraseRecord> records;
  } cases[] = {
      {"挨拶\tこんにちは\tHello", {{"挨拶", "こんにちは", "Hello"}}},
      {"  挨拶\tこんにちは\tHello  \r", {{"挨拶", "こんにちは", "Hello"}}},  // trimmed at both ends
      {"挨拶\tはい\tいいえ\tYes", {{"挨拶", "はい\tいいえ", "Yes"}}},        // three tabs
      {"   # 挨拶\tこんにちは\tHello", {}},                                  // a comment after blanks
      {"挨拶\tこんにちは", {}},                                              // one tab
      {"\tこんにちは\tHello", {}},                                           // no label (trimmed away)
      {"挨拶\t\tHello", {}},                                                 // no Japanese
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePhraseCollection(c.line), c.records);
  }
  // Lines of a file: a bad one never stops the reading.
  EXPECT_EQ(ParsePhraseCollection("a\tb\tc\r\nbad line\r\n#x\ty\tz\nd\te\tf").size(), 2u);
}

TEST(PhraseCollection, AMissingFileIsAnEmptyCollection) {
  QTemporaryDir dir;
  EXPECT_TRUE(LoadPhraseCollection(dir.filePath(QStringLiteral("none")).toStdString()).empty());
}

TEST(PhraseCollection, TheMenuHasASubmenuALabelAndStopsAtItsLastCommand) {
  std::vector<PhraseRecord> records = {{"A", "一", "one"}, {"B", "二", "two"}, {"A", "三", "three"}};
  std::vector<PhraseSubmenu> menu = BuildPhraseMenu(records);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].title, "A(&0)");
  EXPECT_EQ(menu[1].title, "B(&1)");
  ASSERT_EQ(menu[0].items.size(), 2u);
  EXPECT_EQ(menu[0].items[0].text, "一(&0)");
  EXPECT_EQ(menu[0].items[1].text, "三(&1)");
  EXPECT_EQ(menu[0].items[1].command, kPhraseFirstCommand + 2);
  EXPECT_EQ(menu[0].items[1].record, 2);
  EXPECT_EQ(menu[1].items[0].command, kPhraseFirstCommand + 1);

  records.assign(300, {"L", "x", "y"});
  menu = BuildPhraseMenu(records);
  ASSERT_EQ(menu.size(), 1u);
  ASSERT_EQ(menu[0].items.size(), 257u);  // the 258th record gets no item
  EXPECT_EQ(menu[0].items.back().command, kPhraseCommandLimit - 1);
}

TEST(PhraseCollection, AnItemInsertsTheLabelledPair) {
  EXPECT_EQ(PhraseInsertionText({"L", Sjis("はい"), "Yes"}), Sjis("和文：はい\r\n英文：Yes\r\n"));
}

}  // namespace
}  // namespace editor

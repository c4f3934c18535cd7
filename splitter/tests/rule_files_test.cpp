// The rule-file loader, over small files written into a fresh folder.
#include "splitter/rule_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace splitter {
namespace {

namespace fs = std::filesystem;

class RuleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/splitter-rules-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const char* name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  fs::path dir_;
  SplitterTables t_;
};

TEST_F(RuleFolder, NoFilesIsSuccessAndChangesNothing) {
  t_.delimiters.add(".");
  EXPECT_TRUE(loadRuleFiles(dir_, kAllRuleFiles, t_));
  EXPECT_EQ(t_.delimiters.count(), 1);
  EXPECT_EQ(t_.abbrevs.count(), 0);
}

TEST_F(RuleFolder, DelimiterLinesTable) {
  write("Delimiter_Eng.txt",
        "0123456789\n"     // exactly 10 bytes: added
        "0123456789A\n"    // 11: skipped
        "CRLF\n"           // carriage return, line feed
        "CRLF and more\n"  // the same: the rest is dropped
        "// comment\n"
        " //\n"   // not a comment: three bytes
        "\n"      // empty: skipped
        ".\r\n"   // the carriage return before the line feed goes
        "?\r?\n"  // a carriage return elsewhere stays
        "! ");    // no line feed at the end; the blank stays
  ASSERT_TRUE(loadRuleFiles(dir_, kAllRuleFiles, t_));
  const std::string want[] = {"0123456789", "\r\n", "\r\n", " //", ".", "?\r?", "! "};
  ASSERT_EQ(t_.delimiters.count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t_.delimiters.entry(i).text, want[i]) << i;
}

TEST_F(RuleFolder, FileOrderMaskAndLinking) {
  write("Delimiter_Eng.txt", ".\n");
  write("Delimiter_Jpn.txt", "\x81\x42\n");  // 。
  write("Abbrev_Eng.txt", "Mr.\n");
  write("Abbrev_Jpn.txt",
        "\x02\x81\x44\x02\n"
        "\x02.\x02\n");
  ASSERT_TRUE(loadRuleFiles(dir_, kEnglishDelimiters | kEnglishAbbrevs, t_));
  EXPECT_EQ(t_.delimiters.count(), 1);
  EXPECT_EQ(t_.abbrevs.count(), 1);
  EXPECT_TRUE(t_.abbrevs.entry(0).wordCompare);
  EXPECT_TRUE(t_.abbrevs.isEnabled(0));  // linked at the end of loading
  ASSERT_TRUE(loadRuleFiles(dir_, kJapaneseDelimiters | kJapaneseAbbrevs, t_));
  EXPECT_EQ(t_.delimiters.entry(1).text, "\x81\x42");
  ASSERT_EQ(t_.abbrevs.count(), 3);
  EXPECT_FALSE(t_.abbrevs.isEnabled(1));  // "．" is no delimiter here
  EXPECT_EQ(t_.abbrevs.entry(2).delimiter, 0);
  EXPECT_EQ(t_.abbrevs.entry(2).offset, 2);
}

TEST_F(RuleFolder, LoadingTwiceDoublesEveryEntry) {
  write("Delimiter_Eng.txt", ".\n?\n");
  write("Abbrev_Eng.txt", "Mr.\nDr.\n");
  ASSERT_TRUE(loadRuleFiles(dir_, kAllRuleFiles, t_));
  ASSERT_TRUE(loadRuleFiles(dir_, kAllRuleFiles, t_));
  EXPECT_EQ(t_.delimiters.count(), 4);
  EXPECT_EQ(t_.abbrevs.count(), 4);
  EXPECT_EQ(t_.abbrevs.find("Dr."), 1);
}

TEST(RuleText, LongLinesAreReadInPiecesOf1023Bytes) {
  SplitterTables t;
  // 1023 + 1023 + 4 bytes: three pieces; the first two are too long, the last is "tail"
  const std::string line = std::string(2046, 'x') + "tail\n";
  ASSERT_TRUE(loadRuleText(line, false, t));
  ASSERT_EQ(t.delimiters.count(), 1);
  EXPECT_EQ(t.delimiters.entry(0).text, "tail");
  // a piece of "//" left at a cut is a comment of its own
  SplitterTables t2;
  ASSERT_TRUE(loadRuleText(std::string(1023, 'y') + "//x\n", true, t2));
  EXPECT_EQ(t2.abbrevs.count(), 0);
}

TEST(RuleText, NulBytesEndAnEntry) {
  SplitterTables t;
  ASSERT_TRUE(loadRuleText(std::string("ab\0cd\n\0\n", 8), false, t));
  ASSERT_EQ(t.delimiters.count(), 1);  // the second line is empty up to its NUL
  EXPECT_EQ(t.delimiters.entry(0).text, "ab");
}

}  // namespace
}  // namespace splitter

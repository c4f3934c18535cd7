// Scores and detection, on made-up strings and on real Japanese text in the three encodings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "codeconv/kanji_code.h"
#include "iconv_peer.h"

namespace codeconv {
namespace {

using testing::MustConvert;

struct ScoreCase {
  const char* name;
  std::string text;
  long jis, sjis, euc;
  KanjiCode detected;
};

TEST(KanjiScores, TableOfTexts) {
  const ScoreCase cases[] = {
      {"ascii", "Hello, world.\n", 0, 0, 0, KanjiCode::None},
      {"empty", "", 0, 0, 0, KanjiCode::None},
      // kanji-in, two pairs, kanji-out: two sequences and two pairs
      {"jis two kanji", "\x1B$B4A;z\x1B(B", 4, 0, 0, KanjiCode::Jis},
      {"jis old kanji-in", "\x1B$@4A\x1B(J", 3, 0, 0, KanjiCode::Jis},
      // the line feed ends two-byte mode, so "AB" after it is not a pair
      {"jis line feed leaves two-byte", "\x1B$B4A\nAB", 2, 0, 0, KanjiCode::Jis},
      {"jis unknown escape", "\x1B$Z4A", 0, 0, 0, KanjiCode::None},
      {"sjis kanji", "\x8A\xBF\x8E\x9A", 0, 2, 0, KanjiCode::ShiftJis},  // 漢字
      {"euc kanji", "\xB4\xC1\xBB\xFA", 0, 0, 2, KanjiCode::Euc},        // 漢字
      // "\xE0\xA1" is a pair in both encodings: a tie gives None
      {"tie", "\xE0\xA1", 0, 1, 1, KanjiCode::None},
      // a lead byte at the very end has no trail
      {"lone lead", "ab\x8A", 0, 0, 0, KanjiCode::None},
      // the NUL ends the text
      {"stops at nul", std::string("\x8A\xBF\0\x8E\x9A", 5), 0, 1, 0, KanjiCode::ShiftJis},
      // the high bytes are skipped by the JIS score even inside kanji-in
      {"jis beats sjis", "\x1B$B4A4A\x1B(B\x8A\xBF", 4, 1, 0, KanjiCode::Jis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JisScore(c.text), c.jis);
    EXPECT_EQ(SjisScore(c.text), c.sjis);
    EXPECT_EQ(EucScore(c.text), c.euc);
    EXPECT_EQ(DetectKanjiCode(c.text), c.detected);
  }
}

std::string ReadFixture(const char* name) {
  const char* src = std::getenv("QUOREL_SOURCE_DIR");
  const std::string path = std::string(src ? src : ".") + "/codeconv/tests/data/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open fixture " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Real running text from a Japanese manual page, whole and line by line.
TEST(KanjiDetection, RealJapaneseText) {
  const std::string utf8 = ReadFixture("man-ja-excerpt.txt");
  const std::pair<const char*, KanjiCode> encodings[] = {
      {"SHIFT_JIS", KanjiCode::ShiftJis}, {"EUC-JP", KanjiCode::Euc}, {"ISO-2022-JP", KanjiCode::Jis}};
  for (const auto& [name, code] : encodings) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DetectKanjiCode(MustConvert("UTF-8", name, utf8)), code);
    std::istringstream lines(utf8);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
      SCOPED_TRACE(line);
      EXPECT_EQ(DetectKanjiCode(MustConvert("UTF-8", name, line)), code);
      ++checked;
    }
    EXPECT_GE(checked, 30);
  }
}

}  // namespace
}  // namespace codeconv

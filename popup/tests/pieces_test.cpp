#include "popup/core/pieces.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace popup {
namespace {

std::string S(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

TEST(Pieces, LinesByStatus) {
  struct Case {
    int status;
    bool j2e;
    std::string expected;
  } cases[] = {
      {kE2JTranslated, false, S("猫")},
      {kE2JFailed, false, S("### 翻訳に失敗しました。 << A cat.")},
      {kE2JStopped, false, S("### 中止されました。 << A cat.")},
      {7, false, "A cat."},
      {1, true, "T"},
      {3, true, "T"},
      {0, true, S("### M - 翻訳を中止します。")},
      {-1, true, "### M << " + S("猫")},
      {-5, true, "### M << " + S("猫")},
      {-6, true, S("猫")},
      {4, true, S("猫")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(c.j2e ? FormatJ2E(c.status, "M", "T", S("猫")) : FormatE2J(c.status, S("猫"), "A cat."),
              c.expected);
  }
}

TEST(Pieces, PercentIsTruncatedAndCapped) {
  EXPECT_EQ(Percent(0, 0), 0);
  EXPECT_EQ(Percent(5, -1), 0);
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(2, 3), 66);
  EXPECT_EQ(Percent(7, 3), 100);
}

TEST(Pieces, TrimKeepsDoubleByteCharacters) {
  EXPECT_EQ(TrimBlanks("  A b.\r\n"), "A b.");
  EXPECT_EQ(TrimBlanks(S("　猫。　 ")), S("猫。"));
  EXPECT_EQ(TrimBlanks(" \t "), "");
  // 0x81 0x40 is the full-width space; the tail "\x81\x40" of "ﾁ" + lead byte must stay when it
  // is the trail of another character: 0x88 0x81 then 0x40 is "芸" followed by "@".
  EXPECT_EQ(TrimBlanks("\x88\x81\x40"), "\x88\x81\x40");
  EXPECT_EQ(CharCount(S("猫がいる。")), 5);
  EXPECT_EQ(CharCount("ab"), 2);
  EXPECT_TRUE(IsAscii("A cat."));
  EXPECT_FALSE(IsAscii(S("猫")));
}

TEST(Pieces, GenerateModes) {
  struct Case {
    uint32_t mode;
    std::string expected;
  } cases[] = {
      {0, "p1 p2"},
      {1, "s1p1s2p2"},
      {2, "p1\r\np2\r\n"},
      {3, "s1\r\np1\r\ns2\r\np2\r\n"},
  };
  for (const Case& c : cases) {
    std::string result;
    JoinPiece(result, c.mode, "s1", "p1");
    JoinPiece(result, c.mode, "s2", "p2");
    EXPECT_EQ(result, c.expected) << c.mode;
  }
}

}  // namespace
}  // namespace popup

#include "popup/core/window_rect.h"

namespace popup {
namespace {

TEST(PopupWindowRect, SavedPlaceKeptOnTheWorkArea) {
  const PlainRect work{0, 0, 1024, 768};
  EXPECT_EQ(PopupWindowRect(std::nullopt, work), (PlainRect{0, 100, 320, 200}));
  EXPECT_EQ(PopupWindowRect(PlainRect{50, 60, 400, 300}, work), (PlainRect{50, 60, 400, 300}));
  // Too large: cut to the work area; a corner off it, or within 20 pixels of its far edges:
  // (0, 100).
  EXPECT_EQ(PopupWindowRect(PlainRect{10, 10, 2000, 900}, work), (PlainRect{10, 10, 1024, 768}));
  EXPECT_EQ(PopupWindowRect(PlainRect{1010, 10, 400, 300}, work), (PlainRect{0, 100, 400, 300}));
  EXPECT_EQ(PopupWindowRect(PlainRect{10, 750, 400, 300}, work), (PlainRect{0, 100, 400, 300}));
  EXPECT_EQ(PopupWindowRect(PlainRect{-5, 10, 400, 300}, work), (PlainRect{0, 100, 400, 300}));
}

}  // namespace
}  // namespace popup

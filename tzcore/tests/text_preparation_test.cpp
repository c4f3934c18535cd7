// Text preparation and the status table: every single byte's full-width form, the voiced marks,
// blanks, the byte that ends the text, and the messages.
#include "tzcore/text_preparation.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "tzcore/statuses.h"

namespace {

// PrepareText works on Shift-JIS bytes while the cases are written in UTF-8, so inputs go through
// Sjis and results come back through Utf8 before they are compared.
std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string Utf8(const std::string& sjis) { return platform::text::Cp932ToUtf8(sjis); }

// The mark cases cover both outcomes. 0xB6 0xDE becomes 83 4A and its last byte then goes up to
// 4B, one character; 0xB1 0xDE keeps two characters, because 83 41 has no voiced form and the mark
// is then written on its own.
TEST(TextPreparation, TheTableOfCases) {
  struct Case {
    const char* what;
    std::string in;
    const char* out;
  };
  // The 0x7F case splits its literal because B is a hex digit and would otherwise be read as part
  // of the escape.
  const Case cases[] = {
      {"letters, a blank and digits", "ABC 123", "ＡＢＣ１２３"},
      {"double-byte text stays", Sjis("私は本を読む。"), "私は本を読む。"},
      {"half-width ka and the voiced mark", "\xB6\xDE", "ガ"},
      {"half-width u and the voiced mark", "\xB3\xDE", "ヴ"},
      {"half-width ha and the semi-voiced mark", "\xCA\xDF", "パ"},
      {"the voiced mark alone", "\xDE", "゛"},
      {"the voiced mark after a kana without a voiced form", "\xB1\xDE", "ア゛"},
      {"the semi-voiced mark after ka", "\xB6\xDF", "カ゜"},
      {"full-width ka and a half-width voiced mark", Sjis("カ") + "\xDE", "ガ"},
      {"half-width punctuation and katakana", "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xAF\xB0\xDC\xDD",
       "。「」、・ヲァッーワン"},
      {"a line feed ends the text", "AB\nCD", "ＡＢ"},
      {"0x7F ends the text",
       "A\x7F"
       "B",
       "Ａ"},
      {"a lone 0xE0 ends the text", "A\xE0", "Ａ"},
      {"a lead byte at the end ends the text", Sjis("本") + "\x82", "本"},
      {"the quotes, yen and overline", "\"'\\`~", "”’￥‘￣"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(tzcore::PrepareText(c.in)), c.out) << c.what;
}

TEST(TextPreparation, EveryPrintableByteHasItsOwnFullWidthForm) {
  std::string all;
  // The range starts above the blank, which is dropped, and stops before 0x7F, which would end the
  // text.
  for (int b = 0x21; b <= 0x7E; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8(tzcore::PrepareText(all)),
            "！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱ"
            "ＲＳＴＵＶＷＸＹＺ［"
            "￥］＾＿‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣");
  std::string kana;
  // The two marks 0xDE and 0xDF stay out, since their output depends on the kana before them. The
  // 61 bytes left must give 122, so a byte that was dropped or ended the text would show.
  for (int b = 0xA1; b <= 0xDD; ++b) kana += static_cast<char>(b);
  EXPECT_EQ(tzcore::PrepareText(kana).size(), 2u * (0xDD - 0xA1 + 1));
}

TEST(Statuses, CodesBecomeStatusesWithTheirMessages) {
  // Codes outside 1 to 7, tried here with -1, 0 and 8, must fall back to status 0 and its
  // fatal-error message.
  const struct {
    int code, status;
    const char* message;
  } cases[] = {
      {0, 0, "致命的なエラーが発生しました。"},
      {-1, 0, "致命的なエラーが発生しました。"},
      {1, 1, "正常に終了しました。"},
      {2, -1, "ユーザにより中止されました。"},
      {3, -2, "翻訳不可能です。"},
      {4, -3, "翻訳結果が限界を超えました。（３１０文字）"},
      {5, 2, "制限時間切れです。"},
      {6, -4, "日本語が長すぎます。（１２０文字以下）"},
      {7, 3, "未知語が含まれている可能性があります。"},
      {8, 0, "致命的なエラーが発生しました。"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tzcore::StatusOfCode(c.code), c.status) << c.code;
    EXPECT_EQ(tzcore::MessageOfStatus(c.status), c.message) << c.code;
  }
  // No code in the table leads to -5, so its message is asked for directly.
  EXPECT_EQ(tzcore::MessageOfStatus(-5), "翻訳中のため翻訳できません。");
  // 4 and -6 lie just past the two ends of the known statuses, -5 to 3, and must give the
  // placeholder, not the message of status 0.
  EXPECT_EQ(tzcore::MessageOfStatus(4), "???");
  EXPECT_EQ(tzcore::MessageOfStatus(-6), "???");
}

}  // namespace

// Widening of half-width katakana, checked against the expected full-width letters.
#include "codeconv/halfwidth_kana.h"

#include <gtest/gtest.h>

#include <string>

#include "iconv_peer.h"

namespace codeconv {
namespace {

using testing::MustConvert;

std::string Sjis(const char* utf8) { return MustConvert("UTF-8", "CP932", utf8); }

TEST(HalfwidthKana, EveryLetterAndEveryMarkedLetter) {
  // Expected full-width forms of 0xA1..0xDF in order, then with the voiced and semi-voiced mark.
  const char* plain =
      "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
      "ヤユヨラリルレロワン゛゜";
  EXPECT_EQ(WidenHalfwidthKana(Sjis("｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ")),
            Sjis(plain));
  EXPECT_EQ(WidenHalfwidthKana(Sjis("ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ")),
            Sjis("ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"));
  EXPECT_EQ(WidenHalfwidthKana(Sjis("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ")), Sjis("パピプペポ"));
}

TEST(HalfwidthKana, MarksThatDoNotCombineStandAlone) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"ｱﾞ", "ア゛"},          // a letter that takes no mark
      {"ｶﾟ", "カ゜"},          // a voiced-only letter with the semi-voiced mark
      {"ﾞｶ", "゛カ"},          // a mark with nothing before it
      {"ｶﾞﾞ", "ガ゛"},         // one mark combines, the second stands alone
      {"漢ｶﾞ字a", "漢ガ字a"},  // full-width characters and ASCII untouched
      {"ﾜﾞ", "ワ゛"},          // no Shift-JIS form for the voiced wa
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WidenHalfwidthKana(Sjis(c.in)), Sjis(c.out));
  }
}

TEST(HalfwidthKana, SpacingMarksNotCombiningOnes) {
  EXPECT_EQ(WidenHalfwidthKana("\xDE\xDF"), "\x81\x4A\x81\x4B");
}

TEST(HalfwidthKana, TrailBytesInTheKanaRangeAreNotWidened) {
  // 0x83 0xB1 is no character, but 0x83 starts a pair: 0xB1 is its trail, not a letter
  EXPECT_EQ(WidenHalfwidthKana("\x83\xB1"), "\x83\xB1");
  // a lead byte at the very end is copied; the kana before it widened
  EXPECT_EQ(WidenHalfwidthKana("\xB1\x83"), "\x83\x41\x83");
}

}  // namespace
}  // namespace codeconv

// The lookup request's text (length test, normalisation, direction), the word box's history
// and its automatic lookup.
#include <gtest/gtest.h>

#include "lexview/edit_debounce.h"
#include "lexview/lookup_text.h"
#include "lexview/tests/fake_dictionaries.h"
#include "lexview/word_history.h"
#include "platform/ui/profile.h"

namespace lexview::testing {
namespace {

TEST(LookupText, LengthLimitIsSixtyFourBytes) {
  EXPECT_EQ(TestLookupLength(""), LengthTest::kEmpty);
  EXPECT_EQ(TestLookupLength(std::string(63, 'a')), LengthTest::kPasses);
  EXPECT_EQ(TestLookupLength(std::string(64, 'a')), LengthTest::kTooLong);
  // Bytes count, not characters: 32 kana are 64 bytes.
  std::string kana;
  for (int i = 0; i < 32; ++i) kana += J("あ");
  EXPECT_EQ(TestLookupLength(kana), LengthTest::kTooLong);
}

TEST(LookupText, NormalisesIntoTheScriptOfTheFirstCharacter) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"  apple \t", "apple"},
      {J("Ａｐｐｌｅ"), "Apple"},  // full-width letters become ASCII
      {J("Ａｐｐｌｅ猫"), "Apple"},
      {J("ﾃｽﾄ"), J("テスト")},                 // half-width katakana become full width
      {J("　　テスト"), J("テスト")},          // leading full-width blanks are skipped
      {J("テスト abc"), J("テスト　ａｂｃ")},  // single bytes of a Japanese text widen
      {J("go猫home"), "gohome"},               // no single-byte form: dropped
      {"a\x01"
       "b\x7f"
       "c",
       "abc"},                                  // non-printable bytes of an English text
      {J("テ") + "\x80" + J("ト"), J("テト")},  // a byte with no full-width form
      {J("　 　"), ""},                         // blanks only
      {"   ", ""},
      {"", ""},
      {J("テスト") + "\x81", J("テスト")},  // a lone lead byte at the end
  };
  for (const auto& c : cases) EXPECT_EQ(U(NormalizeLookupText(c.in)), U(c.out)) << U(c.in);
}

TEST(LookupText, OutputStopsAtItsLimit) {
  const std::string longText(3000, 'x');
  EXPECT_EQ(NormalizeLookupText(longText).size(), kNormalizedLimit);
}

TEST(LookupText, AnyHighByteMakesTheWordJapanese) {
  EXPECT_FALSE(IsJapaneseWord("apple"));
  EXPECT_TRUE(IsJapaneseWord(J("テスト")));
  EXPECT_TRUE(IsJapaneseWord("caf\xe9"));  // an accented letter
  EXPECT_TRUE(IsJapaneseWord("abc" + J("ア")));
}

TEST(WordHistory, NewestFirstOnceEachAtMostFifteen) {
  WordHistory h;
  h.Add("apple");
  h.Add("");
  h.Add("pear");
  h.Add("apple");
  EXPECT_EQ(h.Words(), (std::vector<std::string>{"apple", "pear"}));
  for (int i = 0; i < 16; ++i) h.Add("w" + std::to_string(i));
  ASSERT_EQ(h.Words().size(), kHistoryLimit);
  EXPECT_EQ(h.Words().front(), "w15");
  EXPECT_EQ(h.Words().back(), "w1");  // the oldest ones went
}

TEST(WordHistory, SurvivesInTheProfile) {
  platform::ui::Profile profile("vtlexview_history_test");
  profile.DeleteSection("");
  WordHistory h;
  h.Add("translation");
  h.Add(J("翻訳"));
  ASSERT_TRUE(h.Save(profile));
  EXPECT_EQ(profile.GetString("Settings", "ComboHistoryCount", ""), "2");
  EXPECT_EQ(U(profile.GetString("Settings", "ComboHistoryString00", "")), "翻訳");
  // Empty values are skipped; the count bounds what is read.
  profile.WriteString("Settings", "ComboHistoryCount", "4");
  profile.WriteString("Settings", "ComboHistoryString02", "");
  profile.WriteString("Settings", "ComboHistoryString03", "apple");
  profile.WriteString("Settings", "ComboHistoryString04", "beyond");
  WordHistory back;
  back.Load(profile);
  EXPECT_EQ(back.Words(), (std::vector<std::string>{J("翻訳"), "translation", "apple"}));
  profile.WriteString("Settings", "ComboHistoryCount", "junk");
  back.Load(profile);
  EXPECT_TRUE(back.Words().empty());
}

TEST(EditDebounce, LooksUpOneSecondAfterTheLastEdit) {
  EditDebounce d;
  EXPECT_FALSE(d.IdleCheck(5000).pending);
  d.OnEdit(10000);  // "a"
  EXPECT_FALSE(d.IdleCheck(10500).post);
  d.OnEdit(10900);  // "ap": typing on postpones it
  auto c = d.IdleCheck(11800);
  EXPECT_FALSE(c.post);
  EXPECT_TRUE(c.pending);  // idle processing goes on while it is due
  c = d.IdleCheck(11900);
  EXPECT_TRUE(c.post);
  EXPECT_FALSE(c.pending);
  EXPECT_FALSE(d.IdleCheck(20000).post);  // once
}

TEST(EditDebounce, AnEditWithoutATickTakesTheIdleChecksTime) {
  EditDebounce d;
  d.OnEdit(0);
  EXPECT_FALSE(d.IdleCheck(7000).post);  // the tick is set here
  EXPECT_FALSE(d.IdleCheck(7999).post);
  EXPECT_TRUE(d.IdleCheck(8000).post);
}

}  // namespace
}  // namespace lexview::testing

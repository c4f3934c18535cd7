/*
 * Checks how the output buffer turns romaji into code page 932 kana and joins Japanese pieces to
 * it. Letters wait as pending until a vowel or some other character settles them, so several tests
 * look at the text and the pending letters separately. Expected kana are written in UTF-8 and
 * converted by Sjis, so positions count code page 932 bytes, two to a kana. All tests but the last
 * use a local buffer and reset it first; the last goes through the functions that work on the
 * calling thread's buffer.
 */
#include "engine/transfer/kana/output_buffer.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

struct RomajiCase {
  const char* input;
  const char* expected;  // UTF-8
};

class AppendRomajiTest : public ::testing::TestWithParam<RomajiCase> {};

TEST_P(AppendRomajiTest, CollectsKana) {
  OutputBuffer buffer;
  buffer.Reset(false);
  const std::uint16_t position = buffer.AppendRomaji(Sjis(GetParam().input));
  EXPECT_EQ(buffer.Text(), Sjis(GetParam().expected)) << GetParam().input;
  // The returned position is the byte length of the text so far: "kaku" gives かく and 4.
  EXPECT_EQ(position, buffer.Text().size());
}

// The hyphen cases come in pairs: in "kaw-o" the w is pending when the hyphen arrives and drops
// out, giving お, while "kawo" keeps it and gives を. Spellings without a table row, such as "sha",
// come out letter for letter, whereas "sitya" converts.
INSTANTIATE_TEST_SUITE_P(
    Syllables, AppendRomajiTest,
    ::testing::Values(RomajiCase{"kaku", "かく"}, RomajiCase{"kyo", "きょ"}, RomajiCase{"kaw-o", "かお"},
                      RomajiCase{"kawo", "かを"}, RomajiCase{"siN", "しん"}, RomajiCase{"kiQte", "きって"},
                      RomajiCase{"ka{-}", "か-"}, RomajiCase{"sha", "sha"}, RomajiCase{"ka{zxjQ}", "か"},
                      RomajiCase{"ka zxj", "かzxj"}, RomajiCase{"na", "な"}, RomajiCase{"N", "ん"},
                      RomajiCase{"sitya", "しちゃ"}, RomajiCase{"tudu", "つづ"}, RomajiCase{"hu", "ふ"},
                      RomajiCase{"AIEO", "ぁぃぇぉ"}, RomajiCase{"wiwuwe", "いうえ"},
                      // Non-ASCII characters pass unchanged and flush what is pending.
                      RomajiCase{"{書}k-u", "書く"}, RomajiCase{"漢ji", "漢jい"}, RomajiCase{"k漢a", "k漢あ"},
                      // Digits and stray punctuation flush and pass; a "{" without "}" is a byte.
                      // A literal group passes through pending letters and a pending hyphen.
                      RomajiCase{"k{x}a", "xか"}, RomajiCase{"kaw-{x}o", "かxお"}, RomajiCase{"k1a", "k1あ"},
                      RomajiCase{"{ka", "{か"}, RomajiCase{"shi", "shi"},
                      // A group holding a character whose second byte is "}" (挿 is 0x91 0x7D)
                      // closes at the real "}".
                      RomajiCase{"{挿入}su-ru", "挿入する"}, RomajiCase{"{x挿}a", "x挿あ"}));

TEST(AppendRomajiTest, StopsAtANulByte) {
  OutputBuffer buffer;
  buffer.Reset(false);
  // The explicit length 5 keeps the NUL and "ki" inside the view; a plain literal would end at the
  // NUL and test nothing.
  buffer.AppendRomaji(std::string_view("ka\0ki", 5));
  EXPECT_EQ(buffer.Text(), Sjis("か"));
}

TEST(AppendRomajiTest, HyphenOnlyCountsWhenLettersArePending) {
  OutputBuffer buffer;
  buffer.Reset(false);
  // The hyphen comes before any pending letter, so "wo" stays を.
  buffer.AppendRomaji("ka-wo");
  EXPECT_EQ(buffer.Text(), Sjis("かを"));
}

TEST(AppendRomajiTest, LettersStayPendingAcrossCallsUntilFlushed) {
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendRomaji("kyo");
  EXPECT_EQ(buffer.PendingCount(), 0);
  EXPECT_EQ(buffer.PendingSyllable(), "");

  buffer.AppendRomaji("k");
  EXPECT_EQ(buffer.PendingSyllable(), "k");
  buffer.AppendRomaji("y");
  EXPECT_EQ(buffer.PendingCount(), 2);
  // The count tells "nothing pending" from "more than one pending", since the syllable is empty in
  // both cases.
  EXPECT_EQ(buffer.PendingSyllable(), "");  // more than one letter pending
  buffer.AppendRomaji("a");
  // The k, y and a came in three separate calls and still join to きゃ.
  EXPECT_EQ(buffer.Text(), Sjis("きょきゃ"));

  buffer.AppendRomaji("t");
  EXPECT_EQ(buffer.FlushRomajiSyllable(false), 0);
  // A flush writes the waiting letter as it is, because a lone t is no syllable.
  EXPECT_EQ(buffer.Text(), Sjis("きょきゃt"));
  EXPECT_EQ(buffer.PendingCount(), 0);
}

TEST(AppendRomajiTest, ThreeConsonantsAreFlushedUnconverted) {
  OutputBuffer buffer;
  buffer.Reset(false);
  // The third k flushes all three, so the a finds nothing pending and becomes あ by itself.
  buffer.AppendRomaji("kkka");
  EXPECT_EQ(buffer.Text(), "kkk" + Sjis("あ"));
}

TEST(AppendJapaneseTest, SeparatorAfterSeparatorIsDropped) {
  const std::string sep = Sjis("∥");
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendJapanese(sep);
  // Only a piece that adds text, like the "a" below, lets the next separator through.
  buffer.AppendJapanese("");  // an empty piece keeps the memory
  buffer.AppendJapanese(sep);
  EXPECT_EQ(buffer.Text(), sep);

  buffer.Reset(false);
  buffer.AppendJapanese(sep);
  buffer.AppendJapanese("a");
  buffer.AppendJapanese(sep);
  EXPECT_EQ(buffer.Text(), sep + "a" + sep);
}

TEST(AppendJapaneseTest, NullMarkerPieceAppendsNothing) {
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendJapanese("x");
  // Blanks before the marker do not hide it, and the whole piece is dropped, "ABC" included. The
  // position stays at 1, the length of "x".
  EXPECT_EQ(buffer.AppendJapanese("  zxjABC"), 1);
  EXPECT_EQ(buffer.Text(), "x");
  EXPECT_EQ(buffer.AppendJapanese("azxj"), 5);  // only a leading marker counts
}

TEST(AppendJapaneseTest, LeadingBlanksAreSkippedOnlyOnAnEmptyText) {
  OutputBuffer buffer;
  buffer.Reset(true);
  const std::string piece = "  " + Sjis("か");
  // The piece has 4 bytes, two blanks and one kana. The first append loses the blanks and ends at
  // 2; the second keeps them and ends at 2 + 4 = 6.
  EXPECT_EQ(buffer.AppendJapanese(piece), 2);
  EXPECT_EQ(buffer.AppendJapanese(piece), 6);
  EXPECT_EQ(buffer.Text(), Sjis("か") + piece);

  buffer.Reset(false);
  EXPECT_EQ(buffer.AppendJapanese(piece), 4);
}

TEST(OutputBufferTest, ResetForgetsTextPendingLettersAndSeparator) {
  const std::string sep = Sjis("∥");
  OutputBuffer buffer;
  buffer.Reset(false);
  buffer.AppendJapanese(sep);
  buffer.AppendRomaji("k");
  buffer.Reset(false);
  EXPECT_EQ(buffer.Text(), "");
  EXPECT_EQ(buffer.Position(), 0);
  EXPECT_EQ(buffer.PendingSyllable(), "");
  // This separator would be dropped if the reset had kept the memory of the one before.
  buffer.AppendJapanese(sep);
  EXPECT_EQ(buffer.Text(), sep);
  buffer.AppendRomaji("a");
  EXPECT_EQ(buffer.Text(), sep + Sjis("あ"));  // the k did not survive the reset
}

TEST(OutputBufferTest, EachThreadCollectsInItsOwnBuffer) {
  ResetOutputBuffer(false);
  AppendRomaji("ka");
  std::string other;
  std::thread worker([&] {
    ResetOutputBuffer(false);
    AppendRomaji("ki");
    other = OutputBufferText();
  });
  // The join comes before "other" is read, so the two threads never touch it at the same time.
  worker.join();
  EXPECT_EQ(OutputBufferText(), Sjis("か"));
  EXPECT_EQ(other, Sjis("き"));
}

}  // namespace
}  // namespace ej

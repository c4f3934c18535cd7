// The three conversions: copies, held-back bytes, the JIS writer, the preset size and sizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeconv/kanji_converter.h"

namespace codeconv {
namespace {

const std::string kKanjiSjis = "\x8A\xBF\x8E\x9A";  // 漢字
const std::string kKanjiEuc = "\xB4\xC1\xBB\xFA";
const std::string kKanjiJis = "\x1B$B4A;z\x1B(B";

TEST(KanjiConversion, AsciiIsCopiedByEveryConversion) {
  KanjiConverter c;
  std::string out;
  const std::string ascii = "plain text 123";
  ASSERT_EQ(c.ToSjis(KanjiCode::Detect, ascii, out), ConvertStatus::Ok);
  EXPECT_EQ(out, ascii);
  c.ToEuc(KanjiCode::Detect, ascii, out);
  EXPECT_EQ(out, ascii);
  c.ToJis(KanjiCode::Detect, ascii, out);
  EXPECT_EQ(out, ascii);
  EXPECT_FALSE(c.Decoder().HoldsBytes());
}

TEST(KanjiConversion, TargetCodeAndNoneAreCopiedUnchanged) {
  KanjiConverter c;
  std::string out;
  c.ToSjis(KanjiCode::ShiftJis, kKanjiEuc, out);  // told it is Shift-JIS already
  EXPECT_EQ(out, kKanjiEuc);
  c.ToEuc(KanjiCode::None, kKanjiSjis, out);
  EXPECT_EQ(out, kKanjiSjis);
  c.ToJis(KanjiCode::Jis, "\x8A\xBF", out);
  EXPECT_EQ(out, "\x8A\xBF");
}

TEST(KanjiConversion, OnlyALastByteThatMayBeginAPairIsHeldBack) {
  KanjiConverter c;
  std::string out;
  // A single-byte character at the end of a piece comes out at once: held back, it would be
  // lost at the end of the text.
  c.ToSjis(KanjiCode::Euc, "abc", out);
  EXPECT_EQ(out, "abc");
  EXPECT_FALSE(c.Decoder().HoldsBytes());
  c.ToSjis(KanjiCode::Euc, "d\xB4", out);  // an EUC lead byte waits for its trail
  EXPECT_EQ(out, "d");
  EXPECT_TRUE(c.Decoder().HoldsBytes());
  c.ToSjis(KanjiCode::Euc,
           "\xC1"
           "e",
           out);
  EXPECT_EQ(out,
            "\x8A\xBF"
            "e");
  c.ToEuc(KanjiCode::ShiftJis, "x\xB1", out);  // half-width katakana is one character
  EXPECT_EQ(out, "x\x8E\xB1");
  c.ToEuc(KanjiCode::ShiftJis, "\x8A", out);
  EXPECT_EQ(out, "");
  c.Finish(KanjiCode::ShiftJis, KanjiCode::Euc, out);
  EXPECT_EQ(out, "\x8A");  // a lone lead byte at the very end is copied as it is
  c.Finish(KanjiCode::ShiftJis, KanjiCode::Euc, out);
  EXPECT_EQ(out, "");
}

TEST(KanjiConversion, PairSplitAcrossCallsIsJoined) {
  KanjiConverter c;
  std::string out, all;
  c.ToEuc(KanjiCode::ShiftJis, "x\x8A", out);
  all += out;
  c.ToEuc(KanjiCode::ShiftJis, "\xBFy", out);
  all += out;
  c.Finish(KanjiCode::ShiftJis, KanjiCode::Euc, out);
  all += out;
  EXPECT_EQ(all, "x\xB4\xC1y");
}

TEST(KanjiConversion, JisTextEndingInsideKanjiInHoldsItsLastByte) {
  KanjiConverter c;
  std::string out;
  c.ToEuc(KanjiCode::Jis, "\x1B$B4A;", out);
  EXPECT_EQ(out, "\xB4\xC1");
  EXPECT_TRUE(c.Decoder().HoldsBytes());
  EXPECT_TRUE(c.Decoder().InTwoByteMode());
  c.ToEuc(KanjiCode::Jis, "z\x1B(B!", out);
  EXPECT_EQ(out, "\xBB\xFA!");
  EXPECT_FALSE(c.Decoder().InTwoByteMode());
}

TEST(KanjiConversion, EscapeSequenceCutByTheEndOfAPieceIsKeptWhole) {
  // Every split of the kanji-in and kanji-out sequences decodes as the whole text does.
  const std::string jis = "a" + kKanjiJis + "b";
  for (size_t cut = 1; cut < jis.size(); ++cut) {
    SCOPED_TRACE(cut);
    KanjiConverter c;
    std::string out, all;
    c.ToEuc(KanjiCode::Jis, jis.substr(0, cut), out);
    all += out;
    c.ToEuc(KanjiCode::Jis, jis.substr(cut), out);
    all += out;
    c.Finish(KanjiCode::Jis, KanjiCode::Euc, out);
    all += out;
    EXPECT_EQ(all, "a" + kKanjiEuc + "b");
  }
}

TEST(KanjiConversion, DecoderDropsAndKeepsBytesAsItsRulesSay) {
  struct Case {
    const char* name;
    KanjiCode from;
    std::string in, euc;
  };
  const Case cases[] = {
      {"0x80 is dropped", KanjiCode::ShiftJis, "a\x80z", "az"},
      {"0xA0 kept before any kanji-in", KanjiCode::Jis, "a\xA0z", "a\xA0z"},
      {"0xA0 dropped after kanji-in", KanjiCode::Jis, "\x1B$B4A\x1B(B\xA0z", "\xB4\xC1z"},
      {"SO and SI dropped", KanjiCode::Jis, "a\x0E\x0Fz", "az"},
      {"SO kept after a high byte", KanjiCode::ShiftJis, "\x8A\xBF\x0Ez", "\xB4\xC1\x0Ez"},
      {"unknown escape copied", KanjiCode::Jis, "\x1B$Zq", "\x1B$Zq"},
      {"lone Shift-JIS lead copied", KanjiCode::ShiftJis, "\x8A q", "\x8A q"},
      {"half-width kana gains its single shift", KanjiCode::ShiftJis, "\xB1q", "\x8E\xB1q"},
      // the kana after the single shift is not taken as the lead of the next pair
      {"single shift keeps the pairs aligned", KanjiCode::Euc, "\x8E\xB1\xB4\xC1q", "\x8E\xB1\xB4\xC1q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KanjiConverter conv;
    std::string out, tail;
    conv.ToEuc(c.from, c.in, out);
    conv.Finish(c.from, KanjiCode::Euc, tail);
    EXPECT_EQ(out + tail, c.euc);
  }
}

TEST(JisWriter, ClosesKanjiAndHandlesOddHighBytes) {
  struct Case {
    const char* name;
    std::string euc, jis;
  };
  const Case cases[] = {
      {"ends in kanji", "a" + kKanjiEuc, "a" + kKanjiJis},
      {"kanji between ascii",
       "a\xB4\xC1"
       "b",
       "a\x1B$B4A\x1B(Bb"},
      {"lone high byte before ascii opens kanji-in and writes nothing",
       "\xB4"
       "a",
       "\x1B$B\x1B(Ba"},
      {"odd high byte before ascii is copied",
       "\x8E"
       "a",
       "\x8E"
       "a"},
      {"half-width kana widens: no such letters in ISO-2022-JP",
       "\x8E\xB1"
       "a",
       "\x1B$B%\"\x1B(Ba"},
      {"0xA0 after an odd byte of a call is dropped",
       "\x8E"
       "a\xA0"
       "b",
       "\x8E"
       "ab"},
      {"second 0xA0 of a call is dropped",
       "a\xA0"
       "b\xA0"
       "c",
       "a\xA0"
       "bc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    WriteJisFromEuc(c.euc, out);
    EXPECT_EQ(out, c.jis);
  }
}

TEST(KanjiConversion, ToJisOfEucTextEndingInKanjiIsClosed) {
  KanjiConverter c;
  std::string out;
  c.ToJis(KanjiCode::Euc, "x" + kKanjiEuc, out);
  EXPECT_EQ(out, "x" + kKanjiJis);
}

// Detecting every piece of a text on its own: a piece with nothing to detect that continues the
// piece before is read in that piece's code instead of being copied raw.
TEST(KanjiConversion, DetectedPiecesContinueTheTextBefore) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::string sjis;
  } cases[] = {
      {"jis run going on without an escape", {"\x1B$B4A", ";z4A", "\x1B(B."}, "\x8A\xBF\x8E\x9A\x8A\xBF."},
      {"euc pair completed by an ascii piece's first byte",
       {"\xB4\xC1\xBB",
        "\xFA"
        "abc"},
       "\x8A\xBF\x8E\x9A"
       "abc"},
      {"plain pieces after a finished text stay plain",
       {"\xB4\xC1", "abc"},
       "\x8A\xBF"
       "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KanjiConverter conv;
    std::string all, out;
    for (const auto& p : c.pieces) {
      conv.ToSjis(KanjiCode::Detect, p, out);
      all += out;
    }
    EXPECT_EQ(all, c.sjis);
  }
}

TEST(KanjiConversion, PresetSizeRefusesLongerInputs) {
  KanjiConverter c;
  c.SetInputSize(8);
  std::string out = "untouched";
  EXPECT_EQ(c.ToSjis(KanjiCode::Euc, "123456789", out), ConvertStatus::TooLong);
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(c.Decoder().HoldsBytes());
  EXPECT_EQ(c.ToEuc(KanjiCode::Detect, "123456789", out), ConvertStatus::TooLong);
  EXPECT_EQ(c.ToJis(KanjiCode::Detect, "123456789", out), ConvertStatus::TooLong);
  EXPECT_EQ(c.ToSjis(KanjiCode::Euc, "12345678", out), ConvertStatus::Ok);
  EXPECT_EQ(out, "12345678");
  c.SetInputSize(0);
  EXPECT_EQ(c.ToSjis(KanjiCode::Detect, std::string(100, 'a'), out), ConvertStatus::Ok);
}

// The sizes must cover the longest output a caller can receive, terminating NUL included.
TEST(KanjiConversion, RequiredBufferSizeCoversTheWorstCase) {
  EXPECT_EQ(KanjiConverter::RequiredBufferSize(1, 10), 0);
  EXPECT_EQ(KanjiConverter::RequiredBufferSize(0, 10), 0);
  EXPECT_EQ(KanjiConverter::RequiredBufferSize(7, 10), 0);
  const struct {
    const char* name;
    KanjiCode from, to;
    std::string unit;  // repeated to make the input
  } worst[] = {
      {"euc to jis, kanji between ascii", KanjiCode::Euc, KanjiCode::Jis, "a\xB4\xC1"},
      {"sjis to jis, half-width kana before ascii", KanjiCode::ShiftJis, KanjiCode::Jis,
       "\xB1"
       "a"},
      {"jis to sjis", KanjiCode::Jis, KanjiCode::ShiftJis, "\x1B$B4A\x1B(B"},
      {"sjis to euc", KanjiCode::ShiftJis, KanjiCode::Euc,
       "\x8A\xBF"
       "a"},
      {"sjis half-width kana to euc", KanjiCode::ShiftJis, KanjiCode::Euc, "\xB1"},
      {"euc half-width kana to jis", KanjiCode::Euc, KanjiCode::Jis,
       "\x8E\xB1"
       "a"},
  };
  for (const auto& w : worst) {
    SCOPED_TRACE(w.name);
    for (int reps = 1; reps < 40; ++reps) {
      std::string in;
      for (int i = 0; i < reps; ++i) in += w.unit;
      KanjiConverter c;
      std::string out;
      // Leave a byte held back from an earlier call, as a caller converting pieces would.
      if (w.from == KanjiCode::Euc) c.ToSjis(w.from, "\xB4", out);
      if (w.from == KanjiCode::ShiftJis) c.ToEuc(w.from, "\x8A", out);
      if (w.to == KanjiCode::Jis) c.ToJis(w.from, in, out);
      if (w.to == KanjiCode::ShiftJis) c.ToSjis(w.from, in, out);
      if (w.to == KanjiCode::Euc) c.ToEuc(w.from, in, out);
      const long need =
          KanjiConverter::RequiredBufferSize(static_cast<short>(w.to), static_cast<long>(in.size()));
      EXPECT_LE(static_cast<long>(out.size()) + 1, need) << reps;
    }
  }
}

}  // namespace
}  // namespace codeconv

// Every valid two-byte code, converted each way between Shift-JIS, EUC-JP and ISO-2022-JP, agrees
// with glibc iconv; so does a text of all of them fed in pieces split anywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codeconv/halfwidth_kana.h"
#include "codeconv/kanji_converter.h"
#include "iconv_peer.h"

namespace codeconv {
namespace {

using testing::IconvConvert;
using testing::MustConvert;

struct Code {
  std::string euc, sjis, jis;  // jis: kanji-in, the pair, kanji-out
};

// All JIS X 0208 codes iconv knows, in the three encodings as iconv writes them.
const std::vector<Code>& ValidCodes() {
  static const std::vector<Code> codes = [] {
    std::vector<Code> v;
    for (int e1 = 0xA1; e1 <= 0xFE; ++e1) {
      for (int e2 = 0xA1; e2 <= 0xFE; ++e2) {
        const std::string euc{static_cast<char>(e1), static_cast<char>(e2)};
        auto sjis = IconvConvert("EUC-JP", "SHIFT_JIS", euc);
        auto jis = IconvConvert("EUC-JP", "ISO-2022-JP", euc);
        if (!sjis || !jis) continue;  // an unassigned cell is not a code
        v.push_back({euc, *sjis, *jis});
      }
    }
    return v;
  }();
  return codes;
}

std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// One whole text through a fresh converter, the held-back tail included.
std::string ConvertWhole(KanjiCode from, KanjiCode to, const std::string& in) {
  KanjiConverter c;
  std::string out, tail;
  if (to == KanjiCode::ShiftJis) c.ToSjis(from, in, out);
  if (to == KanjiCode::Euc) c.ToEuc(from, in, out);
  if (to == KanjiCode::Jis) c.ToJis(from, in, out);
  c.Finish(from, to, tail);
  return out + tail;
}

TEST(IconvCrossCheck, EveryTwoByteCodeEachWay) {
  const auto& codes = ValidCodes();
  // JIS X 0208 has 6,879 characters; iconv's EUC-JP and Shift-JIS both cover them.
  ASSERT_GE(codes.size(), 6879u);
  int failures = 0;
  for (const auto& c : codes) {
    const struct {
      KanjiCode from, to;
      const std::string& in;
      const std::string& want;
    } ways[] = {
        {KanjiCode::Euc, KanjiCode::ShiftJis, c.euc, c.sjis},
        {KanjiCode::Euc, KanjiCode::Jis, c.euc, c.jis},
        {KanjiCode::ShiftJis, KanjiCode::Euc, c.sjis, c.euc},
        {KanjiCode::ShiftJis, KanjiCode::Jis, c.sjis, c.jis},
        {KanjiCode::Jis, KanjiCode::Euc, c.jis, c.euc},
        {KanjiCode::Jis, KanjiCode::ShiftJis, c.jis, c.sjis},
    };
    for (const auto& w : ways) {
      const std::string got = ConvertWhole(w.from, w.to, w.in);
      if (got != w.want && ++failures <= 20) {
        ADD_FAILURE() << "code " << static_cast<int>(w.from) << " -> " << static_cast<int>(w.to) << " of "
                      << Hex(w.in) << ": got " << Hex(got) << "want " << Hex(w.want);
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Half-width katakana: one byte in Shift-JIS, the single shift 0x8E and the byte in EUC-JP.
// These are the only rows where the converter and iconv part ways: ISO-2022-JP has no
// half-width katakana, so iconv refuses them, while the converter writes the full-width letter.
TEST(IconvCrossCheck, HalfwidthKatakanaRows) {
  for (int k = 0xA1; k <= 0xDF; ++k) {
    SCOPED_TRACE(k);
    const std::string sjis(1, static_cast<char>(k));
    const std::string euc = MustConvert("SHIFT_JIS", "EUC-JP", sjis);
    ASSERT_EQ(euc, "\x8E" + sjis);
    EXPECT_EQ(ConvertWhole(KanjiCode::ShiftJis, KanjiCode::Euc, sjis), euc);
    EXPECT_EQ(ConvertWhole(KanjiCode::Euc, KanjiCode::ShiftJis, euc), sjis);
    EXPECT_FALSE(IconvConvert("SHIFT_JIS", "ISO-2022-JP", sjis).has_value());
    // the widened letter, as iconv writes it in ISO-2022-JP
    const std::string jis = MustConvert("SHIFT_JIS", "ISO-2022-JP", WidenHalfwidthKana(sjis));
    EXPECT_EQ(ConvertWhole(KanjiCode::ShiftJis, KanjiCode::Jis, sjis), jis);
    EXPECT_EQ(ConvertWhole(KanjiCode::Euc, KanjiCode::Jis, euc), jis);
  }
}

// Text of every code with ASCII between them. The letters avoid 0x5C and 0x7E, which iconv's
// Shift-JIS reads as the yen sign and the overline (JIS X 0201) while the converter copies them.
// Half-width katakana are mixed in only where both ends can write them (not ISO-2022-JP).
std::string AllCodesText(KanjiCode code, bool kana) {
  std::string euc;
  int n = 0;
  for (const auto& c : ValidCodes()) {
    euc += c.euc;
    if (++n % 7 == 0) euc += "ab ";
    if (kana && n % 13 == 0) euc += "\x8E" + std::string(1, static_cast<char>(0xA1 + n % 63));
    if (n % 61 == 0) euc += "\r\n";
  }
  if (code == KanjiCode::Euc) return euc;
  return MustConvert("EUC-JP", code == KanjiCode::ShiftJis ? "SHIFT_JIS" : "ISO-2022-JP", euc);
}

TEST(IconvCrossCheck, PiecesSplitAnywhereGiveTheWholeResult) {
  const KanjiCode codes[] = {KanjiCode::ShiftJis, KanjiCode::Euc, KanjiCode::Jis};
  std::mt19937 rng(20261216);
  for (KanjiCode from : codes) {
    for (KanjiCode to : codes) {
      if (from == to) continue;
      const bool kana = from != KanjiCode::Jis && to != KanjiCode::Jis;
      const std::string in = AllCodesText(from, kana);
      const std::string want = AllCodesText(to, kana);
      SCOPED_TRACE(std::to_string(static_cast<int>(from)) + " -> " + std::to_string(static_cast<int>(to)));
      KanjiConverter c;
      std::string out, piece;
      for (size_t pos = 0; pos < in.size();) {
        const size_t len = std::min<size_t>(in.size() - pos, 1 + rng() % 9);
        const std::string chunk = in.substr(pos, len);
        if (to == KanjiCode::ShiftJis) c.ToSjis(from, chunk, piece);
        if (to == KanjiCode::Euc) c.ToEuc(from, chunk, piece);
        if (to == KanjiCode::Jis) c.ToJis(from, chunk, piece);
        out += piece;
        pos += len;
      }
      c.Finish(from, to, piece);
      out += piece;
      // Each JIS piece closes its own kanji-in, so compare JIS output by what it decodes to.
      if (to == KanjiCode::Jis) {
        EXPECT_EQ(MustConvert("ISO-2022-JP", "EUC-JP", out), AllCodesText(KanjiCode::Euc, false));
      } else {
        EXPECT_TRUE(out == want) << "first difference at byte "
                                 << std::mismatch(out.begin(), out.end(), want.begin()).first - out.begin();
      }
    }
  }
}

}  // namespace
}  // namespace codeconv

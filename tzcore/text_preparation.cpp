#include "tzcore/text_preparation.h"

#include <array>
#include <cstdint>

#include "platform/text/cp932.h"

namespace tzcore {

namespace {

bool IsLead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The full-width forms of 0x21..0x7E and of the half-width 0xA1..0xDF, in Shift-JIS.
struct Table {
  std::array<std::string, 256> wide;
  Table() {
    const char* ascii =
        "！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳ"
        "ＴＵＶＷＸＹＺ［￥］＾＿‘"
        "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
    const char* kana =
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメ"
        "モヤユヨラリルレロワン゛゜";
    Fill(ascii, 0x21);
    Fill(kana, 0xA1);
  }
  void Fill(const char* utf8, int first) {
    std::string sjis = platform::text::Utf8ToCp932(utf8);
    for (size_t i = 0; i + 1 < sjis.size(); i += 2) wide[static_cast<size_t>(first++)] = sjis.substr(i, 2);
  }
};

const Table& Wide() {
  static const Table table;
  return table;
}

// The katakana whose next code is its voiced form (カ..チ on even codes, ツ テ ト, ハ..ホ every
// third), and those whose code after next is the semi-voiced one (ハ..ホ).
bool Voiceable(std::uint8_t lead, std::uint8_t trail) {
  if (lead != 0x83) return false;
  if (trail >= 0x4A && trail <= 0x60) return trail % 2 == 0;
  if (trail == 0x63 || trail == 0x65 || trail == 0x67) return true;
  return trail >= 0x6E && trail <= 0x7A && (trail - 0x6E) % 3 == 0;
}
bool SemiVoiceable(std::uint8_t lead, std::uint8_t trail) {
  return lead == 0x83 && trail >= 0x6E && trail <= 0x7A && (trail - 0x6E) % 3 == 0;
}

}  // namespace

std::string PrepareText(std::string_view in) {
  const Table& table = Wide();
  std::string out;
  out.reserve(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(in[i]);
    if (IsLead(b) && i + 1 < in.size()) {
      out.append(in.substr(i, 2));
      ++i;
      continue;
    }
    if (b == 0x20) continue;
    if ((b == 0xDE || b == 0xDF) && out.size() >= 2) {
      auto& lead = reinterpret_cast<std::uint8_t&>(out[out.size() - 2]);
      auto& trail = reinterpret_cast<std::uint8_t&>(out[out.size() - 1]);
      if (b == 0xDE && i > 0 && static_cast<std::uint8_t>(in[i - 1]) == 0xB3 && lead == 0x83 &&
          trail == 0x45) {
        trail = 0x94;  // ウ + ﾞ: ヴ
        continue;
      }
      // Only a kana that has a voiced (semi-voiced) form takes the mark; any other keeps it as
      // its own character, rather than turning into the next character of the code table.
      if (b == 0xDE ? Voiceable(lead, trail) : SemiVoiceable(lead, trail)) {
        trail = static_cast<std::uint8_t>(trail + (b == 0xDE ? 1 : 2));
        continue;
      }
    }
    const std::string& wide = table.wide[b];
    if (wide.empty()) break;  // no full-width form: the text ends here
    out += wide;
  }
  return out;
}

}  // namespace tzcore

/*
 * Widens half-width katakana in Shift-JIS text by table lookup, joining a letter and the mark
 * after it where a joined form exists. The three tables share one index, so an entry must keep its
 * place in each of them. The plain table also serves WriteJisFromEuc, which looks up one kana at a
 * time and so leaves the marks as separate characters.
 */
#include "codeconv/halfwidth_kana.h"

#include "codeconv/kanji_code.h"

namespace codeconv {

// Generated from the compatibility decompositions of U+FF61-U+FF9F, except the two marks, whose
// decompositions are the combining marks and which widen to the spacing ones instead.
const uint16_t kWideKana[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342,  // ｡｢｣､･ｦｧｨ
    0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B,  // ｩｪｫｬｭｮｯｰ
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,  // ｱｲｳｴｵｶｷｸ
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E,  // ｹｺｻｼｽｾｿﾀ
    0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C,  // ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,  // ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A,  // ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,          // ﾙﾚﾛﾜﾝﾞﾟ
};

// A voiced code is the plain code plus one (0x834A to 0x834B), except for 0xB3, whose 0x8345
// becomes 0x8394.
const uint16_t kWideKanaVoiced[63] = {
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0, 0, 0, 0, 0, 0,
    0,      0,      0,      0x8394, 0,      0,      0x834B, 0x834D, 0x834F,  // ｳ ｶｷｸ
    0x8351, 0x8353, 0x8355, 0x8357, 0x8359, 0x835B, 0x835D, 0x835F,          // ｹｺｻｼｽｾｿﾀ
    0x8361, 0x8364, 0x8366, 0x8368, 0,      0,      0,      0,               // ﾁﾂﾃﾄ
    0,      0x836F, 0x8372, 0x8375, 0x8378, 0x837B, 0,      0,               // ﾊﾋﾌﾍﾎ
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0, 0, 0, 0, 0, 0,
};

// Only the five letters 0xCA-0xCE have an entry, each the plain code plus two: 0x836E becomes
// 0x8370.
const uint16_t kWideKanaSemiVoiced[63] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      0,      0,      0,      0,      0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8370, 0x8373, 0x8376, 0x8379, 0x837C, 0, 0,  // ﾊﾋﾌﾍﾎ
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace {

constexpr unsigned char kVoicedMark = 0xDE;
constexpr unsigned char kSemiVoicedMark = 0xDF;

void put(std::string& out, uint16_t code) {
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

std::string WidenHalfwidthKana(std::string_view sjis) {
  sjis = BeforeNul(sjis);
  std::string out;
  out.reserve(sjis.size() * 2);
  for (size_t i = 0; i < sjis.size();) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    const unsigned char next = i + 1 < sjis.size() ? static_cast<unsigned char>(sjis[i + 1]) : 0;
    // Pairs must be taken first, since a trail byte can look like katakana: in 0x8A 0xBF the
    // second byte would otherwise be widened on its own.
    if (IsSjisLead(b) && IsSjisTrail(next)) {
      out.append(sjis.substr(i, 2));
      i += 2;
      continue;
    }
    if (!IsHalfwidthKana(b)) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const size_t k = b - 0xA1;
    // 0xB6 0xDE has the entry 0x834B at index 21, so both bytes are used up. 0xB1 0xDE has 0
    // there: the letter widens to 0x8341 and the next round widens the mark to 0x814A.
    if (next == kVoicedMark && kWideKanaVoiced[k] != 0) {
      put(out, kWideKanaVoiced[k]);
      i += 2;
    } else if (next == kSemiVoicedMark && kWideKanaSemiVoiced[k] != 0) {
      put(out, kWideKanaSemiVoiced[k]);
      i += 2;
    } else {
      put(out, kWideKana[k]);
      ++i;
    }
  }
  return out;
}

}  // namespace codeconv

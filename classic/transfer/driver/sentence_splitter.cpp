#include "classic/transfer/driver/sentence_splitter.h"

#include <cctype>

namespace classic {

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

// What a character is, for finding where an over-long stretch is best cut.
enum class Kind { kBlank, kComma, kClosing, kLetter, kHiragana, kKatakana, kKanji, kOther };

Kind KindOf(std::string_view ch) {
  const auto b = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) {
    if (b == ' ') return Kind::kBlank;
    if (b == ',' || b == 0xA4) return Kind::kComma;  // 0xA4: the half-width "､"
    if (b == ')' || b == ']' || b == '}' || b == 0xA3) return Kind::kClosing;
    if (std::isalnum(b)) return Kind::kLetter;
    if (b >= 0xA6 && b <= 0xDF) return Kind::kKatakana;
    return Kind::kOther;
  }
  const unsigned code = b << 8 | static_cast<unsigned char>(ch[1]);
  if (code == 0x8140) return Kind::kBlank;
  if (code == 0x8141 || code == 0x8143) return Kind::kComma;  // "、" "，"
  // "）" "］" "｝" "〉" "》" "」" "』" "】"
  if (code == 0x816A || code == 0x816E || code == 0x8170 || code == 0x8172 || code == 0x8174 ||
      code == 0x8176 || code == 0x8178 || code == 0x817A)
    return Kind::kClosing;
  if (code == 0x815B) return Kind::kKatakana;                  // "ー" lengthens the kana before it
  if (code == 0x8158) return Kind::kKanji;                     // "々" repeats the kanji before it
  if (code >= 0x824F && code <= 0x829A) return Kind::kLetter;  // full-width digits and letters
  if (code >= 0x829F && code <= 0x82F1) return Kind::kHiragana;
  if (code >= 0x8340 && code <= 0x8396) return Kind::kKatakana;
  if (code >= 0x889F) return Kind::kKanji;
  return Kind::kOther;
}

// How good a place between a and b is for a cut: after a blank, a comma or a closing bracket;
// where the hiragana that close a phrase (particles, endings) meet the next word; at another
// change of script, but not from kanji to the hiragana that end the same word; elsewhere not.
int CutRank(Kind a, Kind b) {
  if (a == Kind::kBlank || a == Kind::kComma || a == Kind::kClosing) return 3;
  if (b == Kind::kBlank || b == Kind::kComma || b == Kind::kClosing) return 0;
  if (a == Kind::kHiragana && (b == Kind::kKanji || b == Kind::kKatakana || b == Kind::kLetter)) return 2;
  if (a != b && !(a == Kind::kKanji && b == Kind::kHiragana)) return 1;
  return 0;
}

// The places of a cut are looked for in this many last bytes of the stretch, so that no piece
// becomes short.
constexpr std::size_t kCutWindow = 120;

// Where the stretch is best cut, at a character boundary after its first character: the best
// place of the window, the latest of equals; with no place of rank 1 or better, its end.
std::size_t CutPoint(std::string_view s) {
  std::size_t best = s.size();
  int bestRank = 0;
  Kind previous = Kind::kOther;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    const Kind kind = KindOf(s.substr(i, width));
    if (i > 0 && i + kCutWindow >= s.size()) {
      const int rank = CutRank(previous, kind);
      if (rank > 0 && rank >= bestRank) {
        best = i;
        bestRank = rank;
      }
    }
    previous = kind;
    i += width;
  }
  return best;
}

}  // namespace

std::vector<std::string> SplitSentences(std::string_view sjis, const ReadingSettings& settings) {
  std::vector<std::string> sentences;
  std::string current;
  const auto end = [&] {
    if (!current.empty()) sentences.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < sjis.size();) {
    const unsigned char b = static_cast<unsigned char>(sjis[i]);
    // A lead byte as the last byte of the text has no trail byte: it is taken alone.
    const std::size_t width = IsLeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
    const std::string_view ch = sjis.substr(i, width);
    i += width;
    bool keep = true, ends = false;
    if (width == 1) {
      switch (b) {
        case '\t':
          keep = false;
          ends = settings.tabEnds;
          break;
        case '\r':
        case '\n':
          keep = false;
          ends = settings.lineBreakEnds;
          break;
        case ' ':
          keep = settings.keepBlanks;
          ends = settings.blankEnds;
          break;
        case '!':
          ends = settings.exclamationEnds;
          break;
        case '.':
          keep = settings.keepPeriods;
          break;
        case '?':
          ends = settings.questionEnds;
          break;
        case 0xA1:  // the half-width "｡"
          ends = settings.kutenEnds;
          break;
        default:
          break;
      }
    } else if (b == 0x81) {
      switch (static_cast<unsigned char>(ch[1])) {
        case 0x40:  // "　"
          keep = settings.keepBlanks;
          ends = settings.blankEnds;
          break;
        case 0x42:  // "。"
          ends = settings.kutenEnds;
          break;
        case 0x44:  // "．"
          keep = settings.keepPeriods;
          break;
        case 0x48:  // "？"
          ends = settings.questionEnds;
          break;
        case 0x49:  // "！"
          ends = settings.exclamationEnds;
          break;
        default:
          break;
      }
    }
    if (keep) {
      if (current.size() + ch.size() > kSentenceBytes) {
        // Cut where a word ends, not in the middle of one; the rest starts the next sentence.
        const std::size_t cut = CutPoint(current);
        std::string rest = current.substr(cut);
        current.resize(cut);
        end();
        current = std::move(rest);
      }
      current += ch;
    }
    if (ends) end();
  }
  end();
  return sentences;
}

std::string SentenceList(const std::vector<std::string>& sentences) {
  std::string list;
  for (const std::string& s : sentences) list += s + "\r\n";
  return list;
}

}  // namespace classic

#include "classic/transfer/driver/sentence_splitter.h"

namespace classic {

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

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
      if (current.size() + ch.size() > kSentenceBytes) end();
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

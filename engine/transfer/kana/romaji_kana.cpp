#include "engine/transfer/kana/romaji_kana.h"

#include <array>

#include "engine/transfer/kana/output_buffer.h"
#include "kana_tables.h"
#include "sjis_bytes.h"

namespace ej {

namespace {

// Direct indexes over the tables that keep their first-row-wins order: the first row for each
// trail byte of a kana, and the rows of each first romaji letter in table order.
struct TableIndex {
  std::array<const char*, 256> hiragana{};  // by trail byte of 0x82 characters
  std::array<const char*, 256> katakana81{};
  std::array<const char*, 256> katakana83{};
  std::array<std::vector<const detail::KanaRow*>, 128> romajiByLetter;

  TableIndex() {
    for (const detail::KanaRow& row : detail::kHiraganaToRomaji) Keep(hiragana, row);
    for (const detail::KanaRow& row : detail::kKatakanaToRomaji) {
      Keep(static_cast<unsigned char>(row.kana[0]) == 0x81 ? katakana81 : katakana83, row);
    }
    for (const detail::KanaRow& row : detail::kRomajiToKana) {
      romajiByLetter[static_cast<unsigned char>(row.romaji[0]) & 0x7F].push_back(&row);
    }
  }

  static void Keep(std::array<const char*, 256>& index, const detail::KanaRow& row) {
    const auto trail = static_cast<unsigned char>(row.kana[1]);
    if (index[trail] == nullptr) index[trail] = row.romaji;
  }
};

const TableIndex& Index() {
  static const TableIndex index;
  return index;
}

// The romaji of a two-byte character, or null when no table row has it.
const char* RomajiOfCharacter(std::string_view ch) {
  const auto lead = static_cast<unsigned char>(ch[0]);
  const auto trail = static_cast<unsigned char>(ch[1]);
  switch (lead) {
    case 0x82:
      return Index().hiragana[trail];
    case 0x81:
      return Index().katakana81[trail];
    case 0x83:
      return Index().katakana83[trail];
    default:
      return nullptr;
  }
}

}  // namespace

const char* KanaOfSyllable(std::string_view syllable) {
  if (syllable.empty() || static_cast<unsigned char>(syllable[0]) >= 0x80) return nullptr;
  for (const detail::KanaRow* row : Index().romajiByLetter[static_cast<unsigned char>(syllable[0])]) {
    if (syllable == row->romaji) return row->kana;
  }
  return nullptr;
}

RomanizedKana RomanizeKana(std::string_view input) {
  OutputBufferOfThread().SetSkipLeadingBlanks(false);
  const std::string_view text = detail::UpToNul(input);
  RomanizedKana out;
  out.romaji.reserve(2 * text.size() + 1);
  out.offsets.assign(2 * text.size() + 2, 0);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = detail::CharLengthAt(text, i);
    const std::string_view ch = text.substr(i, n);
    const char* romaji = n == 2 ? RomajiOfCharacter(ch) : nullptr;
    // Positions beyond 65,535 bytes wrap, as the 16-bit map of callers records them.
    out.offsets[out.romaji.size()] = static_cast<std::uint16_t>(i);
    out.romaji.append(romaji ? std::string_view(romaji) : ch);
    i += n;
  }
  return out;
}

std::string KanaOfRomaji(std::string_view text) {
  OutputBuffer& buffer = OutputBufferOfThread();
  buffer.Reset(false);
  buffer.AppendRomaji(text);
  return buffer.Text();
}

std::string KanaOfString(std::string_view text) { return KanaOfRomaji(text); }

}  // namespace ej

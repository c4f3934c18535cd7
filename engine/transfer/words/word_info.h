// The per-word records of a translated sentence: what each Japanese word translates and where it
// came from, as the sink writer, the HTML annotator and the alternate-word service read them.
#pragma once

#include <cstdint>

namespace ej {

/// Bits of WordInfo::wordFlags.
namespace word_flag {
inline constexpr std::uint16_t kPriorityReading = 0x0001;
inline constexpr std::uint16_t kNotPreferredReading = 0x0002;
inline constexpr std::uint16_t kCollected = 0x0004;
}  // namespace word_flag

inline constexpr std::uint16_t kNoDictionaryWordLength = 0xFFFF;

/// One Japanese word of a generated or memory translation.
struct WordInfo {
  std::uint16_t targetStart = 0;  // byte range in the Japanese sentence text
  std::uint16_t targetLength = 0;
  std::uint16_t sourceStart = 0;  // character range of the English span
  std::uint16_t sourceLength = 0;
  std::uint16_t dictionaryId = 0;  // kind code of the dictionary; 30001 for the temporary one
  /// Low byte the conjugation class code, bits 10 to 15 the word's form features.
  std::uint16_t targetPartOfSpeech = 0;
  /// Byte length of the paraphrase's stem in the romanised working form.
  std::uint16_t dictionaryWordLength = kNoDictionaryWordLength;
  std::uint32_t sourcePartOfSpeech = 0;
  std::uint16_t wordFlags = 0;

  friend bool operator==(const WordInfo&, const WordInfo&) = default;
};

}  // namespace ej

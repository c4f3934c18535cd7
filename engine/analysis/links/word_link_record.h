// One word link: which English characters a translated word came from, which Japanese characters
// it became and which dictionary supplied it.
#pragma once

#include <cstdint>

namespace ej {

struct WordLinkRecord {
  /// Bits of `flags`.
  static constexpr std::uint8_t kRegionWord = 0x01;   // the node has tree flag 0x20
  static constexpr std::uint8_t kPhraseWord = 0x02;   // the node has tree flag 0x80 (and not 0x20)
  static constexpr std::uint8_t kMarkedExtra = 0x04;  // the node's extra record carries its mark
  /// Reported for the entries of the sentence's own dictionaries.
  static constexpr std::uint16_t kSentenceDictionaryId = 30001;

  std::uint16_t englishStart = 0;  // character offsets in the sentence
  std::uint16_t englishLength = 0;
  std::uint16_t japaneseStart = 0;  // character offsets in the translation
  std::uint16_t japaneseLength = 0;
  std::uint16_t dictionaryId = 0;
  std::uint16_t category = 0;
  std::uint16_t japaneseTextLength = 0;  // bytes of the paraphrase's Japanese text
  std::uint32_t symbolCode = 0;
  std::uint8_t flags = 0;

  friend bool operator==(const WordLinkRecord&, const WordLinkRecord&) = default;
};

}  // namespace ej

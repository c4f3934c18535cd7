// The word records of the sentence under analysis: words, spans over words, placeholder notes
// for word ranges, and the part-of-speech marks the user put into the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/dictionary/model/entry.h"
#include "engine/pipeline/tokens/token.h"

namespace ej {

/// One word of the current sentence, in text order.
struct SentenceWord {
  /// Bits of `flags`. The top three bits belong to the transfer and survive Reset.
  static constexpr std::uint8_t kHeadwordCapital = 0x01;  // a matched headword has a capital here
  static constexpr std::uint8_t kHeadwordSmall = 0x02;    // a matched headword has a small letter
  static constexpr std::uint8_t kInnerCapital = 0x04;     // capital letter inside running text
  static constexpr std::uint8_t kAllCapitals = 0x08;
  static constexpr std::uint8_t kAllCapitalsReading = 0x10;
  static constexpr std::uint8_t kTransferFlags = 0xE0;
  /// Bits of `attributes`.
  static constexpr std::uint8_t kTimeNumber = 0x40;
  static constexpr std::uint8_t kSmallTimeNumber = 0x80;  // a time number of at most 24
  static constexpr std::uint8_t kClosingQuoteRewrite = 34;
  /// Bit of `trailing`.
  static constexpr std::uint8_t kSpaceAfter = 0x01;

  std::uint8_t flags = 0;
  Token token = kNoToken;
  std::string text;
  std::uint16_t start = 0;  // character offsets in the sentence
  std::uint16_t end = 0;
  std::vector<FinePOS_EX> readings;
  std::uint16_t hyphenChainsStarting = 0;
  std::uint16_t hyphenChainsEnding = 0;
  std::uint8_t attributes = 0;
  std::uint8_t trailing = 0;

  bool SpaceAfter() const { return (trailing & kSpaceAfter) != 0; }

  /// Clears the record in place for reuse, keeping the transfer's flag bits and the other bits of
  /// the trailing byte; the text and the readings give up their storage.
  SentenceWord& Reset();
};

/// A span over the words of the sentence.
struct WordSpan {
  static constexpr std::uint32_t kCapitalisedRun = 3;

  std::uint32_t kind = 0;
  std::string text;  // empty for capitalised runs
  std::uint16_t firstWord = 0;
  std::uint16_t lastWord = 0;
};

/// An extra placeholder word (such as "zxjCOLON_NOSPACE") to look up for a range of words.
struct PlaceholderNote {
  std::string text;
  std::uint16_t firstWord = 0;
  std::uint16_t lastWord = 0;
};

/// A part-of-speech mark over a character range of the sentence.
struct PosMark {
  /// The low byte of `code` is the mark's category; bit 15 the literal flag.
  static constexpr std::uint16_t kLiteralBit = 0x8000;

  std::uint16_t code = 0;
  std::uint16_t first = 0;  // offset of the first character
  std::uint16_t last = 0;   // offset after the last character

  std::uint8_t Category() const { return static_cast<std::uint8_t>(code & 0xFF); }
  bool IsLiteral() const { return (code & kLiteralBit) != 0; }
  friend bool operator==(const PosMark&, const PosMark&) = default;
};

/// Mark categories (the low byte of a PosMark code).
namespace mark {
inline constexpr std::uint8_t kNoun = 1;
inline constexpr std::uint8_t kVerb = 2;
inline constexpr std::uint8_t kAdjective = 3;
inline constexpr std::uint8_t kAdverb = 4;
inline constexpr std::uint8_t kAuxiliary = 5;
inline constexpr std::uint8_t kConjunction = 6;
inline constexpr std::uint8_t kNounPhrase = 65;
inline constexpr std::uint8_t kVerbPhrase = 66;
inline constexpr std::uint8_t kPrepPhrase = 67;
inline constexpr std::uint8_t kAdjPhrase = 68;
inline constexpr std::uint8_t kAdverbPhrase = 69;
inline constexpr std::uint8_t kGroup = 129;
inline constexpr std::uint8_t kRemove = 130;
/// The whole code of a literal mark before it is merged.
inline constexpr std::uint16_t kLiteralCode = 0x8000;

/// Categories 1 to 6 mark a single word class.
constexpr bool IsWordClassMark(std::uint8_t category) { return category >= 1 && category <= 6; }
}  // namespace mark

}  // namespace ej

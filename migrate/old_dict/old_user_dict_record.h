// The sense records of an old user dictionary (one per meaning of a headword) and the line of
// the user dictionary text, version A.1, that each becomes.
//
// Record: i16 length, 1 byte unused, u8 n (16-bit items after the 8-byte head, not read), u8
// distance from the Japanese stem to the English base form, u8 length of the base form, u8 part
// of speech (1 adjective, 2 adverb, 3 and 5 transitive verb, 4 intransitive verb, any other a
// noun), u8 conjugation class of the Japanese; n items; the Japanese stem and the English base
// form, each NUL-terminated; i8 m, the number of inflected forms, and m form codes (0 or more: a
// row of the suffix table; negative: an irregular form, whose i8 count of bytes dropped from the
// base form and NUL-terminated ending follow the codes in their order).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace olddict {

enum class OldSenseKind { Noun, Adjective, Adverb, TransitiveVerb, IntransitiveVerb };

struct OldSense {
  OldSenseKind kind = OldSenseKind::Noun;
  /// The stem with the ending of its conjugation class (code page 932).
  std::string japanese;
  /// Form 0 is the base form; then the inflected forms in record order.
  std::vector<std::string> forms;
};

/// The header line of the A.1 text, with its LF.
inline constexpr const char* kA1Header = ";;TSEJ User Dictionary Text File Format version A.1\n";

/// Number of rows of the two tables a record refers to.
inline constexpr int kConjugationClasses = 27;
inline constexpr int kSuffixRows = 63;

/// Decodes one record. A record that does not hold together (a text that runs past its end, a
/// class or form code outside its table, more bytes to drop than the base form has, a TAB, CR
/// or LF inside a text) gives false with a short English reason in `error`.
bool DecodeOldSense(std::span<const std::uint8_t> record, OldSense& sense, std::string& error);

/// The A.1 line of a sense under its headword, with its LF: verbs "VT" or "VI" with the forms 1,
/// 3, 4 and 2 (empty where the record has fewer), adjectives "ADJ", adverbs "ADV", nouns "NOUN"
/// with form 1.
std::string OldSenseLine(const std::string& headword, const OldSense& sense);

/// The ending a conjugation class appends (code page 932), or null outside the table.
const char* ConjugationEnding(int conjugationClass);

}  // namespace olddict

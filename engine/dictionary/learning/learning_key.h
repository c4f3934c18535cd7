// The keys under which learning statistics files keep a reading's or a paraphrase's values, and
// the text rules of their index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ej {

// Four texts that identify a reading or paraphrase: the headword, the kind text ("POS" for a
// fine POS reading, the paraphrase value in decimal for a paraphrase), the symbol name and the
// lower-case form strings (the last two passed through LearningKeySubstitution).
struct LearningKey {
  std::string headword;
  std::string kind;
  std::string symbol;
  std::string forms;
};

// The fixed symbol name that stands for every reading whose first form string begins with "P".
inline constexpr char kPhraseSymbolName[] = "PHRAS";

// Replaces every byte of the text by its entry in the fixed substitution table: ASCII letters
// are rotated by 13 within their case, every other byte stays. It is a permutation that keeps
// 0 and keeps the length, and it commutes with ASCII case folding, so keys compare alike before
// and after it.
void LearningKeySubstitution(std::string& text);
std::uint8_t LearningKeySubstitutionByte(std::uint8_t byte);

// The spaced copy of a text that index keys are taken from (punctuation set apart, a final
// period dropped); a text whose copy would reach 2,000 bytes comes back unchanged.
std::string NormaliseKeyText(std::string_view text);

// The index key of a headword: the first word of the normalised text, taken from the headword
// itself, upper-cased. False when the key would be 80 bytes or more (status 203).
bool StatisticsIndexKey(std::string_view headword, std::string& key);

// True when the normalised text holds a run of 80 or more bytes that are not white space.
bool KeyHasLongWord(std::string_view text);

// Index order: bytes below 0x80 lower-cased, compared as signed 8-bit numbers; a text that ends
// first is smaller.
int CompareKeyNoCase(std::string_view a, std::string_view b);

// The bucket of an index key among `bucket_count` buckets.
std::uint32_t IndexKeyBucket(std::string_view key, std::uint16_t bucket_count);

}  // namespace ej

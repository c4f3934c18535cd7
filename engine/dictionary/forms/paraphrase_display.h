// Display texts of dictionary paraphrases, and the dictionary-form endings of the conjugation
// tables that the word-form synthesis works with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"

namespace ej {

/// One row key of a conjugation table: the conjugation category code of the row and the romaji
/// ending of the row's dictionary (base) form.
struct ConjugationRowKey {
  std::uint32_t categoryCode;
  const char* dictionaryFormEnding;
};

inline constexpr int kVerbConjugationTable = 0;
inline constexpr int kAdjectivalConjugationTable = 1;

/// The rows of conjugation table 0 (verbs, 17 rows) or 1 (adjectival words, 67 rows); empty for
/// any other number. Codes 0 mark rows that are never looked up.
std::span<const ConjugationRowKey> ConjugationTableRows(int table);

/// The text a user sees for a stored paraphrase: the romanised, possibly coded text turned into
/// kana, given the paraphrase's target symbol and the grammar code of its English reading. Texts
/// that are not romaji that could be shown as kana give the empty text.
std::string ParaphraseDisplayText(std::string_view text, TargetSymbol target, GrammarCode pos);

}  // namespace ej

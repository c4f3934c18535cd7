// The Japanese text of a reading's paraphrase, as the analysis hands it to the generation.
// Lives in its own library (analysis_grammar_paraphrase) because it needs the dictionary model,
// which itself builds on the grammar vocabulary.
#pragma once

#include <string>

#include "engine/analysis/grammar/target_symbols.h"

namespace ej {

class Paraphrase_EX;

/// The paraphrase's stored Japanese text without its "-MO2"/"-MO" markers (the empty text when it
/// is no romaji that could be shown as kana); `target`, when given, receives the paraphrase's
/// target symbol. A null paraphrase gives the empty text and target symbol 0.
std::string FinePOSParaphraseText(const Paraphrase_EX& paraphrase, TargetSymbol* target);

}  // namespace ej

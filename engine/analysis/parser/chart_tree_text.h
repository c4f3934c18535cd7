// The best tree of a parsed cell in a readable bracket notation, for tests, dumps and
// measurements: "(S (S0' (NP' (PRN I)) (VP' ...)) (PRD .))". Inner nodes of binarised lines are
// flattened into their line's node; a primed symbol (key bit 1) is written with "'".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/analysis/grammar/grammar_symbols.h"

namespace ej {

/// The best-scoring edge of `goal` over the whole current sentence (the first among equals),
/// printed; nothing when the whole-sentence cell has no such edge. `primed` selects the key bit.
std::optional<std::string> BestTreeText(GrammarCode goal, bool primed = false);

/// Whether the whole-sentence cell holds an edge of `goal`.
bool HasFullParse(GrammarCode goal);

}  // namespace ej

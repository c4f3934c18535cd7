// The compiled-in tables behind the grammar vocabulary (private to this library).
#pragma once

#include <span>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/grammar/word_classes.h"

namespace ej::detail {

/// Names by grammar code, followed by a null pointer as the table's end.
extern const char* const kGrammarSymbolNames[kGrammarSymbolCount + 1];
extern const SymbolCodeEntry kSymbolCodes[kSymbolCodeCount];
/// Names by target symbol number, followed by a null pointer.
extern const char* const kTargetSymbolNames[kTargetSymbolCount + 1];
extern const ConjugationCategory kConjugationCategories[kConjugationCategoryCount];
extern const std::span<const GrammarCode> kWordClassLists[kWordClassCount];

}  // namespace ej::detail

// Writes the imported lexicon as lexicon source (.lex, UTF-8) for the lexicon compiler: one
// entry per English headword, a reading per broad part of speech with its form-string preset,
// the English inflections as conjugated forms, and up to three ranked Japanese paraphrases.
#pragma once

#include <ostream>

#include "lexicon/core_coverage.h"
#include "lexicon/english_lexicon.h"

namespace lexicon {

class WordNet;

struct EmitCounts {
  std::size_t headwords = 0;
  std::size_t readings = 0;
  std::size_t conjugated = 0;
  std::size_t paraphrases = 0;
  std::size_t left_to_core = 0;  // readings the core defines
  std::size_t unexpected = 0;    // readings that lost choices or went as ones no reader expects
};

// ParaphraseRank of the n-th choice: log10 of 1, 1/2, 1/3 in units of 1/2048.
int ChoiceRank(std::size_t n);

EmitCounts EmitLexicon(const EnglishLexicon& lexicon, const WordNet& wordnet, const CoreCoverage& core,
                       std::ostream& out);

}  // namespace lexicon

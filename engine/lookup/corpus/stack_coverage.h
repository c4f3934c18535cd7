// Coverage of running English words by the lookup: how many get a dictionary reading exactly,
// through the full rewriting stack with morphology, and with the pseudo-readings of numbers,
// identifiers, addresses, initials and capitalised words.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej::prose {

enum class WordCover { kExact, kStack, kPseudo, kUnknown };

struct CoverageCounts {
  std::size_t running[4] = {};
  std::size_t distinct[4] = {};
  std::size_t runningTotal = 0;
  std::size_t distinctTotal = 0;
  std::vector<std::pair<std::size_t, std::string>> unknownByFrequency;  // most frequent first

  // Shares of running and distinct words covered at least as far as `cover`.
  double RunningShare(WordCover cover) const;
  double DistinctShare(WordCover cover) const;
};

// How far the word is covered: exact lookup in `system`, lookup through `stack`, a pseudo-reading.
WordCover CoverOf(const std::string& word, const Dictionary_EX& system, const Dictionary_EX& stack);

CoverageCounts MeasureCoverage(const std::vector<std::string>& words, const Dictionary_EX& system,
                               const Dictionary_EX& stack);

}  // namespace ej::prose

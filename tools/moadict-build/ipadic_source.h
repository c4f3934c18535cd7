// mecab-ipadic's source files as the morphology dictionary's source: the reader behind
// moadict-build, kept apart from the program so that it can be tested and fuzzed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/moadict-build/morphology_writer.h"

namespace classic::morphology {

struct IpadicFiles {
  std::vector<std::pair<std::string, std::string>> csvs;  // name and EUC-JP text of each word list
  std::string matrix;                                     // matrix.def
  std::string charDef;                                    // char.def
  std::string unkDef;                                     // unk.def (EUC-JP)
};

struct IpadicLimits {
  // Measured on the machine's Japanese manual pages against MeCab's boundaries (the benchmark in
  // bench/classic): connections below 1500 and words of cost 9300 or less give the analyzer's
  // longest-reach path its best agreement; every rarer word (mostly proper names) only makes
  // wrong long matches.
  int maxCost = 1500;
  int maxWordCost = 9300;
};

// The source, with the count of its headwords; nothing, with the reason in `error`, when a file
// is damaged (a field that is no number, a context id the matrix does not have, a class of
// words the dictionary needs and the lists lack).
std::optional<Source> SourceFromIpadic(const IpadicFiles& files, const IpadicLimits& limits,
                                       std::string* error, std::size_t* headwords = nullptr);

}  // namespace classic::morphology

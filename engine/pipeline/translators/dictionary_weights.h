// The preference weight of each of a job's dictionaries, by dictionary id, which the sentence
// translator uses to rank the readings that several dictionaries offer.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

struct DictionaryWeights {
  bool ready = false;
  double range = -32768.0;
  std::map<std::int16_t, double> weights;  // the first weight given to an id stays
};

/// Weights by id: system dictionaries (1-99) 2.0, user dictionaries (10000-30000) 1.0 + 0.01 k
/// and technical ones (100-997) 3.0 + 0.01 k in their order, the two learning dictionaries
/// (30002, 30003) 32767.0, any other 2.0.
DictionaryWeights ComputeDictionaryWeights(const std::vector<Dictionary_EX>& dictionaries);
/// The same over bare ids (for callers that have no handles).
DictionaryWeights ComputeDictionaryWeights(const std::vector<std::int16_t>& ids);

}  // namespace ej

/*
 * Turns a job's dictionary list into one weight per id, using the order within the user and
 * technical classes to set small steps between their weights.
 */
#include "engine/pipeline/translators/dictionary_weights.h"

namespace ej {

DictionaryWeights ComputeDictionaryWeights(const std::vector<std::int16_t>& ids) {
  DictionaryWeights result;
  int users = 0;
  int technical = 0;
  for (const std::int16_t id16 : ids) {
    const int id = static_cast<std::uint16_t>(id16);
    double weight = 2.0;
    if (id >= 1 && id <= 99) {
      weight = 2.0;
    } else if (id >= 10000 && id <= 30000) {
      // Each of the two classes has its own counter: ids 10000, 100, 10001 give 1.00, 3.00 and
      // 1.01.
      weight = 1.0 + 0.01 * users++;
    } else if (id >= 100 && id <= 997) {
      weight = 3.0 + 0.01 * technical++;
    } else if (id == 30002 || id == 30003) {
      weight = 32767.0;
    }
    result.weights.try_emplace(id16, weight);
  }
  return result;
}

DictionaryWeights ComputeDictionaryWeights(const std::vector<Dictionary_EX>& dictionaries) {
  std::vector<std::int16_t> ids;
  for (const Dictionary_EX& d : dictionaries) {
    // Null handles are dropped here, so they take no step in either counter.
    if (!d.IsNull()) ids.push_back(static_cast<std::int16_t>(d.KindCode()));
  }
  return ComputeDictionaryWeights(ids);
}

}  // namespace ej

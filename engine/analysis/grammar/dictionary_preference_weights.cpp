#include "engine/analysis/grammar/dictionary_preference_weights.h"

namespace ej {

namespace {

// Temporary dictionaries and the current sentence's dictionaries.
bool IsSentenceDictionary(std::uint16_t id) { return id >= 30001 && id <= 32767; }

}  // namespace

void DictionaryPreferenceWeights::Set(std::uint16_t id, double weight) { weights_.emplace(id, weight); }

void DictionaryPreferenceWeights::Normalise() {
  if (weights_.empty()) {
    // Nothing to rank: a range of min - max over no weights would be -65535 and would make the
    // temporary dictionaries the most preferred of all.
    range_ = 0.0;
    normalised_ = true;
    return;
  }
  double min = 32767.0;
  double max = -32768.0;
  for (const auto& [id, w] : weights_) {
    if (w <= min) min = w;
    if (w >= max) max = w;
  }
  for (auto& [id, w] : weights_) w -= min;
  offset_ += min;
  range_ = max - min;
  normalised_ = true;
}

double DictionaryPreferenceWeights::WeightOf(std::uint16_t id) const {
  if (IsSentenceDictionary(id)) return range_ + 1.0;
  const auto it = weights_.find(id);
  if (it != weights_.end()) return it->second;
  // A dictionary outside the job's list ranks like the job's "any other" dictionaries.
  return kOtherWeight - offset_;
}

}  // namespace ej

// Which dictionary of a job the analysis prefers when readings compete.
#pragma once

#include <cstdint>
#include <map>

namespace ej {

/// One weight per dictionary of a job, keyed by the dictionary's kind code; a lower weight means
/// a more preferred dictionary. Filled once per document, then normalised so that the most
/// preferred dictionary weighs 0. A plain value type: each sentence context keeps a copy.
class DictionaryPreferenceWeights {
 public:
  /// Weight of a dictionary the job ranks after all others (before normalising).
  static constexpr double kOtherWeight = 32767.0;

  /// Stores the weight of dictionary `id`; an id already present keeps its first weight.
  void Set(std::uint16_t id, double weight);

  /// Shifts every weight so the smallest becomes 0 and records the range (largest - smallest).
  /// With no weight stored the range stays 0.
  void Normalise();

  /// Temporary and sentence dictionaries (ids 30001 to 32767) weigh range + 1.0; a stored id its
  /// weight; any other id is treated as stored with kOtherWeight.
  double WeightOf(std::uint16_t id) const;

  double Range() const { return range_; }
  bool IsNormalised() const { return normalised_; }

 private:
  std::map<std::uint16_t, double> weights_;
  double range_ = 0.0;
  double offset_ = 0.0;  // what Normalise subtracted
  bool normalised_ = false;
};

}  // namespace ej

// The translation speed and the limits it sets for one sentence: the chart parser's beam and the
// ranking's score margin. Process-wide, used only inside the translation core.
#pragma once

#include <cstdint>

namespace ej {

struct SpeedLimits {
  std::uint16_t speedPercent = 10;   // 0 best .. 100 fastest
  std::uint16_t pruneEdgeCount = 0;  // beam size; 0 switches pruning off
  float pruneScoreMargin = 1.0f;
  bool pruneEnabled = false;
  float treeScoreMargin = 3.0e38f;
};

/// The limits in force.
const SpeedLimits& CurrentSpeedLimits();

/// Stores the speed percent; when a sentence is current, recomputes the limits for its length.
void SetTranslationSpeed(std::uint16_t percent);

/// Sets the limits for a sentence of n words.
void ApplySpeedLimits(std::uint16_t n);

/// Overrides the beam for tests and measurements (the next ApplySpeedLimits recomputes it).
void SetPruneLimits(std::uint16_t edgeCount, float scoreMargin);

}  // namespace ej

/*
 * Derives the beam and the score margins from the speed percent and the sentence length by table
 * lookup, and keeps them in one process-wide record. Setting the speed recomputes the limits only
 * while a sentence is current; otherwise the old ones stay until ApplySpeedLimits is called with a
 * length. A beam set by hand lasts until that next computation.
 */
#include "engine/analysis/chart/speed_limits.h"

#include <algorithm>
#include <bit>

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

SpeedLimits limits;

// Rows by sentence length / 5 (at most 11), columns by (speed + 5) / 10.
constexpr std::uint16_t kPruneEdgeCount[12][11] = {
    {0, 19, 18, 17, 16, 12, 9, 9, 7, 4, 1}, {0, 18, 17, 16, 15, 12, 9, 9, 6, 3, 1},
    {0, 17, 16, 15, 14, 12, 9, 8, 5, 3, 1}, {0, 16, 15, 14, 13, 12, 9, 7, 4, 2, 1},
    {0, 15, 14, 13, 12, 14, 9, 6, 3, 2, 1}, {0, 14, 13, 12, 12, 12, 9, 6, 3, 2, 1},
    {0, 13, 12, 11, 10, 9, 7, 5, 3, 2, 1},  {0, 13, 11, 10, 9, 9, 6, 4, 2, 2, 1},
    {0, 13, 10, 9, 8, 7, 6, 3, 2, 2, 1},    {0, 13, 10, 8, 7, 9, 6, 3, 2, 2, 1},
    {0, 13, 10, 8, 7, 7, 5, 3, 2, 2, 1},    {0, 10, 8, 6, 6, 6, 4, 2, 2, 2, 1},
};

// Indexed like the edge counts above. Column 0 is never read from here, because an edge count of 0
// switches pruning off first.
constexpr float kPruneScoreMargin[12][11] = {
    {0, 6, 5.7f, 5.4f, 5.4f, 5.4f, 5.4f, 3, 2, 1.5f, 0},
    {0, 5.7f, 5.3f, 5, 4.7f, 3.7f, 3.7f, 3, 1.9f, 1.3f, 0},
    {0, 5.3f, 5, 4.7f, 4.3f, 3, 3, 2.7f, 1.7f, 1.3f, 0},
    {0, 5, 4.7f, 4.3f, 4, 2.76f, 2.2f, 2.2f, 1.5f, 1.1f, 0},
    {0, 4.7f, 4.3f, 4, 3.7f, 1.37f, 1.37f, 1.37f, 1.3f, 1.1f, 0},
    {0, 4.3f, 4, 3.7f, 3.3f, 1.72f, 1.72f, 1.7f, 1.3f, 1.1f, 0},
    {0, 4, 3.7f, 3.3f, 3, 2.7f, 1.8f, 1.7f, 1.3f, 1.1f, 0},
    {0, 4, 3.3f, 3, 2.7f, 1.42f, 1.42f, 1.42f, 1.1f, 1.1f, 0},
    {0, 4, 3, 2.7f, 2.3f, 1.81f, 1.8f, 1.3f, 1.1f, 1.1f, 0},
    {0, 4, 3, 2.3f, 2.3f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
    {0, 4, 3, 2.3f, 2.3f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
    {0, 3, 2.3f, 1.8f, 1.8f, 1.07f, 1.07f, 1.07f, 1.07f, 1, 0},
};

constexpr float kTreeScoreMargin[12] = {3,     3,     3,     1.91f, 2.53f, 3.41f,
                                        2.34f, 1.71f, 1.66f, 1.57f, 1.31f, 0.3f};

// "No margin": the float with bits 0x7F61B1E6, about 3.0e38.
constexpr float kNoMargin = std::bit_cast<float>(0x7F61B1E6u);

}  // namespace

const SpeedLimits& CurrentSpeedLimits() { return limits; }

void SetTranslationSpeed(std::uint16_t percent) {
  limits.speedPercent = percent;
  if (CurrentSentence() != nullptr) {
    ApplySpeedLimits(CurrentSentenceWordCount());
  }
}

void ApplySpeedLimits(std::uint16_t n) {
  // Sentences of 55 words or more share the last row. For 23 words at speed 50, l is 4 and s is 5,
  // which gives 14 edges, a prune margin of 1.37 and a tree margin of 2.53.
  const int l = std::min(n / 5, 11);
  // Rounds to the nearest ten: speeds 0 to 4 fall in column 0 and 95 or more in column 10.
  const int s = std::min((limits.speedPercent + 5) / 10, 10);
  limits.pruneEdgeCount = kPruneEdgeCount[l][s];
  if (limits.pruneEdgeCount != 0) {
    limits.pruneScoreMargin = kPruneScoreMargin[l][s];
    limits.pruneEnabled = true;
  } else {
    limits.pruneScoreMargin = 0.0f;
    limits.pruneEnabled = false;
  }
  limits.treeScoreMargin = kTreeScoreMargin[l];
  // Slower speeds widen the tree margin and the fastest narrow it. Column 1 adds 4, so 10 words at
  // speed 10 get 3 + 4 = 7; columns 5 to 8 use the table value as it is, 9 and 10 half of it.
  if (s == 0) {
    limits.treeScoreMargin = kNoMargin;
  } else if (s < 5) {
    limits.treeScoreMargin = kTreeScoreMargin[l] + static_cast<float>(5 - s);
  } else if (s > 8) {
    limits.treeScoreMargin = kTreeScoreMargin[l] * 0.5f;
  }
}

// Leaves the speed and the tree margin alone. With an edge count of 0 the given margin is dropped
// and pruning is off, the same state ApplySpeedLimits produces for column 0.
void SetPruneLimits(std::uint16_t edgeCount, float scoreMargin) {
  limits.pruneEdgeCount = edgeCount;
  limits.pruneScoreMargin = edgeCount ? scoreMargin : 0.0f;
  limits.pruneEnabled = edgeCount != 0;
}

}  // namespace ej

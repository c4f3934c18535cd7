/*
 * Gathers scored match results with the best in front: offers of 5, 3 and 7 end as 7, 5, 3, and a
 * tie is appended.
 */
#include "engine/dictionary/memory/match_collector.h"

namespace ej {

std::size_t QMVMatchCollector::Clear() {
  const std::size_t n = results_.size();
  results_.clear();
  bestScore_ = 0;
  return n;
}

void QMVMatchCollector::Offer(const std::vector<MatchSpan>& spans, int score) {
  if (score > bestScore_) {
    newBest_ = true;
    bestScore_ = score;
    results_.insert(results_.begin(), spans);
  } else {
    newBest_ = false;
    results_.push_back(spans);
  }
}

}  // namespace ej

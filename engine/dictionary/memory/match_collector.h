// The collector of match results of one sentence: every successful comparison offers the spans
// of the query it matched, with a score; the best offer goes to the front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ej {

// A span packs two 16-bit byte offsets into the query: start in the high half, end in the low.
using MatchSpan = std::uint32_t;
inline MatchSpan MakeSpan(std::uint32_t start, std::uint32_t end) {
  return ((start & 0xFFFFu) << 16) | (end & 0xFFFFu);
}
inline std::uint32_t SpanStart(MatchSpan s) { return s >> 16; }
inline std::uint32_t SpanEnd(MatchSpan s) { return s & 0xFFFFu; }

class QMVMatchCollector {
 public:
  // Drops every result and the best score; returns how many results there were.
  std::size_t Clear();
  // A score above the best so far sets the new-best flag and puts the spans in front; any other
  // score clears the flag and appends them.
  void Offer(const std::vector<MatchSpan>& spans, int score);

  const std::vector<std::vector<MatchSpan>>& Results() const { return results_; }
  std::vector<MatchSpan>* Front() { return results_.empty() ? nullptr : &results_.front(); }
  int BestScore() const { return bestScore_; }
  bool NewBest() const { return newBest_; }

 private:
  std::vector<std::vector<MatchSpan>> results_;
  int bestScore_ = 0;
  bool newBest_ = false;
};

}  // namespace ej

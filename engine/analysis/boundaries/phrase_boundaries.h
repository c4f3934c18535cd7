// Marking the regions of a long sentence that the chart parser parses on their own first: spans
// in brackets, quotes or dashes, and segments cut at the phrase boundaries the patterns find.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/analysis/boundaries/boundary_pattern.h"
#include "engine/analysis/boundaries/boundary_token.h"

namespace ej {

/// Shorter sentences are left alone.
inline constexpr std::size_t kBoundaryMinWords = 50;

/// Finds the regions of one sentence. `markRegion(a, b)` is called for the words a to b.
class PhraseBoundaryFinder {
 public:
  using MarkRegion = std::function<void(int first, int last)>;
  static constexpr std::size_t kMaxOpenBrackets = 9;
  static constexpr std::size_t kMaxPairs = 10;

  struct Pair {
    int opener;      // position of the opener
    int afterClose;  // position after the closer
  };

  PhraseBoundaryFinder(const std::vector<BoundaryWord>& words, MarkRegion markRegion,
                       const std::vector<BoundaryPattern>& patterns = MainBoundaryPatterns());

  void Run();

  const std::vector<Pair>& Pairs() const { return pairs_; }

 private:
  struct Match {
    int boundary;
    int cut;
  };
  struct Record {
    int position;
    int end;
  };

  // The main rows by their first token: a position is tried only against the rows whose first
  // token can match its word.
  struct MainRowIndex {
    std::unordered_map<std::string, std::vector<std::size_t>> byFirstToken;  // literal first tokens
    std::vector<std::size_t> anyFirstToken;                                  // the other main rows
  };
  static std::shared_ptr<const MainRowIndex> IndexMainRows(const std::vector<BoundaryPattern>& patterns);

  void BracketPass();
  bool SpanPasses(int e, int f, bool excuseE, bool excuseF) const;
  bool CutPasses(int s, int g, int t) const;
  bool TokensMatch(const std::vector<std::string>& tokens, int at) const;
  std::optional<Match> MatchMainAt(int g) const;
  std::optional<Match> FirstMainMatchAt(int g) const;
  std::optional<Match> FindBoundary(int i, int e, bool skipFirst) const;
  void Segment(int i, int e, bool skipFirst);

  const std::vector<BoundaryWord>& words_;
  MarkRegion markRegion_;
  const std::vector<BoundaryPattern>& patterns_;
  std::vector<Pair> pairs_;
  std::optional<Record> recorded_;
  // The segmenting asks for the same positions again and again: each answer is kept.
  mutable std::vector<std::optional<std::optional<Match>>> mainMatches_;
  std::shared_ptr<const MainRowIndex> mainRows_;
  int last_ = 0;
};

/// Marks the regions of the current sentence's chart with the region flag, unless a crossing cell
/// is already a region or fixed phrase. Sentences under 50 words are not touched.
void ApplyBoundaryPatterns();

}  // namespace ej

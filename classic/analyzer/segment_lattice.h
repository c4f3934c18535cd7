// The segment lattice of a sentence, built from the hits, their next lists and their reach: long
// words and far-reaching paths first, continuations that meet again shared, stretches where no
// word fits as unknown nodes, shorter readings that only re-join a longer word pruned, and
// alternatives with the same continuation folded into one node with several words.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/morphology_dictionary.h"

namespace classic {

class SegmentLattice {
 public:
  /// A node folds at most this many words: more could not be written as one segment.
  static constexpr std::size_t kWordsPerSegment = 19;

  SegmentLattice(const MorphologyDictionary& dictionary, AnalysisState& state, HitConnections& connections);

  /// Builds the lattice into the state (its nodes, word lists and start node). False when a
  /// limit stopped the analysis (status "limit"); other overflows cut the lattice to its first
  /// complete path and are noted in the state's limit text.
  bool Build();

  /// The words of a node's word list.
  std::vector<std::int16_t> Words(const LatticeNode& node) const;
  void Words(const LatticeNode& node, std::vector<std::int16_t>& words) const;
  std::size_t WordCount(const LatticeNode& node) const;

 private:
  using List = std::vector<std::int16_t>;  // hit indexes; {-1} is the end-of-sentence list

  List Content(std::int32_t reference) const;
  void ContentInto(std::int32_t reference, List& list) const;
  /// Where the list at a reference (not the end-of-sentence list) stands in the next-list area.
  std::pair<std::size_t, std::size_t> Bounds(std::int32_t reference) const;
  /// Two next lists hold the same hits.
  bool SameList(std::int32_t a, std::int32_t b) const;
  static bool EndOfSentence(const List& list) { return list.size() == 1 && list[0] == -1; }
  std::int32_t StoreWords(const List& words);
  int Tree(const List& list, int parent, int previous, std::uint8_t preconnect);
  int Michi(int parent, int previous);
  int Shared(int parent, int previous) const;
  int NewNode();
  int ParaRule(int node);
  bool Rejoins(std::int16_t f, int end, int category);
  bool PathEndsAt(std::int16_t g, int end, int depth);
  int PhraseToWord();
  List SortedFollowers(List hits) const;
  void Fail(const char* why);

  const MorphologyDictionary& dictionary_;
  AnalysisState& state_;
  HitConnections& connections_;
  bool error_ = false;
  int noun_ = -1, adjectivalNoun_ = -1;
  std::uint16_t unknownRight_ = 0;
  std::vector<std::int16_t> pathMemoEnd_;
  std::vector<std::int8_t> pathMemo_;
  // Room for a list that is used and dropped before the next one is made.
  List scratch_;
  List group_;
};

}  // namespace classic

// The alternative groups of the lattice: every place where different segmentations of a stretch
// continue differently before they meet again gets a group head in the chain and a group that
// lists the alternatives and where they have joined again; the preferred reading comes first
// (a prefix reading before a noun, a reading with the user's own words before the others).
#pragma once

#include <vector>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/segment_lattice.h"

namespace classic {

class AlternativeGroups {
 public:
  AlternativeGroups(const MorphologyDictionary& dictionary, AnalysisState& state,
                    const SegmentLattice& lattice);

  /// Builds the groups into the state; false when a limit stopped it (status "limit").
  bool Build();

 private:
  bool IsHead(int node) const;
  int ParaHeader(int node);
  int GroupEnd(int node, int depth);
  int SkipNode(int first, int end);
  void Walk(int from, bool alternativePath, int depth);
  bool Holds(int node, int category) const;
  bool HoldsOwnWord(int node, int end, int depth) const;
  bool Stopped() const { return state_.stop != AnalysisStop::kAnalysed; }

  const MorphologyDictionary& dictionary_;
  AnalysisState& state_;
  const SegmentLattice& lattice_;
  std::size_t latticeNodes_ = 0;
  std::vector<bool> headed_;
  int noun_ = -1, prefix_ = -1;
};

}  // namespace classic

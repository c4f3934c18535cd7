// After the pick-up: the hits ordered at each position, indexed by their start, with the hits
// that may follow each one (its next list, by the connection matrix and the words' exception
// lists) and its reach, how far into the sentence an analysis starting with it can get.
#pragma once

#include <vector>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"

namespace classic {

/// Next-list references with a meaning of their own.
inline constexpr std::int32_t kEmptyList = 0;
inline constexpr std::int32_t kEndOfSentenceList = 1;
/// Left numbers of the pseudo words: the sentence head, its end, an unknown stretch.
inline constexpr std::uint16_t kHeadLeft = 95;
inline constexpr std::uint16_t kEndLeft = 77;
inline constexpr std::uint16_t kUnknownLeft = 88;

class HitConnections {
 public:
  HitConnections(const MorphologyDictionary& dictionary, AnalysisState& state);

  /// Orders the hits of each start by end (longest first), then category priority, gives the
  /// conjugated forms of registered サ変 verbs the verbs' identity, and builds the position index.
  void OrderHits();
  /// Builds every hit's next list; false (status "limit") when the lists do not fit the area.
  bool BuildNextLists();
  void ComputeReach();

  bool Connects(std::size_t a, std::size_t b) const;
  bool FollowsPseudo(std::size_t h, std::uint16_t left, std::uint16_t right) const;
  bool PrecedesPseudo(std::size_t h, std::uint16_t left) const;

  /// The list at a reference, without its terminating 0 (the end-of-sentence list is empty).
  std::vector<std::int16_t> List(std::int32_t reference) const;
  /// Stores a list in the next-list area; its reference, or -1 when it does not fit.
  std::int32_t Store(const std::vector<std::int16_t>& list);
  /// Filters and orders a list for a target reach (the lattice's first step).
  std::vector<std::int16_t> SortNext(int target, std::int32_t reference) const;
  std::vector<std::int16_t> SortList(int target, std::vector<std::int16_t> list) const;
  /// SortList on a list in place.
  void SortInPlace(int target, std::vector<std::int16_t>& list) const;

  /// The segments of the first path of the lattice (each a hit, or -1 for an unknown stretch
  /// with its span), for measuring the analysis.
  struct Segment {
    int hit;
    int start;
    int end;
  };
  std::vector<Segment> FirstPath() const;

  static bool CanBeginWord(std::string_view sentence, int position);

 private:
  int Priority(int category) const;
  void MergeRegisteredVerbs();
  bool RightException(std::uint16_t sub, std::uint16_t left, bool* allowed) const;

  const MorphologyDictionary& dictionary_;
  AnalysisState& state_;
  std::uint16_t headRight_ = 0;
  std::uint16_t unknownRight_ = 0;
  std::vector<int> priority_;
  int symbol_ = -1;
  int specialTypes_[3] = {0, 0, 0};
  struct SortKey {
    std::int16_t hit;
    std::int16_t end;
    int continuation;
    std::int16_t reach;
  };
  // The ordering's keys, kept from list to list.
  mutable std::vector<SortKey> sortKeys_;
};

}  // namespace classic

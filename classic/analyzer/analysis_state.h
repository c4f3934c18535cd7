// The state of one sentence's analysis, shared by its steps: the word records, the word hits of
// the pick-up, their next lists and reach, the lattice nodes and the alternative groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic/analyzer/word_record.h"

namespace classic {

/// What the analysis is asked for.
enum class AnalysisMode { kSentence = 0, kLookup = 1, kLookupWithListing = 2 };

/// The analyzer's status: why the analysis stopped.
enum class AnalysisStop : std::uint8_t {
  kAnalysed = 0,
  kLimit = 1,
  kInterrupted = 2,
  kFixedPhrase = 3,
  kNoTreeFile = 255,
};

struct WordHit {
  std::int16_t start = 0;  // characters (two-byte units)
  std::int16_t end = 0;
  std::int32_t word = 0;
  std::int16_t ending = 0;  // the matched conjugation ending, 0 = none
};

struct AnalysisState {
  static constexpr std::size_t kHitLimit = 500;
  static constexpr std::size_t kNextAreaSize = 2500;

  std::string sentence;  // EUC-JP, all two-byte characters
  AnalysisMode mode = AnalysisMode::kSentence;
  AnalysisStop stop = AnalysisStop::kAnalysed;
  /// Why a limit stopped the analysis (for the report to the transfer engine).
  std::string limit;

  WordArea area;
  std::vector<WordHit> hits = std::vector<WordHit>(1);  // hit 0 stands for the sentence head
  /// Technical alternative translations: slot n holds items of byte 1, digit, "@@@@@", text.
  std::vector<std::string> alternatives;

  // Hit ordering and connections.
  std::vector<std::int16_t> positionIndex;
  std::vector<std::int16_t> nextArea;
  std::vector<std::int32_t> nextList;  // per hit: the index of its list in nextArea
  std::vector<std::int16_t> reach;

  int Length() const { return static_cast<int>(sentence.size() / 2); }
  void StopForLimit(const std::string& why) {
    if (stop == AnalysisStop::kAnalysed) stop = AnalysisStop::kLimit;
    if (limit.empty()) limit = why;
  }
};

}  // namespace classic

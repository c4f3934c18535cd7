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
  kTooLong = 254,  // the sentence is longer than the analyzer takes: answered as a failure
  kNoTreeFile = 255,
};

struct WordHit {
  std::int16_t start = 0;  // characters (two-byte units)
  std::int16_t end = 0;
  std::int32_t word = 0;
  std::int16_t ending = 0;  // the matched conjugation ending, 0 = none
};

/// One segment of the lattice: a stretch of the sentence with the words that may stand there.
struct LatticeNode {
  std::int32_t words = 0;        // a list in the word-list area; the empty list marks an unknown stretch
  std::int16_t alternative = 0;  // the next alternative starting at the same place, 0 = none
  std::int16_t start = 0;
  std::int16_t end = 0;
  std::int16_t next = 0;      // the node that follows, 0 = the sentence ends here
  std::int32_t nextList = 0;  // the hits that may follow (a list in the next-list area)
  std::uint8_t preconnect = 1;
  std::uint8_t open = 1;   // 0: the continuation is the sentence end or shared with an earlier alternative
  std::int16_t group = 0;  // a group head: its alternative group
};

/// Alternative segmentations of one stretch, joining again at `end`.
struct PhraseGroup {
  std::int16_t start = 0;
  std::int16_t end = 0;
  std::vector<std::int16_t> alternatives;  // the first node of each, preferred first
  std::int16_t head = 0;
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

  // The lattice and its alternative groups.
  static constexpr std::size_t kNodeLimit = 600;
  static constexpr std::size_t kWordListAreaSize = 2500;
  static constexpr std::size_t kGroupLimit = 100;
  std::vector<LatticeNode> nodes;
  std::vector<std::int16_t> wordListArea;
  int startNode = -1;
  std::vector<PhraseGroup> groups;  // group 0 is not used

  int Length() const { return static_cast<int>(sentence.size() / 2); }
  /// A limit that cut the analysis short without stopping it (the tree is still written).
  void NoteLimit(const std::string& why) {
    if (limit.empty()) limit = why;
  }
  void StopForLimit(const std::string& why) {
    if (stop == AnalysisStop::kAnalysed) stop = AnalysisStop::kLimit;
    if (limit.empty()) limit = why;
  }
};

}  // namespace classic

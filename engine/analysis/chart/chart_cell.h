// The chart of the current sentence: one cell per span of consecutive words.
//
// For n words there are n(n+1)/2 cells. Cell (l, e) covers the l+1 words that end at word e
// (words e-l to e) and sits at index e(e+1)/2 + l. Cell (0, w) is word w alone and cell
// (n-1, n-1) the whole sentence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/chart/chart_edge.h"
#include "engine/analysis/features/feature_store.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/reading_boxes.h"

namespace ej {

/// One entry of a cell's summary: the edges of one symbol key. A list ends with key 0xFFFF.
struct CellSummaryEntry {
  static constexpr std::uint16_t kEnd = 0xFFFF;
  static constexpr std::uint16_t kActive = 0x0001;

  std::uint16_t key = kEnd;
  std::uint16_t edgeCount = 0;
  std::uint16_t featureOffset = 0;  // the key's combined vector
  std::uint16_t flags = 0;
};

/// Cell flags.
namespace cell {
inline constexpr std::uint16_t kCapitalInitial = 0x0001;  // the word begins with a capital
inline constexpr std::uint16_t kInnerCapital = 0x0002;
inline constexpr std::uint16_t kHeadwordCapital = 0x0004;
inline constexpr std::uint16_t kHeadwordSmall = 0x0008;
inline constexpr std::uint16_t kCapitalSequence = 0x0010;  // enables the rules that ask for it
inline constexpr std::uint16_t kRegion = 0x0020;           // parsed on its own first
inline constexpr std::uint16_t kDone = 0x0040;             // takes no further part
inline constexpr std::uint16_t kMarkUnsatisfied = 0x0100;
inline constexpr std::uint16_t kFixedPhrase = 0x0200;
inline constexpr std::uint16_t kFixedPhraseReading = 0x0400;  // a reading of effective class 4
}  // namespace cell

struct ChartCell {
  /// Lexical edges grow by this many records.
  static constexpr std::uint16_t kEdgeGrowth = 30;

  ChartCell() = default;
  ChartCell(const ChartCell&) = delete;
  ChartCell& operator=(const ChartCell&) = delete;
  ~ChartCell() { FreeLexicalEdges(); }

  /// Before parsing: the lexical edges on the heap (lexicalCapacity records). Afterwards: the
  /// final edges in the context's cell arena (lexicalCapacity 0).
  ChartEdge* edges = nullptr;
  std::uint16_t lexicalCapacity = 0;
  std::uint16_t edgeCount = 0;
  FeatureStore features;
  CellSummaryEntry* summary = nullptr;  // in the cell arena
  void* treeLists = nullptr;            // the ranking's
  std::uint16_t fragmentCost = 0;
  std::uint16_t fragmentSplit = 0;
  std::unique_ptr<FinePOSHandleBox> priorityReading;
  std::uint16_t markCode = 0;  // the PosMark code that forced the span, 0 for none
  std::vector<FinePOS_EX> forcedReadings;
  std::uint16_t flags = 0;

  bool HasFlag(std::uint16_t bits) const { return (flags & bits) != 0; }

  /// Frees the heap array of lexical edges, if the cell holds one; the edge pointer and count
  /// are cleared with it.
  void FreeLexicalEdges() {
    if (lexicalCapacity != 0) {
      delete[] edges;
      edges = nullptr;
      lexicalCapacity = 0;
      edgeCount = 0;
    }
  }
};

/// Number of cells of a chart of n words.
constexpr std::size_t ChartCellCount(std::size_t n) { return n * (n + 1) / 2; }
/// Index of cell (l, e): extra length l, end word e.
constexpr std::size_t ChartCellIndex(std::size_t l, std::size_t e) { return e * (e + 1) / 2 + l; }
/// Index of the cell of the words first to last.
constexpr std::size_t ChartSpanIndex(std::size_t first, std::size_t last) {
  return ChartCellIndex(last - first, last);
}

}  // namespace ej

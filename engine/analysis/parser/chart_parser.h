// The chart parser: builds bottom-up every constituent the installed grammar allows over every
// span of the current sentence, packs equivalent edges into groups, prunes each cell to a beam
// sized by the translation speed, and leaves in each cell a flat array of edges grouped by
// symbol key with a summary per key. Works on the current SentenceContext; its work areas belong
// to the parse, so parses are independent of each other. Progress (0 to 50 %) goes through
// ReportAnalysisProgress, whose callback may cancel the parse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

/// Limits of one parse.
inline constexpr std::size_t kMaxSentenceEdges = 600000;
inline constexpr std::size_t kMaxCellEdges = 64999;

/// Parses the current sentence's chart (the lookup has filled its cells). Throws
/// HitLimitException past the edge limits and the cancel exceptions the progress report raises;
/// the edges made so far are counted in the context either way.
void ParseChart();

/// The quick path's replacement of the chart: each position keeps the best single-word reading
/// of the longest span that starts there.
void QuickParse();

/// Edges made for the current sentence by its last ParseChart.
std::size_t ParsedEdgeCount();

/// Whether a grammar code satisfies a part-of-speech mark category.
bool IsWordClassCategory(std::uint16_t category, GrammarCode code);

/// The scores the beam compares. The analysis's scoring installs its own; without one, a reading
/// scores its PValue and a rule edge its rule's log-probability, both in units of log10.
struct ParseScoring {
  float (*readingScore)(const FinePOS_EX& reading, std::uint16_t extraLength,
                        std::uint16_t lastWord) = nullptr;
  float (*edgeRuleScore)(const GrammarRuleRow& rule, std::uint16_t ruleNumber) = nullptr;
};
ParseScoring& CurrentParseScoring();
float ReadingScore(const FinePOS_EX& reading, std::uint16_t extraLength, std::uint16_t lastWord);
float EdgeRuleScore(const GrammarRuleRow& rule, std::uint16_t ruleNumber);

/// The feature vector of a final edge of a cell (null for none).
const std::uint16_t* EdgeFeatures(const ChartCell& cell, const ChartEdge& edge);

}  // namespace ej

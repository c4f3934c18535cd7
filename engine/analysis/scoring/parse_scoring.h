// The scores that choose between analyses: a weighted sum of named components for every
// parse-tree node, every reading the parser enters and every rule edge it makes. A larger score
// is better. The weights, the learning strength and the dialog domain are process-wide and are
// set by the settings step of each document, inside the translation core.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/analysis/chart/chart_edge.h"
#include "engine/analysis/scoring/score_node_info.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

/// One component of a node's score.
using ScoreComponent = float (*)(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                                 std::uint16_t rule);

struct ScoreComponentRow {
  const char* name;
  float weight;
  ScoreComponent component;
};

/// The nine components in evaluation order: rulep, sbal, dictp, dictp2, caps, selres, nselres,
/// dist, usertot.
class ScoreComponentTable {
 public:
  static constexpr std::size_t kRulep = 0, kSbal = 1, kDictp = 2, kDictp2 = 3, kCaps = 4, kSelres = 5,
                               kNselres = 6, kDist = 7, kUsertot = 8, kRowCount = 9;
  static constexpr float kUsertotBaseWeight = 0.11f;

  /// The default weights, the usertot weight at a learning strength of 20.
  ScoreComponentTable();
  ScoreComponentRow& operator[](std::size_t row) { return rows_[row]; }
  const ScoreComponentRow& operator[](std::size_t row) const { return rows_[row]; }
  float Weight(std::size_t row) const { return rows_[row].weight; }
  float usertotBaseWeight = kUsertotBaseWeight;

 private:
  std::array<ScoreComponentRow, kRowCount> rows_;
};

/// The process-wide table.
ScoreComponentTable& CurrentScoreComponents();

/// Score of a parse-tree node (the components summed as 32-bit floats in table order).
float NodeScore(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                std::uint16_t rule);
/// Score of a reading the parser enters into cell (extraLength, lastWord).
float ReadingScore(std::uint16_t extraLength, std::uint16_t lastWord, const FinePOS_EX& finePos,
                   const Paraphrase_EX& paraphrase);
/// The weighted rule probability of a rule edge.
float EdgeRuleScore(const ChartEdge& edge);

/// "usertot" weight = percent x base weight / 100 (8 weak, 20 normal, 50 strong).
void SetLearningStrength(std::uint16_t percent);
/// Rules with domain-specific probabilities use the "dialog" rows while set.
void SetDialogDomain(bool dialog);
const std::string& CurrentScoringDomain();

/// Points the chart parser's beam at these scores.
void InstallAnalysisScoring();

// The components, for the tree builder and for tests.
float RuleProbabilityComponent(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*,
                               std::uint16_t rule);
float SizeBalanceComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                           std::uint16_t rule);
/// which 0: the first preference value, 1: the second.
float ReadingPreference(const FinePOS_EX& finePos, std::uint16_t extraLength, int which);
float CapsFit(const FinePOS_EX& finePos, std::uint16_t extraLength, std::uint16_t lastWord);
float LearnedFinePOSValue(const FinePOS_EX& finePos);

/// Whether a grammar code counts for size balance (a symbol outside the balance-exempt list).
bool CountsForSizeBalance(GrammarCode code);

}  // namespace ej

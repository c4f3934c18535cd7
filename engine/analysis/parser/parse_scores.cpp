// The scores the beam compares: those the analysis's scoring installs, or a reading's PValue
// and a rule's log-probability.
#include "engine/analysis/parser/chart_parser.h"

namespace ej {

ParseScoring& CurrentParseScoring() {
  static ParseScoring scoring;
  return scoring;
}

float ReadingScore(const FinePOS_EX& reading, std::uint16_t extraLength, std::uint16_t lastWord) {
  if (CurrentParseScoring().readingScore) {
    return CurrentParseScoring().readingScore(reading, extraLength, lastWord);
  }
  return static_cast<float>(reading.Rep()->PValue(reading.Position(), false)) / 2048.0f;
}

float EdgeRuleScore(const GrammarRuleRow& rule, std::uint16_t ruleNumber) {
  if (CurrentParseScoring().edgeRuleScore) {
    return CurrentParseScoring().edgeRuleScore(rule, ruleNumber);
  }
  const CompiledGrammar& g = CurrentGrammar();
  return rule.probabilityRow < g.probabilities.size()
             ? static_cast<float>(g.probabilities[rule.probabilityRow][2]) / 2048.0f
             : 0.0f;
}

}  // namespace ej

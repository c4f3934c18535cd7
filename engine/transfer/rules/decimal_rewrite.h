// The rewrite of a decimal number before "thousand", "million", "billion" or "trillion" into
// Japanese units (万, 億, 兆): 1.5 million gives 150万.
#pragma once

#include <string>
#include <string_view>

#include "engine/transfer/rules/tree_matcher.h"

namespace ej {

/// The number text (ASCII or full-width digits, "." or "．", "," and "、" ignored) written with
/// the units of the scale word; empty when the text is no number or the word no scale. A digit
/// group of zeros is left out with its unit: 100 million gives 1億, not 1億0000.
std::string JapaneseScaledNumber(std::string_view number, std::string_view scale);

/// A whole number written with thousands separators that is a multiple of 10,000 (50,000,
/// 200,000, 1,300,000), written with Japanese units as a reader of news expects: 5万, 20万, 130万;
/// empty for any other text (3,500, 12,345, 50000, 1.5).
std::string JapaneseRoundNumber(std::string_view number);

/// The matcher actor: a DECINUMBER node whose reading's headword has no "-" or "/", followed by a
/// node whose reading's base headword is a scale word.
class DecAdjustMatcherActor : public AnalyzeMatcherActor {
 public:
  std::uint16_t Match(ParseNode& node, int element, MatcherState& state) override;
  void Apply(MatcherState& state) override;
  int ElementKind(int) const override { return 0; }
  int SameNodeMode(int) const override { return 0; }
};

/// Runs the rewrite over a tree: scaled numbers first, then the round numbers left.
void RunDecimalPass(ParseNode* root);

}  // namespace ej

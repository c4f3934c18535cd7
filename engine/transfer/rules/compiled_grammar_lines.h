// The grammar lines of the compiled English grammar as the tree passes and the conversion codes
// read them.
#pragma once

#include <optional>
#include <vector>

#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/transfer/rules/conversion_codes.h"
#include "engine/transfer/rules/grammar_templates.h"

namespace ej {

/// The templates and conversion entries of every line of a compiled grammar, by rule label. A
/// line whose element, template-node or entry range runs past its table is left out.
class CompiledGrammarLines : public GrammarLineSource, public GrammarTemplateSource {
 public:
  explicit CompiledGrammarLines(const CompiledGrammar& grammar);

  const GrammarLineConversions* Line(std::uint16_t ruleLabel) const override;
  const GrammarTemplate* Template(std::uint16_t ruleLabel) const override;

 private:
  std::vector<std::optional<GrammarLineConversions>> conversions_;
  std::vector<std::optional<GrammarTemplate>> templates_;
};

}  // namespace ej

#include "engine/analysis/rules/compiled_grammar.h"

#include <stdexcept>

#include "engine/analysis/rules/free_feature_names.h"

namespace ej {
namespace {

const CompiledGrammar& EmptyGrammar() {
  static const CompiledGrammar empty;
  return empty;
}

const CompiledGrammar* installed = nullptr;

}  // namespace

const RuleIndexRecord& CompiledGrammar::IndexOf(GrammarCode code) const {
  static const RuleIndexRecord kNone;
  return code < ruleIndex.size() ? ruleIndex[code] : kNone;
}

std::array<std::uint16_t, 3> CompiledGrammar::SlotTypesOf(GrammarCode code) const {
  return code < slotTypes.size() ? slotTypes[code] : std::array<std::uint16_t, 3>{};
}

const GrammarLine* CompiledGrammar::LineOfRule(std::uint16_t rule) const {
  if (rule >= ruleLabels.size()) {
    return nullptr;
  }
  const std::uint16_t label = ruleLabels[rule];
  if (label == 0 || label == kInternalRuleLabel || label >= lines.size()) {
    return nullptr;
  }
  return &lines[label];
}

const CompiledGrammar& CurrentGrammar() { return installed ? *installed : EmptyGrammar(); }

void InstallGrammar(const CompiledGrammar* grammar) {
  installed = grammar;
  if (grammar) {
    // Declared names are numbered in file order before anything is looked up, so the numbers
    // compiled into constraints hold at run time.
    // A name already numbered otherwise (met at run time before the grammar came) would
    // make the grammar's free-feature constraints test the wrong number.
    std::uint16_t expected = kBuiltInFreeFeatureCount + 1;
    for (const std::string& name : grammar->extraFreeFeatures) {
      if (FreeFeatureIndex(name) != expected++) {
        installed = nullptr;
        throw std::runtime_error("free feature \"" + name +
                                 "\" was numbered before its grammar was installed");
      }
    }
  }
}

}  // namespace ej

// The data the transfer of every sentence reads: the tree rules built into the engine from
// data/transfer and the grammar lines of the English grammar.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/transfer/rules/compiled_grammar_lines.h"
#include "engine/transfer/rules/tree_rule.h"

namespace ej {

/// The rule files of data/transfer as built in: (file name, text), in name order.
const std::vector<std::pair<std::string, std::string>>& BuiltInRuleTexts();

/// The built-in rules, compiled on first use. Rule files that fail to compile contribute the
/// rules that compiled; the failures are in BuiltInRuleProblems.
const RuleTable& BuiltInRuleTable();
const std::vector<std::string>& BuiltInRuleProblems();

/// The templates and conversion entries of the built-in English grammar.
const CompiledGrammarLines& EnglishGrammarLines();

}  // namespace ej

// The data the transfer of every sentence reads: the tree rules of data/transfer, compiled into
// a table at build time and built into the engine, and the grammar lines of the English grammar.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/transfer/rules/compiled_grammar_lines.h"
#include "engine/transfer/rules/tree_rule.h"

namespace ej {

/// The rule table as built in: the bytes transfer-compile wrote from data/transfer.
std::span<const std::uint8_t> BuiltInRuleTableBytes();

/// The built-in rules, loaded and checked on first use. A table that fails its checks gives no
/// rules; why is in BuiltInRuleProblems.
const RuleTable& BuiltInRuleTable();
const std::vector<std::string>& BuiltInRuleProblems();

/// The templates and conversion entries of the built-in English grammar.
const CompiledGrammarLines& EnglishGrammarLines();

}  // namespace ej

/*
 * Compiles the built-in rule texts when either rule accessor is first called, and keeps the table
 * and its diagnostics for the life of the process. The grammar lines are built once in the same
 * way.
 */
#include "engine/transfer/translator/transfer_resources.h"

#include <algorithm>

#include "engine/analysis/english/english_grammar.h"
#include "engine/transfer/rules/rule_text.h"

namespace ej {

namespace {

struct Compiled {
  RuleTable rules;
  std::vector<std::string> problems;
};

const Compiled& CompiledBuiltIns() {
  static const Compiled compiled = [] {
    auto files = BuiltInRuleTexts();
    // Sorting fixes the compile order, whatever order the texts are listed in.
    std::sort(files.begin(), files.end());
    CompiledRules result = CompileRuleTexts(files);
    Compiled c;
    c.rules = std::move(result.rules);
    for (const RuleDiagnostic& d : result.errors) c.problems.push_back(d.ToString());
    return c;
  }();
  return compiled;
}

}  // namespace

const RuleTable& BuiltInRuleTable() { return CompiledBuiltIns().rules; }
const std::vector<std::string>& BuiltInRuleProblems() { return CompiledBuiltIns().problems; }

const CompiledGrammarLines& EnglishGrammarLines() {
  static const CompiledGrammarLines lines(EnglishGrammar());
  return lines;
}

}  // namespace ej

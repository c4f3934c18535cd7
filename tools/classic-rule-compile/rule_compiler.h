// The rule language of the classic transfer engine (LANGUAGE.md beside this file): rules with a
// named own node, named variables, if/else, loops over children and over the tree, property
// tests and settings with Japanese written as plain text, compiled to the rule assembler's text
// and through it to the machine's code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/classic-rule-asm/rule_assembler.h"

namespace classic {

struct CompiledRuleText {
  std::string assembly;
  // The source line of each line of the assembly (index 0 is its line 1).
  std::vector<std::size_t> sourceLines;
};

// The assembly of a rule source, or nothing with one "file:line: message" per fault in errors.
std::optional<CompiledRuleText> CompileRuleSource(std::string_view source, std::string_view fileName,
                                                  std::vector<std::string>& errors);

// Compiles and assembles; the assembler's faults are reported at the source line they come from.
std::optional<AssembledGrammar> BuildRuleGrammar(std::string_view source, std::string_view fileName,
                                                 std::vector<std::string>& errors);

}  // namespace classic

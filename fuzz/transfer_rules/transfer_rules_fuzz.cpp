// Rule files are outside text: the compiler must report any damage as diagnostics, and a table
// it accepts must print back to a text that compiles to the same table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/transfer/rules/rule_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ej::CompiledRules compiled = ej::CompileRuleTexts({{"fuzz.trl", text}});
  if (!compiled.errors.empty()) return 0;
  const ej::CompiledRules again = ej::CompileRuleTexts({{"dump.trl", ej::DumpRuleTable(compiled.rules)}});
  if (!again.errors.empty() || again.rules.size() != compiled.rules.size()) __builtin_trap();
  for (std::size_t i = 0; i < again.rules.size(); ++i)
    if (again.rules[i].keyCodes != compiled.rules[i].keyCodes ||
        again.rules[i].flags != compiled.rules[i].flags)
      __builtin_trap();
  return 0;
}

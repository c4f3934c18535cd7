// Fuzz target of the check of a lexicon source's transplant instructions: any text gives
// diagnostics, each on a line the text has, and never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/transfer/rules/transplant.h"
#include "engine/transfer/rules/transplant_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ej::TransplantCheck check = ej::CheckLexiconTransplants("fuzz.lex", text);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto* list : {&check.errors, &check.warnings})
    for (const ej::RuleDiagnostic& d : *list)
      if (d.line < 1 || d.line > lines) __builtin_trap();
  // An instruction gives one error, or at most two warnings for each of its entries.
  const auto perInstruction = static_cast<int>(2 * ej::kMaxTransplantEntries);
  if (static_cast<int>(check.errors.size() + check.warnings.size()) > perInstruction * check.checked)
    __builtin_trap();
  return 0;
}

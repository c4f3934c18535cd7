// The rule assembler on any text, and the disassembler on what it makes: neither may crash, and
// a listing assembles back to the same code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/transfer/rules/rom_files.h"
#include "tools/classic-rule-asm/grammar_files.h"
#include "tools/classic-rule-asm/rule_disassembler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const auto grammar = AssembleRules(text, "fuzz", errors);
  if (!grammar || grammar->symbols.size() > 60000) return 0;
  GrammarFiles files = MakeGrammarFiles(*grammar);
  RuleDiagnostics diagnostics;
  SymbolTable symbols(diagnostics);
  auto index = ParseSymbolIndex(files.fwdInd);
  Unscramble(files.fullword);
  if (!index || !symbols.Load(std::move(*index), std::move(files.fullword))) return 0;
  RuleImage image;
  if (ParseRuleImage(files.grom, files.gromHash, files.gromInd, image)) return 0;
  const std::string listing = DisassembleRules(image, symbols);
  if (listing.find(';') != std::string::npos) return 0;
  const auto again = AssembleRules(listing, "listing", errors);
  if (!again || again->code != grammar->code) std::abort();
  return 0;
}

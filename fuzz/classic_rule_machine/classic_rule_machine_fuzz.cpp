// The rule machine on damaged rule code: the input is the code of the top rule, run over a small
// tree beside a rule it may call. The clock runs a second for every look at it, so loops end at
// the time limit. No input may crash, hang or touch memory outside the machine's areas.
#include <cstddef>
#include <cstdint>
#include <string>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/tree_reader.h"
#include "tools/classic-rule-asm/grammar_files.h"

namespace {

class TickingHost : public classic::MachineHost {
 public:
  std::uint32_t NowMilliseconds() override { return now_ += 1000; }

 private:
  std::uint32_t now_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  if (size > 4096) return 0;
  // Symbol ids: the well-known 0-13, SUB 14, W 15, K 16, TOP 17.
  std::string source = "rule SUB\n push E W next\n push E K next\n goto first\nrule TOP\n";
  for (std::size_t i = 0; i < size; ++i) source += " bytes " + std::to_string(data[i]) + "\n";
  std::vector<std::string> errors;
  const auto grammar = AssembleRules(source, "fuzz", errors);
  if (!grammar) return 0;
  GrammarFiles files = MakeGrammarFiles(*grammar);
  RuleDiagnostics diagnostics;
  SymbolTable symbols(diagnostics);
  auto index = ParseSymbolIndex(files.fwdInd);
  Unscramble(files.fullword);
  if (!index || !symbols.Load(std::move(*index), std::move(files.fullword))) return 0;
  WellKnownSymbols known;
  for (std::size_t i = 0; i < known.ids.size(); ++i)
    known.ids[i] = symbols.InternSymbol(WellKnownSymbols::kNames[i]);
  RuleImage image;
  if (ParseRuleImage(files.grom, files.gromHash, files.gromInd, image)) return 0;
  TreeNodes nodes(diagnostics);
  PropertyTable properties(nodes, symbols, diagnostics);
  TreeReader trees(nodes, properties, symbols, diagnostics);
  properties.valueBuffer = PropertyValue{};
  properties.valueBuffer.type = 'E';
  properties.valueBuffer.valueType = 'S';
  properties.DefineProperty(symbols.InternSymbol("W"));
  properties.valueBuffer.type = 'S';
  properties.DefineProperty(symbols.InternSymbol("K"));
  TreeCharStream tree("[(W,root)(K,a,b)]<[(W,a)]<[(W,x)]>,[(W,b)(K,c)],[(W,12)]>", diagnostics);
  nodes.root = trees.ReadTree(tree);
  TickingHost host;
  RuleMachine machine(nodes, properties, symbols, image, known, diagnostics, host);
  machine.transTime = 2;
  machine.ResetForSentence(0);
  machine.RunRuleByName("TOP");
  return 0;
}

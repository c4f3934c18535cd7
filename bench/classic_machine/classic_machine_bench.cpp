// Instructions per second of the classic rule machine on a loop-heavy rule: a depth-first walk
// over a tree of 201 nodes whose body tests a set and stores a property on every node, and a
// counting loop of arithmetic on the work property stack.
#include <benchmark/benchmark.h>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/tree_reader.h"
#include "tools/classic-rule-asm/grammar_files.h"

namespace {

using namespace classic;

// The members are built in the order they stand, and later ones take references to earlier ones,
// so diagnostics must stay first and machine last.
struct Machine {
  RuleDiagnostics diagnostics;
  SymbolTable symbols{diagnostics};
  TreeNodes nodes{diagnostics};
  PropertyTable properties{nodes, symbols, diagnostics};
  TreeReader trees{nodes, properties, symbols, diagnostics};
  RuleImage image;
  WellKnownSymbols known;
  MachineHost host;
  RuleMachine machine{nodes, properties, symbols, image, known, diagnostics, host};

  explicit Machine(const std::string& rules) {
    std::vector<std::string> errors;
    const auto grammar = AssembleRules(rules, "bench", errors);
    GrammarFiles files = MakeGrammarFiles(*grammar);
    // The index is parsed and the word text unscrambled in place before both are moved into the
    // symbol table; files.fullword is not to be read after that.
    auto index = ParseSymbolIndex(files.fwdInd);
    Unscramble(files.fullword);
    symbols.Load(std::move(*index), std::move(files.fullword));
    for (std::size_t i = 0; i < known.ids.size(); ++i)
      known.ids[i] = symbols.InternSymbol(WellKnownSymbols::kNames[i]);
    ParseRuleImage(files.grom, files.gromHash, files.gromInd, image);
    for (const char* name : {"W", "M"}) {
      // DefineProperty is handed just the name; the type goes in through the shared valueBuffer,
      // which is therefore reset and filled again for both names.
      properties.valueBuffer = PropertyValue{};
      properties.valueBuffer.type = 'E';
      properties.valueBuffer.valueType = 'S';
      properties.DefineProperty(symbols.InternSymbol(name));
    }
    // One root and 50 groups of an n node with three leaves: 1 + 50 * 4 = 201 nodes. The closing
    // bracket of the root's list is added where the stream is made.
    std::string tree = "[(W,root)]<";
    for (int i = 0; i < 50; ++i) tree += std::string(i ? "," : "") + "[(W,n)]<[(W,a)],[(W,b)],[(W,d)]>";
    TreeCharStream stream(tree + ">", diagnostics);
    nodes.root = trees.ReadTree(stream);
  }
};

// The machine and its tree are built once, outside the timed loop. The stop flag is looked at
// after the loop, so a rule that broke off is reported as an error and not as a rate.
void Run(benchmark::State& state, const char* rules) {
  Machine m(rules);
  std::uint64_t steps = 0;
  for (auto _ : state) {
    m.machine.ResetForSentence(0);
    benchmark::DoNotOptimize(m.machine.RunRuleByName("TOP"));
    steps += m.machine.Steps();
  }
  if (m.diagnostics.stopFlag != kRunning) state.SkipWithError("the rule did not run to its end");
  state.counters["instructions"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

// The leaves a and b are in the tested set; d, n and root are not. That makes 100 of the 201 nodes
// members, so both branches of the test get their share.
void WalkWithSetTests(benchmark::State& state) {
  Run(state,
      "rule TOP\n walk r1 0 9 @done @done\n member P r1 W S ( a b c ) @yes @no\n"
      "yes: set r1 M E seen next\n goto go\nno: goto go\ndone: goto first\n");
}
BENCHMARK(WalkWithSetTests);

// The counter starts at 0 on the stack, and add, store-work and compare repeat until n reaches the
// limit: around 2000 passes of three instructions, some 6000 a run, beside which the few outside
// the loop hardly weigh.
void CountingLoop(benchmark::State& state) {
  Run(state,
      "rule TOP\n prop-vars ( n ) next\n push E 0 next\nloop: add E 1 next\n store-work V n next\n"
      " compare L X V n E 2000 @loop @done\ndone: goto first\n");
}
BENCHMARK(CountingLoop);

}  // namespace

// Start-up of the tree rules (loading the built-in table against compiling the rule texts) and
// the tree-rule pass over sentences' transfer trees, with and without the key-code prefilter.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/conversion_codes.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_table_file.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/rules/tests/data_rule_texts.h"
#include "engine/transfer/rules/transplant.h"
#include "engine/transfer/rules/tree_passes.h"
#include "engine/transfer/translator/transfer_resources.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"

namespace {

void BM_StartUpLoadTable(benchmark::State& state) {
  // The bytes are fetched before the loop, so only turning them into a rule table is timed.
  const auto bytes = ej::BuiltInRuleTableBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ej::ReadRuleTable(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_StartUpLoadTable)->Unit(benchmark::kMillisecond);

void BM_StartUpCompileTexts(benchmark::State& state) {
  // The rule texts are gathered from the source tree before the loop; the figure covers compiling
  // them, not reading the files.
  const auto files = ej::DataRuleTexts(QUOREL_SOURCE_DIR);
  for (auto _ : state) benchmark::DoNotOptimize(ej::CompileRuleTexts(files));
}
BENCHMARK(BM_StartUpCompileTexts)->Unit(benchmark::kMillisecond);

// The grammar lines the trees were built with: object before verb, place before preposition.
class Lines : public ej::GrammarLineSource {
 public:
  // Each key repeats the number inside its entry and answers to a label in the notations below: 3
  // on the VP nodes, 4 on the PP and 5 on a VPI.
  Lines() {
    lines_[3] = {3, {{1, 0}}};
    lines_[4] = {4, {{1, 0}}};
    lines_[5] = {5, {{35, 0}}};
  }
  // Returns null for a label without an entry. The pointer leads into lines_, which is filled only
  // in the constructor, so it stays valid as long as this object does.
  const ej::GrammarLineConversions* Line(std::uint16_t label) const override {
    const auto it = lines_.find(label);
    return it == lines_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::uint16_t, ej::GrammarLineConversions> lines_;
};

// Sentences as the tree rules receive them: after the conversion codes, transplants and the
// final passes.
std::vector<ej::ParseNode*> Trees(ej::ParseNodePool& pool) {
  // Written in UTF-8 for readability and converted to code page 932 before parsing. A new sentence
  // whose nodes use another label needs an entry in Lines as well, or Line() returns null for it.
  const char* const notations[] = {
      "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4) (VP label=3 (VT01 \"{食}be-\" feat0=\"P1I\" "
      "jp=192)"
      " (NP f=0x1 (N \"riNgo\" jp=134)))) (PRD \"{。}\"))",
      "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4) (VP (NEG-ADV) (VP label=3 (VT01 \"{食}be-\" "
      "feat0=\"P1I\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134))))) (PRD \"{。}\"))",
      "(S (S0 (NP f=0x1 (PRN \"{あなた}\" jp=134)) (Nom f=0x4) (VP label=3 (VT01 \"{食}be-\" feat0=\"P1I\" "
      "jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))) (5Ka f=0x4) (PRD \"{。}\"))",
      "(S (S0 (NP f=0x1 (PRN \"{彼}\" jp=134)) (Nom f=0x4) (VPI label=5 (BE) (ADJP (ADJ \"{背が高}-\" "
      "jp=2)))))",
      "(S (S0 (NP f=0x1 (ART feat0=\"xx1\") (N \"{本}\" jp=134)) (Nom f=0x4) (VPI (BE \"BE\") (PP label=4 "
      "(PREP \"{の上に}\") (NP f=0x1 (N \"{机}\" jp=134))))) (PRD \"{。}\"))",
      "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4) (VP label=3 (VT01 \"{書}k-\" feat0=\"P2G\" jp=183)"
      " (NP f=0x1 (N \"{手紙}\" jp=134)))) (PRD \"{。}\"))",
  };
  const Lines lines;
  const ej::WordListSentence sentence;
  std::vector<ej::ParseNode*> trees;
  for (const char* n : notations) {
    ej::ParseNode* tree = ej::ParseTreeNotation(platform::text::Utf8ToCp932(n), pool);
    // The conversion codes run twice, with 0 and then 1 as the second argument, and both runs come
    // before the transplants and final passes. Changing this order would give the rules different
    // trees from those they are meant to be timed on.
    ej::RunConversionCodes(tree, 0, lines, sentence, pool);
    ej::RunConversionCodes(tree, 1, lines, sentence, pool);
    ej::RunTransplantPass(tree, pool);
    ej::FinalTreePasses(tree, pool);
    trees.push_back(tree);
  }
  // The caller takes over the trees and must free them into the same pool, which has to outlive
  // them.
  return trees;
}

// Argument 1: with the prefilter; 0: every rule is matched against every tree.
void BM_TreeRulePass(benchmark::State& state) {
  // A table local to this run, so clearing the key codes below does not carry over to the run with
  // the other argument.
  ej::RuleTable table = ej::BuiltInRuleTable();
  if (state.range(0) == 0) {
    // Clearing the key codes takes away what the prefilter selects by. The index has to be rebuilt
    // afterwards, because the existing one was made from the table before the change.
    for (ej::TreeRule& rule : table.rules) rule.keyCodes.fill(0);
    table.index = ej::IndexRules(table);
  }
  ej::ParseNodePool pool;
  const std::vector<ej::ParseNode*> trees = Trees(pool);
  for (auto _ : state) {
    for (const ej::ParseNode* tree : trees) {
      // The rules rewrite the tree, so each pass works on a fresh copy and starts from the same
      // input.
      ej::ParseNode* copy = ej::CopyParseTree(tree, pool);
      // Takes the address of the pointer, so the root itself can be replaced; the call below then
      // frees whichever root the rules left.
      ej::RunTreeRules(&copy, table, false, pool);
      ej::FreeParseTree(copy, pool);
    }
  }
  // One item is one tree, so six are counted per pass.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * trees.size()));
  for (ej::ParseNode* tree : trees) ej::FreeParseTree(tree, pool);
}
BENCHMARK(BM_TreeRulePass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The copying that the pass's figures include.
void BM_TreeCopyOnly(benchmark::State& state) {
  ej::ParseNodePool pool;
  const std::vector<ej::ParseNode*> trees = Trees(pool);
  // Uses the same trees, copy and free calls and item count as BM_TreeRulePass, so subtracting
  // this time per item from that one leaves roughly the cost of the rules themselves.
  for (auto _ : state)
    for (const ej::ParseNode* tree : trees) ej::FreeParseTree(ej::CopyParseTree(tree, pool), pool);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * trees.size()));
  for (ej::ParseNode* tree : trees) ej::FreeParseTree(tree, pool);
}
BENCHMARK(BM_TreeCopyOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

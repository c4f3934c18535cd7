/*
 * Checks the pass that moves phrases into the trace nodes <t4>, <e> and <t3> of a parse tree.
 * Trees are written and compared as notation, so a result shows both where the filler went and
 * what stayed behind at its old place. The fixture's pool owns the nodes, and each tree is freed
 * back into it.
 */
#include "engine/transfer/rules/structure_pass.h"

#include <gtest/gtest.h>

#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

class StructurePassTest : public ::testing::Test {
 protected:
  std::string Run(const char* tree) {
    ParseNode* root = ParseTreeNotation(tree, pool);
    StructurePass(root, nullptr, pool);
    const std::string out = PrintTreeNotation(root);
    FreeParseTree(root, pool);
    // Once the tree is freed, the free nodes must add up to the full capacity of the chunks. A
    // trace or filler that was cut out of the tree but not given back would leave the count short.
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
    return out;
  }
  ParseNodePool pool;
};

TEST_F(StructurePassTest, Traces) {
  struct Case {
    const char* name;
    const char* tree;
    const char* result;
  };
  // In these cases traces marked f=0x4 are filled, while an S1 without that flag is not used as a
  // filler. A clause or auxiliary is moved out of its old place, but a fronted phrase leaves an
  // RCOMP there.
  const Case cases[] = {
      {"no trace", "(S (S0 (NP) (VP)))", "(S (S0 (NP) (VP)))"},
      {"a clause fills <t4>", "(S (S0 (VP (VT01) (<t4> f=0x4))) (S1 f=0x4 (NP)))",
       "(S (S0 (VP (VT01) (S1 f=0x4 (NP)))))"},
      {"an S1 not inserted fills nothing", "(S (S0 (VP (VT01) (<t4> f=0x4))) (S1 (NP)))",
       "(S (S0 (VP (VT01) (<t4> f=0x4))) (S1 (NP)))"},
      {"the fronted phrase fills <e>", "(RC1 (NP \"who\") (S0 (<e> f=0x4) (VP)))",
       "(RC1 (RCOMP) (S0 (NP \"who\") (VP)))"},
      {"a second <e> without a place stays", "(RC1 (NP \"who\") (S0 (<e> f=0x4) (VP (<e> f=0x4))))",
       "(RC1 (RCOMP) (S0 (NP \"who\") (VP (<e> f=0x4))))"},
      {"the auxiliary fills <t3>", "(Q0 (AUX \"do\") (NP) (<t3> f=0x4) (VP))", "(Q0 (NP) (AUX \"do\") (VP))"},
      {"an auxiliary right before its trace stays", "(Q0 (NP) (AUX \"do\") (<t3> f=0x4) (VP))",
       "(Q0 (NP) (AUX \"do\") (VP))"},
      {"the scan enters inserted nodes", "(Q0 (AUX \"do\") (NP f=0x4 (<t3> f=0x4)))",
       "(Q0 (NP f=0x4 (AUX \"do\")))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.tree), c.result) << c.name;
}

TEST_F(StructurePassTest, ATraceWithoutFillerIsReported) {
  class Lines : public GrammarTemplateSource {
   public:
    const GrammarTemplate* Template(std::uint16_t label) const override {
      // Only label 9, the one on the root below, leads to a grammar line, so the 412 in the
      // message must have been found through that label.
      return label == 9 ? &line : nullptr;
    }
    GrammarTemplate line{412, {}};
  } lines;
  ParseNode* root = ParseTreeNotation("(Q0 label=9 (NP) (<t3> f=0x4))", pool);
  StructurePass(root, &lines, pool);
  EXPECT_EQ(PrintTreeNotation(root), "(Q0 label=9 (NP) (<t3> f=0x4))");
  EXPECT_EQ(LastGenerationProblem().first, "nothing to fill <t3> (grammar line 412)");
  EXPECT_EQ(LastGenerationProblem().second, "<t3>, 412");
  FreeParseTree(root, pool);
}

}  // namespace
}  // namespace ej

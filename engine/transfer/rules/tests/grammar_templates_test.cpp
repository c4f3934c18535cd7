#include "engine/transfer/rules/grammar_templates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

std::uint32_t Code(const char* name) { return *FindGrammarSymbol(name); }

class Templates : public GrammarTemplateSource {
 public:
  std::map<std::uint16_t, GrammarTemplate> lines;
  const GrammarTemplate* Template(std::uint16_t label) const override {
    const auto it = lines.find(label);
    return it == lines.end() ? nullptr : &it->second;
  }
};

class GrammarTemplatesTest : public ::testing::Test {
 protected:
  std::string Fill(const char* tree) {
    ParseNode* root = ParseTreeNotation(tree, pool);
    FillGrammarTemplates(root, templates, pool);
    const std::string out = PrintTreeNotation(root);
    FreeParseTree(root, pool);
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
    return out;
  }
  ParseNodePool pool;
  Templates templates;
};

TEST_F(GrammarTemplatesTest, RebuildsChildrenAfterTheLinesTemplate) {
  // S0 -> NP VP with a Nom after the NP and, after the last child, a head 5Ka.
  templates.lines[1] = {1, {{21, {}}, {21, {{Code("Nom"), 0, 0}}}, {21, {{Code("5Ka"), 22, 0}}}}};
  EXPECT_EQ(Fill("(S0 label=1 (NP) (VP))"), "(S0 label=1 (NP) (Nom f=0x4) (VP) (5Ka f=0x5))");
  // A leaf with a line is not rebuilt.
  EXPECT_EQ(Fill("(S0 label=1)"), "(S0 label=1)");
  // A template node with two children adopts the next two items of the stream.
  templates.lines[2] = {2, {{21, {{Code("NP"), 0, 2}, {Code("Gen"), 0, 0}}}, {21, {}}, {21, {}}}};
  EXPECT_EQ(Fill("(NP label=2 (N \"a\") (N \"b\"))"),
            "(NP label=2 (NP f=0x4 (Gen f=0x4) (N \"a\")) (N \"b\"))");
  // A missing child becomes a GONE node; a child without a place stays after the others.
  templates.lines[3] = {3, {{21, {}}, {21, {}}, {21, {}}}};
  EXPECT_EQ(Fill("(VP label=3 (VT01))"), "(VP label=3 (VT01) (GONE f=0x4))");
  templates.lines[4] = {4, {{21, {}}, {21, {}}}};
  EXPECT_EQ(Fill("(VP label=4 (VT01) (NP) (ADV))"), "(VP label=4 (VT01) (NP) (ADV))");
}

TEST_F(GrammarTemplatesTest, TraceMarkersStandForEmptyPositions) {
  // RC1 -> <e> VP: the trace comes first; Q0 -> NP <t3> VP: between the two children.
  templates.lines[5] = {5, {{24, {}}, {21, {}}, {21, {}}}};
  EXPECT_EQ(Fill("(RC1 label=5 (VP))"), "(RC1 label=5 (<e> f=0x4) (VP))");
  templates.lines[6] = {6, {{21, {}}, {27, {}}, {21, {}}, {21, {}}}};
  EXPECT_EQ(Fill("(Q0 label=6 (NP) (VP))"), "(Q0 label=6 (NP) (<t3> f=0x4) (VP))");
}

TEST_F(GrammarTemplatesTest, InsertedNounPhrasesTakeTheirHeadsSlotAtTheModelsSize) {
  templates.lines[7] = {7, {{21, {{Code("NP"), 0, 1}}}, {21, {}}}};
  ParseNode* root = ParseTreeNotation("(S label=7 (N) (ADV))", pool);
  SemanticSlot& head = root->firstChild->semantic[0];
  head.flags = SemanticSlot::kNounFlag | 0x02;
  head.SetCode(0, 41);
  head.SetCode(1, 42);
  // A literal of the full twelve characters has no NUL: it must be copied whole and alone.
  std::memcpy(head.literals[0], "abcdefghijkl", SemanticSlot::kLiteralSize);
  std::memcpy(head.literals[1], "second", 7);
  FillGrammarTemplates(root, templates, pool);
  const ParseNode& np = *root->firstChild;
  ASSERT_EQ(PrintTreeNotation(root), "(S label=7 (NP f=0x4 (N)) (ADV))");
  EXPECT_EQ(np.semantic[0].Marks(), SemanticSlot::kNounFlag | 0x02);
  EXPECT_EQ(np.semantic[0].CodeCount(), 2);
  EXPECT_EQ(np.semantic[0].Literal(0), "abcdefghijkl");
  EXPECT_EQ(np.semantic[0].Literal(1), "second");
  EXPECT_TRUE(np.semantic[1].IsEmpty());
  FreeParseTree(root, pool);
}

}  // namespace
}  // namespace ej

/*
 * Runs conversion codes on small trees in tree notation and compares the printed results, first
 * one code at a time, then through the entries of grammar lines. The single-code helper also
 * demands that all nodes are back in the pool afterwards, so a code that drops children must
 * release them. Failures are read from the last recorded problem, so each check has to come before
 * another code runs.
 */
#include "engine/transfer/rules/conversion_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

class Lines : public GrammarLineSource {
 public:
  std::map<std::uint16_t, GrammarLineConversions> lines;
  // A label without an entry gives null. Returned pointers stay valid as more labels are added,
  // because std::map does not move its values.
  const GrammarLineConversions* Line(std::uint16_t label) const override {
    const auto it = lines.find(label);
    return it == lines.end() ? nullptr : &it->second;
  }
};

class ConversionCodesTest : public ::testing::Test {
 protected:
  std::string Code(std::uint16_t code, const char* tree) {
    ParseNode* root = ParseTreeNotation(tree, pool);
    // The 7 is the grammar line number that turns up in the unknown-code message.
    ApplyConversionCode(*root, code, sentence, 7, pool);
    const std::string out = PrintTreeNotation(root);
    FreeParseTree(root, pool);
    // With the tree freed, the free nodes must again fill all chunks, including the children that
    // codes such as 39 and 900 drop.
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
    return out;
  }
  ParseNodePool pool;
  WordListSentence sentence = WordListSentence::FromTexts({"the", "red", "car"});
};

TEST(ConversionCodeTableTest, EightyThreeRecordsWithUniqueCodes) {
  std::set<std::uint16_t> codes;
  for (const ConversionCode& c : ConversionCodeTable()) codes.insert(c.code);
  EXPECT_EQ(ConversionCodeTable().size(), 83u);
  // The set drops duplicates, so an equal size proves that no code occurs twice.
  EXPECT_EQ(codes.size(), 83u);
  EXPECT_EQ(FindConversionCode(8), nullptr);
  EXPECT_EQ(FindConversionCode(2)->termCount, 3);
}

TEST_F(ConversionCodesTest, Codes) {
  struct Case {
    std::uint16_t code;
    const char* tree;
    const char* result;
  };
  // Spans count words from 0 and include both ends, so 1:2 of "the red car" gives "red car" for
  // code 900.
  const Case cases[] = {
      {3, "(S (N \"a\") (N \"b\") (N \"c\"))", "(S (N \"c\") (N \"b\") (N \"a\"))"},
      {39, "(S (N \"a\") (N \"b\") (N \"c\"))", "(S (N \"a\"))"},
      {1, "(VP (VT01) (NP))", "(VP (NP) (VT01))"},
      // Demote the first child and give it a Nom node; the others follow.
      {62, "(S (NP \"a\") (N \"b\") (N \"c\"))", "(S (NP (NP \"a\") (Nom f=0x4)) (N \"b\") (N \"c\"))"},
      {64, "(S (NP \"a\") (NP \"b\"))", "(S (NP \"a\") (NP (NP \"b\") (Nom_ga f=0x4)))"},
      // The second child goes to the end of the first child's children.
      {41, "(S (NP (N \"x\")) (PP) (ADV))", "(S (NP (N \"x\") (PP)) (ADV))"},
      // The constituent becomes its English words.
      {900, "(NP span=1:2 (ADJ) (N))", "(NP \"{ red car }\" span=1:2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.code, c.tree), c.result) << c.code;
}

TEST_F(ConversionCodesTest, WrongTermCountsAndUnknownCodesChangeNothing) {
  // Code 3 reverses three children, but leaves four or one as they are and records why.
  EXPECT_EQ(Code(3, "(S (N) (N) (N) (N))"), "(S (N) (N) (N) (N))");
  EXPECT_EQ(LastConversionProblem(), "Too many data terms for conv code 3");
  EXPECT_EQ(Code(3, "(S (N))"), "(S (N))");
  EXPECT_EQ(LastConversionProblem(), "Data lacks enough terms for conv code 3");
  EXPECT_EQ(Code(8, "(S (N))"), "(S (N))");
  EXPECT_EQ(LastGenerationProblem().first, "Unknown Conversion Code 8 at line 7");
  EXPECT_EQ(LastGenerationProblem().second, "8, 7");
}

TEST_F(ConversionCodesTest, ModesTargetsAndOrder) {
  Lines lines;
  // The second number of an entry picks its target; 0 is the labelled node itself, whose children
  // the swap exchanges.
  lines.lines[5] = {5, {{1, 0}, {0xFFFF, 0}, {35, 0}}};  // mode 0: swap; mode 1: keep the second
  lines.lines[6] = {6, {{1, 0}}};                        // no separator: mode 0 only
  // Two entries of one target take two inserted nodes, in walk order.
  lines.lines[8] = {8, {{900, 26}, {62, 22}, {62, 22}}};
  const char* tree = "(S label=5 (N \"a\") (VP label=6 (ADV \"x\") (ADJ \"y\")))";
  for (int mode : {0, 1}) {
    ParseNode* root = ParseTreeNotation(tree, pool);
    RunConversionCodes(root, mode, lines, sentence, pool);
    EXPECT_EQ(PrintTreeNotation(root), mode == 0
                                           ? "(S label=5 (VP label=6 (ADJ \"y\") (ADV \"x\")) (N \"a\"))"
                                           : "(S label=5 (VP label=6 (ADV \"x\") (ADJ \"y\")))");
    FreeParseTree(root, pool);
  }
  // ADV is no inserted node: it and its subtree are passed over.
  ParseNode* root = ParseTreeNotation(
      "(S label=8 (N f=0x4 (NP \"a\")) (ADV) (N f=0x4 (NP \"b\")) (NP f=0x4 span=0:0))", pool);
  // The 26 entry reaches the inserted NP although it stands last; the two 22 entries take the
  // inserted N nodes from left to right.
  RunConversionCodes(root, 0, lines, sentence, pool);
  EXPECT_EQ(PrintTreeNotation(root),
            "(S label=8 (N f=0x4 (NP (NP \"a\") (Nom f=0x4))) (ADV) (N f=0x4 (NP (NP \"b\") (Nom f=0x4)))"
            " (NP \"{ the }\" f=0x4))");
  FreeParseTree(root, pool);
  // A leaf with a line still runs its entries; a missing target ends them.
  lines.lines[9] = {9, {{3, 0}, {62, 22}, {1, 0}}};
  root = ParseTreeNotation("(S label=9)", pool);
  RunConversionCodes(root, 0, lines, sentence, pool);
  // Code 3 still being named shows that the code 1 entry after the missing target did not run.
  EXPECT_EQ(LastConversionProblem(), "Data lacks enough terms for conv code 3");
  FreeParseTree(root, pool);
}

}  // namespace
}  // namespace ej

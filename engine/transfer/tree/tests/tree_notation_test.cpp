/*
 * Tests the tree notation in both directions. RoundTrip parses a text and prints the tree again,
 * so a text in canonical form must come back unchanged, and free input must come back canonical.
 * Error cases check the message and that the pool has got all its nodes back, since a failed parse
 * hands the caller nothing to free.
 */
#include "engine/transfer/tree/tree_notation.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

class TreeNotationTest : public ::testing::Test {
 protected:
  ParseNodePool pool;
  // Frees the tree before returning, so many texts can share one pool.
  std::string RoundTrip(const std::string& text) {
    ParseNode* tree = ParseTreeNotation(text, pool);
    std::string printed = PrintTreeNotation(tree);
    FreeParseTree(tree, pool);
    return printed;
  }
};

TEST_F(TreeNotationTest, PrintsWhatItParsedInCanonicalForm) {
  const char* cases[] = {
      "",
      "(N)",
      "(S (NP (N \"watasi\" jp=134 span=0:2)) (VP (VT01 \"tabe-ru\" jp=192 f=0x8 span=0:1)))",
      "(N \"ringo\") (N \"mikaN\")",
      "(%15003 label=12 (GONE))",
      "(N \"a\\\"b\\\\c\" second=\"x\" feat0=\"P1I\" feat2=\"ab\" jpp=7 marks=0x400 src=0:5 tgt=3:9)",
  };
  for (const char* text : cases) EXPECT_EQ(RoundTrip(text), text);
  // Blanks and field order are free on input.
  EXPECT_EQ(RoundTrip("  ( N  span=1:2  \"k\"\n f=16 )"), "(N \"k\" f=0x10 span=1:2)");
}

TEST_F(TreeNotationTest, KeepsDoubleByteTextWhoseTrailByteIsABackslash) {
  // ソ is 0x83 0x5C: its trail byte is no escape.
  const std::string so = Sjis("ソ");
  // Makes sure the literal really holds the byte this test is about.
  ASSERT_EQ(so[1], '\\');
  const std::string text = "(N \"" + so + "\")";
  ParseNode* tree = ParseTreeNotation(text, pool);
  EXPECT_EQ(tree->text, so);
  EXPECT_EQ(PrintTreeNotation(tree), text);
  FreeParseTree(tree, pool);
}

TEST_F(TreeNotationTest, BuildsLinksAndFields) {
  ParseNode* tree = ParseTreeNotation("(S (N \"a\" span=0:3 tgt=1:2) (VP))", pool);
  ASSERT_NE(tree->firstChild, nullptr);
  EXPECT_EQ(tree->next, nullptr);
  const ParseNode& n = *tree->firstChild;
  EXPECT_EQ(n.text, "a");
  EXPECT_EQ(n.spanEnd, 3);
  EXPECT_EQ(n.targetStart, 1);
  // No src field was given, so the default must be left.
  EXPECT_EQ(n.sourceStart, kNoTextPosition);
  ASSERT_NE(n.next, nullptr);
  EXPECT_EQ(n.next->next, nullptr);
  FreeParseTree(tree, pool);
}

TEST_F(TreeNotationTest, RefusesBadTextAndGivesBackEveryNode) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 0x10000 is one more than a 16-bit field holds. In "(N) x" a complete tree exists when the
  // error comes, and in the nested case finished children do, so these two exercise the freeing as
  // well.
  const Case cases[] = {
      {"(", "expected a symbol"},
      {"(N", "missing"},
      {"(NoSuchSymbol)", "unknown grammar symbol"},
      {"(N \"abc", "unterminated"},
      {"(N \"a\\q\")", "unknown escape"},
      {"(N span=1)", "two numbers"},
      {"(N f=0x10000)", "bad number"},
      {"(N jp=-1)", "bad number"},
      {"(N bogus=1)", "unknown field"},
      {"(N) x", "expected \"(\""},
      {"(N (N (N)) \"", "unterminated"},
      {"(N second=3)", "quoted"},
  };
  for (const Case& c : cases) {
    try {
      ParseTreeNotation(c.text, pool);
      ADD_FAILURE() << c.text;
    } catch (const TreeNotationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
    }
    // Equal only if no node of any chunk is still in use.
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes) << c.text;
  }
}

TEST_F(TreeNotationTest, RefusesTreesNestedTooDeeply) {
  std::string deep;
  for (int i = 0; i < kMaxNotationDepth + 1; ++i) deep += "(N ";
  deep += std::string(kMaxNotationDepth + 1, ')');
  EXPECT_THROW(ParseTreeNotation(deep, pool), TreeNotationError);
  std::string ok;
  for (int i = 0; i < kMaxNotationDepth; ++i) ok += "(N ";
  ok += std::string(kMaxNotationDepth, ')');
  ParseNode* tree = ParseTreeNotation(ok, pool);
  EXPECT_EQ(CountNodes(tree), kMaxNotationDepth);
  // The built text has a blank after the innermost "(N", which the printed form lacks; cutting at
  // one before the first ")" drops it.
  EXPECT_EQ(PrintTreeNotation(tree), ok.substr(0, ok.find(')') - 1) + std::string(kMaxNotationDepth, ')'));
  FreeParseTree(tree, pool);
}

TEST_F(TreeNotationTest, TreeTextsFollowDocumentOrder) {
  ParseNode* tree = ParseTreeNotation("(S (NP (N \"a\") (N \"b\")) (VP \"c\" (VT01 \"d\"))) (N \"e\")", pool);
  EXPECT_EQ(TreeTexts(tree), "a|b|c|d|e");
  FreeParseTree(tree, pool);
}

}  // namespace
}  // namespace ej

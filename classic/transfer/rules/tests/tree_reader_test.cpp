// The tree reader over analysis-tree texts: structure, the properties it keeps or skips, the
// node buffer limit and broken files.
#include "classic/transfer/rules/tree_reader.h"

#include <gtest/gtest.h>

#include "rule_areas_fixture.h"

namespace classic {
namespace {

using testing::RuleAreas;
using Names = std::vector<std::string>;

// Angle brackets after a node enclose its children and commas part them: S stands over N and V,
// and V over AUX. The comment line and the line ends between nodes must leave no trace in the
// tree.
TEST(TreeReader, ReadsNodesChildrenAndSiblingsWithTheirProperties) {
  RuleAreas a;
  const std::uint16_t cat = a.Declare("CAT", 'E');
  const std::uint16_t sem = a.Declare("SEM", 'S');
  const std::uint16_t root = a.ReadTree(
      "; the sentence\n"
      "[(CAT,S)]<[(CAT,N)(SEM,HUMAN,MALE)(UNKNOWN,x)],\n"
      "  [(CAT,V)]<[(CAT,AUX)]>>\n");
  ASSERT_NE(root, kNoNode);
  EXPECT_EQ(a.Values(root, cat), Names{"S"});
  EXPECT_EQ(a.nodes[root].parent, kNoNode);
  const std::uint16_t noun = a.nodes[root].firstChild;
  EXPECT_EQ(a.Values(noun, cat), Names{"N"});
  EXPECT_EQ(a.Values(noun, sem), (Names{"HUMAN", "MALE"}));
  // CAT and SEM take one slot each, however many values SEM has.
  EXPECT_EQ(a.nodes.UsedSlots(noun), 2u) << "the undeclared property is skipped";
  const std::uint16_t verb = a.nodes[noun].nextSibling;
  EXPECT_EQ(a.Values(verb, cat), Names{"V"});
  EXPECT_EQ(a.nodes[verb].parent, root);
  EXPECT_EQ(a.Values(a.nodes[verb].firstChild, cat), Names{"AUX"});
  EXPECT_TRUE(a.diagnostics.errors.empty());
}

TEST(TreeReader, ValuesLoseTheirBlanksAndANameAloneStoresNothing) {
  RuleAreas a;
  const std::uint16_t word = a.Declare("WORD", 'E');
  const std::uint16_t cat = a.Declare("CAT", 'E');
  // The third property has a comma inside its quoted name and was never declared; it must not keep
  // the rest of the node from being read.
  const std::uint16_t root = a.ReadTree("[(WORD, a b)(CAT)(\"x,y\",1)]");
  ASSERT_NE(root, kNoNode);
  EXPECT_EQ(a.Values(root, word), Names{"ab"});
  EXPECT_TRUE(a.Values(root, cat).empty());
}

// The reader remembers the ids names gave; once the table is cleared and filled again, the
// same names have other ids, and a tree read then gets the new ones.
TEST(TreeReader, NamesAreLookedUpAgainOnceTheSymbolTableChanges) {
  // The same reader serves both trees, so what it remembers from the first is still there when the
  // second is read.
  RuleAreas a;
  a.Declare("CAT", 'E');
  ASSERT_NE(a.ReadTree("[(CAT,N)]"), kNoNode);
  // Nodes and property definitions refer to symbols by id, so they have to go together with the
  // table that gave those ids.
  a.nodes.Reset();
  a.properties.Reset();
  a.symbols.Clear();
  // Two other names take the first ids, so CAT and N get different ones than before; an id kept
  // from the first read would now stand for another name.
  a.symbols.InternSymbol("FIRST");
  a.symbols.InternSymbol("SECOND");
  const std::uint16_t cat = a.Declare("CAT", 'E');
  const std::uint16_t root = a.ReadTree("[(CAT,N)]");
  ASSERT_NE(root, kNoNode);
  EXPECT_EQ(a.Values(root, cat), Names{"N"});
  EXPECT_NE(a.symbols.LookupSymbol("N"), kNoSymbol);
}

// A text without a node is no error, unlike a broken one: the caller gets kNoNode and an empty
// error list. In the last text a section line comes before the node, and that alone ends the
// reading.
TEST(TreeReader, FilesWithoutANodeGiveNoRoot) {
  for (const char* text : {"", "   \n\t\n", "; only a comment\n", "# a section\n[(CAT,N)]"}) {
    RuleAreas a;
    EXPECT_EQ(a.ReadTree(text), kNoNode) << text;
    EXPECT_TRUE(a.diagnostics.errors.empty()) << text;
  }
}

TEST(TreeReader, TheNodeBufferHolds1200Characters) {
  RuleAreas a;
  a.Declare("W", 'E');
  // "(W," and ")" around the value: 1,200 characters between the brackets.
  const std::string fits = "[(W," + std::string(1200 - 4, 'x') + ")]";
  // The text has no line feed, so the stream delivers it in pieces of at most 99 characters, which
  // must join up without a gap.
  EXPECT_NE(a.ReadTree(fits), kNoNode);
  EXPECT_TRUE(a.diagnostics.errors.empty());
  // One x more: 3 + 1,197 + 1 = 1,201 characters between the brackets.
  const std::string over = "[(W," + std::string(1200 - 3, 'x') + ")]";
  EXPECT_EQ(a.ReadTree(over), kNoNode);
  EXPECT_EQ(a.diagnostics.errors, std::vector<int>{5});
}

TEST(TreeReader, BrokenFilesAreNumberedErrors) {
  struct Case {
    const char* what;
    std::string text;
    int error;
  } cases[] = {
      {"an unfinished node", "[(CAT,N)", 3},
      {"garbage after a node", "[]x", 2},
      {"a child list that is no node", "[]<x>", 4},
      {"nesting deeper than any sentence", std::string(3000, '['), 4},
  };
  // 1,500 nodes, each opening a child list that is never closed. This text and its error number
  // replace those of the last case before the loop runs.
  std::string deep;
  for (int i = 0; i < 1500; ++i) deep += "[]<";
  cases[3].text = deep;
  cases[3].error = 2;
  for (const Case& c : cases) {
    // New areas for each case, because errors and the stop flag stay set once a text has failed.
    RuleAreas a;
    EXPECT_EQ(a.ReadTree(c.text), kNoNode) << c.what;
    ASSERT_FALSE(a.diagnostics.errors.empty()) << c.what;
    // Only the first error is compared, as one fault in the text may lead to more.
    EXPECT_EQ(a.diagnostics.errors.front(), c.error) << c.what;
    EXPECT_EQ(a.diagnostics.stopFlag, kAborted) << c.what;
  }
}

TEST(TreeReader, TheTechnicalAlternativesAreExpandedBeforeTheyAreStored) {
  RuleAreas a;
  const std::uint16_t ol = a.Declare("OPT_OL", 'E');
  // The added angle brackets show that the hook's result was stored and not the text as read, and
  // that they are not taken for a child list.
  a.trees.expandTechnicalAlternatives = [](std::string_view v) { return "<" + std::string(v) + ">"; };
  const std::uint16_t root = a.ReadTree("[(OPT_OL,1@@@@@term)]");
  EXPECT_EQ(a.Values(root, ol), Names{"<1@@@@@term>"});
}

}  // namespace
}  // namespace classic

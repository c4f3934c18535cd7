// The node area: growth, cells freed with their nodes, copies that own their cells, swaps and
// child-list edits.
#include "classic/transfer/rules/tree_nodes.h"

#include <gtest/gtest.h>

#include "rule_areas_fixture.h"

namespace classic {
namespace {

using testing::RuleAreas;

// The area grows by 200 nodes at a time: the 501st node takes it to 700, the 701st to 900.
TEST(TreeNodes, TheAreaGrowsPastItsFirst500NodesAndShrinksAtReset) {
  RuleDiagnostics d;
  TreeNodes nodes(d);
  for (int i = 0; i < 700; ++i) ASSERT_NE(nodes.NewTreeNode(), kNoNode);
  EXPECT_EQ(nodes.NodeCapacity(), 700u);
  nodes.NewTreeNode();
  EXPECT_EQ(nodes.NodeCapacity(), 900u);
  nodes.Reset();
  // Reset cuts a grown area back to 600 nodes, not to the 500 it started with.
  EXPECT_EQ(nodes.NodeCapacity(), 600u);
  EXPECT_EQ(nodes.NewTreeNode(), 0);
}

TEST(TreeNodes, CellsAreFreedWithTheirNodeAndCopiedWithACopy) {
  RuleAreas a;
  const std::uint16_t set = a.Declare("SEM", 'S');
  const std::uint16_t n = a.nodes.NewTreeNode();
  a.Store(n, set, {"HUMAN", "ANIMATE"});
  // If the copy took over the cell's index instead of a cell of its own, the next store would
  // change the values of n as well.
  const std::uint16_t copy = a.nodes.CopySubtree(n);
  a.Store(copy, set, {"THING", "ABSTRACT", "MASS"});
  EXPECT_EQ(a.Values(n, set), (std::vector<std::string>{"HUMAN", "ANIMATE"}));
  EXPECT_EQ(a.Values(copy, set), (std::vector<std::string>{"THING", "ABSTRACT", "MASS"}));
  // The index is noted while the node still owns the cell, since the slot cannot be relied on
  // after the node is freed.
  const std::uint16_t cell = a.nodes[n].slots[0].value;
  ASSERT_NE(a.nodes[n].slots[0].storage, kDirectValue);
  EXPECT_TRUE(a.nodes.Cell(cell).inUse);
  a.nodes.FreeTreeNode(n);
  EXPECT_FALSE(a.nodes.Cell(cell).inUse);
}

TEST(TreeNodes, SwapExchangesPropertiesAndChildren) {
  RuleAreas a;
  const std::uint16_t p = a.Declare("P", 'E');
  const std::uint16_t x = a.nodes.NewTreeNode(), y = a.nodes.NewTreeNode();
  const std::uint16_t child = a.nodes.NewTreeNode();
  // Both directions are linked by hand, because the swap moves firstChild and must then correct
  // the child's parent.
  a.nodes[x].firstChild = child;
  a.nodes[child].parent = x;
  a.Store(x, p, {"one"});
  a.Store(y, p, {"two"});
  a.nodes.SwapNodeContents(x, y);
  EXPECT_EQ(a.Values(x, p), (std::vector<std::string>{"two"}));
  EXPECT_EQ(a.Values(y, p), (std::vector<std::string>{"one"}));
  EXPECT_EQ(a.nodes[y].firstChild, child);
  EXPECT_EQ(a.nodes[child].parent, y);
  EXPECT_EQ(a.nodes[x].firstChild, kNoNode);
}

TEST(TreeNodes, ChildListEditsAndTheirErrors) {
  RuleAreas a;
  const std::uint16_t root = a.ReadTree("[]<[],[],[]>");
  ASSERT_NE(root, kNoNode);
  const std::uint16_t first = a.nodes[root].firstChild;
  const std::uint16_t second = a.nodes[first].nextSibling;
  const std::uint16_t third = a.nodes[second].nextSibling;
  EXPECT_EQ(a.nodes[third].nextSibling, kNoNode);
  EXPECT_EQ(a.nodes[third].parent, root);
  // The deletion closes the gap, so the first child now leads straight to the third.
  a.nodes.DeleteSubtree(second);
  EXPECT_EQ(a.nodes[first].nextSibling, third);
  // A node asked for the sibling after it under a parent that is not its own.
  EXPECT_EQ(a.nodes.SiblingAfter(first, third, false), kNoNode);
  EXPECT_EQ(a.diagnostics.errors.back(), 101);
  EXPECT_EQ(a.diagnostics.stopFlag, kAborted);
}

// One chain of 32,001 nodes and its copy make 64,002, which still fits below the 65,535 nodes that
// 16-bit indices allow.
TEST(TreeNodes, TreesDeeperThanTheStackAreCopiedAndDeleted) {
  RuleDiagnostics d;
  TreeNodes nodes(d);
  const std::uint16_t root = nodes.NewTreeNode();
  std::uint16_t at = root;
  for (int i = 0; i < 32000; ++i) {
    const std::uint16_t child = nodes.NewTreeNode();
    nodes[at].firstChild = child;
    nodes[child].parent = at;
    at = child;
  }
  const std::uint16_t copy = nodes.CopySubtree(root);
  ASSERT_EQ(d.stopFlag, kRunning);
  // Neither root has a parent, so deleting it looks for no child link and raises no error 100.
  nodes.DeleteSubtree(root);
  nodes.DeleteSubtree(copy);
  EXPECT_EQ(d.stopFlag, kRunning);
  EXPECT_TRUE(d.errors.empty());
}

}  // namespace
}  // namespace classic

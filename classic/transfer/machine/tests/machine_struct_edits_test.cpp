// Editing single nodes and runs of siblings through structs: define, fill, cut, copy, attach and
// delete, with the other structs kept up to date.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Runs short rule fragments that edit a small tree through structs, which are numbered runs of
// siblings described by parent, left neighbour, first, last and right neighbour. The fixture puts
// this prologue in front of the fragment to get the rule's own node into r0, then loads the
// children into registers, runs the rule and leaves tree and machine in place for inspection.
// Tests compare the W values of child lists, the links between nodes and the fields of other
// structs that an edit should have moved. The goto first inside the prologue is jumped over, since
// both continuations of walk lead to own.
constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

// The machine, its tree and its registers outlive Run, so a test can compare struct fields with
// the nodes that the registers still name.
class StructEdits : public ::testing::Test {
 protected:
  // r0 = root, r1..r4 = its children a..d, r5 = the first child of d (x) when there is one.
  std::uint8_t Run(const std::string& code,
                   const char* tree = "[(W,root)]<[(W,a)],[(W,b)],[(W,c)],[(W,d)]<[(W,x)],[(W,y)]>>") {
    // Each child instruction gives the same label for both continuations, so a missing child does
    // not end the rule. The fragment follows the label l5, which is why its first instruction
    // needs no leading space while later lines do. Each fragment ends its instructions with next,
    // so control falls through to goto first and 254.
    EXPECT_TRUE(a_.Load(std::string("rule TOP\n") + kOwnNode +
                        " child r0 r1 R 1 @l1 @l1\nl1: child r0 r2 R 2 @l2 @l2\nl2: child r0 r3 R 3 @l3 @l3\n"
                        "l3: child r0 r4 R 4 @l4 @l4\nl4: child r4 r5 R 1 @l5 @l5\nl5: " +
                        code + "\n goto first\n"));
    w_ = a_.Declare("W", 'E');
    m_ = a_.Declare("M", 'E');
    a_.nodes.root = a_.ReadTree(tree);
    return a_.Run();
  }
  // Lists the W values of the children in sibling order, which makes a wrong order as visible as a
  // missing node.
  std::vector<std::string> Kids(std::uint16_t n) { return a_.ChildValues(n, w_); }
  std::uint16_t Root() const { return a_.nodes.root; }
  // Returns a copy of struct i from environment 1, which can still be read after TOP has finished.
  RuleMachine::Struct S(std::size_t i) { return a_.machine.EnvironmentAt(1).structs[i]; }
  // Every child's parent is its holder and the lists end.
  void ExpectLinksSound(std::uint16_t n) {
    std::size_t steps = 0;
    for (std::uint16_t c = a_.nodes[n].firstChild; c != kNoNode; c = a_.nodes[c].nextSibling) {
      // A sibling list that loops back on itself would otherwise never end, so the walk of one
      // list gives up after 49 nodes.
      ASSERT_LT(++steps, 50u);
      EXPECT_EQ(a_.nodes[c].parent, n);
      ExpectLinksSound(c);
    }
  }
  using V = std::vector<std::string>;
  MachineAreas a_;
  std::uint16_t w_ = 0, m_ = 0;
};

// The two positions name the neighbours of the run and not its ends. From r2 to 255, the end of
// the list, the run is c and d, with b on its left and nothing on its right.
TEST_F(StructEdits, DefinitionFromARegisterToTheEnd) {
  EXPECT_EQ(Run("struct 0 r0 2 255 next"), 254) << a_.diagnostics.TraceText();
  EXPECT_EQ(S(0).parent, Root());
  EXPECT_EQ(S(0).left, a_.Reg(2));
  EXPECT_EQ(S(0).first, a_.Reg(3));
  EXPECT_EQ(S(0).last, a_.Reg(4));
  EXPECT_EQ(S(0).right, kNoNode);
}

// Expected fields are register numbers because node indices are known only after the run. In rows
// with a rule error the four zeros are fillers and are not checked.
struct DefinitionCase {
  const char* name;
  const char* code;
  int left, first, last, right;  // register numbers, -1 for none
  int ruleError;
};

// StructEdits already derives from the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second copy of that base.
class Definitions : public StructEdits, public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(Definitions, SpanTheirRun) {
  const DefinitionCase& c = GetParam();
  // The result of Run is not checked because the table mixes valid definitions with refused ones.
  // The error list decides below.
  Run(c.code);
  if (c.ruleError) {
    ASSERT_FALSE(a_.diagnostics.errors.empty());
    EXPECT_EQ(a_.diagnostics.errors.back(), c.ruleError);
    return;
  }
  EXPECT_TRUE(a_.diagnostics.errors.empty()) << a_.diagnostics.TraceText();
  auto reg = [&](int r) { return r < 0 ? kNoNode : a_.Reg(static_cast<std::size_t>(r)); };
  EXPECT_EQ(S(0).left, reg(c.left));
  EXPECT_EQ(S(0).first, reg(c.first));
  EXPECT_EQ(S(0).last, reg(c.last));
  EXPECT_EQ(S(0).right, reg(c.right));
}

// 253 stands for the start of the list and 254 for its end. 255 leaves a side open: as the first
// position it starts before the first child, as the second it runs past the last. So 253 to 3
// spans a and b, and 254 to 255 is an empty run behind d. An empty run has no first or last but
// keeps its neighbours. Registers that are not ordered children of the parent give error 16,
// position 120 gives 28 and struct number 50 gives 19.
INSTANTIATE_TEST_SUITE_P(
    Structs, Definitions,
    ::testing::Values(DefinitionCase{"SameRegisterIsEmpty", "struct 0 r0 2 2 next", 2, -1, -1, 2, 0},
                      DefinitionCase{"WholeList", "struct 0 r0 255 255 next", -1, 1, 4, -1, 0},
                      DefinitionCase{"StartToARegister", "struct 0 r0 253 3 next", -1, 1, 2, 3, 0},
                      DefinitionCase{"EmptyAtTheEnd", "struct 0 r0 254 255 next", 4, -1, -1, -1, 0},
                      DefinitionCase{"EmptyBeforeTheStart", "struct 0 r0 255 253 next", -1, -1, -1, 1, 0},
                      DefinitionCase{"FromANodeOfAnotherParent", "struct 0 r0 5 255 next", 0, 0, 0, 0, 16},
                      DefinitionCase{"ToANodeBeforeFrom", "struct 0 r0 3 1 next", 0, 0, 0, 0, 16},
                      DefinitionCase{"RegistersUnderALeaf", "struct 0 r1 2 3 next", 0, 0, 0, 0, 16},
                      DefinitionCase{"PositionCodeOutOfRange", "struct 0 r0 120 255 next", 0, 0, 0, 0, 28},
                      DefinitionCase{"StructNumberOutOfRange", "struct 50 r0 255 255 next", 0, 0, 0, 0, 19}),
    [](const auto& info) { return std::string(info.param.name); });

// The positions 1 and 3 enclose b alone. D deletes x and y before b goes under d, so b is the only
// child left there.
TEST_F(StructEdits, CutThenAttachUnderWithDMakesTheRunTheOnlyChildren) {
  EXPECT_EQ(Run("struct 0 r0 1 3 next\n struct-cut 0 next\n attach-under r4 0 D next"), 254)
      << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), (V{"a", "c", "d"}));
  EXPECT_EQ(Kids(a_.Reg(4)), (V{"b"}));
  ExpectLinksSound(Root());
}

// K keeps the old children, so the run a, b goes in front of x and y and keeps its own order.
TEST_F(StructEdits, CutThenAttachUnderKeepsTheOldChildrenAfterTheRun) {
  EXPECT_EQ(Run("struct 0 r0 253 3 next\n struct-cut 0 next\n attach-under r4 0 K next"), 254)
      << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), (V{"c", "d"}));
  EXPECT_EQ(Kids(a_.Reg(4)), (V{"a", "b", "x", "y"}));
  ExpectLinksSound(Root());
}

// The cut run is a. Placing it after x has to relink y behind it, otherwise the rest of the list
// under d would be lost.
TEST_F(StructEdits, CutThenAttachAfterANodeKeepsWhatFollowedIt) {
  EXPECT_EQ(Run("struct 0 r0 253 2 next\n struct-cut 0 next\n attach-after r5 0 next"), 254)
      << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), (V{"b", "c", "d"}));
  EXPECT_EQ(Kids(a_.Reg(4)), (V{"x", "a", "y"}));
  ExpectLinksSound(Root());
}

TEST_F(StructEdits, CutThenAttachAfterAnotherStruct) {
  // Struct 1 is c alone; the cut run a, b goes after it.
  EXPECT_EQ(Run("struct 0 r0 253 3 next\n struct 1 r0 2 4 next\n struct-cut 0 next\n attach-struct 1 0 next"),
            254)
      << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), (V{"c", "a", "b", "d"}));
  ExpectLinksSound(Root());
  // After the move the root list is c, a, b, d. Struct 1 still holds c and must now see a on its
  // right, while struct 0 lies between c and d.
  EXPECT_EQ(S(1).right, a_.Reg(1));
  EXPECT_EQ(S(0).left, a_.Reg(3));
  EXPECT_EQ(S(0).right, a_.Reg(4));
}

// The run b is still linked under the root because no struct-cut came first. Attaching it in that
// state would put one node in two lists.
TEST_F(StructEdits, AttachingARunThatIsNotFreeIsRuleError17) {
  Run("struct 0 r0 1 3 next\n attach-after r5 0 next");
  ASSERT_FALSE(a_.diagnostics.errors.empty());
  EXPECT_EQ(a_.diagnostics.errors.back(), 17);
}

TEST_F(StructEdits, CuttingMovesTheNeighboursOfOtherStructs) {
  // Struct 1 ends at a (its right is b); struct 2 starts at c (its left is b). Cutting b joins
  // them across the gap.
  EXPECT_EQ(Run("struct 1 r0 253 2 next\n struct 2 r0 2 4 next\n struct 0 r0 1 3 next\n struct-cut 0 next"),
            254);
  EXPECT_EQ(S(1).right, a_.Reg(3));
  EXPECT_EQ(S(2).left, a_.Reg(1));
  EXPECT_EQ(Kids(Root()), (V{"a", "c", "d"}));
}

// struct-copy makes struct 1 a free run with copies of b and c, so it can be attached without a
// cut. D leaves them as the only children of x, and the root still has its four.
TEST_F(StructEdits, CopyingAStructLeavesTheRunAndMakesAFreeCopy) {
  EXPECT_EQ(Run("struct 0 r0 1 4 next\n struct-copy 0 1 next\n attach-under r5 1 D next"), 254)
      << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(Kids(a_.Reg(5)), (V{"b", "c"}));
  ExpectLinksSound(Root());
}

// The struct must leave the active list together with its nodes, since its fields would otherwise
// name deleted nodes that later edits try to keep up to date.
TEST_F(StructEdits, DeletingAStructDeletesItsRunAndEndsIt) {
  EXPECT_EQ(Run("struct 0 r0 1 4 next\n struct-delete 0 next"), 254) << a_.diagnostics.TraceText();
  EXPECT_TRUE(a_.diagnostics.errors.empty());
  EXPECT_EQ(Kids(Root()), (V{"a", "d"}));
  EXPECT_TRUE(a_.machine.EnvironmentAt(1).activeStructs.empty());
}

TEST_F(StructEdits, DeletingAStructThatWasNeverDefinedIsRuleError18) {
  Run("struct-delete 7 next");
  ASSERT_FALSE(a_.diagnostics.errors.empty());
  EXPECT_EQ(a_.diagnostics.errors.back(), 18);
}

// Struct 0 is a, b with c as its right neighbour. Detaching c moves that boundary to d. The node
// itself survives in r3 without a parent or sibling, unlike after delete.
TEST_F(StructEdits, DetachingAStructsRightNeighbourMovesItsRight) {
  EXPECT_EQ(Run("struct 0 r0 253 3 next\n detach r3 next"), 254);
  EXPECT_EQ(S(0).right, a_.Reg(4));
  EXPECT_EQ(Kids(Root()), (V{"a", "b", "d"}));
  EXPECT_EQ(a_.nodes[a_.Reg(3)].parent, kNoNode);
  EXPECT_EQ(a_.nodes[a_.Reg(3)].nextSibling, kNoNode);
}

// The run is c with b on its left. Once b is deleted, the boundary has to move to a, because the
// old node is gone.
TEST_F(StructEdits, DeletingAStructsLeftNeighbourMovesItsLeft) {
  EXPECT_EQ(Run("struct 0 r0 2 4 next\n delete r2 next"), 254);
  EXPECT_EQ(S(0).left, a_.Reg(1));
  EXPECT_EQ(Kids(Root()), (V{"a", "c", "d"}));
}

// The run between a and d is b and c. ChildValues shows a dash for a child that lacks the
// property, which proves that the neighbours were left alone.
TEST_F(StructEdits, FillingAStructSetsEveryNodeOfItsRun) {
  EXPECT_EQ(Run("struct 0 r0 1 4 next\n struct-set 0 M E on next"), 254);
  EXPECT_EQ(a_.ChildValues(Root(), m_), (V{"-", "on", "on", "-"}));
}

// N creates the node and puts it into r9. The set that follows gives it a W value, without which
// it could not be recognised in the child list.
TEST_F(StructEdits, InsertingAfterARunMakesTheNewNodeItsRight) {
  EXPECT_EQ(Run("struct 0 r0 1 3 next\n struct-insert 0 r9 N next\n set r9 W E new next"), 254);
  EXPECT_EQ(Kids(Root()), (V{"a", "b", "new", "c", "d"}));
  EXPECT_EQ(S(0).right, a_.Reg(9));
  ExpectLinksSound(Root());
}

struct NodeEditCase {
  const char* code;
  std::vector<std::string> root;
  std::vector<std::string> underD;
};

class NodeEdits : public StructEdits, public ::testing::WithParamInterface<NodeEditCase> {};

// Reads the lists through the root and through r4, so a row must leave r4 naming a live node.
TEST_P(NodeEdits, ChangeTheLists) {
  EXPECT_EQ(Run(GetParam().code), 254) << a_.diagnostics.TraceText();
  EXPECT_EQ(Kids(Root()), GetParam().root);
  EXPECT_EQ(Kids(a_.Reg(4)), GetParam().underD);
  ExpectLinksSound(Root());
}

// For the node operand, N creates a new node in the register and K uses the one already there. In
// insert-first a second letter keeps the old children with K or deletes them with D. Moving b
// under d needs detach first, to free it from the root list. The delete row then copies r1 into
// r4, because r4 would otherwise still name the deleted d; a has no children, hence the empty
// list.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeEdits,
    ::testing::Values(
        NodeEditCase{"insert-after r1 r9 N next\n set r9 W E n next", {"a", "n", "b", "c", "d"}, {"x", "y"}},
        NodeEditCase{
            "insert-first r4 r9 N K next\n set r9 W E n next", {"a", "b", "c", "d"}, {"n", "x", "y"}},
        NodeEditCase{"insert-first r4 r9 N D next\n set r9 W E n next", {"a", "b", "c", "d"}, {"n"}},
        NodeEditCase{"detach r2 next\n insert-first r4 r2 K K next", {"a", "c", "d"}, {"b", "x", "y"}},
        NodeEditCase{"delete r4 next\n copy-reg r1 ( r4 ) next", {"a", "b", "c"}, {}},
        NodeEditCase{
            "copy-tree r4 r9 next\n insert-after r1 r9 K next", {"a", "d", "b", "c", "d"}, {"x", "y"}},
        NodeEditCase{
            "copy-props r4 r9 N next\n insert-after r1 r9 K next", {"a", "d", "b", "c", "d"}, {"x", "y"}}));

struct CycleCase {
  const char* code;
};

class Cycles : public StructEdits, public ::testing::WithParamInterface<CycleCase> {};

// The refusal has to come before any link is changed, so the tree below the root must still be
// sound after error 100.
TEST_P(Cycles, AreRefusedAsAChildListError) {
  Run(GetParam().code);
  ASSERT_FALSE(a_.diagnostics.errors.empty()) << GetParam().code;
  EXPECT_EQ(a_.diagnostics.errors.back(), 100);
  ExpectLinksSound(Root());
}

// The rows put the root under its child d, d under itself, d after its own child x and a after
// itself. The last two swap a node with one of its ancestors, once from the root down to x and
// once from x up to d.
INSTANTIATE_TEST_SUITE_P(Nodes, Cycles,
                         ::testing::Values(CycleCase{"insert-first r4 r0 K K next"},
                                           CycleCase{"insert-first r4 r4 K K next"},
                                           CycleCase{"insert-after r5 r4 K next"},
                                           CycleCase{"insert-after r1 r1 K next"},
                                           CycleCase{"swap r0 r5 next"}, CycleCase{"swap r5 r4 next"}));

// The table above looks only at the W values of the root's children, so it cannot show whether the
// copy of d brought x and y along. Here the copy is inspected directly.
TEST_F(StructEdits, APropertyCopyHasNoChildren) {
  EXPECT_EQ(Run("copy-props r4 r9 N next"), 254);
  EXPECT_EQ(a_.nodes[a_.Reg(9)].firstChild, kNoNode);
  EXPECT_EQ(a_.Values(a_.Reg(9), w_), V{"d"});
}

}  // namespace
}  // namespace classic

// Instructions that restructure the tree: deleting and swapping children, copying, raising and
// keeping properties, expanding sets into children, reordering and sorting children.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Runs instructions that rearrange a tree or move properties between its nodes, and checks what
// the nodes hold afterwards. The fixture builds one rule from this prologue, which puts the rule's
// own node into r0, from steps that load the first two children into r1 and r2, and from the
// fragment under test. It declares the properties, reads the tree from text and runs the rule. Its
// Run also demands an empty error list, so the tests for fatal stops load and run their rule
// themselves.
constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

// K is declared as a set and the others as single values, so one tree can show how an edit treats
// both kinds.
class TreeEdits : public ::testing::Test {
 protected:
  // Runs code after r0 = root, r1 = first child, r2 = second child.
  std::uint8_t Run(const std::string& code, const char* tree) {
    EXPECT_TRUE(a_.Load(std::string("rule TOP\n") + kOwnNode +
                        " child r0 r1 R 1 @one @one\none: child r0 r2 R 2 @two @two\ntwo: " + code +
                        "\n goto first\n"));
    w_ = a_.Declare("W", 'E');
    k_ = a_.Declare("K", 'S');
    e_ = a_.Declare("E", 'E');
    x_ = a_.Declare("X", 'E');
    h_ = a_.Declare("H", 'E');
    a_.nodes.root = a_.ReadTree(tree);
    const std::uint8_t r = a_.Run();
    // A reported error fails the test at once with the trace, even where the returned number would
    // match.
    EXPECT_TRUE(a_.diagnostics.errors.empty()) << a_.diagnostics.TraceText();
    return r;
  }
  std::vector<std::string> Of(std::uint16_t n, std::uint16_t p) { return a_.Values(n, p); }
  // Counts from zero, so Child(0) is the node that r1 named at the start. The child must exist,
  // because the walk does not check for the end of the list.
  std::uint16_t Child(std::size_t i) {
    std::uint16_t c = a_.nodes[a_.nodes.root].firstChild;
    while (i-- > 0) c = a_.nodes[c].nextSibling;
    return c;
  }
  using V = std::vector<std::string>;
  MachineAreas a_;
  std::uint16_t w_ = 0, k_ = 0, e_ = 0, x_ = 0, h_ = 0;
};

struct CopyCase {
  const char* instruction;
  const char* a;               // the properties of the first child
  const char* b;               // of the second
  std::vector<std::string> w;  // the first child's W afterwards
  std::vector<std::string> k;  // its K
};

class PropertyCopies : public TreeEdits, public ::testing::WithParamInterface<CopyCase> {};

// The first operand, r1, is the target and r2 the source. Just the target is compared afterwards.
TEST_P(PropertyCopies, BetweenTwoNodes) {
  const CopyCase& c = GetParam();
  EXPECT_EQ(Run(std::string(c.instruction) + " N r1 N r2 next",
                (std::string("[(W,root)]<[") + c.a + "],[" + c.b + "]>").c_str()),
            254);
  EXPECT_EQ(Of(Child(0), w_), c.w);
  EXPECT_EQ(Of(Child(0), k_), c.k);
}

// fill-props takes a source value only where the target lacks one or holds NIL, so W X stays X
// while W NIL becomes b. overwrite-props replaces what the source has, but a NIL in the source
// leaves the target's a in place. copy-all-props makes the target match the source, so W vanishes
// when the source has none.
INSTANTIATE_TEST_SUITE_P(
    Edits, PropertyCopies,
    ::testing::Values(CopyCase{"fill-props", "(W,NIL)", "(W,b)(K,p,q)", {"b"}, {"p", "q"}},
                      CopyCase{"fill-props", "(W,X)", "(W,b)", {"X"}, {}},
                      CopyCase{"overwrite-props", "(W,a)(K,p)", "(W,NIL)(K,q,r)", {"a"}, {"q", "r"}},
                      CopyCase{"overwrite-props", "(W,a)", "(K,q)", {"a"}, {"q"}},
                      CopyCase{"copy-all-props", "(W,a)(K,p)", "(K,q)", {}, {"q"}}));

struct RaiseCase {
  const char* children;
  std::vector<std::string> raised;
};

class Raising : public TreeEdits, public ::testing::WithParamInterface<RaiseCase> {};

// Only K on the root is compared. A tree without children must pass through raise without an
// error, since Run checks for that too.
TEST_P(Raising, SharedValuesGoToTheParent) {
  EXPECT_EQ(Run("raise r0 next", (std::string("[(W,root)]") + GetParam().children).c_str()), 254);
  EXPECT_EQ(Of(a_.nodes.root, k_), GetParam().raised);
}

// The value goes up when all children hold the same set: a b and b a agree despite their order. A
// smaller set, a child without K or a root without children raises nothing.
INSTANTIATE_TEST_SUITE_P(Edits, Raising,
                         ::testing::Values(RaiseCase{"<[(K,a,b)],[(K,b,a)]>", {"a", "b"}},
                                           RaiseCase{"<[(K,a)],[(K,a,b)]>", {}},
                                           RaiseCase{"<[(K,a)],[(W,x)]>", {}}, RaiseCase{"", {}}));

// Each element of K becomes a child whose E is that element, and the last element ends up first.
// The children take W from the node but not K, the set being expanded. The value done goes to X on
// the expanded node itself.
TEST_F(TreeEdits, ExpandingASetMakesChildrenInReverseThatInheritTheNode) {
  EXPECT_EQ(Run("expand r1 K E X done next", "[(W,root)]<[(W,n)(K,x,y,z)]>"), 254);
  const std::uint16_t n = Child(0);
  EXPECT_EQ(a_.ChildValues(n, e_), (V{"z", "y", "x"}));
  EXPECT_EQ(a_.ChildValues(n, w_), (V{"n", "n", "n"}));
  EXPECT_EQ(a_.ChildValues(n, k_), (V{"-", "-", "-"}));
  EXPECT_EQ(Of(n, x_), V{"done"});
  for (std::uint16_t c = a_.nodes[n].firstChild; c != kNoNode; c = a_.nodes[c].nextSibling)
    EXPECT_EQ(a_.nodes[c].parent, n);
}

// Here the children keep the order of the set and do not inherit W. H is a position counted from
// one, so H 2 moves r1 to the child y. The rule then copies r1 into r9, and the test finds the
// expanded node through Child(0) because r1 no longer names it.
TEST_F(TreeEdits, ExpandingWithAHeadMovesTheRegisterToIt) {
  EXPECT_EQ(
      Run("expand-head r1 E K H X done next\n copy-reg r1 ( r9 ) next", "[(W,root)]<[(W,n)(K,x,y,z)(H,2)]>"),
      254);
  const std::uint16_t n = Child(0);
  EXPECT_EQ(a_.ChildValues(n, e_), (V{"x", "y", "z"}));
  EXPECT_EQ(a_.ChildValues(n, w_), (V{"-", "-", "-"}));
  EXPECT_EQ(Of(a_.Reg(9), e_), V{"y"});
}

struct ExpandFault {
  const char* code;
  const char* tree;
};

class ExpandFaults : public TreeEdits, public ::testing::WithParamInterface<ExpandFault> {};

// Uses its own load and run because the fixture's Run would fail on a reported error.
TEST_P(ExpandFaults, AreFatal) {
  ASSERT_TRUE(a_.Load(std::string("rule TOP\n") + kOwnNode +
                      " child r0 r1 R 1 @one @one\none: " + GetParam().code + "\n goto first\n"));
  a_.Declare("W", 'E');
  a_.Declare("K", 'S');
  a_.Declare("E", 'E');
  a_.Declare("X", 'E');
  a_.Declare("H", 'E');
  a_.nodes.root = a_.ReadTree(GetParam().tree);
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.stopFlag, kAborted);
}

// expand stops when the node has no K and when it already has children. expand-head also stops
// when H is absent or outside the set: for two elements 1 and 2 would be valid positions, so 3 is
// too far, and 0 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Edits, ExpandFaults,
    ::testing::Values(ExpandFault{"expand r1 K E X m next", "[(W,r)]<[(W,n)]>"},
                      ExpandFault{"expand r1 K E X m next", "[(W,r)]<[(K,a)]<[(W,c)]>>"},
                      ExpandFault{"expand-head r1 E K H X m next", "[(W,r)]<[(K,a)]>"},
                      ExpandFault{"expand-head r1 E K H X m next", "[(W,r)]<[(K,a)(H,0)]>"},
                      ExpandFault{"expand-head r1 E K H X m next", "[(W,r)]<[(K,a,b)(H,3)]>"}));

// The list b a puts both b children first, then the a child, then those with another value or
// none. Within a group the old order stays, so W reads 2, 4, 1, 3, 5. r8 receives the node whose
// children were reordered.
TEST_F(TreeEdits, ReorderingPlacesTheListedValuesFirst) {
  EXPECT_EQ(Run("reorder r0 N r8 K ( b a ) next",
                "[(W,root)]<[(K,a)(W,1)],[(K,b)(W,2)],[(K,c)(W,3)],[(K,b)(W,4)],[(W,5)]>"),
            254);
  EXPECT_EQ(a_.ChildValues(a_.nodes.root, w_), (V{"2", "4", "1", "3", "5"}));
  EXPECT_EQ(a_.Reg(8), a_.nodes.root);
}

struct SortCase {
  const char* order;
  std::vector<std::string> result;
};

class Sorting : public TreeEdits, public ::testing::WithParamInterface<SortCase> {};

// W labels the children by their starting place, which shows how equal numbers and a missing
// number are placed.
TEST_P(Sorting, ByTheNumberOfAProperty) {
  EXPECT_EQ(Run(std::string("sort r0 N r8 H ") + GetParam().order + " next",
                "[(W,root)]<[(H,3)(W,first)],[(H,1)(W,second)],[(H,3)(W,third)],[(W,none)]>"),
            254);
  EXPECT_EQ(a_.ChildValues(a_.nodes.root, w_), GetParam().result);
}

// The numbers are 3, 1, 3 and none. A missing number sorts as if it were above the others, first
// with D and last with A. The two children with 3 come out in reverse of their old order in both
// directions, so this is not a stable sort.
INSTANTIATE_TEST_SUITE_P(Edits, Sorting,
                         ::testing::Values(SortCase{"D", {"none", "third", "first", "second"}},
                                           SortCase{"A", {"second", "third", "first", "none"}}));

TEST_F(TreeEdits, KeepingPropertiesDropsTheOthersAndTheirCells) {
  EXPECT_EQ(Run("keep-props N r1 ( K E ) next", "[(W,root)]<[(W,a)(K,p,q)(E,e)(X,x)]>"), 254);
  EXPECT_EQ(Of(Child(0), w_), V{});
  EXPECT_EQ(Of(Child(0), x_), V{});
  EXPECT_EQ(Of(Child(0), k_), (V{"p", "q"}));
  EXPECT_EQ(Of(Child(0), e_), V{"e"});
}

// The undeclared name is accepted when the rule is loaded and stops the run only when keep-props
// is carried out.
TEST_F(TreeEdits, KeepingAnUndeclaredPropertyIsFatal) {
  ASSERT_TRUE(
      a_.Load(std::string("rule TOP\n") + kOwnNode + " keep-props N r0 ( NOPE ) next\n goto first\n"));
  a_.nodes.root = a_.ReadTree("[(W,root)]");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.stopFlag, kAborted);
}

// The nodes have different numbers of properties and children, so a swap that handled only the
// shared ones would show. X and H must leave the second place completely, and the moved children
// must name their new parent.
TEST_F(TreeEdits, SwappingExchangesPropertiesAndChildren) {
  EXPECT_EQ(Run("swap r1 r2 next",
                "[(W,root)]<[(W,a)(K,1)(E,2)]<[(W,a1)]>,[(W,b)(K,3)(E,4)(X,5)(H,6)]<[(W,b1)],[(W,b2)]>>"),
            254);
  const std::uint16_t first = Child(0), second = Child(1);
  EXPECT_EQ(Of(first, w_), V{"b"});
  EXPECT_EQ(Of(first, h_), V{"6"});
  EXPECT_EQ(Of(second, w_), V{"a"});
  EXPECT_EQ(Of(second, x_), V{});
  EXPECT_EQ(a_.ChildValues(first, w_), (V{"b1", "b2"}));
  EXPECT_EQ(a_.ChildValues(second, w_), (V{"a1"}));
  for (std::uint16_t c = a_.nodes[first].firstChild; c != kNoNode; c = a_.nodes[c].nextSibling)
    EXPECT_EQ(a_.nodes[c].parent, first);
  EXPECT_EQ(a_.nodes[a_.nodes[second].firstChild].parent, second);
}

// One set sits on a child and the other on its grandchild, so the deletion has to go below the
// direct children before both cells are free.
TEST_F(TreeEdits, DeletingChildrenFreesThemAndTheirCells) {
  EXPECT_EQ(Run("delete-children r0 next", "[(W,root)]<[(K,a,b)]<[(K,c,d)]>,[(W,x)]>"), 254);
  EXPECT_EQ(a_.nodes[a_.nodes.root].firstChild, kNoNode);
  // Both value cells are free again: the next two cells taken are 0 and 1.
  EXPECT_EQ(a_.nodes.AllocValueCell(), 0);
  EXPECT_EQ(a_.nodes.AllocValueCell(), 1);
}

}  // namespace
}  // namespace classic

// Environments and backtracking, node and property variables, the save stacks, the work property
// stack and the input and output operands. The rules check their own state and answer with a
// return value: 1 when every check held, a larger number naming the check that failed.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Puts the rule's own node into r0.
constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

// Gives each test a fresh machine with a root and three children. The registers and stack counters
// stay readable after the run, for checks the rule cannot make itself.
class Variables : public ::testing::Test {
 protected:
  // Loads the rules and a tree: root W=root with children a, b, c.
  void Load(const std::string& rules) {
    // A failed ASSERT returns from Load alone and not from the calling test, which then goes on
    // with its own checks.
    ASSERT_TRUE(a_.Load(rules));
    w_ = a_.Declare("W", 'E');
    k_ = a_.Declare("K", 'S');
    a_.nodes.root = a_.ReadTree("[(W,root)]<[(W,a)],[(W,b)],[(W,c)]>");
    ASSERT_NE(a_.nodes.root, kNoNode);
  }
  MachineAreas a_;
  std::uint16_t w_ = 0, k_ = 0;
};

// Between try and undo the rule changes the root's W, deletes its children and gives NV a second
// value. undo must reverse the tree edits and the variable, so set-equal finds v1 again and the
// rule returns 1.
TEST_F(Variables, UndoPutsTheSubtreeAndTheNodeVariablesBack) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " node-vars ( NV ) next\n var-node-set NV W E v1 next\n"
       " try next\n set r0 W E changed next\n child r0 r1 R 1 @c @bad\nc: delete-children r0 next\n"
       " var-node-set NV W E v2 next\n undo next\n"
       " set-equal T NV W E v1 @ok @bad\nok: return-value 1 return\nbad: return-value 2 return\n");
  const std::uint16_t root = a_.nodes.root;
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  // The restored tree has to use the same root node, since a different index would leave outside
  // references to the root pointing at the wrong node.
  EXPECT_EQ(a_.nodes.root, root);
  EXPECT_EQ(a_.Values(root, w_), std::vector<std::string>{"root"});
  EXPECT_EQ(a_.ChildValues(root, w_), (std::vector<std::string>{"a", "b", "c"}));
  // The children were deleted and brought back, so their values alone do not prove that their
  // parent links lead to this root.
  for (std::uint16_t c = a_.nodes[root].firstChild; c != kNoNode; c = a_.nodes[c].nextSibling)
    EXPECT_EQ(a_.nodes[c].parent, root);
  // Both counters back at zero show that undo used up the saved tree and closed the level that try
  // opened.
  EXPECT_EQ(a_.machine.TreeCopies(), 0u);
  EXPECT_EQ(a_.machine.LevelNumber(), 0u);
}

// The counterpart of undo: the changed W and v2 stay, while the saved tree and the level are still
// given up.
TEST_F(Variables, CommitKeepsTheEditsAndFreesTheCopy) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " node-vars ( NV ) next\n var-node-set NV W E v1 next\n"
       " try next\n set r0 W E changed next\n var-node-set NV W E v2 next\n commit next\n"
       " set-equal T NV W E v2 @ok @bad\nok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.Values(a_.nodes.root, w_), std::vector<std::string>{"changed"});
  EXPECT_EQ(a_.machine.TreeCopies(), 0u);
  EXPECT_EQ(a_.machine.LevelNumber(), 0u);
}

// PV goes from outer to one and then to two, each at a deeper level. commit-level hands two down
// to the level below, which had one. undo-level then drops that level, and outer is back. The
// return values 2 and 3 tell whether the commit or the undo failed.
TEST_F(Variables, NestedLevelsCommittedAndUndoneLeaveTheOuterValues) {
  Load(
      "rule TOP\n prop-vars ( PV ) next\n var-set PV E outer next\n"
      " open-level next\n var-set PV E one next\n open-level next\n var-set PV E two next\n commit-level "
      "next\n"
      " set-equal V PV E two @in @bad\nin: undo-level next\n"
      " set-equal V PV E outer @ok @bad2\nok: return-value 1 return\nbad: return-value 2 return\n"
      "bad2: return-value 3 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

// The child b is bound after both declarations, and var-get brings it back into r2. T reads W
// through the tag and P through the register, so the two ways must reach the same node.
TEST_F(Variables, ATagDeclaredTwiceNamesTheNewerVariable) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " node-vars ( NV ) next\n node-vars ( NV ) next\n child r0 r1 R 2 @c @bad\n"
       "c: var-bind r1 NV next\n var-get NV r2 next\n set-equal T NV W E b @t1 @bad\n"
       "t1: set-equal P r2 W E b @ok @bad\nok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  const RuleMachine::Level& level = a_.machine.CurrentLevel();
  EXPECT_EQ(level.nodeCount, 0u) << "variables declared in a rule end with its call";
}

// NV first owns a new node with W old, then the child a. The second binding of a repeats the one
// before and must not delete the node it is about to hold, which the later read of W confirms.
TEST_F(Variables, BindingATagDeletesTheTreeItHeldBefore) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " node-vars ( NV ) next\n new r5 next\n set r5 W E old next\n var-bind r5 NV next\n"
       " child r0 r1 R 1 @c @bad\nc: var-bind r1 NV next\n var-bind r1 NV next\n"
       " set-equal T NV W E a @ok @bad\nok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  // The node that held "old" was freed at the second binding; the child bound last went with
  // the variable at the end of the call, so it is the first free node now.
  const std::uint16_t old = a_.Reg(5);
  // The registers still hold the indices of nodes that are already freed. They serve as numbers to
  // compare and not for access.
  const std::uint16_t child = a_.Reg(1);
  EXPECT_EQ(a_.nodes.NewTreeNode(), child);
  // Freed nodes are handed out with the latest one first, so the node freed at the earlier binding
  // comes second.
  EXPECT_EQ(a_.nodes.NewTreeNode(), old);
}

// The cleared r3 must take the first continuation of if-none and the filled r0 the second. A wrong
// turn returns 2 for r3 and 3 for r0.
TEST_F(Variables, NoneTakesTheFirstContinuationOfTheTest) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " clear N r3 next\n if-none N r3 @none @some\nnone: if-none N r0 @bad @ok\nok: return-value 1 return\n"
       "some: return-value 2 return\nbad: return-value 3 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

// r0 is cleared between push and pop, so the root that reaches r4 can only have come from the
// stack, which is empty again afterwards.
TEST_F(Variables, NodeSaveStackPushesAndPops) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " push-node N r0 next\n clear N r0 next\n pop-node N r4 next\n set-equal P r4 W E root @ok @bad\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.machine.NodeStackSize(), 0u);
}

TEST_F(Variables, CopyRegisterFillsEveryListedRegister) {
  Load(std::string("rule TOP\n") + kOwnNode + " copy-reg r0 ( r7 r8 r9 ) next\n goto first\n");
  EXPECT_EQ(a_.Run(), 254);
  for (std::size_t r : {7, 8, 9}) EXPECT_EQ(a_.Reg(r), a_.nodes.root);
}

// A rule text with the stop flag and the error it should end with. A row can expect a stop without
// a numbered error, so the two are listed apart.
struct LimitCase {
  const char* name;
  // Held as a string because the rows build their text with Repeat and Symbols. A pointer into
  // such a temporary would dangle once the table is built.
  std::string rules;
  std::uint8_t stopFlag;
  int ruleError;  // 0: none expected
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// Makes distinct names with a space before each, so 3 gives s0 s1 s2. Because no name repeats, the
// count is also the number of different elements or variables.
std::string Symbols(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += " s" + std::to_string(i);
  return out;
}

// The value Run returns is ignored. The stop flag and the error list are compared instead, and a
// row with error 0 requires the list to be empty even when the run was stopped.
TEST_P(Limits, HoldAtTheirEdge) {
  const LimitCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(c.rules));
  a.Declare("W", 'E');
  a.nodes.root = a.ReadTree("[(W,root)]<[(W,a)]>");
  a.Run();
  EXPECT_EQ(a.diagnostics.stopFlag, c.stopFlag) << a.diagnostics.TraceText();
  if (c.ruleError) {
    ASSERT_FALSE(a.diagnostics.errors.empty());
    EXPECT_EQ(a.diagnostics.errors.back(), c.ruleError);
  } else {
    EXPECT_TRUE(a.diagnostics.errors.empty());
  }
}

// Many rows come in pairs, the last count that works and the first that does not: 29 and 30 levels
// or tree copies, 28 and 29 pushes, 79 and 80 elements in a pushed set, 80 and 81 in a
// declaration, 30 and 31 saved nodes, 100 and 101 property variables. A local declaration already
// refuses 80. The two @BT_PAT rows differ on purpose: without property variables store-work V
// gives error 27, while var-set works. Stop flag 1 appears for too many node variables and for
// storing an undeclared property.
INSTANTIATE_TEST_SUITE_P(
    Edges, Limits,
    ::testing::Values(
        LimitCase{"TwentyNineLevels", "rule TOP\n" + Repeat(" open-level next\n", 29) + " goto first\n", 0,
                  0},
        LimitCase{"ThirtiethLevelIsFatal", "rule TOP\n" + Repeat(" open-level next\n", 30) + " goto first\n",
                  2, 0},
        LimitCase{"UndoAtLevelZeroIsFatal", "rule TOP\n undo-level next\n goto first\n", 2, 0},
        LimitCase{"RestoreWithoutCopyIsFatal", "rule TOP\n restore-tree next\n goto first\n", 2, 0},
        LimitCase{"TwentyNineTreeCopies", "rule TOP\n" + Repeat(" save-tree next\n", 29) + " goto first\n", 0,
                  0},
        LimitCase{"ThirtiethTreeCopyIsFatal",
                  "rule TOP\n" + Repeat(" save-tree next\n", 30) + " goto first\n", 2, 0},
        LimitCase{"TwentyEightPushes", "rule TOP\n" + Repeat(" push E x next\n", 28) + " goto first\n", 0, 0},
        LimitCase{"TwentyNinthPushIsFatal", "rule TOP\n" + Repeat(" push E x next\n", 29) + " goto first\n",
                  2, 0},
        LimitCase{"PopOfAnEmptyWorkStackIsFatal", "rule TOP\n push W next\n goto first\n", 2, 0},
        LimitCase{"SetOf79Elements", "rule TOP\n push S (" + Symbols(79) + " ) next\n goto first\n", 0, 0},
        LimitCase{"SetOf80ElementsIsFatal", "rule TOP\n push S (" + Symbols(80) + " ) next\n goto first\n", 2,
                  0},
        LimitCase{"DeclarationOf80Elements",
                  "rule TOP\n declare P S S (" + Symbols(80) + " ) next\n goto first\n", 0, 0},
        LimitCase{"DeclarationOf81ElementsIsRefused",
                  "rule TOP\n declare P S S (" + Symbols(81) + " ) next\n goto first\n", 2, 23},
        LimitCase{"LocalDeclarationOf80ElementsIsRefused",
                  "rule TOP\n declare-local Q S S (" + Symbols(80) + " ) next\n goto first\n", 2, 23},
        LimitCase{"NodeStackOf30", "rule TOP\n" + Repeat(" push-node N r1 next\n", 30) + " goto first\n", 0,
                  0},
        LimitCase{"NodeStackOf31IsFatal",
                  "rule TOP\n" + Repeat(" push-node N r1 next\n", 31) + " goto first\n", 2, 0},
        LimitCase{"PopOfAnEmptyNodeStackIsFatal", "rule TOP\n pop-node N r1 next\n goto first\n", 2, 0},
        LimitCase{"BadNodeOperandKindIsFatal", "rule TOP\n clear X next\n goto first\n", 2, 0},
        LimitCase{"UndeclaredTagIsRuleError27", "rule TOP\n var-get NV r1 next\n goto first\n", 2, 27},
        LimitCase{"BtPatStoreWithoutVariablesIsRuleError27",
                  "rule TOP\n push E x next\n store-work V @BT_PAT next\n goto first\n", 2, 27},
        LimitCase{"BtPatLoadWithoutVariablesWorks", "rule TOP\n var-set @BT_PAT E x next\n goto first\n", 0,
                  0},
        LimitCase{"A130thNodeVariableSetsStopFlag1",
                  "rule TOP\n node-vars (" + Symbols(130) + " ) next\n goto first\n", 1, 0},
        LimitCase{"HundredPropertyVariables",
                  "rule TOP\n prop-vars (" + Symbols(100) + " ) next\n goto first\n", 0, 0},
        // Property variables are fixed records: the 101st is refused, not written past them.
        LimitCase{"The101stPropertyVariableIsRefused",
                  "rule TOP\n prop-vars (" + Symbols(101) + " ) next\n goto first\n", 2, 23},
        // Registers, length slots and struct numbers index fixed areas.
        LimitCase{"Register100IsRefused", "rule TOP\n new r100 next\n goto first\n", 2, 28},
        LimitCase{"Register200IsRefused", "rule TOP\n copy-reg r1 ( r200 ) next\n goto first\n", 2, 28},
        LimitCase{"LengthSlot100IsRefused", "rule TOP\n if-length 100 first second\n", 2, 28},
        LimitCase{"StructNumber50IsRefused", "rule TOP\n struct-node r1 50 next\n goto first\n", 2, 19},
        LimitCase{"UndefinedPropertyStoredSetsStopFlag1",
                  "rule TOP\n walk r0 0 0 @o @o\n goto first\no: set r0 NOPE E x next\n goto first\n", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Variables, InputOperandsLoadTheirKinds) {
  // P of a property the grammar never declared is NIL; of a declared one the node lacks, empty.
  Load(std::string("rule TOP\n") + kOwnNode +
       " set-equal P r0 NEVER E NIL @a1 @bad\n"
       "a1: set-equal P r0 K S ( ) @a2 @bad\n"
       "a2: member P r0 K E NIL @bad @a3\n"
       "a3: push S ( x y ) next\n push W next\n set-equal W S ( y x ) @a4 @bad\n"
       "a4: prop-vars ( PV ) next\n var-set PV S ( p q ) next\n set-equal V PV S ( q p ) @ok @bad\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  // push W takes x y off the stack and puts it back, and set-equal W takes it off for good, so
  // nothing is left.
  EXPECT_EQ(a_.machine.WorkStackSize(), 0u);
}

// One work value goes to a node property and to a property variable in turn. @BT_PAT is set before
// any property variable exists, which var-set allows.
TEST_F(Variables, OutputOperandsStoreTheWorkTop) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " push S ( x y ) next\n store-work P r0 K next\n var-set @BT_PAT E bt next\n"
       " prop-vars ( PV ) next\n store-work V PV next\n set-equal V PV S ( x y ) @ok @bad\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.Values(a_.nodes.root, k_), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(a_.machine.WorkStackSize(), 1u) << "storing the work property does not pop it";
  EXPECT_EQ(a_.Name(a_.machine.BtPat().elements[0]), "bt");
}

TEST_F(Variables, InlineNamesAreInternedAtRunTime) {
  Load(std::string("rule TOP\n") + kOwnNode + " set r0 W E !fresh-name next\n goto first\n");
  // Has to come before Run: loading the rule must not create the symbol, and after the run it
  // exists.
  EXPECT_EQ(a_.symbols.LookupSymbol("fresh-name"), kNoSymbol);
  EXPECT_EQ(a_.Run(), 254);
  EXPECT_EQ(a_.Values(a_.nodes.root, w_), std::vector<std::string>{"fresh-name"});
}

// The second declaration of W hides the first, so the node reads as empty although it held first.
// The value second goes to the newer property. prop-delete removes that one, and the older W shows
// first again, untouched by the later set.
TEST_F(Variables, DeclaredPropertiesShadowAndComeBack) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " set r0 W E first next\n declare W E S ( ) next\n set-equal P r0 W S ( ) @a1 @bad\n"
       "a1: set r0 W E second next\n prop-delete W next\n set-equal P r0 W E first @ok @bad\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

}  // namespace
}  // namespace classic

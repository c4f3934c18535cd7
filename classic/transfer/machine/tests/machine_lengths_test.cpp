// Lengths: saving and restoring registers, lazy extend and greedy reduce with the gata sequence,
// properties set on a length, copying and linking lengths, structs made from nodes and lengths
// and kept up to date when nodes are deleted, and labels given back when a rule returns.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

class Lengths : public ::testing::Test {
 protected:
  void Load(const std::string& rules, const char* tree = "[(W,root)]<[(W,a)],[(W,b)],[(W,c)],[(W,d)]>") {
    ASSERT_TRUE(a_.Load(rules));
    w_ = a_.Declare("W", 'E');
    m_ = a_.Declare("M", 'E');
    a_.nodes.root = a_.ReadTree(tree);
    ASSERT_NE(a_.nodes.root, kNoNode);
  }
  MachineAreas a_;
  std::uint16_t w_ = 0, m_ = 0;
};

// The next sequence steps r1 along the children a, b, c, d, one further each run (r9 holds the
// last node it took), ending 254 while there is a child to take and 255 after the last. The gata
// sequence is given by each case.
std::string StepRules(const char* instruction, const char* gata) {
  return std::string("rule TOP\n") + kOwnNode + " clear N r9 next\n " + instruction +
         " ( r1 ) @ok @fail @gata\n"
         " if-none N r9 @firstrun @later\n"
         "firstrun: child r0 r1 R 1 @took @none\n"
         "later: sibling r9 r1 R 1 @took @none\n"
         "took: copy-reg r1 ( r9 ) next\n goto first\n"
         "none: goto second\n"
         "gata: " +
         gata + "\nok: return-value 1 return\nfail: return-value 2 return\n";
}

TEST_F(Lengths, ExtendWithMinZeroTriesTheGataSequenceFirst) {
  Load(StepRules("extend 0 3", "goto first"));
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.machine.FreeLabels(), RuleMachine::kLabels);
}

TEST_F(Lengths, ExtendTakesOneMoreElementOnEach250UpToMax) {
  // The gata sequence asks for more until r1 is on c, the third child: three saves, a, b, c.
  Load(StepRules("extend 1 4", "set-equal P r1 W E c @g1 @g2\ng1: goto first\ng2: goto go"));
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, ExtendFailsWhenTheNextSequenceFailsBeforeMin) {
  // Only four children: a minimum of five cannot be reached.
  Load(StepRules("extend 5 9", "goto first"));
  EXPECT_EQ(a_.Run(), 2) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, ExtendFailsAtMaxWhenTheGataSequenceWantsMore) {
  Load(StepRules("extend 1 2", "goto go"));
  EXPECT_EQ(a_.Run(), 2) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, ReduceTakesTheLongestRunThenShortens) {
  // Greedy: a, b, c saved (max 3), then the gata sequence refuses until the length is back to
  // two, with r1 on b.
  Load(StepRules("reduce 1 3", "set-equal P r1 W E b @g1 @g2\ng1: goto first\ng2: goto go"));
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, ReduceFailsAtMin) {
  Load(StepRules("reduce 2 3", "goto go"));
  EXPECT_EQ(a_.Run(), 2) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, RestoreOfANeverSavedRegisterTakesTheSecondAndRestoresTheOthers) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " child r0 r1 R 1 @a @bad\na: save ( r1 ) next\n clear N r1 next\n restore ( r1 r2 ) @bad @b\n"
       "b: set-equal P r1 W E a @ok @bad\nok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
}

TEST_F(Lengths, LengthSetStoresOnTheRegisterAndEverySavedNode) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " child r0 r1 R 1 @a @bad\na: save ( r1 ) next\n sibling r1 r1 R 1 @b @bad\nb: save ( r1 ) next\n"
       " sibling r1 r1 R 1 @c @bad\nc: length-set r1 M E x next\n if-length 1 @bad @ok\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.ChildValues(a_.nodes.root, m_), (std::vector<std::string>{"x", "x", "x", "-"}));
}

TEST_F(Lengths, LengthSetWithoutALengthIsRuleError25) {
  Load(std::string("rule TOP\n") + kOwnNode + " length-set r1 M E x next\n goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  ASSERT_FALSE(a_.diagnostics.errors.empty());
  EXPECT_EQ(a_.diagnostics.errors.back(), 25);
}

// Saves three detached nodes p (oldest), q, r (newest) in r1's length.
std::string ThreeDetached() {
  return " new r1 next\n set r1 W E p next\n save ( r1 ) next\n new r1 next\n set r1 W E q next\n save ( r1 "
         ") next\n"
         " new r1 next\n set r1 W E r next\n save ( r1 ) next\n";
}

TEST_F(Lengths, LinkingRunsNewestFirstWithFAndOldestFirstOtherwise) {
  for (const char* letter : {"F", "B"}) {
    MachineAreas a;
    ASSERT_TRUE(a.Load(std::string("rule TOP\n") + ThreeDetached() + " length-link 1 " + letter +
                       " next\n return-value 1 return\n"));
    const std::uint16_t w = a.Declare("W", 'E');
    EXPECT_EQ(a.Run(), 1) << a.diagnostics.TraceText();
    // The newest node, in r1, starts the run with "F"; the oldest otherwise.
    std::uint16_t start = a.Reg(1);
    if (std::string(letter) != "F")
      for (std::uint16_t n = 0; n < 3; ++n)
        if (a.Values(n, w) == std::vector<std::string>{"p"}) start = n;
    std::vector<std::string> run;
    for (std::uint16_t n = start; n != kNoNode && run.size() < 5; n = a.nodes[n].nextSibling)
      run.push_back(a.Values(n, w)[0]);
    EXPECT_EQ(run, std::string(letter) == "F" ? (std::vector<std::string>{"r", "q", "p"})
                                              : (std::vector<std::string>{"p", "q", "r"}))
        << letter;
  }
}

TEST_F(Lengths, LinkingANodeThatHasAParentIsFatal) {
  Load(std::string("rule TOP\n") + kOwnNode +
       " child r0 r1 R 1 @a @a\na: save ( r1 ) next\n length-link 1 F next\n goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.errors.back(), 255);
}

TEST_F(Lengths, CopyingALengthMakesDetachedCopiesInChainOrder) {
  Load(std::string("rule TOP\n") + ThreeDetached() +
       " length-copy 1 2 next\n restore ( r2 ) @x @bad\nx: set-equal P r2 W E r @y @bad\n"
       "y: restore ( r2 ) @z @bad\nz: set-equal P r2 W E q @ok @bad\n"
       "ok: return-value 1 return\nbad: return-value 2 return\n");
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  // The copy of q is a new node whose next sibling is the copy of r.
  const std::uint16_t q = a_.Reg(2);
  EXPECT_NE(q, kNoNode);
  EXPECT_EQ(a_.nodes[q].parent, kNoNode);
  ASSERT_NE(a_.nodes[q].nextSibling, kNoNode);
  EXPECT_EQ(a_.Values(a_.nodes[q].nextSibling, w_), std::vector<std::string>{"r"});
}

TEST_F(Lengths, CopyingOntoAHeldLengthIsFatal) {
  Load(std::string("rule TOP\n") + ThreeDetached() +
       " save ( r2 ) next\n length-copy 1 2 next\n goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.stopFlag, kAborted);
}

TEST_F(Lengths, DeletingARunKeepsTheStructsOfTheRuleUpToDate) {
  Load("rule TOP\n goto first\n");
  const std::uint16_t root = a_.nodes.root;
  const std::uint16_t a = a_.nodes[root].firstChild, b = a_.nodes[a].nextSibling, c = a_.nodes[b].nextSibling,
                      d = a_.nodes[c].nextSibling;
  RuleMachine::Environment& env = a_.machine.EnvironmentAt(0);
  env.structs[0] = {root, a, b, c, b};
  env.structs[1] = {root, b, c, d, c};
  env.structs[2] = {root, c, d, kNoNode, d};
  env.activeStructs = {0, 1, 2};
  // Deleting c and d: struct 0's right moves along to none; 1 and 2 end with their first nodes.
  a_.nodes.DeleteSiblingChain(c, root);
  EXPECT_EQ(env.activeStructs, std::vector<std::uint8_t>{0});
  EXPECT_EQ(env.structs[0].right, kNoNode);
  EXPECT_EQ(env.structs[0].left, a);
}

TEST_F(Lengths, ForgettingAStructThatIsNotActiveIsFatal) {
  Load("rule TOP\n struct-node r1 5 next\n forget ( 5 ) next\n forget ( 5 ) next\n goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.stopFlag, kAborted);
}

TEST_F(Lengths, StructFromALengthSpansItsNodes) {
  // Saved b then c: the chain is c (newest), b. With "L" the span runs from c to b's order
  // reversed; with another letter from b to c.
  Load(std::string("rule TOP\n") + kOwnNode +
       " child r0 r1 R 2 @b @bad\nb: save ( r1 ) next\n sibling r1 r1 R 1 @c @bad\nc: save ( r1 ) next\n"
       " struct-length 1 3 X next\n goto first\nbad: goto second\n");
  EXPECT_EQ(a_.Run(), 254) << a_.diagnostics.TraceText();
  const RuleMachine::Struct s = a_.machine.EnvironmentAt(1).structs[3];
  const std::uint16_t a = a_.nodes[a_.nodes.root].firstChild;
  const std::uint16_t b = a_.nodes[a].nextSibling;
  const std::uint16_t c = a_.nodes[b].nextSibling;
  const std::uint16_t d = a_.nodes[c].nextSibling;
  EXPECT_EQ(s.parent, a_.nodes.root);
  EXPECT_EQ(s.left, a);
  EXPECT_EQ(s.first, b);
  EXPECT_EQ(s.last, c);
  EXPECT_EQ(s.right, d);
}

TEST_F(Lengths, ARuleThatReturnsGivesItsLabelsBack) {
  // 60 calls of a rule that saves three labels each would need 180 at once were they kept.
  std::string rules = "rule TOP\n";
  for (int i = 0; i < 60; ++i) rules += " call SUB r255 next second second\n";
  rules += " return-value 1 return\nrule SUB\n new r1 next\n save ( r1 r2 r3 ) next\n goto first\n";
  Load(rules);
  EXPECT_EQ(a_.Run(), 1) << a_.diagnostics.TraceText();
  EXPECT_EQ(a_.machine.FreeLabels(), RuleMachine::kLabels);
}

TEST_F(Lengths, The201stLabelIsRuleError24) {
  std::string rules = "rule TOP\n";
  for (int i = 0; i < 67; ++i) rules += " save ( r1 r2 r3 ) next\n";
  Load(rules + " goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.errors.back(), 24);
}

TEST_F(Lengths, The51stLengthOfARuleIsRefused) {
  std::string regs;
  for (int r = 0; r < 51; ++r) regs += " r" + std::to_string(r);
  Load("rule TOP\n save (" + regs + " ) next\n goto first\n");
  EXPECT_EQ(a_.Run(), 255);
  EXPECT_EQ(a_.diagnostics.errors.back(), 24);
}

}  // namespace
}  // namespace classic

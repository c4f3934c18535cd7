// Steps to children and siblings, the child count test, loops over children and siblings and the
// depth-first walk.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Opening lines for a rule that put its own node in r0. The walk is limited to depth 0, its body
// ends it at the first node, and both exits lead to own, so the code appended after this string
// starts with r0 set.
constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

// Root with children a, b (children b1, b2), c; then a sibling of the root, s.
constexpr char kTree[] = "[(W,root)]<[(W,a)],[(W,b)]<[(W,b1)],[(W,b2)]>,[(W,c)]>";

struct StepCase {
  const char* name;
  // Has no continuations of its own: the test appends @t and @f. r0 is the root and r1 its first
  // child, a.
  const char* code;      // leaves its answer in r5 or takes the second continuation
  const char* expected;  // W of r5's node, or "second"
};

class Steps : public ::testing::TestWithParam<StepCase> {};

// The three endings are kept apart: 254 when the step found a node, 255 when it took the second
// continuation, and 130 when the preparing step to the first child failed.
TEST_P(Steps, PutTheNodeInTheTarget) {
  const StepCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + kOwnNode + " child r0 r1 R 1 @go @bad\ngo: " + c.code +
                     " @t @f\nt: goto first\nf: goto second\nbad: goto 130\n"));
  const std::uint16_t w = a.Declare("W", 'E');
  a.nodes.root = a.ReadTree(kTree);
  const std::uint8_t r = a.Run();
  if (std::string(c.expected) == "second") {
    EXPECT_EQ(r, 255) << a.diagnostics.TraceText();
  } else {
    ASSERT_EQ(r, 254) << a.diagnostics.TraceText();
    // Reg reads the registers of the rule that has just returned, so r5 can still be inspected
    // after Run.
    EXPECT_EQ(a.Values(a.Reg(5), w), std::vector<std::string>{c.expected});
  }
}

// For children, R counts from the first and L from the last: among a, b, c, R 2 is b and L 1 is c,
// while R 4 runs past the end. For siblings, R goes forward and L back. A count of 0 gives the
// source node itself, even for the leaf a.
INSTANTIATE_TEST_SUITE_P(Navigation, Steps,
                         ::testing::Values(StepCase{"FirstChild", "child r0 r5 R 1", "a"},
                                           StepCase{"SecondChild", "child r0 r5 R 2", "b"},
                                           StepCase{"LastChild", "child r0 r5 L 1", "c"},
                                           StepCase{"BeyondTheChildren", "child r0 r5 R 4", "second"},
                                           StepCase{"SecondChildOfALeaf", "child r1 r5 R 2", "second"},
                                           StepCase{"ZeroIsTheSource", "child r1 r5 R 0", "a"},
                                           StepCase{"NextSibling", "sibling r1 r5 R 1", "b"},
                                           StepCase{"SecondNextSibling", "sibling r1 r5 R 2", "c"},
                                           StepCase{"NoPrecedingSiblingOfTheFirst", "sibling r1 r5 L 1",
                                                    "second"},
                                           StepCase{"SiblingZeroIsTheSource", "sibling r1 r5 L 0", "a"},
                                           StepCase{"NoSiblingsOfTheRoot", "sibling r0 r5 L 1", "second"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* code;
  int result;
  // Needed beside the result, since 255 is both the plain second continuation and the result of a
  // stopped machine.
  std::uint8_t stopFlag;
};

class ChildCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ChildCounts, TestTheNumberOfChildren) {
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + kOwnNode +
                     " child r0 r1 R 1 @go @go\ngo: " + GetParam().code + " first second\n"));
  a.Declare("W", 'E');
  a.nodes.root = a.ReadTree(kTree);
  EXPECT_EQ(a.Run(), GetParam().result);
  EXPECT_EQ(a.diagnostics.stopFlag, GetParam().stopFlag);
}

// The root has three children, so L holds for 3 and fails for 4. With 0 it holds for the root but
// fails for r1, which is a leaf. The letter X just takes the second continuation, while E and S
// also leave the stop flag at 2.
INSTANTIATE_TEST_SUITE_P(
    Navigation, ChildCounts,
    ::testing::Values(CountCase{"child-count r0 3 L", 254, 0}, CountCase{"child-count r0 4 L", 255, 0},
                      CountCase{"child-count r1 0 L", 255, 0}, CountCase{"child-count r0 0 L", 254, 0},
                      CountCase{"child-count r0 1 X", 255, 0}, CountCase{"child-count r0 1 E", 255, 2},
                      CountCase{"child-count r0 1 S", 255, 2}));

// The loops collect the W of every node their body sees on the work stack.
struct LoopCase {
  const char* name;
  const char* loop;
  // Its result steers the loop: goto go asks for the next node, goto first ends the loop through
  // its first exit.
  const char* body;  // after the push of the loop register's W
  int result;
  const char* seen;
};

class Loops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(Loops, VisitTheirNodesInOrder) {
  const LoopCase& c = GetParam();
  MachineAreas a;
  // An empty set is pushed before the loop, and each pass pushes the W of r1 and unites it with
  // that set, so one value gathers the names in visiting order. r7 is b, the second child. Exit
  // 130 means the body ended the loop, 131 that the nodes ran out.
  ASSERT_TRUE(a.Load(
      std::string("rule TOP\n") + kOwnNode + " child r0 r7 R 2 @go @go\ngo: push S ( ) next\n " + c.loop +
      " @f @s\n push P r1 W next\n union W next\n " + c.body + "\nf: goto 130\ns: goto 131\n"));
  a.Declare("W", 'E');
  // The extra top node gives root a following sibling, s, which the walks at depth 0 must reach
  // too.
  a.nodes.root = a.ReadTree(std::string("[(W,top)]<") + kTree + ",[(W,s)]>");
  // The loops run in the rule of the tree's first child: the own node is "root", followed by s.
  a.nodes.root = a.nodes[a.nodes.root].firstChild;
  EXPECT_EQ(a.Run(), c.result) << a.diagnostics.TraceText();
  std::string seen;
  // The gathered set is still on top of the work stack after the rule has returned.
  const PropertyValue& w = a.machine.WorkTop();
  for (std::size_t i = 0; i < w.count; ++i) seen += (i ? " " : "") + a.Name(w.elements[i]);
  EXPECT_EQ(seen, c.seen);
}

// The two numbers of walk are depths: 0 9 gives a node before its children, 9 0 after them, and
// equal numbers give one level, so 2 2 sees b1 and b2. In StopsAtTheFirst254, b is added before
// the test on W ends the loop, hence "a b" and 130. In the last case goto third ends the rule with
// 255 after a, by neither exit.
INSTANTIATE_TEST_SUITE_P(
    Navigation, Loops,
    ::testing::Values(LoopCase{"ChildrenInOrder", "each-child r0 r1 R ( )", "goto go", 131, "a b c"},
                      LoopCase{"ChildrenBackwards", "each-child r0 r1 L ( )", "goto go", 131, "c b a"},
                      LoopCase{"ExcludedRegistersAreSkipped", "each-child r0 r1 R ( r7 )", "goto go", 131,
                               "a c"},
                      LoopCase{"StopsAtTheFirst254", "each-child r0 r1 R ( )",
                               "set-equal P r1 W E b @stop @on\nstop: goto first\non: goto go", 130, "a b"},
                      LoopCase{"FollowingSiblings", "each-sibling r7 r1 R ( )", "goto go", 131, "c"},
                      LoopCase{"PrecedingSiblings", "each-sibling r7 r1 L ( )", "goto go", 131, "a"},
                      LoopCase{"WalkPreOrder", "walk r1 0 9", "goto go", 131, "root a b b1 b2 c s"},
                      LoopCase{"WalkPostOrder", "walk r1 9 0", "goto go", 131, "a b1 b2 b c root s"},
                      LoopCase{"WalkDepthOne", "walk r1 1 1", "goto go", 131, "a b c"},
                      LoopCase{"WalkDepthTwo", "walk r1 2 2", "goto go", 131, "b1 b2"},
                      LoopCase{"Body252IsRuleError22", "each-child r0 r1 R ( )", "goto third", 255, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Loops, Loop253StartsTheIterationAgain) {
  // The body asks for a restart once (the flag remembers it); the second pass runs to the end.
  MachineAreas a;
  // The flag starts false, so the pass for a sets it and asks for the repeat; from then on the
  // body goes straight to goto go.
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + kOwnNode +
                     " flag F next\n stage 0 0 next\n each-child r0 r1 R ( ) @f @s\n stage 0 0 next\n"
                     " if-flag @on @again\nagain: flag T next\n goto repeat\non: goto go\n"
                     "f: goto 130\ns: goto 131\n"));
  a.Declare("W", 'E');
  a.nodes.root = a.ReadTree(kTree);
  EXPECT_EQ(a.Run(), 131);
  // One stage before the loop, one in the pass that asked for the restart, and three for a, b and
  // c, 5 in all. Going on to b instead of starting again would give 4.
  EXPECT_EQ(a.machine.StageCounter(), 1 + 1 + 3);
}

}  // namespace
}  // namespace classic

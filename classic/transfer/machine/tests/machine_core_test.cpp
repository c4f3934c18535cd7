// The machine loop: continuations and end codes, blocks, branches, the stage mark, bytes that are
// no opcode, the time limit, rule calls with their nesting limit, return values and dictionary
// rules.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// One small rule program and the outcome it must have. The continuation words stand for fixed
// codes: next is 249, go 250, third 252, first 254 and second 255. Exits such as 130 or 140 are
// plain end codes, so the result tells which label the run reached.
struct ProgramCase {
  const char* name;
  const char* rules;
  int result;
  // 0 after a normal end, 1 at an internal limit, 2 after a rule error or fatal stop. It is
  // checked apart from the result because 255 is also the ordinary code of second.
  std::uint8_t stopFlag;
};

class Programs : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Programs, EndWithTheirCodeAndStopFlag) {
  const ProgramCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(c.rules));
  // The trace is printed on failure because a numbered rule error and a fatal stop can both give
  // 255 with stop flag 2, and then only the text tells them apart.
  EXPECT_EQ(a.Run(), c.result) << a.diagnostics.TraceText();
  EXPECT_EQ(a.diagnostics.stopFlag, c.stopFlag) << a.diagnostics.TraceText();
}

// Jumps count bytes from the code base: goto @5 takes three bytes (the opcode and a two-byte jump)
// and goto second takes two, so offset 5 is goto first and the run ends with 254. In
// BlockInItsOwnBodyIsRefused the nested code jumps back to its own block, which opens one more
// nested run each time until kDeepestRuns refuses it.
INSTANTIATE_TEST_SUITE_P(
    Loop, Programs,
    ::testing::Values(
        ProgramCase{"NextThenEndCode", "rule TOP\n goto next\n goto first\n", 254, 0},
        ProgramCase{"JumpIsFromTheCodeBase", "rule TOP\n goto @5\n goto second\n goto first\n", 254, 0},
        ProgramCase{"LabelsJumpForward", "rule TOP\n goto @a\n goto second\na: goto third\n", 252, 0},
        // Opcode 5: a nested 250 takes the third exit; 254 the first, 255 the second.
        ProgramCase{"Block3ThirdOn250",
                    "rule TOP\n block3 @f @s @t\n goto go\nf: goto 130\ns: goto 131\nt: goto 132\n", 132, 0},
        ProgramCase{"Block3ThirdOn252",
                    "rule TOP\n block3 @f @s @t\n goto third\nf: goto 130\ns: goto 131\nt: goto 132\n", 132,
                    0},
        ProgramCase{"Block3SecondOn255",
                    "rule TOP\n block3 @f @s @t\n goto second\nf: goto 130\ns: goto 131\nt: goto 132\n", 131,
                    0},
        // Opcode 4 runs its nested code again on 250: the first run sets the flag, the second ends.
        ProgramCase{
            "BlockRunsAgainOn250",
            "rule TOP\n flag F next\n block @f @s\n if-flag @done @again\nagain: flag T next\n goto go\n"
            "done: goto first\nf: goto 130\ns: goto 131\n",
            130, 0},
        // A jump inside nested code is from the rule's code base too.
        ProgramCase{"JumpInsideNestedCode",
                    "rule TOP\n block @f @s\n goto @in\n goto second\nin: goto first\n"
                    "f: goto 140\ns: goto 141\n",
                    140, 0},
        ProgramCase{"ReturnPassesThroughBlocks",
                    "rule TOP\n return-value 9 next\n block @f @s\n goto return\n"
                    "f: goto 140\ns: goto 141\n",
                    9, 0},
        ProgramCase{"Block252IsRuleError22",
                    "rule TOP\n block @f @s\n goto third\nf: goto 140\ns: goto 141\n", 255, 2},
        ProgramCase{"BlockOtherCodeIsFatal", "rule TOP\n block @f @s\n goto 200\nf: goto 140\ns: goto 141\n",
                    255, 2},
        ProgramCase{"FlagT", "rule TOP\n flag T next\n if-flag @t @f\nt: goto 130\nf: goto 131\n", 130, 0},
        ProgramCase{"FlagF", "rule TOP\n flag F next\n if-flag @t @f\nt: goto 130\nf: goto 131\n", 131, 0},
        ProgramCase{"FlagOtherIsFatal", "rule TOP\n flag X next\n if-flag @t @f\nt: goto 130\nf: goto 131\n",
                    255, 2},
        ProgramCase{"EmptyLengthTakesFirst", "rule TOP\n if-length 3 @e @h\ne: goto 130\nh: goto 131\n", 130,
                    0},
        ProgramCase{"ByteZeroIsNoOpcode", "rule TOP\n bytes 0\n", 255, 2},
        ProgramCase{"Byte6IsNoOpcode", "rule TOP\n bytes 6\n", 255, 2},
        ProgramCase{"Byte42IsNoOpcode", "rule TOP\n bytes 42\n", 255, 2},
        ProgramCase{"Byte223IsNoOpcode", "rule TOP\n bytes 223\n", 255, 2},
        // The image ends in ten zero bytes: a list that runs on reads past them.
        ProgramCase{"CodeRunningOffTheImageIsFatal", "rule TOP\n bytes 52\n", 255, 2},
        ProgramCase{"JumpOffTheImageIsFatal", "rule TOP\n goto @30000\n", 255, 2},
        ProgramCase{"ReturnWithoutValueIsRuleError21", "rule TOP\n goto return\n", 0, 2},
        // A rule that calls itself reaches the nesting limit: 255 and stop flag 1.
        ProgramCase{"NestingLimit", "rule TOP\n call TOP r255 first second third\n", 255, 1},
        ProgramCase{"BlockInItsOwnBodyIsRefused", "rule TOP\nb: block @b @b\n goto @b\n", 255, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The leading goto next must fall through to the stage instruction. The run began at the code
// base, so resetting to the start of the run makes both positions equal.
TEST(Machine, AnEndCodeSetsThePositionBackToTheStartOfTheRun) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\n goto next\n stage 1 2 next\n goto first\n"));
  EXPECT_EQ(a.Run(), 254);
  EXPECT_EQ(a.machine.InstructionPosition(), a.machine.CodeBase());
  // One stage instruction has run, so the counter is 1; its operands 1 and 2 are not the count.
  EXPECT_EQ(a.machine.StageCounter(), 1);
  EXPECT_EQ(a.machine.CallDepth(), 0);
}

// A rule can be missing in two ways: NOWHERE is named by a call in the loaded code but has no
// rule, while the second name does not occur in the rules at all. Both give 0 to the driver, which
// is no error there.
TEST(Machine, AMissingRuleGivesZeroAndLeavesTheDepth) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\n call NOWHERE r255 first second third\n"));
  EXPECT_EQ(a.Run("NOWHERE"), 0);
  EXPECT_EQ(a.machine.CallDepth(), 0);
  EXPECT_EQ(a.Run("NOT_A_SYMBOL_AT_ALL"), 0);
  // Called from a rule, the missing rule's 0 is no call result: the sentence ends.
  EXPECT_EQ(a.Run(), 255);
  EXPECT_EQ(a.diagnostics.stopFlag, kAborted);
  EXPECT_NE(a.diagnostics.TraceText().find("IN Rule :NOWHERE Not exist.\n"), std::string::npos);
}

// TOP calls itself with no way out, so the calls use up the environments, of which there are
// kEnvironments (100).
TEST(Machine, TheHundredthNestedCallStopsTheSentenceWithABox) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\n call TOP r255 first second third\n"));
  EXPECT_EQ(a.Run(), 255);
  EXPECT_EQ(a.diagnostics.stopFlag, kInternalLimit);
  // Exactly one box: the callers that end on the way back out must not each show another.
  ASSERT_EQ(a.host.boxes.size(), 1u);
  // The depth has to come back to 0 even after a forced stop, or the next sentence would start
  // with fewer environments left.
  EXPECT_EQ(a.machine.CallDepth(), 0);
}

// The rule is a single jump to itself, so each step is one goto and only the clock can end the
// run. Even a limit of zero lets 256 steps pass, because the time is not looked at before then.
TEST(Machine, ATimeLimitOfZeroStopsAtTheFirstCheck) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\nl: goto @l\n"));
  a.machine.transTime = 0;
  a.host.tick = 1;
  EXPECT_EQ(a.Run(), 255);
  EXPECT_EQ(a.diagnostics.stopFlag, kTimeOver);
  EXPECT_EQ(a.machine.Steps(), 256u);
  // The check that reads the clock also pumps one window message, so one check means one pump.
  EXPECT_EQ(a.host.pumps, 1);
}

TEST(Machine, TheTimeLimitWaitsForItsSeconds) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\nl: goto @l\n"));
  a.machine.transTime = 1;
  a.host.tick = 100;
  EXPECT_EQ(a.Run(), 255);
  // The clock moves in parts of 100 ms against a limit of 1 second, so this pins both the interval
  // between checks and the exact check that stops the run, at step 2,816.
  EXPECT_EQ(a.diagnostics.stopFlag, kTimeOver);
  // The clock is read once every 256 steps: 11 reads pass 1,000 ms.
  EXPECT_EQ(a.machine.Steps(), 256u * 11);
}

// At 1,000 ms a reading, the 100-second limit takes about 100 readings, or some 25,600 steps,
// which hold six looks at the cursor. The first only notes the mouse position, since lastCursor_
// starts at (-1, -1); the other five each show an image. The images run from 1 to 4 and wrap, and
// the count starts at 1, so the first one shown is 2.
TEST(Machine, TheBusyCursorTurnsWhileTheMouseRestsAndWaitsWhenItMoves) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\nl: goto @l\n"));
  a.machine.transTime = 100;
  a.host.tick = 1000;
  a.host.animate = true;
  EXPECT_EQ(a.Run(), 255);
  // Looked at every 4,096 steps: the first look finds the mouse moved and waits two seconds.
  EXPECT_EQ(a.host.images, (std::vector<int>{2, 3, 4, 1, 2}));
  a.host.images.clear();
  a.host.animate = false;
  // The same loop runs to the time limit again; only the host's answer about animation has
  // changed, so no image may appear.
  EXPECT_EQ(a.Run(), 255);
  EXPECT_TRUE(a.host.images.empty());
}

// --- calls ----------------------------------------------------------------------------------

struct CallCase {
  const char* name;
  const char* callee;
  int result;
};

// Covers how a callee's end code, or its return value, picks one of the caller's three
// continuations.
class CallResults : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallResults, MapToTheCallersContinuations) {
  const CallCase& c = GetParam();
  MachineAreas a;
  // The callee's code is appended as the body of SUB. TOP gives each continuation its own exit, so
  // 130, 131 and 132 mean first, second and third.
  ASSERT_TRUE(a.Load(std::string("rule TOP\n call SUB r255 @f @s @t\nf: goto 130\ns: goto 131\nt: goto 132\n"
                                 "rule SUB\n") +
                     c.callee));
  EXPECT_EQ(a.Run(), c.result) << a.diagnostics.TraceText();
}

// A returned value is mapped like an end code: return-value 255 followed by goto return takes the
// second continuation, just as goto second does. 200 is none of the call results, so it stops the
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallResults,
    ::testing::Values(CallCase{"First", "goto first\n", 130}, CallCase{"Second", "goto second\n", 131},
                      CallCase{"Third", "goto third\n", 132},
                      CallCase{"ReturnValue255", "return-value 255 next\n goto return\n", 131},
                      CallCase{"ReturnValue254", "return-value 254 return\n", 130},
                      CallCase{"OtherCodeIsFatal", "goto 200\n", 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Machine, ACalleeThatAsksForRepeatIsCalledAgain) {
  // The callee counts its calls on the work stack and asks to be called again until the fourth.
  MachineAreas a;
  // The count lasts from call to call because the work stack and the property variables belong to
  // the machine, not to a call's environment. It goes 1, 2, 3 with a repeat after each, then 4
  // equals the operand and SUB ends with first, which is 130.
  ASSERT_TRUE(a.Load(
      "rule TOP\n prop-vars ( count ) next\n push E 0 next\n call SUB r255 @f @s @t\n"
      "f: goto 130\ns: goto 131\nt: goto 132\n"
      "rule SUB\n stage 0 0 next\n add E 1 next\n store-work V count next\n set-equal V count E 4 @yes @no\n"
      "yes: goto first\nno: goto repeat\n"));
  EXPECT_EQ(a.Run(), 130) << a.diagnostics.TraceText();
  // SUB runs one stage instruction per call, so 4 confirms the number of calls independently of
  // the count variable.
  EXPECT_EQ(a.machine.StageCounter(), 4);
}

// The machine has a single return value field, so TOP gets its 7 back only if the call restores it
// after SUB has set 3. All three continuations lead to the same label, which keeps SUB's own
// result out of the test.
TEST(Machine, EachRuleLevelKeepsItsOwnReturnValue) {
  MachineAreas a;
  ASSERT_TRUE(
      a.Load("rule TOP\n return-value 7 next\n call SUB r255 @f @f @f\nf: goto return\n"
             "rule SUB\n return-value 3 next\n goto first\n"));
  EXPECT_EQ(a.Run(), 7);
}

struct DictionaryCallCase {
  const char* name;
  const char* call;
  int result;
  std::uint8_t stopFlag;
};

class DictionaryCalls : public ::testing::TestWithParam<DictionaryCallCase> {};

// The rule name is built from SG, the kind letter unless it is G, an underscore, the value and the
// suffix. N with word and _X gives SGN_word_X, and G gives SG_word_X. Without a value the name is
// SGN__X, and the default rule has *** in the value's place.
TEST_P(DictionaryCalls, FindTheSpecificOrTheDefaultRule) {
  const DictionaryCallCase& c = GetParam();
  MachineAreas a;
  // The specific rules answer first, the default rule third; SGN_NIL_X exists but a nil value
  // must never reach it.
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + c.call +
                     "\nf: goto 130\ns: goto 131\nt: goto 132\n"
                     "rule SGN_word_X\n goto first\n"
                     "rule SGN_NIL_X\n goto first\n"
                     "rule SGN_***_X\n goto third\n"
                     "rule SGN__X\n goto second\n"
                     "rule SG_word_X\n goto second\n"));
  EXPECT_EQ(a.Run(), c.result) << a.diagnostics.TraceText();
  EXPECT_EQ(a.diagnostics.stopFlag, c.stopFlag) << a.diagnostics.TraceText();
}

// The exits differ by rule: 130 is reached through SGN_word_X, 132 through the default, and 131
// through SG_word_X or SGN__X. No rule ends in _Y, so those cases find nothing to call and stop
// the sentence.
INSTANTIATE_TEST_SUITE_P(
    Calls, DictionaryCalls,
    ::testing::Values(
        DictionaryCallCase{"SpecificRule", "call-dict N _X E word r255 @f @s @t", 130, 0},
        DictionaryCallCase{"PrefixOfTheKind", "call-dict G _X E word r255 @f @s @t", 131, 0},
        DictionaryCallCase{"DefaultWhenMissing", "call-dict N _X E other r255 @f @s @t", 132, 0},
        DictionaryCallCase{"NilGoesToTheDefault", "call-dict N _X E NIL r255 @f @s @t", 132, 0},
        DictionaryCallCase{"EmptyGoesToTheDefault", "call-dict N _X S ( ) r255 @f @s @t", 132, 0},
        DictionaryCallCase{"NoValueCallsPrefixAndSuffix", "call-dict N _X N r255 @f @s @t", 131, 0},
        DictionaryCallCase{"NoValueAndNoRuleIsFatal", "call-dict N _Y N r255 @f @s @t", 255, 2},
        DictionaryCallCase{"NoDefaultIsFatal", "call-dict N _Y E word r255 @f @s @t", 255, 2},
        DictionaryCallCase{
            "NameOf150BytesIsFatal",
            "call-dict N "
            "\"_XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"
            "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\" N r255 @f @s @t",
            255, 2},
        DictionaryCallCase{"NamesOnlyIsFatalWithAValue", "dict-names N _X E word r255 @f @s @t", 255, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace classic

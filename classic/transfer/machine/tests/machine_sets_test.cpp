// Set tests, set operations on the work property and the decimal arithmetic.
#include <gtest/gtest.h>

#include "classic/transfer/machine/decimal_arithmetic.h"
#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Runs the rule machine's set predicates, its operations on the work property and
// DecimalArithmetic against tables of expected answers. A machine test pastes the row's operands
// into the text of a small rule, loads it into a fresh MachineAreas and runs it. The rule ends in
// goto first or goto second, which Run reports as 254 or 255, so the number tells which
// continuation was taken. Operands are written E x for one value and S ( x y ) for a set. The
// decimal rows bypass the machine and compare the returned text and fault directly.
struct TestCase {
  const char* test;
  const char* a;
  const char* b;
  bool first;
};

class SetTests : public ::testing::TestWithParam<TestCase> {};

// The predicate jumps to @t when it holds and to @f when it does not. For the row member, E b, S (
// a b ) the jump goes to t, goto first ends the run and 254 is expected.
TEST_P(SetTests, ChooseTheirContinuation) {
  const TestCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n ") + c.test + " " + c.a + " " + c.b +
                     " @t @f\nt: goto first\nf: goto second\n"));
  EXPECT_EQ(a.Run(), c.first ? 254 : 255) << c.test << " " << c.a << " " << c.b << a.diagnostics.TraceText();
}

// The rows fix the edge rules. set-equal treats E NIL and S ( ) as equal, ignores order and
// accepts x x against x y, where the sizes match and each left element occurs on the right.
// _SET_NIL_ in the right-hand set matches NIL or the empty set, while a plain NIL there does not
// match. A two-element set is not a member of an identical set. superset, subset and intersects
// answer no when one side is empty.
INSTANTIATE_TEST_SUITE_P(Sets, SetTests,
                         ::testing::Values(TestCase{"set-equal", "S ( )", "E NIL", true},
                                           TestCase{"set-equal", "E NIL", "S ( )", true},
                                           TestCase{"set-equal", "S ( x x )", "S ( x y )", true},
                                           TestCase{"set-equal", "S ( x y )", "S ( y x )", true},
                                           TestCase{"set-equal", "S ( x y )", "S ( x )", false},
                                           TestCase{"set-equal", "S ( x y )", "S ( x z )", false},
                                           TestCase{"member", "E NIL", "S ( a _SET_NIL_ )", true},
                                           TestCase{"member", "S ( )", "S ( _SET_NIL_ )", true},
                                           TestCase{"member", "E NIL", "S ( NIL )", false},
                                           TestCase{"member", "E b", "S ( a b )", true},
                                           TestCase{"member", "S ( a b )", "S ( a b )", false},
                                           TestCase{"superset", "S ( a b c )", "S ( c a )", true},
                                           TestCase{"superset", "S ( a b )", "S ( )", false},
                                           TestCase{"superset", "S ( a )", "S ( a b )", false},
                                           TestCase{"subset", "S ( c a )", "S ( a b c )", true},
                                           TestCase{"subset", "S ( )", "S ( a )", false},
                                           TestCase{"subset", "S ( a d )", "S ( a b c )", false},
                                           TestCase{"intersects", "S ( x b )", "S ( a b )", true},
                                           TestCase{"intersects", "S ( )", "S ( a b )", false},
                                           TestCase{"intersects", "S ( x y )", "S ( a b )", false}));

struct OperationCase {
  const char* operation;
  const char* work;
  const char* operand;
  const char* result;
};

class SetOperations : public ::testing::TestWithParam<OperationCase> {};

// push puts the first operand on the work stack, the operation replaces it with its result, and
// set-equal W compares that result with the expected one. Because set-equal ignores order, the
// order needs the separate test below.
TEST_P(SetOperations, ReplaceTheWorkProperty) {
  const OperationCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n push ") + c.work + " next\n " + c.operation + " " + c.operand +
                     " next\n set-equal W " + c.result + " @t @f\nt: goto first\nf: goto second\n"));
  EXPECT_EQ(a.Run(), 254) << c.operation << a.diagnostics.TraceText();
}

// Runs the same rows but leaves the result on the work stack. Reading W as an operand would take
// it off, so the rule goes straight to goto first and the test reads WorkTop itself.
TEST_P(SetOperations, KeepTheElementsInOrder) {
  const OperationCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n push ") + c.work + " next\n " + c.operation + " " + c.operand +
                     " next\n goto first\n"));
  EXPECT_EQ(a.Run(), 254);
  // Rebuilds the rule notation, so the elements a, b become S ( a b ) and no elements become S (
  // ), exactly as the table spells them.
  std::string got = "S (";
  const PropertyValue& w = a.machine.WorkTop();
  for (std::size_t i = 0; i < w.count; ++i) got += " " + a.Name(w.elements[i]);
  got += " )";
  // Rows with a single-value result start with E and would never match the rebuilt S text, so they
  // are left to the set-equal test.
  if (std::string(c.result).rfind("S", 0) == 0) {
    EXPECT_EQ(got, c.result);
  }
}

// Duplicates follow from where the elements are taken. The intersection of a b with b b gives b b,
// the operand's elements that occur in the work set. The union of a b with c b c gives a b c c: b
// is already present, but the two c's are not checked against each other. NIL elements are dropped
// from unions and differences. Long integers are added and multiplied exactly, whereas 1.5e10 plus
// 1 stays 15000000000. Division drops the fraction towards zero, so -7 by 2 gives -3.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetOperations,
    ::testing::Values(OperationCase{"intersection", "S ( a b )", "S ( b b )", "S ( b b )"},
                      OperationCase{"intersection", "S ( a NIL )", "S ( NIL a )", "S ( )"},
                      OperationCase{"union", "E NIL", "S ( a NIL b )", "S ( a b )"},
                      OperationCase{"union", "S ( a b )", "S ( c b c )", "S ( a b c c )"},
                      OperationCase{"difference", "S ( a NIL b c )", "S ( b )", "S ( a c )"},
                      OperationCase{"add", "E 123456789012345678901234567890",
                                    "E 987654321098765432109876543210", "E 1111111110111111111011111111100"},
                      OperationCase{"add", "E 0.5", "E 0.25", "E 0.75"},
                      OperationCase{"add", "E 1.5e10", "E 1", "E 15000000000"},
                      OperationCase{"multiply", "E 0.00001", "E 0.001", "E 0.00000001"},
                      OperationCase{"multiply", "E 12", "E 34", "E 408"},
                      OperationCase{"multiply", "E 99999999999999999999", "E 99999999999999999999",
                                    "E 9999999999999999999800000000000000000001"},
                      OperationCase{"subtract", "E 5", "E 8", "E -3"},
                      OperationCase{"subtract", "E 7.9", "E 2.9", "E 5"},
                      OperationCase{"divide", "E -7", "E 2", "E -3"},
                      OperationCase{"divide", "E 7", "E 2", "E 3"}));

struct DecimalCase {
  char op;
  const char* a;
  const char* b;
  const char* text;
  DecimalResult::Fault fault;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ComputesOrRefuses) {
  const DecimalCase& c = GetParam();
  const DecimalResult r = DecimalArithmetic(c.op, c.a, c.b);
  EXPECT_EQ(r.fault, c.fault) << c.a << c.op << c.b;
  // A refused operation is judged by its fault alone, so the empty text in those rows is a filler
  // and not an expected result.
  if (c.fault == DecimalResult::kNone) {
    EXPECT_EQ(r.text, c.text) << c.a << c.op << c.b;
  }
}

// An empty operand counts as zero. Once a fraction is involved, a long result is rounded to six
// significant digits, so 123456789 plus 0.5 gives 123457000. Subtracting 1 from -2147483648 wraps
// to 2147483647, and dividing that number by -1 is refused because 2147483648 does not fit in 32
// signed bits. The two kTooLong rows would need 46 and 47 digits.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Decimal,
    ::testing::Values(
        DecimalCase{'+', "", "7", "7", DecimalResult::kNone},
        DecimalCase{'+', "999", "1", "1000", DecimalResult::kNone},
        DecimalCase{'+', "1234567890123456789012345678901234567890123456", "1", "", DecimalResult::kTooLong},
        DecimalCase{'*', "10", "0", "0", DecimalResult::kNone},
        DecimalCase{'*', "123456789012345678901234", "123456789012345678901234", "", DecimalResult::kTooLong},
        DecimalCase{'*', "-2", "3", "-6", DecimalResult::kNone},
        DecimalCase{'+', "1e-25", "0", "1", DecimalResult::kNone},
        DecimalCase{'+', "-1.5e-3", "0", "-0.0015", DecimalResult::kNone},
        DecimalCase{'+', "123456789", "0.5", "123457000", DecimalResult::kNone},
        DecimalCase{'/', "5", "0", "", DecimalResult::kUndefined},
        DecimalCase{'/', "-2147483648", "-1", "", DecimalResult::kUndefined},
        DecimalCase{'-', "-2147483648", "1", "2147483647", DecimalResult::kNone},
        DecimalCase{'/', "9.9", "2", "4", DecimalResult::kNone}));

// TEST uses SetTests merely as a suite name and takes no parameter from the class above. The
// divide step stops the run, so goto first is not reached and Run gives 255 together with the rule
// error and the stop flag.
TEST(SetTests, DivisionByZeroIsANumberedRuleError) {
  MachineAreas a;
  ASSERT_TRUE(a.Load("rule TOP\n push E 4 next\n divide E 0 next\n goto first\n"));
  EXPECT_EQ(a.Run(), 255);
  ASSERT_FALSE(a.diagnostics.errors.empty());
  EXPECT_EQ(a.diagnostics.errors.back(), RuleMachine::kArithmeticError);
  EXPECT_EQ(a.diagnostics.stopFlag, kAborted);
}

// With 2 x y on the work stack, adding 3 makes the first element 5 and leaves x and y as they
// were.
TEST(SetTests, ArithmeticChangesOnlyTheFirstElement) {
  MachineAreas a;
  ASSERT_TRUE(
      a.Load("rule TOP\n push S ( 2 x y ) next\n add E 3 next\n set-equal W S ( 5 x y ) @t @f\n"
             "t: goto first\nf: goto second\n"));
  EXPECT_EQ(a.Run(), 254) << a.diagnostics.TraceText();
}

}  // namespace
}  // namespace classic

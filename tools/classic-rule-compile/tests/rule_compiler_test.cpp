// The rule language: each construct, compiled and run on the rule machine over a small tree, does
// what the language says; faults in a source are reported with their line.
#include "tools/classic-rule-compile/rule_compiler.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "classic/transfer/machine/tests/machine_fixture.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Root with children a, b (children b1, b2), c.
constexpr char kTree[] = "[(W,root)]<[(W,a)],[(W,b)]<[(W,b1)],[(W,b2)]>,[(W,c)]>";

// One program and what it must leave in the tree. The body is wrapped in a rule, compiled and run
// on a fresh copy of kTree, and then the W values are compared.
struct RunCase {
  // Becomes the end of the gtest name, so it must be unique in the suite and hold only letters and
  // digits.
  const char* name;
  const char* body;       // the body of rule TOP(root), which may use the variables x, y and n
  // "" skips the comparison; it does not mean that there are no children or no values.
  const char* children;   // the children's W afterwards, joined by spaces, or ""
  const char* root;       // the root's W afterwards
  // Placed after the closing brace of TOP, so it holds whole rules that the body can call.
  const char* more = "";  // further rules
};

class Runs : public ::testing::TestWithParam<RunCase> {};

// The assembly text is loaded rather than a finished grammar, so a failing case can print the very
// code that ran.
TEST_P(Runs, DoWhatTheLanguageSays) {
  const RunCase& c = GetParam();
  const std::string source = std::string("rule TOP(root) {\n  var x, y, n\n") + c.body + "\n}\n" + c.more;
  std::vector<std::string> errors;
  const auto compiled = CompileRuleSource(source, "test.crl", errors);
  // Must stop the test here, since compiled is dereferenced below.
  ASSERT_TRUE(compiled) << (errors.empty() ? "" : errors[0]);
  MachineAreas a;
  ASSERT_TRUE(a.Load(compiled->assembly)) << compiled->assembly;
  const std::uint16_t w = a.Declare("W", 'E');
  // This node is the root of TOP: what the body sets on it is read back from a.nodes.root after
  // the run.
  a.nodes.root = a.ReadTree(kTree);
  // A rule that ends normally ends in "first" (254).
  ASSERT_EQ(a.Run(), 254) << a.diagnostics.TraceText() << compiled->assembly;
  // Only the direct children count: b1 and b2 do not appear, and the untouched tree gives "a b c".
  // A child whose W was emptied shows as "-".
  std::string children;
  for (const std::string& v : a.ChildValues(a.nodes.root, w)) children += (children.empty() ? "" : " ") + v;
  if (*c.children) {
    EXPECT_EQ(children, c.children) << compiled->assembly;
  }
  // A root without any W value compares as "", which also keeps root[0] from being read on an
  // empty list.
  const auto root = a.Values(a.nodes.root, w);
  EXPECT_EQ(root.empty() ? "" : root[0], c.root) << compiled->assembly;
}

// Some results need a trace. In AgainStartsTheLoopOver the first pass turns a into A2 and b into
// B2, then starts over; the second turns A2 into A3, finds nothing to do for B2 and reaches c,
// which stays: "A3 B2 c". In the tree case the first loop appends a b b1 b2 c, parents first, and
// the second a b1 b2 b c, children first; the root itself is not visited. In
// NotBindsTighterThanAndThanOr, a stays as it is only because "not" covers the first comparison
// alone; over the whole condition it would give "Y Y Y".
INSTANTIATE_TEST_SUITE_P(
    Constructs, Runs,
    ::testing::Values(
        RunCase{"IfElseChain",
                "for x in children(root) {\n if x.W == a {\n x.W = A\n } else if x.W in (b c) {\n x.W = BC\n"
                " } else {\n x.W = Z\n }\n}",
                "A BC BC", "root"},
        RunCase{"NotBindsTighterThanAndThanOr",
                "for x in children(root) {\n if not x.W == a and (x.W == b or\n x.W == c) {\n x.W = Y\n }\n}",
                "a Y Y", "root"},
        RunCase{"InequalityAndEmptySet", "x = child(root)\nx.W = ()\nif x.W != a {\n root.W = EMPTIED\n}",
                "- b c", "EMPTIED"},
        RunCase{"NextAndBreakFromTheLast",
                "for x in children(root) reversed {\n if x.W == c {\n next\n }\n x.W = SEEN\n break\n}",
                "a SEEN c", "root"},
        RunCase{
            "AgainStartsTheLoopOver",
            "for x in children(root) {\n if x.W == b {\n x.W = B2\n again\n }\n if x.W == a {\n x.W = A2\n"
            " } else if x.W == A2 {\n x.W = A3\n }\n}",
            "A3 B2 c", "root"},
        RunCase{"FinishLeavesNestedLoopsAndTheRule",
                "for x in children(root) {\n for y in children(x) {\n root.W = INNER\n finish\n }\n}\nroot.W "
                "= AFTER",
                "", "INNER"},
        RunCase{"BreakLeavesOneLoop",
                "for x in children(root) {\n for y in children(x) {\n break\n }\n}\nroot.W = AFTER", "",
                "AFTER"},
        RunCase{"WhileWithNavigation", "x = child(root)\nwhile y = next(x) {\n y.W = N\n x = y\n}", "a N N",
                "root"},
        RunCase{"LoopWithNextAndBreak",
                "x = last(root)\nloop {\n if x.W == b {\n x.W = B\n x = prev(x)\n next\n }\n if not x = "
                "prev(x) {\n"
                " break\n }\n}\nroot.W = DONE",
                "a B c", "DONE"},
        RunCase{"TreeBeforeAndAfterTheChildren",
                "root.W = \"-\"\nfor n in tree(1, 2) {\n join P root W ( P root W P n W )\n}\n"
                "for n in tree(1, 2) after {\n join P root W ( P root W P n W )\n}",
                "", "-abb1b2cab1b2bc"},
        RunCase{
            "JapaneseTextIsTheEnginesCode",
            "x = child(root)\nx.W = \"と\"\nif x.W == \"と\" and x.W in (\"に\" \"と\") {\n root.W = YES\n}",
            "\xa4\xc8 b c", "YES"},
        RunCase{"NoneAndCount",
                "y = none\nif none(y) and count(root) >= 3 and not count(root) >= 4 {\n root.W = THREE\n}",
                "", "THREE"},
        RunCase{"CopyAndOtherNodesProperty", "x = last(root)\ny = x\nroot.W = y.W", "", "c"},
        RunCase{"InstructionAsATest", "x = child(root)\nif [set-equal P x W E a] {\n root.W = RAW\n}", "",
                "RAW"},
        RunCase{"CallWithTheNode", "for x in children(root) {\n call MARK(x)\n}", "M M M", "root",
                "rule MARK(node) {\n  node.W = M\n}\n"},
        RunCase{"VariablesOfTheCallerStayItsOwn", "x = child(root)\ncall CLOBBER(x)\nx.W = KEPT", "KEPT b c",
                "root", "rule CLOBBER(node) {\n  var x\n  x = last(node)\n}\n"},
        RunCase{"GotoAndLabel", "goto skip\nroot.W = NO\nskip:\nroot.W = JUMPED", "", "JUMPED"}),
    [](const auto& info) { return std::string(info.param.name); });

// The compiler ends branches and loop bodies with gotos; its output passes control straight to
// where a goto would send it. Every construct's code still does what it says (the runs above);
// here, no continuation leads to a goto, through a label or by going on to the next line.
TEST(Output, NoContinuationLeadsToAGoto) {
  // Chosen for the places where jumps would meet: an else-if chain inside a loop, a branch left by
  // "next", and a while loop after the for loop.
  const std::string source =
      "rule TOP(root) {\n  var x\n  for x in children(root) {\n    if x.W == a {\n      x.W = A\n"
      "    } else if x.W == b {\n      x.W = B\n      next\n    }\n    x.W = C\n  }\n"
      "  root.W = X\n  while root.W == X {\n    root.W = D\n  }\n}\n";
  std::vector<std::string> errors;
  const auto compiled = CompileRuleSource(source, "test.crl", errors);
  ASSERT_TRUE(compiled) << (errors.empty() ? "" : errors[0]);
  std::vector<std::string> lines;
  std::istringstream in(compiled->assembly);
  // The checks below look at the last character of each line, so they rely on the assembly having
  // no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The instruction at or after line i.
  const auto instruction = [&](std::size_t i) {
    while (i < lines.size() && lines[i].back() == ':') ++i;
    // Past the last line the answer is an empty string, which isGoto does not take for a goto.
    return i < lines.size() ? lines[i] : std::string();
  };
  const auto isGoto = [](const std::string& line) {
    // The prefix must stand at the start of the line. "goto next" is let through: it names no
    // label, so it is not counted as a goto that could have been bypassed.
    return line.rfind("goto ", 0) == 0 && line != "goto next";
  };
  // Keys are written as instructions refer to labels, and values are the index after the label:
  // "L:" as lines[4] gives "@L" the value 5. Where several labels follow each other, instruction()
  // skips the rest.
  std::map<std::string, std::size_t> labels;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].back() == ':') labels["@" + lines[i].substr(0, lines[i].size() - 1)] = i + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::istringstream tokens(lines[i]);
    std::string mnemonic, token;
    tokens >> mnemonic;
    // In these two instructions a "next" token is not read as going on to the following line, so
    // only their label tokens are checked.
    const bool nesting = mnemonic == "walk" || mnemonic == "each-child";
    while (tokens >> token) {
      // The tokens of a goto pass through here as well, so a goto whose label leads to another
      // goto also fails. Asking count first keeps labels[token] from adding an entry for a token
      // that is no label.
      if (labels.count(token)) {
        EXPECT_FALSE(isGoto(instruction(labels[token]))) << lines[i] << "\n" << compiled->assembly;
      }
      // Here control goes on to the following line, so the instruction found from i + 1 on, past
      // any labels, must not be a goto.
      if (token == "next" && !nesting) {
        EXPECT_FALSE(isGoto(instruction(i + 1))) << lines[i] << "\n" << compiled->assembly;
      }
    }
  }
  // The shape of the code is not enough: the same assembly must also still give the right result
  // when run.
  MachineAreas a;
  ASSERT_TRUE(a.Load(compiled->assembly)) << compiled->assembly;
  const std::uint16_t w = a.Declare("W", 'E');
  a.nodes.root = a.ReadTree(kTree);
  ASSERT_EQ(a.Run(), 254) << a.diagnostics.TraceText() << compiled->assembly;
  // a is set to A and then C, b to B alone (next), c to C.
  EXPECT_EQ(a.ChildValues(a.nodes.root, w), (std::vector<std::string>{"C", "B", "C"}));
  // The while body runs once: X becomes D, and the second test of root.W == X fails.
  EXPECT_EQ(a.Values(a.nodes.root, w), std::vector<std::string>{"D"});
}

// A faulty source and the complete list of its faults, in the order they are reported.
struct FaultCase {
  const char* name;
  const char* source;
  std::vector<const char*> expected;  // each "test.crl:LINE: start of message"
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreReportedAtTheirLine) {
  const FaultCase& c = GetParam();
  std::vector<std::string> errors;
  // Builds the grammar rather than only the assembly text, so that faults found by the assembler
  // are covered too.
  EXPECT_FALSE(BuildRuleGrammar(c.source, "test.crl", errors));
  // The count must match exactly: a follow-on error caused by an earlier one fails the case. It
  // also keeps the index below within c.expected.
  ASSERT_EQ(errors.size(), c.expected.size()) << (errors.empty() ? "" : errors[0]);
  // rfind from position 0 is a prefix test, so an expected text may leave out the end of the
  // message.
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_EQ(errors[i].rfind(c.expected[i], 0), 0u) << errors[i];
}

INSTANTIATE_TEST_SUITE_P(
    Sources, Faults,
    ::testing::Values(
        FaultCase{"UnknownVariable", "rule A {\n  x.W = B\n}\n", {"test.crl:2: unknown statement 'x'"}},
        FaultCase{
            "UnknownVariableInATest", "rule A {\n  if x.W == B {\n  }\n}\n", {"test.crl:2: expected a test"}},
        FaultCase{
            "UnknownStatement", "rule A(own) {\n  frobnicate own\n}\n", {"test.crl:2: unknown statement"}},
        FaultCase{"LoopControlOutsideALoop", "rule A {\n  next\n}\n", {"test.crl:2: 'next' outside a loop"}},
        FaultCase{"AgainInAJumpLoop",
                  "rule A {\n  loop {\n    again\n  }\n}\n",
                  {"test.crl:3: 'again' needs a loop over children or the tree"}},
        FaultCase{"MissingLabel", "rule A {\n  goto nowhere\n}\n", {"test.crl:2: no label nowhere"}},
        FaultCase{"LabelTwice", "rule A {\n  here:\n  here:\n}\n", {"test.crl:3: label defined twice"}},
        FaultCase{"TextNotClosed", "rule A(own) {\n  own.W = \"open\n}\n", {"test.crl:2: text not closed"}},
        FaultCase{"JapaneseOutsideAText",
                  "rule A(own) {\n  own.W = と\n}\n",
                  {"test.crl:2: Japanese outside a quoted text"}},
        FaultCase{"ACharacterTheEngineCannotWrite",
                  "rule A(own) {\n  own.W = \"\xf0\x9f\x98\x80\"\n}\n",
                  {"test.crl:2: \""}},
        FaultCase{
            "RegisterTaken", "rule A {\n  var a1 = r3, b1 = r3\n}\n", {"test.crl:2: register r3 is taken"}},
        FaultCase{
            "KeywordAsVariable", "rule A {\n  var next\n}\n", {"test.crl:2: 'next' cannot name a variable"}},
        FaultCase{"RuleTwice", "rule A {\n}\nrule A {\n}\n", {"test.crl:3: rule defined twice"}},
        FaultCase{
            "BlockNotClosed", "rule A(own) {\n  if none(own) {\n", {"test.crl:3: a block is not closed"}},
        FaultCase{"EveryFaultOfASource",
                  "rule A(own) {\n  own.W = \n  var y\n  y = frob(own)\n  own.W = y.W\n}\n",
                  {"test.crl:2: expected a value", "test.crl:4: expected child()"}},
        FaultCase{"TheAssemblersFaultAtTheSourceLine",
                  "rule A(own) {\n  var x\n\n  child own x R\n}\n",
                  {"test.crl:4: bad byte"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace classic

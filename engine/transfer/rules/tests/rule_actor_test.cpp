/*
 * Runs small rule tables over notation trees and compares the printed tree, or looks for a mark in
 * it, to pin down how the rule actor matches and acts. Tables come from two sources: some are
 * built by hand, to reach opcodes and modes that the rule language cannot write, and others are
 * compiled from rule text. The fixture's Run applies a table, prints the result as UTF-8 and frees
 * the tree. Some tests also change process-wide state, the GLOM setting and the installed grammar,
 * and this has to be put back afterwards.
 */
#include "engine/transfer/rules/rule_actor.h"

#include <gtest/gtest.h>

#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

// Tests and actions share this one structure and the same opcode numbers; the kAction flag alone
// decides which of the two a condition is. Opcode 13, for example, compares the text without the
// flag and writes it with the flag.
RuleCondition Cond(std::uint8_t opcode, std::string first, std::uint8_t flags = 0) {
  RuleCondition c;
  c.opcode = opcode;
  c.first = std::move(first);
  c.flags = flags;
  return c;
}

// The flags carry the search mode from bit 2 upwards, so callers write mode 2 as 2 << 2.
RuleElement Element(std::vector<RuleCondition> conditions, std::uint8_t flags = 0) {
  RuleElement e;
  e.conditions = std::move(conditions);
  e.flags = flags;
  return e;
}

// Wraps the elements in a table with a single rule, going around the rule compiler. No key codes
// or key tries are filled in, so a case depends on the rule's own conditions.
RuleTable TableOf(std::vector<RuleElement> elements) {
  TreeRule rule;
  rule.number = 127;
  rule.elements = std::move(elements);
  RuleTable table;
  table.rules.push_back(std::move(rule));
  return table;
}

class RuleActorTest : public ::testing::Test {
 protected:
  // The GLOM setting outlives the fixture, so the value 1 is restored for the tests that follow.
  void TearDown() override { SetShowGLOMs(1); }
  // Takes over the tree and frees it, so a caller must not touch its nodes afterwards. Anything
  // needed from the result has to be read from the returned string.
  std::string Run(const RuleTable& table, ParseNode* tree) {
    RunTreeRules(&tree, table, false, pool);
    const std::string out = platform::text::Cp932ToUtf8(PrintTreeNotation(tree));
    FreeParseTree(tree, pool);
    return out;
  }
  std::string Run(const RuleTable& table, const char* tree) {
    return Run(table, ParseTreeNotation(Sjis(tree), pool));
  }
  ParseNodePool pool;
};

constexpr std::uint8_t kAct = condition_flag::kAction;

// Opcodes and modes that the table format has and the rule language does not write.
TEST_F(RuleActorTest, OpcodesAndModesBeyondTheRuleLanguage) {
  struct Case {
    const char* what;
    RuleTable table;
    const char* tree;
    const char* result;
  };
  // Marks count down from the top bit: mark 1 is 0x8000, mark 2 is 0x4000, mark 3 is 0x2000, which
  // add up to 0xE000, and mark 6 is 0x400. The argument picks the mark, not the opcode. Unknown
  // opcodes differ by role: 99 holds as a test but does nothing as an action. Mode 2 on element 0
  // governs where element 1 is tried, while on a later element it governs that element itself.
  const Case cases[] = {
      {"test 18 reads ancestors like 12", TableOf({Element({Cond(18, "NP S"), Cond(13, "x", kAct)})}),
       "(S (NP (N)))", "(S (NP (N \"x\")))"},
      {"test 53 holds", TableOf({Element({Cond(1, "N"), Cond(53, "zz"), Cond(13, "x", kAct)})}), "(S (N))",
       "(S (N \"x\"))"},
      {"a test outside the table holds",
       TableOf({Element({Cond(1, "N"), Cond(99, "zz"), Cond(13, "x", kAct)})}), "(S (N))", "(S (N \"x\"))"},
      {"marks by every mark opcode",
       TableOf({Element({Cond(1, "N"), Cond(15, "1", kAct), Cond(17, "2", kAct), Cond(53, "3", kAct)})}),
       "(S (N))", "(S (N marks=0xE000))"},
      // Each mark is one form feature: mark 2 is Attributive alone, mark 6 Gerund-Co alone.
      {"mark 2 alone", TableOf({Element({Cond(1, "N"), Cond(14, "2", kAct)})}), "(S (N))",
       "(S (N marks=0x4000))"},
      {"mark 6 alone", TableOf({Element({Cond(1, "N"), Cond(24, "6", kAct)})}), "(S (N))",
       "(S (N marks=0x400))"},
      {"no mark beyond six", TableOf({Element({Cond(1, "N"), Cond(26, "9", kAct)})}), "(S (N))", "(S (N))"},
      // Names the rule language refuses can come in a table: no node has them.
      {"a symbol no node has", TableOf({Element({Cond(1, "NOSUCH"), Cond(13, "x", kAct)})}), "(S (N))",
       "(S (N))"},
      {"a part of speech no node has", TableOf({Element({Cond(11, "NOSUCH"), Cond(13, "x", kAct)})}),
       "(S (N jp=192))", "(S (N jp=192))"},
      {"an action outside the table does nothing", TableOf({Element({Cond(1, "N"), Cond(99, "x", kAct)})}),
       "(S (N \"a\"))", "(S (N \"a\"))"},
      {"an unknown symbol leaves the symbol", TableOf({Element({Cond(1, "N"), Cond(1, "NoSuch", kAct)})}),
       "(S (N))", "(S (N))"},
      {"an unknown Japanese part of speech leaves it",
       TableOf({Element({Cond(1, "N"), Cond(11, "NoSuch", kAct)})}), "(S (N jp=134))", "(S (N jp=134))"},
      // Element 0 in mode 2: element 1 is tried on element 0's node first.
      {"mode 2 on element 0",
       TableOf({Element({Cond(1, "N")}, 2 << 2), Element({Cond(13, "t"), Cond(13, "T", kAct)})}),
       "(S (N \"t\"))", "(S (N \"T\"))"},
      {"mode 0 seeks element 1 after the node",
       TableOf({Element({Cond(1, "N")}), Element({Cond(13, "t"), Cond(13, "T", kAct)})}), "(S (N \"t\"))",
       "(S (N \"t\"))"},
      {"mode 2 on a later element",
       TableOf({Element({Cond(1, "N")}), Element({Cond(1, "ADV")}),
                Element({Cond(13, "u"), Cond(13, "U", kAct)}, 2 << 2)}),
       "(S (N) (ADV \"u\"))", "(S (N) (ADV \"U\"))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.table, c.tree), c.result) << c.what;
}

TEST_F(RuleActorTest, TheGlomSeparatorOnlyWhileGlomsShow) {
  // The two bytes are the CP932 form of ∥, written as escapes because Cond passes its text on
  // unconverted.
  const RuleTable table = TableOf({Element({Cond(1, "GLOM"), Cond(13, "\x81\x61", kAct)})});
  SetShowGLOMs(1);
  EXPECT_EQ(Run(table, "(S (GLOM))"), "(S (GLOM \"∥\"))");
  // The same table now leaves the node without text, so the setting is read when the rule runs and
  // not when the table is built.
  SetShowGLOMs(0);
  EXPECT_EQ(Run(table, "(S (GLOM))"), "(S (GLOM))");
}

TEST_F(RuleActorTest, HeadwordsSemanticCodesAndSharedAncestors) {
  testing::TestReadings readings;
  struct Case {
    const char* test;
    const char* tree;     // the node under test has the text "t"
    const char* reading;  // headword of the reading given to that node, or none
    std::int16_t slot1Code;
    bool fires;
  };
  // Shared ancestors are compared as nodes and not by symbol. In the last row the N begins the
  // first S and the ADV ends the second, so the two have no S in common and the rule does not
  // fire, although both collect an S.
  const Case cases[] = {
      {"head \"eat\"", "(S (N \"t\" f=0x8))", "eat", 0, true},
      {"head \"ea*\"", "(S (N \"t\" f=0x8))", "eat", 0, true},
      {"head \"*at\"", "(S (N \"t\" f=0x8))", "eat", 0, true},
      {"head \"drink\"", "(S (N \"t\" f=0x8))", "eat", 0, false},
      {"head \"eat\"", "(S (N \"t\"))", nullptr, 0, false},
      {"base \"eat\"", "(S (N \"t\" f=0x8))", "eat", 0, true},
      {"base \"eat\"", "(S (N \"t\"))", nullptr, 0, false},
      {"sem \"18\"", "(S (N \"t\"))", nullptr, 18, true},
      {"sem \"18\"", "(S (N \"t\"))", nullptr, 2, false},
      {"slot1 \"18\"", "(S (N \"t\"))", nullptr, 18, true},
      {"slot2 \"18\"", "(S (N \"t\"))", nullptr, 18, false},
      // ancset collects the ancestors the node begins, ancshare those the later node ends.
      {"ancset S ] [ ancshare S", "(S (N \"t\") (ADV))", nullptr, 0, true},
      {"ancset S ] ..[ ancshare S", "(S (NP (N \"t\")) (VP (PRN) (ADV)))", nullptr, 0, true},
      {"ancset S ] ..[ ancshare S", "(S0 (S (N \"t\")) (S (ADV)))", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    // The test on the text "t" ties each rule to the prepared node, and mark 1 makes a match
    // visible as marks=0x8000 in the printed tree.
    const CompiledRules compiled =
        CompileRuleTexts({{"t.trl", std::string("rule r [ text \"t\" ") + c.test + " => mark 1 ]\n"}});
    // The message reads errors[0] only once the assertion has failed, when the list has at least
    // one entry.
    ASSERT_TRUE(compiled.errors.empty()) << c.test << ": " << compiled.errors[0].ToString();
    ParseNode* tree = ParseTreeNotation(Sjis(c.tree), pool);
    // Follows first children down to the leaf, which is the node with the text "t" in each of
    // these trees.
    ParseNode* node = tree->firstChild;
    while (node->firstChild) node = node->firstChild;
    if (c.reading) node->reading = readings.AddReading(c.reading, "N", {{"x"}});
    // The code goes into semantic[1], which is what slot1 reads: with 18 there, sem and slot1
    // match and slot2 does not. A slot1Code of 0 means that the slot stays as parsed.
    if (c.slot1Code) node->semantic[1].SetCode(0, c.slot1Code);
    const std::string out = Run(compiled.rules, tree);
    EXPECT_EQ(out.find("marks=0x8000") != std::string::npos, c.fires)
        << c.test << " on " << c.tree << ": " << out;
  }
}

// A semantic test asks for the class or one of its descendants (with the grammar's hierarchy),
// and the key-code prefilter lets such a rule through.
TEST_F(RuleActorTest, SemanticTestsFollowTheClassHierarchy) {
  // Class numbers and the hierarchy come from the installed grammar, so this has to precede the
  // compiling of the rules and the name lookups below.
  InstallEnglishGrammar();
  struct Case {
    const char* test;
    const char* nodeClass;
    int slot;
    bool fires;
  };
  // Matching goes from the class asked for down to its descendants: a drink satisfies food and
  // inanimate, but a food does not satisfy drink. A plain sem test finds the class in slots 0, 1
  // and 2 alike, while slot1 ignores slot 0.
  const Case cases[] = {
      {"sem \"food\"", "drink", 0, true},
      {"sem \"drink\"", "drink", 2, true},
      {"sem \"inanimate\"", "drink", 1, true},
      {"sem \"drink\"", "food", 0, false},
      {"sem \"artifact\"", "drink", 0, false},
      {"sem \"food drink\"", "drink", 0, true},
      {"slot1 \"food\"", "drink", 1, true},
      {"slot1 \"food\"", "drink", 0, false},
      // "-" asks for the absence of a class (and gives the prefilter no key).
      {"sem \"-food\"", "drink", 0, false},
      {"sem \"-artifact\"", "drink", 0, true},
      {"sem \"food -artifact\"", "drink", 0, true},
  };
  for (const Case& c : cases) {
    const CompiledRules compiled =
        CompileRuleTexts({{"s.trl", std::string("rule r [ text \"t\" ") + c.test + " => mark 1 ]\n"}});
    ASSERT_TRUE(compiled.errors.empty()) << c.test << ": " << compiled.errors[0].ToString();
    ParseNode* tree = ParseTreeNotation("(S (N \"t\"))", pool);
    const int code = SemanticClassNumber(c.nodeClass);
    // Without a real class number the rows that expect no match could pass for the wrong reason.
    ASSERT_GT(code, 0) << c.nodeClass;
    tree->firstChild->semantic[static_cast<std::size_t>(c.slot)].SetCode(0, static_cast<std::int16_t>(code));
    const std::string out = Run(compiled.rules, tree);
    EXPECT_EQ(out.find("marks=0x8000") != std::string::npos, c.fires) << c.test << " on " << c.nodeClass;
  }
  // Takes the grammar off again, since it is installed for the whole process and not for this
  // fixture.
  InstallGrammar(nullptr);
}

// A table's same-node modes print as the rule language writes them, so that the printed rule
// compiles to one that matches the same nodes.
TEST_F(RuleActorTest, SameNodeModesPrintAsTheLanguageWritesThem) {
  // The mode stands on element 0 in the table, but the language writes it as & in front of the
  // second element.
  const RuleTable table =
      TableOf({Element({Cond(1, "N")}, 2 << 2), Element({Cond(13, "t"), Cond(13, "T", kAct)})});
  const std::string dump = DumpRuleTable(table);
  EXPECT_NE(dump.find("[ sym N ] &[ text \"t\" => text \"T\" ]"), std::string::npos) << dump;
  const CompiledRules again = CompileRuleTexts({{"dump.trl", dump}});
  ASSERT_TRUE(again.errors.empty()) << again.errors[0].ToString();
  // Equal results from the recompiled rule and the original table show that the printed form kept
  // the mode; with mode 0 the second element would look past the N and leave "t" unchanged.
  EXPECT_EQ(Run(again.rules, "(S (N \"t\"))"), "(S (N \"T\"))");
  EXPECT_EQ(Run(table, "(S (N \"t\"))"), "(S (N \"T\"))");
}

}  // namespace
}  // namespace ej

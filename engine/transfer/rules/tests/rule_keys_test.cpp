/*
 * Checks the keys that decide whether a rule is worth trying on a tree. Compiling a rule derives
 * key codes from its tests and stores the key strings in tries; a TreeFeatureSet built from those
 * tries collects the codes that a tree contains. KeysPresent compares the two directly, and Run
 * shows what the rules then do. The tests also cover values written by earlier rules during a
 * pass, and the layout of the tries.
 */
#include "engine/transfer/rules/rule_keys.h"

#include <gtest/gtest.h>

#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

class RuleKeysTest : public ::testing::Test {
 protected:
  // Whether the tree's feature set holds every key code of the table's first rule.
  static bool KeysPresent(const RuleTable& table, ParseNode* tree) {
    // The feature set is built on the table's own tries, so its codes have a meaning only for
    // rules of that same table.
    TreeFeatureSet features(table.keyTries);
    features.AddTree(tree);
    for (std::uint16_t k : table.rules.at(0).keyCodes) {
      // Code 0 ends the list. A rule whose first code is 0 has no keys and counts as present on
      // any tree, as the last row of the key cases expects.
      if (k == 0) break;
      if (!features.Has(k)) return false;
    }
    return true;
  }
  static RuleTable Compile(const std::string& text) {
    const CompiledRules c = CompileRuleTexts({{"k.trl", text}});
    for (const RuleDiagnostic& d : c.errors) ADD_FAILURE() << d.ToString();
    return c.rules;
  }
  // The tree comes in by reference because the rules may replace the root; the caller keeps it and
  // frees it, so it can still be used after the call.
  std::string Run(const RuleTable& table, ParseNode*& tree) {
    RunTreeRules(&tree, table, false, pool);
    return platform::text::Cp932ToUtf8(PrintTreeNotation(tree));
  }
  ParseNodePool pool;
};

TEST_F(RuleKeysTest, ARuleIsTriedOnlyOnTreesWithItsKeys) {
  struct Case {
    const char* elements;
    const char* tree;
    bool present;
  };
  // A key is necessary but not sufficient for a match. The pattern "ka" needs the whole text,
  // "ta*" its beginning and "*ru" its end, so "rut" lacks the last key although it contains the
  // letters. An ADV element marked with * may match nothing and so must not add a key, or the rule
  // would be skipped on (S (N)).
  const Case cases[] = {
      {"[ sym N ]", "(S (N))", true},
      {"[ sym N ]", "(S (NP))", false},
      {"[ sym N* ]", "(S (NP))", true},
      {"[ sym N* ]", "(S (ADJ))", false},
      {"[ sym *P ]", "(S (NP))", true},
      {"[ sym *P ]", "(S (N))", false},
      {"[ text \"ka\" ]", "(S (N \"ka\"))", true},
      {"[ text \"ka\" ]", "(S (N \"kana\"))", false},
      {"[ text \"ka\" ]", "(S (N \"aka\"))", false},
      {"[ text \"*ru\" ]", "(S (N \"taberu\"))", true},
      {"[ text \"*ru\" ]", "(S (N \"rut\"))", false},
      {"[ text \"ta*\" ]", "(S (N \"taberu\"))", true},
      {"[ text \"ta*\" ]", "(S (N \"ata\"))", false},
      {"[ text \"*です\" ]", "(S (N \"本です\"))", true},
      {"[ text \"*です\" ]", "(S (N \"です本\"))", false},
      {"[ jp VV ]", "(S (N jp=192))", true},
      {"[ jp VV ]", "(S (N jp=134))", false},
      // Every key of every element that must match; a repeatable element may match nothing.
      {"[ sym N ] ..[ sym ADV ]", "(S (N))", false},
      {"[ sym N ] ..[ sym ADV ]", "(S (N) (ADJ) (ADV))", true},
      {"[ sym N ] [ sym ADV ]*", "(S (N))", true},
      {"[ sym N ] &[ text \"x\" ]", "(S (N \"y\"))", false},
      // Tests that fix no value give no key.
      {"[ text \"*\" kids 1+ ]", "(S (N))", true},
  };
  for (const Case& c : cases) {
    const RuleTable table = Compile(std::string("rule r ") + c.elements + "\n");
    ParseNode* tree = ParseTreeNotation(Sjis(c.tree), pool);
    EXPECT_EQ(KeysPresent(table, tree), c.present) << c.elements << " on " << c.tree;
    FreeParseTree(tree, pool);
  }
}

TEST_F(RuleKeysTest, SemanticClassesAreKeysByName) {
  const RuleTable table = Compile("rule r [ sem \"18\" => mark 1 ]\n");
  // The key is made from the class name, so class 18 must have one for this test to mean anything.
  ASSERT_FALSE(SemanticClassName(18).empty());
  // A first code of 0 would mean no key, and KeysPresent would then be true for class 2 as well.
  EXPECT_NE(table.rules[0].keyCodes[0], 0);
  struct Case {
    std::int16_t code;
    bool present;
  };
  for (const Case& c : {Case{18, true}, Case{2, false}}) {
    ParseNode* tree = ParseTreeNotation("(S (N))", pool);
    tree->firstChild->semantic[1].SetCode(0, c.code);
    EXPECT_EQ(KeysPresent(table, tree), c.present) << c.code;
    // The rule must fire exactly where its key is present, so the filter and the actual matching
    // agree for both classes.
    EXPECT_EQ(Run(table, tree).find("marks=0x8000") != std::string::npos, c.present) << c.code;
    FreeParseTree(tree, pool);
  }
}

// Values that earlier rules give during the pass count for the rules after them.
TEST_F(RuleKeysTest, ActionsKeepTheFeatureSetCurrent) {
  struct Case {
    const char* rules;
    const char* tree;
    const char* result;
  };
  // In each row rule b asks for a value that the starting tree lacks and rule a supplies. With
  // features collected only once, before the pass, b would be skipped: "kaku" has no "*ru" key
  // until the ending changes it to "karu". The "after" row does the same for a newly inserted
  // node.
  const Case cases[] = {
      {"rule a [ sym N => text \"zz\" ]\nrule b [ text \"zz\" => mark 1 ]", "(S (N \"x\"))",
       "(S (N \"zz\" marks=0x8000))"},
      {"rule a [ sym N => sym ADV ]\nrule b [ sym ADV => text \"q\" ]", "(S (N))", "(S (ADV \"q\"))"},
      {"rule a [ sym N => jp VV ]\nrule b [ jp VV => text \"v\" ]", "(S (N))", "(S (N \"v\" jp=192))"},
      {"rule a [ sym N => ending \"ku\" \"ru\" ]\nrule b [ text \"*ru\" => mark 1 ]", "(S (N \"kaku\"))",
       "(S (N \"karu\" marks=0x8000))"},
      {"rule a [ sym N => after text \"new\" ]\nrule b [ text \"new\" => mark 1 ]", "(S (N))",
       "(S (N) (<<BAD>> \"new\" marks=0x8000))"},
      {"rule a [ sym N => gone ]\nrule b [ sym GONE => text \"g\" ]", "(S (N))", "(S (GONE \"g\"))"},
  };
  for (const Case& c : cases) {
    const RuleTable table = Compile(c.rules);
    ParseNode* tree = ParseTreeNotation(Sjis(c.tree), pool);
    EXPECT_EQ(Run(table, tree), c.result) << c.rules;
    FreeParseTree(tree, pool);
  }
}

TEST_F(RuleKeysTest, TriesHoldChildrenInDescendingLetterOrder) {
  const RuleTable table = Compile("rule a [ text \"ab\" ]\nrule b [ text \"ac\" ]\nrule c [ text \"b*\" ]\n");
  // A node's children lie side by side from firstChild on, so neighbouring entries can be compared
  // directly. With "ab", "ac" and "b*", the children c and b below a must stand in that order.
  const std::vector<AffixTrieNode>& trie = table.keyTries.prefix;
  for (const AffixTrieNode& n : trie)
    for (std::size_t k = 1; k < n.childCount; ++k)
      EXPECT_GT(trie[n.firstChild + k - 1].letter, trie[n.firstChild + k].letter);
  // Whole texts and patterns with a trailing * both go into the prefix trie; none of these three
  // rules has a leading *, so no suffix entries arise.
  EXPECT_TRUE(table.keyTries.suffix.empty());
  // Distinct keys have distinct codes; a repeated key shares its code.
  const RuleTable again = Compile("rule a [ text \"ab\" ]\nrule b [ sym N text \"ab\" ]\n");
  // Key codes follow the order of the tests: in rule b, index 0 belongs to sym N and index 1 to
  // the text "ab", which rule a has at index 0.
  EXPECT_EQ(again.rules[0].keyCodes[0], again.rules[1].keyCodes[1]);
  EXPECT_NE(again.rules[1].keyCodes[0], again.rules[1].keyCodes[1]);
}

}  // namespace
}  // namespace ej

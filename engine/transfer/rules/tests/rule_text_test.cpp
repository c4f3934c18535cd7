/*
 * Checks the compiler that turns rule text into a table, from the numbers, flags, keys and
 * elements of plain rules to the rules that a conjugate line expands into. Most tests compile a
 * short text with CompileRuleTexts and look at the resulting fields; the diagnostics test feeds it
 * broken texts and looks at the first error. The last test sends a table through DumpRuleTable and
 * the compiler again, which ties the dump's notation to the syntax the compiler reads. Rules are
 * addressed by index, so the order in which they are produced matters to these tests.
 */
#include "engine/transfer/rules/rule_text.h"

#include <gtest/gtest.h>

#include "engine/transfer/rules/rule_actor.h"

namespace ej {
namespace {

TEST(RuleTextTest, NumbersFlagsKeysAndElements) {
  const CompiledRules c =
      CompileRuleTexts({{"a.trl",
                         "rule one polite=da,dearu you=remove\n"
                         "  [ sym N text \"ka\" => text \"ga\" ] ..[ jp VV ] [ sym ADV ]* &[ head \"x*\" ]\n"
                         "rule two [ text \"*\" => after text \"x\" ]\n"
                         "@numbers\n"
                         "rule three [ sym NUMBER0_9 ]\n"}});
  ASSERT_TRUE(c.errors.empty()) << c.errors[0].ToString();
  ASSERT_EQ(c.rules.size(), 3u);
  // Rules are numbered in text order from 127, and @numbers makes the count go on from
  // kFirstNumberRule instead of 129.
  EXPECT_EQ(c.rules[0].number, 127);
  EXPECT_EQ(c.rules[1].number, 128);
  EXPECT_EQ(c.rules[2].number, kFirstNumberRule);
  EXPECT_EQ(c.rules[0].flags, rule_flag::kDa | rule_flag::kDearu | rule_flag::kYouRemove);
  const TreeRule& one = c.rules[0];
  ASSERT_EQ(one.elements.size(), 4u);
  // The prefix \"..\" gives the gapped kind and a trailing \"*\" the repeatable one. A leading
  // \"&\" is kept apart from the kind, as the same-node mode.
  EXPECT_EQ(one.elements[1].Kind(), kElementWithGap);
  EXPECT_EQ(one.elements[2].Kind(), kElementRepeatable);
  EXPECT_EQ(one.elements[3].SameNodeMode(), 1);
  // Keys: the tests of single, gapped and same-node elements (sym N, text ka, jp VV, head x*),
  // not the repeatable one; "*" alone gives none.
  for (int k = 0; k < 4; ++k) EXPECT_NE(one.keyCodes[k], 0) << k;
  EXPECT_EQ(one.keyCodes[4], 0);
  EXPECT_EQ(c.rules[1].keyCodes[0], 0);
  ASSERT_EQ(c.warnings.size(), 1u);
  EXPECT_EQ(c.warnings[0].line, 3);
  // Condition 0 is the text test, so the action comes second. The word \"after\" makes no
  // condition of its own but becomes a flag on the action it precedes.
  EXPECT_EQ(c.rules[1].elements[0].conditions[1].flags,
            condition_flag::kAction | condition_flag::kInsertAfter);
}

TEST(RuleTextTest, DiagnosticsNameFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"rule r [ sym NoSuch ]", 1, "unknown grammar symbol \"NoSuch\""},
      {"rule r\n  [ jp Nope ]", 2, "unknown Japanese part of speech \"Nope\""},
      {"rule r [ colour red ]", 1, "unknown test \"colour\""},
      {"rule r [ sym N => paint ]", 1, "unknown action \"paint\""},
      {"rule r polite=formal [ sym N ]", 1, "unknown politeness \"formal\""},
      {"rule r [ sym N => take 1 ]", 1, "take needs before or after"},
      {"rule r [ keep 9 ]", 1, "expected a number from 0 to 5"},
      {"rule r [ sym N => mark 7 ]", 1, "expected a number from 0 to 6"},
      {"rule r [ text \"abc ]", 1, "unterminated string"},
      {"rule r\n", 1, "has no element"},
      {"rule r [ sym N ]\nrule r [ sym N ]", 2, "defined twice"},
      {"bogus", 1, "expected \"rule\""},
      {"rule r sym N", 1, "unknown rule option"},
      {"conjugate verbs Present => Nowhere", 1, "no column \"Nowhere\""},
      {"conjugate nouns Present => Present", 1, "conjugate needs"},
      {"rule r [ text \"\xE2\x98\x83\" ]", 1, "code page 932"},
      {"conjugate verbs none aux colour \"x\" => Present", 1, "aux needs"},
      {"conjugate verbs none aux jp => Present", 1, "aux needs"},
      {"conjugate verbs none aux jp Nope => Present", 1, "unknown Japanese part of speech"},
      {"conjugate verbs Past later => Past", 1, "later needs a grammar symbol"},
      {"conjugate verbs Past later NoSuch => Past", 1, "unknown grammar symbol"},
      {"rule r [ sem \"kin nosuchclass\" ]", 1, "unknown semantic class \"nosuchclass\""},
      {"rule r\n  [ slot1 \"\" ]", 2, "a semantic test needs a class"},
  };
  for (const Case& c : cases) {
    const CompiledRules out = CompileRuleTexts({{"bad.trl", c.text}});
    // Only the first error is examined, so a text may go on to produce further ones without
    // failing its case.
    ASSERT_FALSE(out.errors.empty()) << c.text;
    const RuleDiagnostic& d = out.errors[0];
    EXPECT_EQ(d.file, "bad.trl");
    EXPECT_EQ(d.line, c.line) << c.text;
    EXPECT_NE(d.message.find(c.message), std::string::npos) << c.text << ": " << d.ToString();
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // that the text opens with the file, line and severity.
    EXPECT_EQ(d.ToString().rfind("bad.trl:" + std::to_string(c.line) + ": error: ", 0), 0u);
  }
}

// Class names are replaced by their numbers at compile time, and numbers given directly pass
// through. A leading minus stays with its class, and a run of spaces shrinks to one: \"-kin
// human\" becomes \"-289 12\" and \"instrument  human\" becomes \"135 12\".
TEST(RuleTextTest, SemanticTestsKeepClassNumbers) {
  struct Case {
    const char* codes;
    const char* compiled;
  };
  // kin is class 289, instrument 135, human 12 in the dictionary's class vocabulary.
  const Case cases[] = {
      {"kin", "289"},
      {"289", "289"},
      {"instrument  human", "135 12"},
      {"135 human", "135 12"},
      {"-kin human", "-289 12"},
      {"-289", "-289"},
  };
  for (const Case& t : cases) {
    // The three tests take the same kind of class list, so each must be translated in the same
    // way.
    for (const char* test : {"sem", "slot0", "slot2"}) {
      const std::string text = std::string("rule r [ ") + test + " \"" + t.codes + "\" ]";
      const CompiledRules c = CompileRuleTexts({{"s.trl", text}});
      ASSERT_TRUE(c.errors.empty()) << text << ": " << c.errors[0].ToString();
      EXPECT_EQ(c.rules[0].elements[0].conditions[0].first, t.compiled) << text;
    }
  }
}

TEST(RuleTextTest, ConjugateMakesOneRulePerClass) {
  const CompiledRules c =
      CompileRuleTexts({{"c.trl", "conjugate verbs Past neg \"kaQta\" polite=desu => Neg\n"}});
  ASSERT_TRUE(c.errors.empty());
  // One line yields 17 rules, and the class examined below is the seventh of them. Adding or
  // reordering classes would shift that index here and in the tests that follow.
  ASSERT_EQ(c.rules.size(), 17u);
  // Class 34 (VCk, base stem change k): the verb element, NEG with its text, the tense.
  const TreeRule& vck = c.rules[6];
  ASSERT_EQ(vck.elements.size(), 3u);
  const auto& verb = vck.elements[0].conditions;
  // The verb element first tests the class symbol, then that the text ends in \"k-\", and last
  // exchanges that ending for \"k-ana\". A verb text {書}k- would thus become {書}k-ana.
  EXPECT_EQ(verb[0].first, "VCk");
  EXPECT_EQ(verb[1].first, "*k-");
  EXPECT_EQ(verb[2].first, "k-");
  EXPECT_EQ(verb[2].secondText, "k-ana");
  EXPECT_EQ(vck.elements[1].conditions[1].first, "kaQta");
  EXPECT_EQ(vck.elements[2].conditions[0].first, "Past");
  EXPECT_EQ(vck.flags, rule_flag::kDesu);
}

// The optional elements come in a fixed order after the verb: the auxiliary (with its new text
// when one is given), NEG, the tense, and a later node sought past a gap.
TEST(RuleTextTest, ConjugateAuxiliaryAndLaterElements) {
  struct Case {
    const char* line;
    std::vector<std::string> symbolsOrTexts;  // the first condition of each element after the verb
    std::vector<int> kinds;                   // their element kinds
    std::string auxText;                      // the text the aux element sets ("" for none)
  };
  // The word \"none\" leaves out the tense element, so the first case has just the auxiliary after
  // the verb. In the second case \"can\", NEG and Present follow the verb, which makes four
  // elements. The words \"later\" and \"next\" differ in the kind of the last element: the first
  // allows a gap before it, the second does not.
  const Case cases[] = {
      {"conjugate verbs none aux text \"kerebanara*\" => Neg", {"kerebanara*"}, {0}, ""},
      {"conjugate verbs Present aux head \"can\" \"x\" neg \"i\" => Present \"kotoga\"",
       {"can", "NEG", "Present"},
       {0, 0, 0},
       "x"},
      {"conjugate verbs Past later Tns polite=desu => Past", {"Past", "Tns"}, {0, kElementWithGap}, ""},
      {"conjugate verbs Past next CONJ \"ga\" polite=desu => Polite \"sita\"", {"Past", "CONJ"}, {0, 0}, ""},
  };
  for (const Case& k : cases) {
    const CompiledRules c = CompileRuleTexts({{"c.trl", std::string(k.line) + "\n"}});
    ASSERT_TRUE(c.errors.empty()) << k.line << ": " << c.errors[0].ToString();
    ASSERT_EQ(c.rules.size(), 17u) << k.line;
    const TreeRule& vck = c.rules[6];
    // The verb is element 0 and is not listed in the case, hence the added one here and the
    // shifted index below.
    ASSERT_EQ(vck.elements.size(), k.symbolsOrTexts.size() + 1) << k.line;
    for (std::size_t e = 0; e < k.symbolsOrTexts.size(); ++e) {
      EXPECT_EQ(vck.elements[e + 1].conditions[0].first, k.symbolsOrTexts[e]) << k.line;
      EXPECT_EQ(vck.elements[e + 1].Kind(), k.kinds[e]) << k.line;
    }
    const auto& aux = vck.elements[1].conditions;
    if (k.auxText.empty()) {
      // Without a new text, element 1 may be the tense or an auxiliary that is merely tested. It
      // then has a single condition, or a second one that is a test and not an action.
      EXPECT_TRUE(aux.size() == 1 || !aux[1].IsAction()) << k.line;
    } else {
      ASSERT_EQ(aux.size(), 2u) << k.line;
      EXPECT_TRUE(aux[1].IsAction());
      EXPECT_EQ(aux[1].first, k.auxText);
    }
  }
  // A node that must follow carries its text test too.
  const CompiledRules next =
      CompileRuleTexts({{"c.trl", "conjugate verbs Past next CONJ \"ga\" polite=desu => Polite \"sita\"\n"}});
  ASSERT_TRUE(next.errors.empty());
  ASSERT_EQ(next.rules[6].elements[2].conditions.size(), 2u);
  EXPECT_EQ(next.rules[6].elements[2].conditions[1].first, "ga");
  // The column's extra text follows the ending: 書くことが.
  const CompiledRules can =
      CompileRuleTexts({{"c.trl", "conjugate verbs none aux head \"can\" => Present \"kotoga\"\n"}});
  ASSERT_TRUE(can.errors.empty());
  // Ending and extra text are joined into one replacement, \"k-u\" plus \"kotoga\", so a single
  // action writes both.
  EXPECT_EQ(can.rules[6].elements[0].conditions[2].secondText, "k-ukotoga");
}

TEST(RuleTextTest, ADumpCompilesBackToTheSameTable) {
  const CompiledRules c =
      CompileRuleTexts({{"a.trl",
                         "rule one polite=desu [ sym N text \"*ka\" feat 1 \"P&\" => text \"が\" ]"
                         " ..[ jp VV kids 2+ ] [ sym ADV => before take 2 ]* &[ keep 2 anc \"NP S\" ]\n"
                         "conjugate verbs Present polite=da => Present \"x\"\n"}});
  ASSERT_TRUE(c.errors.empty()) << c.errors[0].ToString();
  // The first rule mixes a gap, a repeatable element, a same-node element, registers and an
  // insertion, so the dump has to write each of these in a form that the compiler accepts.
  const std::string dump = DumpRuleTable(c.rules);
  const CompiledRules again = CompileRuleTexts({{"dump.trl", dump}});
  ASSERT_TRUE(again.errors.empty()) << again.errors[0].ToString() << "\n" << dump;
  ASSERT_EQ(again.rules.size(), c.rules.size());
  for (std::size_t i = 0; i < c.rules.size(); ++i) {
    // The dump lists the conjugate line's rules one by one, so numbers that still agree show that
    // the order was kept. The key codes are compared because the second compilation has to arrive
    // at the same ones.
    EXPECT_EQ(again.rules[i].number, c.rules[i].number);
    EXPECT_EQ(again.rules[i].flags, c.rules[i].flags);
    EXPECT_EQ(again.rules[i].keyCodes, c.rules[i].keyCodes);
  }
  // Apart from where each rule came from, the dumps agree.
  auto strip = [](std::string text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t end = text.find('\n', i);
      // When no newline is left, end is npos and the length is far too large, but substr stops at
      // the end of the text.
      std::string line = text.substr(i, end - i);
      if (const std::size_t at = line.find(" a.trl:"); at != std::string::npos) line.resize(at);
      if (const std::size_t at = line.find(" dump.trl:"); at != std::string::npos) line.resize(at);
      out += line + "\n";
      i = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  };
  EXPECT_EQ(strip(DumpRuleTable(again.rules)), strip(dump));
}

}  // namespace
}  // namespace ej

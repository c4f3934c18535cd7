// The score components over a hand-made grammar: rule probabilities with the dialog rows, size
// balance of flattened binarised rules, the capitalisation fit, the learning strength, and the
// weighted sums of a node and of a reading.
#include "engine/analysis/scoring/parse_scoring.h"

#include <gtest/gtest.h>

#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

constexpr std::uint16_t kPlainRule = 1;       // probability word -2048
constexpr std::uint16_t kZeroRule = 2;        // probability word 0
constexpr std::uint16_t kDialogRule = 3;      // domain rule, key set per case
constexpr std::uint16_t kHeavyInnerRule = 4;  // balance weight 2

// Each test gets a fresh grammar, but the installed grammar, dialog switch, learning strength,
// current sentence and progress callback outlive a test, so TearDown puts each of them back.
class ScoringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grammar_.rules.resize(5);
    grammar_.probabilities.resize(4);
    grammar_.rules[kPlainRule].probabilityRow = 1;
    // Column 2 holds the log-probability in units of 1/2048, so -2048 scores -1.0 and the -4096 of
    // row 3 scores -2.0. Column 1 holds the domain key.
    grammar_.probabilities[1][2] = -2048;
    grammar_.rules[kZeroRule].probabilityRow = 2;
    grammar_.rules[kDialogRule].probabilityRow = 3;
    grammar_.rules[kDialogRule].flags = GrammarRuleRow::kDomainProbabilities;
    grammar_.probabilities[3][2] = -4096;
    grammar_.rules[kHeavyInnerRule].balance = 2.0f;
    InstallGrammar(&grammar_);
  }
  void TearDown() override {
    InstallGrammar(nullptr);
    SetDialogDomain(false);
    // A strength of 20 gives "usertot" the weight 0.022, the same as its default in the table.
    SetLearningStrength(20);
    MakeSentenceCurrent(nullptr);
    SetAnalysisProgressCallback(nullptr);
  }

  // A node that counts for balance, of the given size.
  ParseTreeNode Counting(std::uint16_t size, GrammarCode code = sym::kNp) {
    ParseTreeNode node;
    node.code = code;
    node.size = size;
    // The flag follows from the code, so a node made with an exempt code such as sym::kPrd is left
    // out of the balance without further setup.
    node.flags = CountsForSizeBalance(code) ? tree_flag::kCountsForSize : 0;
    return node;
  }

  CompiledGrammar grammar_;
};

TEST_F(ScoringTest, RuleProbabilityWithCapitalSequencesPenaltiesAndDialogRows) {
  struct Case {
    const char* name;
    std::uint16_t rule;
    std::int16_t domainKey;
    bool dialog;
    GrammarCode code;
    std::uint16_t flags;
    float expected;
  };
  // A capital sequence adds 2 to the log-probability and the comma penalty takes off 5, so 0
  // becomes 2 and then -3. A dialog rule whose key has no dialog row, or with the dialog domain
  // off, falls back to its own -4096 / 2048 = -2. The last four cases score 0 whatever the rule's
  // row holds.
  const Case cases[] = {
      {"plain rule", kPlainRule, 0, false, sym::kNp, 0, -1.0f},
      {"capital sequence, log-probability 0", kZeroRule, 0, false, sym::kCapSeq, 0, 2.0f},
      {"capital sequence with the comma penalty", kZeroRule, 0, false, sym::kCapSeq, tree_flag::kCommaPenalty,
       -3.0f},
      {"dialog row -94", kDialogRule, 12496, true, sym::kNp, 0, -94.0f / 2048},
      {"dialog row 0 is a value, not the fallback", kDialogRule, 11869, true, sym::kNp, 0, 0.0f},
      {"dialog row -617", kDialogRule, 12097, true, sym::kNp, 0, -617.0f / 2048},
      {"key outside the dialog rows", kDialogRule, 12345, true, sym::kNp, 0, -2.0f},
      {"dialog off", kDialogRule, 12496, false, sym::kNp, 0, -2.0f},
      {"a reading has no rule probability", kPlainRule, 0, false, sym::kNp, tree_flag::kReading, 0.0f},
      {"nor an inner node", kPlainRule, 0, false, 15001, tree_flag::kInnerCode, 0.0f},
      {"nor uncovered words", kPlainRule, 0, false, sym::kNp, tree_flag::kUncovered, 0.0f},
      {"no rule", kNoRule, 0, false, sym::kNp, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for every case, though only kDialogRule points at row 3, so the cases of the other
    // rules are not affected.
    grammar_.probabilities[3][1] = c.domainKey;
    SetDialogDomain(c.dialog);
    ScoreNodeInfo info;
    info.code = c.code;
    info.flags = c.flags;
    EXPECT_FLOAT_EQ(RuleProbabilityComponent(info, nullptr, nullptr, c.rule), c.expected);
  }
}

TEST_F(ScoringTest, ANodeWithOnlyARuleProbabilityScoresItsWeightedValue) {
  ParseTreeNode left = Counting(1), right = Counting(1);
  ScoreNodeInfo info;
  info.code = sym::kNp;
  // The rule's -1.0 times the "rulep" weight 0.178. Two children of size 1 are balanced and carry
  // no words or slots, so no other component adds to the sum.
  EXPECT_FLOAT_EQ(NodeScore(info, &left, &right, kPlainRule), -0.178f);
  ChartEdge edge;
  edge.code = sym::kNp;
  edge.rule = kPlainRule;
  EXPECT_FLOAT_EQ(EdgeRuleScore(edge), -0.178f);
  edge.code = 15003;  // an inner row carries no probability of its own
  EXPECT_FLOAT_EQ(EdgeRuleScore(edge), 0.0f);
}

TEST_F(ScoringTest, SizeBalanceOfTwoConstituents) {
  struct Case {
    const char* name;
    std::uint16_t left, right;
    GrammarCode rightCode;
    float expected;
  };
  // Only a left side heavier than the right costs anything: 3 before 1 is penalised, 1 before 3 is
  // not. With 250 before 1 the penalty would run far past the floor, so the floor itself is
  // returned.
  const Case cases[] = {
      {"3 then 1", 3, 1, sym::kNp, -0.75f},
      {"1 then 3 is balanced", 1, 3, sym::kNp, 0.0f},
      {"an exempt constituent does not count", 3, 1, sym::kPrd, 0.0f},
      {"never below -50000", 250, 1, sym::kNp, -50000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParseTreeNode left = Counting(c.left), right = Counting(c.right, c.rightCode);
    ScoreNodeInfo info;
    info.code = sym::kS;
    EXPECT_FLOAT_EQ(SizeBalanceComponent(info, &left, &right, kPlainRule), c.expected);
    // The component also sets the node's size as a side effect. It is the plain sum of both
    // children, even when one is exempt from the balance: 3 and an exempt 1 still give 4.
    EXPECT_EQ(info.size, c.left + c.right);
  }
}

TEST_F(ScoringTest, SizeBalanceFlattensBinarisedRulesAndWeighsByTheInnerRule) {
  // S -> A (inner -> B C) with counts 1, 3, 1: the imbalance lies between B and C, under the
  // inner rule's weight 2.
  ParseTreeNode a = Counting(1), b = Counting(3), c = Counting(1);
  // The kept derivation is the way from the inner node down to B and C. It lives on the stack and
  // is linked by pointer, so it has to outlast the scoring call below.
  TreeDerivation innerKept;
  innerKept.left = &b;
  innerKept.right = &c;
  innerKept.rule = kHeavyInnerRule;
  ParseTreeNode inner;
  inner.code = kFirstInnerNodeCode;
  inner.size = 4;
  inner.derivations = &innerKept;
  inner.rule = kHeavyInnerRule;
  ScoreNodeInfo info;
  info.code = sym::kS;
  // x = B(3, 1) x 2 = -6; -6 x (x x -1/6)^3 = -6.
  EXPECT_FLOAT_EQ(SizeBalanceComponent(info, &a, &inner, kPlainRule), -6.0f);

  // The inner node itself carries the smaller count and the larger balance up.
  ScoreNodeInfo innerInfo;
  innerInfo.code = kFirstInnerNodeCode;
  // An inner node scores 0 itself, because the imbalance is charged only when the finished
  // constituent above it is scored, as with the -6 for S. Until then it travels up in minimumCount
  // and balance.
  EXPECT_FLOAT_EQ(SizeBalanceComponent(innerInfo, &b, &c, kHeavyInnerRule), 0.0f);
  EXPECT_EQ(innerInfo.minimumCount, 1);
  EXPECT_FLOAT_EQ(innerInfo.balance, 4.0f);  // left 2 x (3 - 1) against right 1 - 1
}

TEST_F(ScoringTest, LearningStrengthSetsTheUsertotWeight) {
  // The weight is the percentage times 0.0011: 20 gives 0.022 and 50 gives 0.055. At 0 the weight
  // vanishes, which switches the component off.
  const struct {
    std::uint16_t percent;
    float weight;
  } cases[] = {{8, 0.0088f}, {20, 0.022f}, {50, 0.055f}, {0, 0.0f}};
  for (const auto& c : cases) {
    SetLearningStrength(c.percent);
    EXPECT_FLOAT_EQ(CurrentScoreComponents().Weight(ScoreComponentTable::kUsertot), c.weight) << c.percent;
  }
}

TEST_F(ScoringTest, LearnedCountsScoreAndMarkTheReadingUnlessLearningIsOff) {
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("bank");
  FinePOS_EX reading = entry.Rep()->AddFinePOS();
  Paraphrase_EX paraphrase = entry.Rep()->AddParaphrase(reading.Position());
  DictionaryLearningInterface_EX* learning = dictionary.GetLearningInterface();
  ASSERT_NE(learning, nullptr);
  learning->SetFinePOSCount(reading, 2);
  learning->SetParaphraseCount(paraphrase, 1);
  EXPECT_FLOAT_EQ(LearnedFinePOSValue(reading), 1.4f);
  ScoreNodeInfo info;
  info.code = sym::kN;
  info.flags = tree_flag::kReading;
  info.finePos = reading;
  info.paraphrase = paraphrase;
  // The component is called through its row rather than through NodeScore, so the value is still
  // unweighted: 1.4 for the reading's count of 2 plus 0.7 for the paraphrase's count of 1 gives
  // 2.1.
  const ScoreComponentRow& usertot = CurrentScoreComponents()[ScoreComponentTable::kUsertot];
  EXPECT_FLOAT_EQ(usertot.component(info, nullptr, nullptr, kNoRule), 2.1f);
  EXPECT_TRUE(info.HasFlag(tree_flag::kLearned));
  // With the strength at 0 the component is never evaluated, so the mark stays clear.
  SetLearningStrength(0);
  ScoreNodeInfo off = info;
  // The copy brought the learned mark along from the call above. It has to be cleared here, or the
  // check below could not tell whether NodeScore had set it.
  off.flags = tree_flag::kReading;
  NodeScore(off, nullptr, nullptr, kNoRule);
  EXPECT_FALSE(off.HasFlag(tree_flag::kLearned));
  SetLearningStrength(20);
  // Copied from the unmarked node, so a mark found afterwards can only come from this call.
  ScoreNodeInfo on = off;
  NodeScore(on, nullptr, nullptr, kNoRule);
  EXPECT_TRUE(on.HasFlag(tree_flag::kLearned));
}

TEST_F(ScoringTest, TheDefaultWeightsInTableOrder) {
  // A newly built table instead of CurrentScoreComponents(), so the defaults are read whatever
  // learning strength is in force.
  const ScoreComponentTable table;
  const char* names[] = {"rulep", "sbal", "dictp", "dictp2", "caps", "selres", "nselres", "dist", "usertot"};
  const float weights[] = {0.178f, 0.015f, 0.092f, 0.088f, 0.034f, 0.16f, 0.01f, 0.02f, 0.022f};
  // Both arrays are indexed up to kRowCount, so a new component needs an entry in each, at the
  // place of its row.
  for (std::size_t i = 0; i < ScoreComponentTable::kRowCount; ++i) {
    EXPECT_STREQ(table[i].name, names[i]);
    EXPECT_FLOAT_EQ(table[i].weight, weights[i]) << names[i];
  }
}

TEST_F(ScoringTest, CapitalisationFitOfOneWordReadings) {
  Dictionary_EX lexicon = testing::TestLexicon("Paris N\ncat N\n");
  SentenceContext context{DictionaryPreferenceWeights{}};
  testing::SeedSentence(context, {"Paris"}, lexicon);
  const auto reading = [&](const char* headword) {
    return lexicon.Lookup(headword).Current().FinePOSes().Current();
  };
  const FinePOS_EX upper = reading("Paris"), lower = reading("cat");
  struct Case {
    std::uint16_t flags;
    float upper, lower;
  };
  // The flags combine four bits: 1 capital initial, 2 inner capital, 4 headword capital, 8
  // headword small. 0x000B is 1 + 2 + 8, an inner capital with a small headword, which costs the
  // capitalised reading 8 and the small one nothing.
  const Case cases[] = {
      {0x0000, 0.0f, 0.0f},    // no capital initial: no fit at all
      {0x0001, 0.0f, -5.0f},   // capital initial only
      {0x0009, -40.0f, 0.0f},  // capital initial, headword small
      {0x0003, 0.0f, -10.0f},  // inner capital
      {0x000B, -8.0f, 0.0f},   // inner capital, headword small
      {0x000D, 0.0f, -1.5f},   // headword capital and small
      {0x0005, 0.0f, 0.0f},    // headword capital
  };
  for (const Case& c : cases) {
    // CapsFit is given no sentence, yet these flags decide its answer: it reads them from the cell
    // of the current sentence.
    context.Cell(0, 0).flags = c.flags;
    EXPECT_FLOAT_EQ(CapsFit(upper, 0, 0), c.upper) << c.flags;
    EXPECT_FLOAT_EQ(CapsFit(lower, 0, 0), c.lower) << c.flags;
    EXPECT_FLOAT_EQ(CapsFit(lower, 1, 0), 0.0f) << "a reading of two words";
  }
}

TEST_F(ScoringTest, ProgressAnswersBecomeTheCancelExceptions) {
  EXPECT_NO_THROW(ReportAnalysisProgress(60));  // no callback installed
  // Static, so that the lambda can read it without a capture while the test changes the answer
  // between calls.
  static std::uint16_t answer = 0;
  SetAnalysisProgressCallback([](int, int) { return answer; });
  SentenceContext context{DictionaryPreferenceWeights{}};
  // The quick-pass answer depends on the flags of the current sentence, so one has to be current
  // before 83 is tried.
  MakeSentenceCurrent(&context);
  answer = 81;
  EXPECT_THROW(ReportAnalysisProgress(60), UserCancelException);
  answer = 82;
  EXPECT_THROW(ReportAnalysisProgress(60), SystemCancelException);
  answer = 83;
  EXPECT_THROW(ReportAnalysisProgress(60), QuickTransCancelException);
  context.flags |= SentenceContext::kQuickPassTaken;
  EXPECT_NO_THROW(ReportAnalysisProgress(60)) << "the quick pass is taken only once";
  // An answer that is none of the three cancel codes lets the analysis go on.
  answer = 7;
  EXPECT_NO_THROW(ReportAnalysisProgress(60));
}

}  // namespace
}  // namespace ej

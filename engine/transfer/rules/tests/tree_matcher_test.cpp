#include "engine/transfer/rules/tree_matcher.h"

#include <gtest/gtest.h>

#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

class RuleRunTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetPolitenessMode(kPolitenessDearu);
    SetTranslationOfYou(0);
  }
  // Runs the rules (UTF-8 text) over the tree (notation) and gives the tree back as notation.
  std::string Run(const std::string& rules, const std::string& tree) {
    const CompiledRules compiled = CompileRuleTexts({{"test.trl", rules}});
    for (const RuleDiagnostic& d : compiled.errors) ADD_FAILURE() << d.ToString();
    ParseNode* root = ParseTreeNotation(Sjis(tree), pool);
    RunTreeRules(&root, compiled.rules, false, pool);
    const std::string out = platform::text::Cp932ToUtf8(PrintTreeNotation(root));
    FreeParseTree(root, pool);
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
    return out;
  }
  ParseNodePool pool;
};

TEST_F(RuleRunTest, ElementKindsTransparentNodesAndEntering) {
  struct Case {
    const char* rule;
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      // Kind 0 stops at a non-transparent leaf; kind 1 goes on past it.
      {"rule r [ sym ADJ => text \"A\" ] [ sym N ]", "(S (ADJ) (ADV) (N))", "(S (ADJ) (ADV) (N))"},
      {"rule r [ sym ADJ => text \"A\" ] ..[ sym N ]", "(S (ADJ) (ADV) (N))", "(S (ADJ \"A\") (ADV) (N))"},
      // GONE, OPENQ, CLOSEQ and 5SKIP are passed over; a phrase is entered.
      {"rule r [ sym ADJ => text \"A\" ] [ sym N ]", "(S (ADJ) (GONE) (OPENQ) (5SKIP) (CLOSEQ) (N))",
       "(S (ADJ \"A\") (GONE) (OPENQ) (5SKIP) (CLOSEQ) (N))"},
      {"rule r [ sym ADJ => text \"A\" ] [ sym N ]", "(S (ADJ) (NP (NP (N))))",
       "(S (ADJ \"A\") (NP (NP (N))))"},
      // After noskip, 5SKIP is an ordinary node.
      {"rule r [ sym ADJ => text \"A\" ] [ noskip sym N ]", "(S (ADJ) (5SKIP) (N))", "(S (ADJ) (5SKIP) (N))"},
      // The search climbs to the parent's next sibling.
      {"rule r [ sym ADJ => text \"A\" ] [ sym N ]", "(S (NP (ADJ)) (N))", "(S (NP (ADJ \"A\")) (N))"},
      // The same node: & tries the previous element's node.
      {"rule r [ sym N ] &[ text \"c\" => text \"C\" ]", "(S (N \"c\"))", "(S (N \"C\"))"},
      // A repeatable element matches none or several nodes.
      {"rule r [ sym ADJ => text \"A\" ] [ sym ADV ]* [ sym N ]", "(S (ADJ) (N))", "(S (ADJ \"A\") (N))"},
      {"rule r [ sym ADJ => text \"A\" ] [ sym ADV ]* [ sym N ]", "(S (ADJ) (ADV) (ADV) (N))",
       "(S (ADJ \"A\") (ADV) (ADV) (N))"},
      {"rule r [ sym ADJ => text \"A\" ] [ sym ADV ]* [ sym N ]", "(S (ADJ) (ADV) (PRN) (N))",
       "(S (ADJ) (ADV) (PRN) (N))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.rule, c.tree), c.result) << c.rule << " on " << c.tree;
}

TEST_F(RuleRunTest, TestOpcodes) {
  struct Case {
    const char* test;
    const char* tree;
    bool fires;
  };
  // The node under test is the one whose text is "t".
  const Case cases[] = {
      {"sym N", "(N \"t\")", true},
      {"sym N*", "(NP \"t\")", true},
      {"sym *P", "(NP \"t\")", true},
      {"sym ADJ", "(N \"t\")", false},
      {"jp VV", "(N \"t\" jp=192)", true},
      {"jp VV", "(N \"t\" jp=134)", false},
      {"text \"*t\"", "(N \"t\")", true},
      {"feat 0 \"C1&\"", "(N \"t\" feat0=\"S1x\")", true},
      {"feat 0 \"P1&\"", "(N \"t\" feat0=\"S1x\")", false},
      {"feat 0 \"P1&\"", "(N \"t\" feat0=\"X1x\")", false},
      {"feat 0 \"P1&\"", "(N \"t\" feat0=\"P1xx\")", false},
      {"feat 1 \"of\"", "(N \"t\" feat1=\"of\")", true},
      {"kids 2", "(NP \"t\" (N) (N))", true},
      {"kids 1+", "(NP \"t\" (N) (N))", true},
      {"kids 2-", "(NP \"t\" (N) (N))", false},
      {"anc \"NP S\"", "(S (NP (N \"t\")))", true},
      {"anc \"S\"", "(S (NP (N \"t\")))", false},
      {"anc \"N* S\"", "(S (NP (N \"t\")))", true},
      {"first-of S", "(S (N \"t\") (ADJ))", true},
      {"last-of S", "(S (N \"t\") (ADJ))", false},
      {"last-of S", "(S (ADJ) (N \"t\"))", true},
      {"at-start", "(S (GONE) (N \"t\"))", true},
      {"at-start", "(S (ADJ) (N \"t\"))", false},
      {"slot0 \"12 13\"", "(N \"t\")", false},
  };
  for (const Case& c : cases) {
    const std::string rule = std::string("rule r [ text \"t\" ") + c.test + " => mark 1 ]";
    const std::string out = Run(rule, c.tree);
    const bool fired =
        out.find("\"t\"") != std::string::npos && out.find("marks=0x8000") != std::string::npos;
    EXPECT_EQ(fired, c.fires) << c.test << " on " << c.tree << " gave " << out;
  }
}

// The walk asks a rule about a node only when the node has the symbol and Japanese part of
// speech that the rule's first element names exactly; every other pattern is left to the rule.
TEST_F(RuleRunTest, FirstElementSymbolAndPartOfSpeechChooseTheNodesTried) {
  struct Case {
    const char* rule;
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      {"rule r [ sym N jp VV => mark 1 ]", "(S (N jp=192) (N jp=134) (ADJ jp=192))",
       "(S (N jp=192 marks=0x8000) (N jp=134) (ADJ jp=192))"},
      // A part of speech is named by its low 16 bits.
      {"rule r [ jp VV => mark 1 ]", "(S (N jp=65728))", "(S (N jp=65728 marks=0x8000))"},
      {"rule r [ sym N sym ADJ => mark 1 ]", "(S (N) (ADJ))", "(S (N) (ADJ))"},
      {"rule r [ sym N* => mark 1 ]", "(S (NP (N)))", "(S (NP marks=0x8000 (N marks=0x8000)))"},
      {"rule r [ sym *P => mark 1 ]", "(S (NP (N)))", "(S (NP marks=0x8000 (N)))"},
      {"rule r [ jp V* => mark 1 ]", "(S (N jp=192) (N jp=134))", "(S (N jp=192 marks=0x8000) (N jp=134))"},
      // A text pattern: equal, beginning, ending; an empty text holds only for "*".
      {"rule r [ text \"ab\" => mark 1 ]", "(S (N \"ab\") (N \"abc\") (N))",
       "(S (N \"ab\" marks=0x8000) (N \"abc\") (N))"},
      {"rule r [ text \"ab*\" => mark 1 ]", "(S (N \"ab\") (N \"abc\") (N \"cab\"))",
       "(S (N \"ab\" marks=0x8000) (N \"abc\" marks=0x8000) (N \"cab\"))"},
      {"rule r [ text \"*b-\" => mark 1 ]", "(S (N \"ab-\") (N \"b-c\") (N \"b-\"))",
       "(S (N \"ab-\" marks=0x8000) (N \"b-c\") (N \"b-\" marks=0x8000))"},
      {"rule r [ text \"*\" => mark 1 ]", "(S (N))", "(S marks=0x8000 (N marks=0x8000))"},
      {"rule r [ sym N text \"*-\" => mark 1 ]", "(S (N \"a-\") (ADJ \"a-\") (N \"a\"))",
       "(S (N \"a-\" marks=0x8000) (ADJ \"a-\") (N \"a\"))"},
      // A symbol set by an earlier rule is tried by a later one.
      {"rule a [ sym N => sym ADJ ]\nrule b [ sym ADJ => mark 1 ]", "(S (N))", "(S (ADJ marks=0x8000))"},
      // A later element's node is found whatever the first element names.
      {"rule r [ sym ADJ ] [ sym N => mark 1 ]", "(S (ADJ) (N) (N))", "(S (ADJ) (N marks=0x8000) (N))"},
      // Only the nodes before it that were left behind tell whether a node is at the start.
      {"rule r [ sym N at-start => mark 1 ]", "(S (GONE) (N))", "(S (GONE) (N marks=0x8000))"},
      {"rule r [ sym N at-start => mark 1 ]", "(S (ADJ) (N))", "(S (ADJ) (N))"},
      {"rule r [ sym N at-start => mark 1 ]", "(S (NP (N)) (N))", "(S (NP (N marks=0x8000)) (N))"},
      // Nodes that a rule inserts are there for the rules after it, and for the rest of its walk.
      {"rule a [ sym N => after sym ADV ]\nrule b [ sym ADV => mark 1 ]", "(S (N) (NP (N)))",
       "(S (N) (ADV marks=0x8000) (NP (N) (ADV marks=0x8000)))"},
      {"rule a [ sym ADJ => after sym N ]\nrule b [ sym N => mark 1 ]", "(S (ADJ) (ADJ))",
       "(S (ADJ) (N marks=0x8000) (ADJ) (N marks=0x8000))"},
      {"rule a [ sym N => gone ]\nrule b [ sym ADV at-start => mark 1 ]", "(S (N) (ADV))",
       "(S (GONE) (ADV marks=0x8000))"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.rule, c.tree), c.result) << c.rule << " on " << c.tree;
}

TEST_F(RuleRunTest, ActionOpcodes) {
  struct Case {
    const char* actions;
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      {"gone", "(S (N \"a\" jp=134 (N \"x\")) (ADJ))", "(S (GONE) (ADJ))"},
      {"sym NP", "(S (N))", "(S (NP))"},
      {"jp VV", "(S (N))", "(S (N jp=192))"},
      {"text \"ga\"", "(S (N \"x\"))", "(S (N \"ga\"))"},
      {"ending \"k-\" \"i-ta\"", "(S (N \"{書}k-\"))", "(S (N \"{書}i-ta\"))"},
      {"ending \"ではあるが\" \"ではありますが\"", "(S (N \"本ではあるが\"))",
       "(S (N \"本ではありますが\"))"},
      {"prefix \"ka\" \"yo\"", "(S (N \"kaku\"))", "(S (N \"yoku\"))"},
      {"prefix \"zz\" \"yo\"", "(S (N \"kaku\"))", "(S (N \"kaku\"))"},
      {"mark 3", "(S (N))", "(S (N marks=0x2000))"},
      {"feat 0 \"&2*\"", "(S (N feat0=\"P1I\"))", "(S (N feat0=\"P2I\"))"},
      {"after text \"ka\"", "(S (N) (ADJ))", "(S (N) (<<BAD>> \"ka\") (ADJ))"},
      {"before text \"ka\"", "(S (N) (ADJ))", "(S (<<BAD>> \"ka\") (N) (ADJ))"},
  };
  for (const Case& c : cases) {
    const std::string rule = std::string("rule r [ sym N => ") + c.actions + " ]";
    EXPECT_EQ(Run(rule, c.tree), c.result) << c.actions;
  }
}

TEST_F(RuleRunTest, RegistersMoveANode) {
  EXPECT_EQ(Run("rule r [ sym BE => before take 1 ] [ sym PP keep 1 => gone ]",
                "(VPI (BE \"ar-\") (PP (N \"a\")))"),
            "(VPI (PP (N \"a\")) (BE \"ar-\") (GONE))");
}

TEST_F(RuleRunTest, PolitenessYouAndNumberRules) {
  const char* rules =
      "rule desu polite=desu [ sym N => text \"desu\" ]\n"
      "rule dadearu polite=da,dearu [ sym N => text \"plain\" ]\n"
      "rule remove you=remove [ sym ADJ => gone ]\n"
      "@numbers\n"
      "rule number [ sym ADV => text \"num\" ]\n";
  struct Case {
    std::int32_t politeness;
    int you;
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      {kPolitenessDesu, 0, "(S (N) (ADJ) (ADV))", "(S (N \"desu\") (ADJ) (ADV))"},
      {kPolitenessDa, 0, "(S (N) (ADJ) (ADV))", "(S (N \"plain\") (ADJ) (ADV))"},
      {kPolitenessDearu, 1, "(S (N) (ADJ) (ADV))", "(S (N \"plain\") (GONE) (ADV))"},
      {kPolitenessDearu, 0, "(S (N) (ADV) (NUMBER0_9))", "(S (N \"plain\") (ADV \"num\") (NUMBER0_9))"},
  };
  for (const Case& c : cases) {
    SetPolitenessMode(c.politeness);
    SetTranslationOfYou(c.you);
    EXPECT_EQ(Run(rules, c.tree), c.result) << c.politeness << " " << c.you;
  }
  TreeRule rule;
  rule.flags = rule_flag::kDesu;
  EXPECT_FALSE(RuleFitsSettings(rule, 7, 0));
  rule.flags = 0;
  EXPECT_TRUE(RuleFitsSettings(rule, 7, 0));
}

// A rule that matches the node it inserts would otherwise grow the tree until memory runs out;
// the walk gives up as on a tree too deep, and every node goes back to the pool.
TEST_F(RuleRunTest, ARuleFeedingOnItsOwnInsertionsIsStopped) {
  const CompiledRules compiled = CompileRuleTexts({{"loop.trl", "rule r [ sym N => after sym N ]\n"}});
  ASSERT_TRUE(compiled.errors.empty());
  ParseNode* root = ParseTreeNotation("(S (N))", pool);
  EXPECT_THROW(RunTreeRules(&root, compiled.rules, false, pool), HitLimitException);
  FreeParseTree(root, pool);
  EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
  // A rule that inserts once per node is no loop.
  EXPECT_EQ(Run("rule r [ sym N => after sym ADV ]", "(S (N) (N))"), "(S (N) (ADV) (N) (ADV))");
}

class CountingActor : public AnalyzeMatcherActor {
 public:
  std::uint16_t Match(ParseNode&, int, MatcherState& state) override {
    deepest = std::max(deepest, state.path.size());
    return 0;
  }
  void Apply(MatcherState&) override {}
  int ElementKind(int) const override { return 0; }
  int SameNodeMode(int) const override { return 0; }
  const AnchorValues& Anchor() const override { return anchor; }
  std::size_t deepest = 0;
  AnchorValues anchor;
};

// Walking along a kept order of the nodes goes as deep as the plain walk, and no deeper.
TEST(TreeMatcherTest, VisitsADepthOf1000AndRefusesOneBelow) {
  ParseNodePool pool;
  for (const bool inOrder : {false, true}) {
    for (int levels : {kMaxMatchDepth, kMaxMatchDepth + 1}) {
      ParseNode* root = pool.NewParseNode();
      ParseNode* n = root;
      for (int i = 0; i < levels; ++i) n = n->firstChild = pool.NewParseNode();
      CountingActor actor;
      WalkOrder order;
      if (inOrder) actor.anchor.grammarCode = 0;
      WalkOrder* kept = inOrder ? &order : nullptr;
      if (levels == kMaxMatchDepth) {
        RunMatcher(&root, false, actor, kept);
        EXPECT_EQ(actor.deepest, static_cast<std::size_t>(kMaxMatchDepth + 1)) << inOrder;
        EXPECT_EQ(order.Valid(), inOrder);
      } else {
        EXPECT_THROW(RunMatcher(&root, false, actor, kept), HitLimitException) << inOrder;
        EXPECT_FALSE(order.Valid());
      }
      FreeParseTree(root, pool);
    }
  }
}

}  // namespace
}  // namespace ej

#include "engine/transfer/rules/tree_passes.h"

#include <gtest/gtest.h>

#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

class TreePassesTest : public ::testing::Test {
 protected:
  template <class Pass>
  std::string Run(const char* tree, Pass&& pass) {
    ParseNode* root = ParseTreeNotation(Sjis(tree), pool);
    pass(root);
    const std::string out = PrintTreeNotation(root);
    FreeParseTree(root, pool);
    EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
    return out;
  }
  ParseNodePool pool;
};

TEST_F(TreePassesTest, FlattenInternalNodes) {
  EXPECT_EQ(Run("(S (%15001 (N \"a\") (%15002 (N \"b\"))) (%15003) (N \"c\"))",
                [&](ParseNode* r) { FlattenInternalNodes(r, pool); }),
            "(S (N \"a\") (N \"b\") (N \"c\"))");
}

TEST_F(TreePassesTest, WoGoesUnderANounBeforeAVerb) {
  EXPECT_EQ(Run("(S (VP (NP (N \"riNgo\" jp=134)) (VT01 \"tabe-\")) (NP (N \"x\" jp=134)) (ADV))",
                [&](ParseNode* r) { InsertWoParticles(r, pool); }),
            "(S (VP (NP (NP (N \"riNgo\" jp=134)) (Acc \"-wo\" jp=151)) (VT01 \"tabe-\")) (NP (N \"x\" "
            "jp=134)) (ADV))");
}

TEST_F(TreePassesTest, TenseNodesFromTheVerbsFeatureLetter) {
  struct Case {
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      {"(S (S0 (NP) (VP (VT01 feat0=\"P1I\"))))", "(S (S0 (NP) (VP (VT01 feat0=\"P1I\")) (Tns (Present))))"},
      {"(S (S0 (VP (VT01 feat0=\"P2I\")) (NEG)))", "(S (S0 (VP (VT01 feat0=\"P2I\")) (NEG) (Tns (Past))))"},
      {"(S (S0 (VP (VT01 feat0=\"P0I\"))))", "(S (S0 (VP (VT01 feat0=\"P0I\"))))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.tree, [&](ParseNode* r) { InsertTenseNodes(r, pool); }), c.result);
}

TEST_F(TreePassesTest, ExistenceVerbByAnimacy) {
  const int animate = SemanticClassNumber("animate");
  ASSERT_GT(animate, 0);
  struct Case {
    const char* text;
    bool animate;
    const char* result;
    int jp;
  };
  const Case cases[] = {{"BE", false, "ar-", 186},
                        {"BE", true, "i-", 192},
                        {"BE-Neg", false, "na-", 2},
                        {"BE-Neg", true, "ina-", 2},
                        {"other", true, "other", 0}};
  for (const Case& c : cases) {
    ParseNode* root = ParseTreeNotation(std::string("(S (S0 (NP (N)) (VPI (BE \"") + c.text + "\"))))", pool);
    ParseNode* np = root->firstChild->firstChild;
    if (c.animate) np->firstChild->semantic[0].SetCode(0, static_cast<std::int16_t>(animate));
    ChooseExistenceVerb(root);
    const ParseNode* be = np->next->firstChild;
    EXPECT_EQ(be->text, c.result);
    EXPECT_EQ(be->jpPos, c.jp);
    FreeParseTree(root, pool);
  }
}

TEST_F(TreePassesTest, ForPrepositionAndNegationAndDakedeAru) {
  EXPECT_EQ(Run("(S (NCOMP (PREP feat0=\"for\")) (NCOMP (PREP feat0=\"for\") (N)))",
                [&](ParseNode* r) { DropForPreposition(r, pool); }),
            "(S (NCOMP) (NCOMP (PREP feat0=\"for\") (N)))");
  EXPECT_EQ(Run("(S (S0 (VP (NEG-ADV) (VT01))))", [&](ParseNode* r) { InsertNegationAfter(r, pool); }),
            "(S (S0 (VP (NEG-ADV) (VT01)) (NEG)))");
  EXPECT_EQ(Run("(S (S0 (ADVONLY) (VP) (Tns (Present))))", [&](ParseNode* r) { InsertDakedeAru(r, pool); }),
            "(S (S0 (ADVONLY) (VP) (Tns (Present)) (<<BAD>> \"dakede-aru\")))");
}

TEST_F(TreePassesTest, SubjectParticles) {
  struct Case {
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      // A pronoun head takes は, a noun が; a Nom that has a text keeps it.
      {"(S (S0 (NP (PRN)) (Nom) (VP)))", "(S (S0 (NP (PRN)) (Nom \"ha\") (VP)))"},
      {"(S (S0 (NP (N)) (Nom) (VP)))", "(S (S0 (NP (N)) (Nom \"ga\") (VP)))"},
      {"(S (S0 (NP (PRN)) (Nom \"mo\") (VP)))", "(S (S0 (NP (PRN)) (Nom \"mo\") (VP)))"},
      // The head is found below the lowest NP: the pronoun of "I" gives は.
      {"(S (S0 (NP (NP (PRN))) (Nom)))", "(S (S0 (NP (NP (PRN))) (Nom \"ha\")))"},
      // A determiner gives は; an article whose letter 2 is not 1 gives が.
      {"(S (S0 (NP (ART feat0=\"xx2\") (N)) (Nom)))", "(S (S0 (NP (ART feat0=\"xx2\") (N)) (Nom \"ga\")))"},
      // Inside a subordinate clause, an NP' subject takes が.
      {"(S (RC1 (NP f=0x1 (PRN) (Nom))))", "(S (RC1 (NP f=0x1 (PRN) (Nom \"ga\"))))"},
      // The topic pattern NP' NP' BE gives は.
      {"(S (NP f=0x1 (N) (Nom)) (NP f=0x1) (BE))", "(S (NP f=0x1 (N) (Nom \"ha\")) (NP f=0x1) (BE))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.tree, [&](ParseNode* r) { AssignSubjectParticles(r); }), c.result);
}

TEST_F(TreePassesTest, CoordinateTenseBeforeBut) {
  struct Case {
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      // A primed VP of a marked VP, BUT and another VP: the first VP's tense goes before BUT.
      {"(S (VP f=0x1 (VP feat0=\"P2I\") (BUT) (VP)))",
       "(S (VP f=0x1 (VP feat0=\"P2I\") (Tns (Past)) (BUT) (VP)))"},
      {"(S (VP f=0x1 (VP feat0=\"P1I\") (CONJ (BUT)) (VP)))",
       "(S (VP f=0x1 (VP feat0=\"P1I\") (Tns (Present)) (CONJ (BUT)) (VP)))"},
      // Each condition missing: the parent not primed, the first child primed or unmarked, no BUT,
      // the third node of another symbol.
      {"(S (VP (VP feat0=\"P2I\") (BUT) (VP)))", "(S (VP (VP feat0=\"P2I\") (BUT) (VP)))"},
      {"(S (VP f=0x1 (VP f=0x1 feat0=\"P2I\") (BUT) (VP)))",
       "(S (VP f=0x1 (VP feat0=\"P2I\" f=0x1) (BUT) (VP)))"},
      {"(S (VP f=0x1 (VP feat0=\"P0I\") (BUT) (VP)))", "(S (VP f=0x1 (VP feat0=\"P0I\") (BUT) (VP)))"},
      {"(S (VP f=0x1 (VP feat0=\"P2I\") (CONJ) (VP)))", "(S (VP f=0x1 (VP feat0=\"P2I\") (CONJ) (VP)))"},
      {"(S (VP f=0x1 (VP feat0=\"P2I\") (BUT) (NP)))", "(S (VP f=0x1 (VP feat0=\"P2I\") (BUT) (NP)))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.tree, [&](ParseNode* r) { InsertCoordinateTense(r, pool); }), c.result) << c.tree;
}

TEST_F(TreePassesTest, NegationBeforeTheTenseOnTheRightEdge) {
  struct Case {
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      // The first Present/Past/5Participle that is last or next to last on the clause's right edge.
      {"(S (S0 (NEG-ADV) (VP) (Tns (Present))))", "(S (S0 (NEG-ADV) (VP) (Tns (NEG) (Present))))"},
      {"(S (S0 (NEG-ADV) (Past) (N)))", "(S (S0 (NEG-ADV) (NEG) (Past) (N)))"},
      {"(S (S0 (NEG-ADV) (Present) (VP) (N)))", "(S (S0 (NEG-ADV) (Present) (VP) (N)))"},
      // A negative word below a noun phrase counts; one inside a verb phrase does not.
      {"(S (S0 (NP (NEG-DET)) (VP) (Tns (Past))))", "(S (S0 (NP (NEG-DET)) (VP) (Tns (NEG) (Past))))"},
      {"(S (S0 (VP (NEG-ADV)) (Tns (Past))))", "(S (S0 (VP (NEG-ADV)) (Tns (Past))))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.tree, [&](ParseNode* r) { InsertNegationBefore(r, pool); }), c.result) << c.tree;
}

TEST_F(TreePassesTest, TheFourTopicPatterns) {
  struct Case {
    const char* tree;
    const char* result;
  };
  const Case cases[] = {
      {"(S (NP f=0x1 (N) (Nom)) (NP f=0x1) (BE))", "(S (NP f=0x1 (N) (Nom \"ha\")) (NP f=0x1) (BE))"},
      {"(S (NP f=0x1 (N) (Nom)) (ADJP f=0x1) (BE))", "(S (NP f=0x1 (N) (Nom \"ha\")) (ADJP f=0x1) (BE))"},
      {"(S (NP f=0x1 (N) (Nom)) (ADVP f=0x1) (NP f=0x1) (BE))",
       "(S (NP f=0x1 (N) (Nom \"ha\")) (ADVP f=0x1) (NP f=0x1) (BE))"},
      {"(S (NP f=0x1 (N) (Nom)) (ADVP f=0x1) (ADJP f=0x1) (BE))",
       "(S (NP f=0x1 (N) (Nom \"ha\")) (ADVP f=0x1) (ADJP f=0x1) (BE))"},
      // The marks must agree: a primed BE, or an unprimed second element, is no topic pattern.
      {"(S (NP f=0x1 (N) (Nom)) (ADJP f=0x1) (BE f=0x1))",
       "(S (NP f=0x1 (N) (Nom)) (ADJP f=0x1) (BE f=0x1))"},
      {"(S (NP f=0x1 (N) (Nom)) (ADJP) (BE))", "(S (NP f=0x1 (N) (Nom)) (ADJP) (BE))"},
      // A Nom that already has a text keeps it.
      {"(S (NP f=0x1 (N) (Nom \"mo\")) (ADJP f=0x1) (BE))",
       "(S (NP f=0x1 (N) (Nom \"mo\")) (ADJP f=0x1) (BE))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.tree, [&](ParseNode* r) { AssignSubjectParticles(r); }), c.result);
}

TEST_F(TreePassesTest, GlomTextOnlyWithShowGlomsOff) {
  EXPECT_EQ(Run("(S (GLOM))", [&](ParseNode* r) { GlomTextPass(r); }), "(S (GLOM))");
  SetShowGLOMs(0);
  EXPECT_EQ(Run("(S (GLOM))", [&](ParseNode* r) { GlomTextPass(r); }), Sjis("(S (GLOM \"∥\"))"));
  SetShowGLOMs(1);
}

}  // namespace
}  // namespace ej

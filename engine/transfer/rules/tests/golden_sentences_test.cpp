// Whole sentences through the conversion codes, the final passes and the rules of
// data/transfer, in the three politeness modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/conversion_codes.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/rules/tests/data_rule_texts.h"
#include "engine/transfer/rules/tree_passes.h"
#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

// The grammar lines the trees below were built with.
class FixtureLines : public GrammarLineSource {
 public:
  FixtureLines() {
    lines_[1] = {1, {}};
    lines_[3] = {3, {{1, 0}}};               // VP -> VT01 NP: object first
    lines_[4] = {4, {{1, 0}}};               // PP -> PREP NP: place first
    lines_[5] = {5, {{35, 0}}};              // VPI -> BE ADJP: the adjective alone
    // The pairs are read by position, one for each mode, so 0xFFFF fills the first place to bring
    // {1, 0} into the second.
    lines_[6] = {6, {{0xFFFF, 0}, {1, 0}}};  // mode 1 only
  }
  // Null stands for a label without a line. A returned pointer stays valid as long as this object,
  // because the map is filled in the constructor and not changed afterwards.
  const GrammarLineConversions* Line(std::uint16_t label) const override {
    const auto it = lines_.find(label);
    return it == lines_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::uint16_t, GrammarLineConversions> lines_;
};

// Reads the rule files below QUOREL_SOURCE_DIR, or below the working directory when that is not
// set. A missing data/transfer makes the directory iterator throw, so a wrong path does not pass
// for an empty rule set. Compile errors are reported as non-fatal failures, so all of them are
// listed before the table is returned.
RuleTable LoadRules() {
  const char* source = std::getenv("QUOREL_SOURCE_DIR");
  CompiledRules compiled = CompileRuleTexts(DataRuleTexts(source ? source : "."));
  for (const RuleDiagnostic& d : compiled.errors) ADD_FAILURE() << d.ToString();
  return compiled.rules;
}

// The last three fields are the expected UTF-8 sentences, one for each politeness mode; the
// English text only labels failures.
struct Golden {
  const char* english;
  const char* tree;  // UTF-8 notation
  const char* da;
  const char* desu;
  const char* dearu;
};

// Subject NP', template Nom (flag 0x04), verb phrase in English order; feature slot 0 of a verb
// holds its tense in letter 1 (1 present, 2 past) and G in letter 2 for a participle. The
// article of "the book" has no text, as "sono" for "the" is dropped at the output.
const Golden kSentences[] = {
    {"I eat apples.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP label=3 (VT01 \"{食}be-\" feat0=\"P1I\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))) (PRD \"{。}\"))",
     "私はりんごを食べる。", "私はりんごを食べます。", "私はりんごを食べる。"},
    {"I do not eat apples.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP (NEG-ADV) (VP label=3 (VT01 \"{食}be-\" feat0=\"P1I\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))))"
     " (PRD \"{。}\"))",
     "私はりんごを食べない。", "私はりんごを食べません。", "私はりんごを食べない。"},
    {"Do you eat apples?",
     "(S (S0 (NP f=0x1 (PRN \"{あなた}\" jp=134)) (Nom f=0x4)"
     " (VP label=3 (VT01 \"{食}be-\" feat0=\"P1I\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))) (5Ka f=0x4)"
     " (PRD \"{。}\"))",
     "あなたはりんごを食べるの。", "あなたはりんごを食べますか。", "あなたはりんごを食べるか。"},
    {"He is tall.",
     "(S (S0 (NP f=0x1 (PRN \"{彼}\" jp=134)) (Nom f=0x4)"
     " (VPI label=5 (BE) (ADJP (ADJ \"{背が高}-\" jp=2)))))",
     "彼は背が高い", "彼は背が高いです", "彼は背が高い"},
    {"The book is on the desk.",
     "(S (S0 (NP f=0x1 (ART feat0=\"xx1\") (N \"{本}\" jp=134)) (Nom f=0x4)"
     " (VPI (BE \"BE\") (PP label=4 (PREP \"{の上に}\") (NP f=0x1 (N \"{机}\" jp=134))))) (PRD \"{。}\"))",
     "本は机の上にある。", "本は机の上にあります。", "本は机の上にある。"},
    {"I ate apples.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP label=3 (VT01 \"{食}be-\" feat0=\"P2I\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))) (PRD \"{。}\"))",
     "私はりんごを食べた。", "私はりんごを食べました。", "私はりんごを食べた。"},
    {"I did not write letters.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP (NEG-ADV) (VP label=3 (VT01 \"{書}k-\" feat0=\"P2I\" jp=183) (NP f=0x1 (N \"{手紙}\" jp=134)))))"
     " (PRD \"{。}\"))",
     "私は手紙を書かなかった。", "私は手紙を書きませんでした。", "私は手紙を書かなかった。"},
    {"I am eating apples.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP label=3 (VT01 \"{食}be-\" feat0=\"P1G\" jp=192) (NP f=0x1 (N \"riNgo\" jp=134)))) (PRD \"{。}\"))",
     "私はりんごを食べている。", "私はりんごを食べています。", "私はりんごを食べている。"},
    {"I was writing letters.",
     "(S (S0 (NP f=0x1 (PRN \"{私}\" jp=134)) (Nom f=0x4)"
     " (VP label=3 (VT01 \"{書}k-\" feat0=\"P2G\" jp=183) (NP f=0x1 (N \"{手紙}\" jp=134)))) (PRD \"{。}\"))",
     "私は手紙を書いていた。", "私は手紙を書いていました。", "私は手紙を書いていた。"},
};

// The compiled rules are shared by the whole suite, while each test has its own node pool, so the
// free count checked at the end of a test covers that test's trees alone.
class GoldenSentencesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rules_ = new RuleTable(LoadRules()); }
  static void TearDownTestSuite() {
    delete rules_;
    rules_ = nullptr;
  }
  // The mode is set through a free function and would otherwise carry over from the last Translate
  // call into later tests.
  void TearDown() override { SetPolitenessMode(kPolitenessDearu); }

  // Takes one sentence from notation to text. The tree is parsed anew on each call because the
  // passes rewrite it in place, and the politeness mode is set before any of them runs.
  std::string Translate(const Golden& g, std::int32_t politeness) {
    SetPolitenessMode(politeness);
    ParseNode* tree = ParseTreeNotation(Sjis(g.tree), pool_);
    const WordListSentence sentence;
    const FixtureLines lines;
    RunConversionCodes(tree, 0, lines, sentence, pool_);
    RunConversionCodes(tree, 1, lines, sentence, pool_);
    RunFinalRules(tree, *rules_, pool_);
    const std::string text = platform::text::Cp932ToUtf8(GenerateSentenceText(tree, sentence, pool_));
    FreeParseTree(tree, pool_);
    return text;
  }

  static RuleTable* rules_;
  ParseNodePool pool_;
};
RuleTable* GoldenSentencesTest::rules_ = nullptr;

// Most sentences read alike in Da and Dearu; the question is the one that separates all three
// modes, with 食べるの, 食べますか and 食べるか.
TEST_F(GoldenSentencesTest, ThreePolitenessModes) {
  for (const Golden& g : kSentences) {
    EXPECT_EQ(Translate(g, kPolitenessDa), g.da) << g.english << " (Da)";
    EXPECT_EQ(Translate(g, kPolitenessDesu), g.desu) << g.english << " (Desu)";
    EXPECT_EQ(Translate(g, kPolitenessDearu), g.dearu) << g.english << " (Dearu)";
  }
  // Every node must be back on the free list, including those that the passes inserted or took out
  // of a tree. One lost node in any of the runs makes the free count smaller than the pool's
  // capacity.
  EXPECT_EQ(pool_.FreeCount(), pool_.ChunkCount() * ParseNodePool::kChunkNodes);
}

// With TranslationOfYou = Remove, "your" goes with the particle after it, whichever particle.
TEST_F(GoldenSentencesTest, YourAndItsParticleGoWhenYouIsRemoved) {
  testing::TestReadings readings;
  struct Case {
    const char* particle;  // symbol and text of the node after "your"
    int you;
    const char* result;
  };
  // The row with 0 is the control: the same tree keeps あなたの when the setting is off, so the other
  // rows show the effect of the setting and not of the tree.
  const Case cases[] = {
      {"(Gen \"no\" jp=151)", 1, "本"},
      {"(Gen \"no\" jp=151)", 0, "あなたの本"},
      {"(Nom \"ga\" jp=151)", 1, "本"},
      {"(Acc \"-wo\" jp=151)", 1, "本"},
  };
  for (const Case& c : cases) {
    SetTranslationOfYou(c.you);
    ParseNode* tree = ParseTreeNotation(
        Sjis(std::string("(S (NP (PRN \"{あなた}\" f=0x8 jp=134) ") + c.particle + ") (N \"{本}\" jp=134))"),
        pool_);
    // The notation string gives the pronoun its Japanese text but no English headword, so the
    // reading for "your" is attached after parsing, on the first child of the NP.
    tree->firstChild->firstChild->reading = readings.AddReading("your", "PRN", {{"x"}});
    // Only the tree rules run here, without conversion codes, so the notation is already in
    // Japanese order. The tree is passed by address because the rules may put another root in its
    // place.
    RunTreeRules(&tree, *rules_, false, pool_);
    const WordListSentence sentence;
    EXPECT_EQ(platform::text::Cp932ToUtf8(GenerateSentenceText(tree, sentence, pool_)), c.result)
        << c.particle << " you=" << c.you;
    FreeParseTree(tree, pool_);
  }
  // TearDown resets the politeness mode only, so this setting has to be put back here.
  SetTranslationOfYou(0);
}

}  // namespace
}  // namespace ej

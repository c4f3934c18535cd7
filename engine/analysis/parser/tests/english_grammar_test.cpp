// Golden trees of the built-in English grammar: each sentence, seeded from a small lexicon whose
// readings carry the dictionary's templates, and its best tree (rules scored by their
// probabilities, nothing pruned).
#include "engine/analysis/english/english_grammar.h"

#include <gtest/gtest.h>

#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/parser/chart_tree_text.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"

namespace ej {
namespace {

// Three templates joined by '/', as the seeding splits them. The singular and the plural differ
// only in the first.
constexpr char kNoun[] = "SSSC1101110M0__/000000000000000/________________1_______";
constexpr char kNouns[] = "PPPC1100120M0__/000000000000000/________________1_______";

// Headwords are in small letters although sentences begin with capitals: the lookup finds "he" for
// "He", and the tree prints the sentence's spelling. "finished" has two lines and so two readings,
// with and without an object; the grammar has to pick the one that fits.
std::string Lexicon() {
  std::string text = R"(
I PRN
he PRN
you PRN
she PRN
we PRN
it PRN
my DET
his DET
this DET
your DET
a ART S_0__
an ART S_0__
the ART C_1__
drink VT01 P1I0__0000______________
reads VT01 S1____0000______________
eat VT01 P1I0__0000______________
lock VT01 P1I0__0000______________
did AUX C2__________
does AUX S1__________
can AUX P1__________
will AUX P1__________
has AUX S1__________
have AUX P11_________
may AUX P1__________
finished VT01 C2_D110000______________
finished VI01 C2_D__0000______________
reading VT01 0_G__10000______________
sings VI01 S1____0000______________
swim VI01 P1I0__0000______________
is BE S1____0000
are BE P1I0__0000
not NEG-ADV
green ADJ 00000001__0_____________
calm ADJ 00000001__0_____________
tall ADJ 00000001__0_____________
thin ADJ 00000001__0_____________
brave ADJ 00000001__0_____________
very ADV 111100100000____________
beautifully ADV 111100100000____________
already ADV 111100100000____________
and CONJ
in PREP in/00010__________
. PRD
? QMARK
)";
  for (const char* n :
       {"tea", "cousin", "dentist", "ocean", "meat", "door", "kitchen", "letter", "homework"}) {
    // These nouns share one set of templates, so they are appended here instead of being written
    // out.
    text += std::string(n) + " N " + kNoun + "\n";
  }
  for (const char* n : {"comics"}) {
    text += std::string(n) + " N " + kNouns + "\n";
  }
  return text;
}

// The lexicon is built once for each test, and Parse seeds the same context again for each
// sentence, so no chart is carried from one sentence to the next.
class EnglishGrammarTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallEnglishGrammar(); }
  // The current sentence is a member of the fixture and must be withdrawn before it is destroyed.
  void TearDown() override {
    InstallGrammar(nullptr);
    MakeSentenceCurrent(nullptr);
    SetTranslationSpeed(10);
  }
  // Gives no value when no S covers the whole sentence. The limits are set after seeding, which
  // applies limits of its own.
  std::optional<std::string> Parse(const std::string& sentence) {
    testing::SeedSentence(context, testing::SplitSentence(sentence), lexicon);
    // Scores on, beam wide enough to keep everything.
    SetPruneLimits(60000, 1.0e6f);
    ParseChart();
    return BestTreeText(sym::kS);
  }
  Dictionary_EX lexicon = testing::TestLexicon(Lexicon());
  SentenceContext context{DictionaryPreferenceWeights{}};
};

TEST_F(EnglishGrammarTest, GoldenTrees) {
  struct Case {
    const char* sentence;
    const char* tree;
  };
  // Each tree fixes one choice of the grammar: an adverb inside the auxiliary's verb phrase ("has
  // already finished"), a prepositional phrase joined to the whole verb phrase ("in the kitchen"),
  // or a question built as Q0' with its auxiliary first.
  const Case cases[] = {
      {"I drink green tea.",
       "(S (S0' (NP' (PRN I)) (VP' (VT01 drink) (NP' (NP (ADJP' (ADJ green)) (NP (N tea)))))) (PRD .))"},
      {"He reads comics.", "(S (S0' (NP' (PRN He)) (VP' (VT01 reads) (NP' (NP (N comics))))) (PRD .))"},
      {"My cousin is a dentist.",
       "(S (S0' (NP' (DET My) (NP (N cousin))) (VP' (BE is) (NP' (ART a) (NP (N dentist))))) (PRD .))"},
      {"The ocean is calm.",
       "(S (S0' (NP' (ART The) (NP (N ocean))) (VP' (BE is) (ADJP' (ADJ calm)))) (PRD .))"},
      {"You are very brave.",
       "(S (S0' (NP' (PRN You)) (VP' (BE are) (ADJP' (ADV very) (ADJP' (ADJ brave))))) (PRD .))"},
      {"He does not eat meat.",
       "(S (S0' (NP' (PRN He)) (VP' (AUX does) (NEG-ADV not) (VP' (VT01 eat) (NP' (NP (N meat)))))) (PRD "
       ".))"},
      {"Did you lock the door?",
       "(S (Q0' (AUX Did) (NP' (PRN you)) (VP' (VT01 lock) (NP' (ART the) (NP (N door))))) (QMARK ?))"},
      {"She is reading a letter in the kitchen.",
       "(S (S0' (NP' (PRN She)) (VP' (VP' (BE is) (VP' (VT01 reading) (NP' (ART a) (NP (N letter))))) (PP' "
       "(PREP in) (NP' (ART the) (NP (N kitchen)))))) (PRD .))"},
      {"He has already finished his homework.",
       "(S (S0' (NP' (PRN He)) (VP' (AUX has) (ADVP' (ADV already)) (VP' (VT01 finished) (NP' (DET his) "
       "(NP (N homework)))))) (PRD .))"},
      // The auxiliary's slot, carried up by its verb phrase, meets the verb phrase's vform test.
      {"He may have finished.",
       "(S (S0' (NP' (PRN He)) (VP' (AUX may) (VP' (AUX have) (VP' (VI01 finished))))) (PRD .))"},
      {"She sings beautifully.",
       "(S (S0' (NP' (PRN She)) (VP' (VP' (VI01 sings)) (ADVP' (ADV beautifully)))) (PRD .))"},
      {"Can you swim?", "(S (Q0' (AUX Can) (NP' (PRN you)) (VP' (VI01 swim))) (QMARK ?))"},
      {"He is tall and thin.",
       "(S (S0' (NP' (PRN He)) (VP' (BE is) (ADJP' (ADJP' (ADJ tall)) (CONJ and) (ADJP' (ADJ thin))))) (PRD "
       ".))"},
  };
  for (const Case& c : cases) {
    // Names the sentence in a failure, since all cases share the same checks.
    SCOPED_TRACE(c.sentence);
    const auto tree = Parse(c.sentence);
    // Stops the test before the empty result is read. A wrong tree, in contrast, lets the
    // remaining sentences run.
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(*tree, c.tree);
  }
}

// All the words are in the lexicon and similar sentences parse in GoldenTrees, so only the forms
// are at fault: "a" with a plural noun, "does not" with "reads", and "did" with "reading".
TEST_F(EnglishGrammarTest, AgreementAndVerbFormsRejectWhatTheyShould) {
  for (const char* bad : {"I drink a comics.", "He does not reads comics.", "Did you reading the letter?"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Parse(bad).has_value());
  }
}

}  // namespace
}  // namespace ej

// The sentence context: construction, installing words, the current-sentence pointer across
// several contexts, the release paths and the text of a word range.
#include "engine/analysis/sentence/sentence_context.h"

#include <gtest/gtest.h>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/sentence/sentence_transfer_hooks.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {
namespace {

// Sets only the text and the token; the other fields keep their defaults.
SentenceWord Word(const char* text, Token token) {
  SentenceWord w;
  w.text = text;
  w.token = token;
  return w;
}

// Gives n words with the same text, told apart by token numbers 1 to n.
std::vector<SentenceWord> Words(int n) {
  std::vector<SentenceWord> words;
  for (int i = 0; i < n; ++i) {
    words.push_back(Word("w", MakeToken(static_cast<std::uint32_t>(i + 1), tk::Word)));
  }
  return words;
}

// The contexts are locals of the test bodies, so they release their hold on the reading before
// these members go. The members depend on their order: each initializer uses the one before it.
class SentenceContextTest : public ::testing::Test {
 protected:
  void TearDown() override { MakeSentenceCurrent(nullptr); }
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("word");
  FinePOS_EX reading = entry.Rep()->AddFinePOS();
};

TEST_F(SentenceContextTest, ConstructionGivesTwoSentenceDictionariesAndAGeneralProfile) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  EXPECT_EQ(context.sentenceDictionaryA.KindCode(), 30003);
  EXPECT_EQ(context.sentenceDictionaryB.KindCode(), 30002);
  EXPECT_FALSE(context.sentenceDictionaryA == context.sentenceDictionaryB);
  EXPECT_EQ(context.domains.Kind(), DomainProfile::kGeneral);
  EXPECT_TRUE(context.domains.IsGeneral());
  EXPECT_EQ(context.priorityA, 1);
  EXPECT_EQ(context.priorityB, 1);
  // Construction alone does not make a context current; AssignWords or MakeSentenceCurrent does.
  EXPECT_EQ(CurrentSentence(), nullptr);
}

// The four combinations show that the two switches are independent: the technical one decides the
// domain kind, the quick one the analysis mode and the quick-path flag.
TEST_F(SentenceContextTest, AssignWordsMakesTheContextCurrentAndSetsModeAndDomainKind) {
  struct Case {
    bool technical;
    bool quick;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "technical " << c.technical << " quick " << c.quick);
    SentenceContext context{DictionaryPreferenceWeights{}};
    // Set before AssignWords, which derives the domain kind from it.
    context.technical = c.technical ? 1 : 0;
    // A goal unlike the expected one, so that the checks below prove AssignWords resets it.
    CurrentRankingGoal() = RankingGoal{7, 3};
    context.AssignWords(Words(3), {WordSpan{3, "", 0, 1}}, {PlaceholderNote{"zxjCOLON_NOSPACE", 1, 2}},
                        c.quick);
    EXPECT_EQ(CurrentSentence(), &context);
    EXPECT_EQ(CurrentSentenceWordCount(), 3);
    EXPECT_EQ(context.spans.size(), 1u);
    EXPECT_EQ(context.placeholderNotes.size(), 1u);
    EXPECT_EQ(context.domains.Kind(), c.technical ? DomainProfile::kTechnical : DomainProfile::kGeneral);
    EXPECT_EQ(context.analysisMode, c.quick ? 1u : 0u);
    EXPECT_EQ((context.flags & SentenceContext::kQuickPath) != 0, c.quick);
    EXPECT_EQ(CurrentRankingGoal().symbol, sym::kS);
    EXPECT_EQ(CurrentRankingGoal().requiredFlags, 0);
    EXPECT_EQ(CurrentAlternativesTable(), &context.alternatives);
  }
  // Each context was destroyed at the end of its turn while current, which clears the pointer.
  EXPECT_EQ(CurrentSentence(), nullptr);
}

TEST_F(SentenceContextTest, NoAlternativesFlagLeavesTheTablePointerNull) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  // The flag has to be set before the context is made current, since the table pointer is chosen
  // at that moment.
  context.flags |= SentenceContext::kNoAlternatives;
  MakeSentenceCurrent(&context);
  EXPECT_EQ(CurrentAlternativesTable(), nullptr);
  SetCurrentSentence(nullptr);
  EXPECT_EQ(CurrentSentence(), nullptr);
}

// A context destroyed while another is current frees its own chart and leaves the other one
// current, with its alternatives table.
TEST_F(SentenceContextTest, DestroyedWhileAnotherIsCurrentFreesItsChartAndKeepsThePointer) {
  // The count before any chart holds the reading; it must come back to exactly this once the other
  // context is gone.
  const std::int32_t before = entry.Rep()->ReferenceCount();
  SentenceContext current{DictionaryPreferenceWeights{}};
  {
    SentenceContext other{DictionaryPreferenceWeights{}};
    other.AssignWords(Words(4), {}, {}, false);
    other.AllocateChart();
    // References are taken in two ways, by a forced reading and by recorded edges, so the release
    // has to cover both. RecordReading is given no context and works on the current one, which
    // AssignWords has just made this one.
    other.Cell(1, 2).forcedReadings.push_back(reading);
    RecordReading(reading, 0, 3, false);
    RecordReading(reading, 2, 0, false);
    static const std::uint16_t kVector[] = {0x6780, 1, 2, 3};
    AppendFeatureVector(kVector, other.Cell(0, 2).features);
    // Without this check the final comparison could pass although the chart never held a
    // reference.
    EXPECT_GT(entry.Rep()->ReferenceCount(), before);

    // Takes over as current while the other context still has its chart, so the closing brace
    // destroys a context that is not current.
    current.AssignWords(Words(2), {}, {}, false);
    current.AllocateChart();
    ASSERT_EQ(CurrentSentence(), &current);
  }
  EXPECT_EQ(CurrentSentence(), &current);
  EXPECT_EQ(CurrentAlternativesTable(), &current.alternatives);
  EXPECT_EQ(entry.Rep()->ReferenceCount(), before);
  // The surviving chart is intact: n words give n * (n + 1) / 2 cells, here 2 * 3 / 2 = 3.
  EXPECT_EQ(current.CellCount(), 3u);
}

TEST_F(SentenceContextTest, DestroyingTheCurrentContextLeavesNoneCurrent) {
  int wordTreesFreed = 0;
  // The hook's lambda captures nothing, so it reaches the local count through this static pointer.
  static int* counter = nullptr;
  counter = &wordTreesFreed;
  TransferHooks().freeWordTrees = [] { ++*counter; };
  {
    SentenceContext context{DictionaryPreferenceWeights{}};
    context.AssignWords(Words(2), {}, {}, false);
    context.AllocateChart();
    RecordReading(reading, 0, 1, false);
  }
  EXPECT_EQ(CurrentSentence(), nullptr);
  EXPECT_EQ(CurrentAlternativesTable(), nullptr);
  // The hook ran exactly once for the destroyed context.
  EXPECT_EQ(wordTreesFreed, 1);
  {
    // Not current, but none is: it is made current for its release, then none is current.
    SentenceContext idle{DictionaryPreferenceWeights{}};
  }
  EXPECT_EQ(wordTreesFreed, 2);
  EXPECT_EQ(CurrentSentence(), nullptr);
  // The hook writes to a local of this test and TearDown does not clear it, so it must be removed
  // here, before a later context is destroyed.
  TransferHooks().freeWordTrees = nullptr;
}

// The three release calls run from the mildest to the most thorough, because each check needs what
// the next call removes.
TEST_F(SentenceContextTest, ReleasePathsActOnTheCurrentContextOnly) {
  SentenceContext context{DictionaryPreferenceWeights{}};
  context.AssignWords(Words(3), {}, {}, false);
  context.AllocateChart();
  context.marks.push_back(PosMark{1, 0, 3});
  // Lands in Cell(1, 2): the second number is added to the first to give the last word.
  RecordReading(reading, 1, 1, false);
  static const std::uint16_t kVector[] = {0x6000, 1, 2, 3};
  AppendFeatureVector(kVector, context.Cell(1, 2).features);
  context.Cell(1, 2).fragmentCost = 9;

  SetCurrentSentence(nullptr);
  ReleaseAnalysis();  // none current: nothing happens
  EXPECT_EQ(context.CellCount(), 6u);

  MakeSentenceCurrent(&context);
  // Clears the features and the cost of a cell but keeps its edges.
  ResetChartCells();
  EXPECT_EQ(context.Cell(1, 2).features.used, 0);
  EXPECT_EQ(context.Cell(1, 2).fragmentCost, 0);
  EXPECT_EQ(context.Cell(1, 2).edgeCount, 1);
  // Drops the edges and nulls their pointer; the cells themselves stay until ReleaseAnalysis.
  ReleaseChartEdges();
  EXPECT_EQ(context.Cell(1, 2).edgeCount, 0);
  EXPECT_EQ(context.Cell(1, 2).edges, nullptr);
  ReleaseAnalysis();
  EXPECT_EQ(context.CellCount(), 0u);
  EXPECT_TRUE(context.words.empty());
  EXPECT_TRUE(context.marks.empty());
}

// The text follows the token list, not the word list: the blanks come from the space and newline
// tokens, and the "<n>" mark between York and City is left out.
TEST_F(SentenceContextTest, BracketGivesTheTokenTextWithALineBreakAsOneBlank) {
  TokenTextStore store;
  const Token newT = MakeToken(10, tk::Word);
  const Token space = MakeToken(11, tk::Space);
  const Token york = MakeToken(12, tk::Word);
  const Token newline = MakeToken(13, tk::Newline);
  const Token city = MakeToken(14, tk::Word);
  const Token mark = MakeToken(15, tk::POSNoun);
  const Token period = MakeToken(16, tk::Byte, '.');
  store.SetText(newT, "New");
  store.SetText(space, " ");
  store.SetText(york, "York");
  store.SetText(newline, "\r\n");
  store.SetText(city, "City");
  store.SetText(mark, "<n>");

  SentenceContext context{DictionaryPreferenceWeights{}};
  context.textStore = &store;
  context.tokens = {newT, space, york, newline, mark, city, period};
  context.AssignWords({Word("New", newT), Word("York", york), Word("City", city), Word(".", period)}, {}, {},
                      false);
  EXPECT_EQ(context.Bracket(0, 2), "{ New York City }");
  EXPECT_EQ(context.Bracket(1, 1), "{ York }");
  // No blank before the period, since no space token stands between the two.
  EXPECT_EQ(context.Bracket(2, 3), "{ City. }");
  // Word 9 is past the last word, 3, so the range gives no text, only the two blanks inside the
  // braces.
  EXPECT_EQ(context.Bracket(0, 9), "{  }");
}

// Of the flags 0xFF the upper three bits stay (0xE0); of the trailing bits 0x03 bit 1 stays and
// bit 0 goes. Reset returns the word itself, so calls can be chained.
TEST(SentenceWord, ResetKeepsOnlyTheTransferBits) {
  SentenceWord w;
  w.flags = 0xFF;
  w.token = MakeToken(5, tk::Word);
  w.text = "word";
  w.start = 3;
  w.end = 7;
  w.hyphenChainsStarting = 2;
  w.attributes = 0xC0;
  w.trailing = 0x03;
  SentenceWord& same = w.Reset();
  EXPECT_EQ(&same, &w);
  EXPECT_EQ(w.flags, 0xE0);
  EXPECT_EQ(w.token, kNoToken);
  EXPECT_TRUE(w.text.empty());
  EXPECT_EQ(w.start + w.end + w.hyphenChainsStarting + w.attributes, 0);
  EXPECT_EQ(w.trailing, 0x02);
  EXPECT_FALSE(w.SpaceAfter());
}

}  // namespace
}  // namespace ej

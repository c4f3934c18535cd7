// The chart parser over small grammars built by the grammar compiler: progress, regions, the
// beam switched off, marked cells and forced readings, same-code suppression, the edge limit
// and the quick path.
#include "engine/analysis/parser/chart_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/parser/chart_tree_text.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "tools/grammar-compile/grammar_compiler.h"

namespace ej {
namespace {

// Reads below QUOREL_SOURCE_DIR, or the working directory when it is not set. A file that cannot
// be opened gives empty text, not an error here.
grammarc::SourceFile RealFile(const std::string& name) {
  const char* dir = std::getenv("QUOREL_SOURCE_DIR");
  std::ifstream in(std::string(dir ? dir : ".") + "/data/grammar/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return {name, text.str()};
}

// Holds the grammar, lexicon and sentence that the engine's global state refers to during a test.
// A test calls Install, then Seed, then sets marks or limits, then parses.
class ChartParserTest : public ::testing::Test {
 protected:
  void Install(const std::string& rules) {
    auto r =
        grammarc::CompileGrammar({RealFile("features.fdef"), RealFile("semantic.hier"), {"t.grm", rules}});
    std::string errors;
    for (const auto& d : r.diagnostics) {
      errors += d.Text() + "\n";
    }
    // A failed ASSERT leaves only Install, not the test that called it; the message carries the
    // compiler's diagnostics.
    ASSERT_TRUE(r.ok) << errors;
    grammar_ = std::move(r.grammar);
    InstallGrammar(&grammar_);
  }
  // The installed grammar and the current sentence are members of this fixture, so both are
  // withdrawn before it is destroyed. The callback and speed are global as well and would carry
  // over into the next test.
  void TearDown() override {
    InstallGrammar(nullptr);
    MakeSentenceCurrent(nullptr);
    SetAnalysisProgressCallback(nullptr);
    SetTranslationSpeed(10);
  }
  void Seed(const std::string& sentence) {
    testing::SeedSentence(context, testing::SplitSentence(sentence), lexicon);
    // Zero limits switch the beam off. This has to follow SeedSentence, which applies the speed's
    // limits; a test that wants a beam sets it after Seed.
    SetPruneLimits(0, 0);
  }
  GrammarCode Code(const char* name) { return *FindGrammarSymbol(name); }

  CompiledGrammar grammar_;
  Dictionary_EX lexicon = testing::TestLexicon(
      "cats N PPPC1100120M0__\n"
      "dogs N PPPC1100120M0__\n"
      "chase VT01 P1I0__0000\n"
      "big ADJ 00000001__0\n"
      "and CONJ\n"
      "the ART C_1__\n"
      ". PRD\n");
  SentenceContext context{DictionaryPreferenceWeights{}};
};

// An adjective joins below NP and an article only at NP', so "the big cats" can be built in just
// one way.
const char kSmallGrammar[] =
    "rule NP -> N\n"
    "rule NP -> ADJ NP\n"
    "rule NP' -> NP\n"
    "rule NP' -> ART NP\n"
    "rule NP' -> NP' CONJ NP'\n"
    "rule VP' -> VT01 NP'\n"
    "  conv NP' VT01\n"
    "rule S0' -> NP' VP'\n"
    "rule S -> S0' PRD\n";

TEST_F(ChartParserTest, AOneWordSentenceParsesOneRegionAndReportsFiftyOnce) {
  Install("rule S -> N\n");
  // The callback is a plain function without captures, so it can reach only static data; clearing
  // it keeps a repeated run independent.
  static std::vector<int> reports;
  reports.clear();
  SetAnalysisProgressCallback([](int percent, int) -> std::uint16_t {
    reports.push_back(percent);
    return 0;
  });
  Seed("cats");
  ParseChart();
  EXPECT_EQ(reports, std::vector<int>{50});
  EXPECT_EQ(BestTreeText(Code("S")), "(S (N cats))");
  // The noun's reading and the S over it.
  EXPECT_EQ(ParsedEdgeCount(), 2u);
}

TEST_F(ChartParserTest, ACancelAnswerStopsTheParseBetweenSpanLengths) {
  Install(kSmallGrammar);
  static int reports;
  reports = 0;
  // The answer 81 at the second report cancels; 0 lets the parse go on. The count staying at 2
  // shows that nothing is reported after the cancel.
  SetAnalysisProgressCallback([](int, int) -> std::uint16_t { return ++reports == 2 ? 81 : 0; });
  Seed("big cats chase the dogs .");
  EXPECT_THROW(ParseChart(), UserCancelException);
  EXPECT_EQ(reports, 2);
  EXPECT_GT(ParsedEdgeCount(), 0u);  // what the parse made before it stopped
  EXPECT_FALSE(HasFullParse(Code("S")));
}

TEST_F(ChartParserTest, AParseInsideAnotherLeavesItUntouched) {
  // Each parse keeps its own work: a second sentence parsed while the first reports progress
  // (between two span lengths) changes nothing of the first.
  Install(kSmallGrammar);
  Seed("big cats chase the dogs .");
  ParseChart();
  // The result of an undisturbed parse, copied before the same sentence is seeded again.
  const std::string alone = *BestTreeText(Code("S"));
  const std::size_t edges = ParsedEdgeCount();

  static SentenceContext* inner;
  static SentenceContext* outer;
  SentenceContext second{DictionaryPreferenceWeights{}};
  // Seeded before the outer sentence, because seeding changes the current sentence and the limits;
  // the later Seed sets both for the outer parse.
  testing::SeedSentence(second, testing::SplitSentence("dogs chase cats ."), lexicon);
  Seed("big cats chase the dogs .");
  inner = &second;
  outer = &context;
  SetAnalysisProgressCallback([](int, int) -> std::uint16_t {
    if (inner) {
      SentenceContext* once = inner;
      // Cleared before the inner parse, which reports through this same callback and would
      // otherwise start itself again without end.
      inner = nullptr;
      MakeSentenceCurrent(once);
      ParseChart();
      // The outer parse continues after this returns and needs its own sentence to be current
      // again.
      MakeSentenceCurrent(outer);
    }
    return 0;
  });
  MakeSentenceCurrent(&context);
  ParseChart();
  EXPECT_EQ(BestTreeText(Code("S")), alone);
  EXPECT_EQ(ParsedEdgeCount(), edges);
  MakeSentenceCurrent(&second);
  EXPECT_EQ(BestTreeText(Code("S")),
            "(S (S0' (NP' (NP (N dogs))) (VP' (VT01 chase) (NP' (NP (N cats))))) (PRD .))");
  // second is destroyed at the end of this body, before TearDown runs, so it must not stay
  // current.
  MakeSentenceCurrent(&context);
}

TEST_F(ChartParserTest, BuildsTheSentenceWithNoPruningAndNoScores) {
  Install(kSmallGrammar);
  Seed("big cats chase the dogs .");
  ParseChart();
  ASSERT_TRUE(HasFullParse(Code("S")));
  EXPECT_EQ(BestTreeText(Code("S")),
            "(S (S0' (NP' (NP (ADJ big) (NP (N cats)))) (VP' (VT01 chase) (NP' (ART the) (NP (N dogs))))) "
            "(PRD .))");
  // Cell takes the extra length, then the last word: (5, 5) is all six words.
  const ChartCell& whole = context.Cell(5, 5);
  for (std::uint16_t i = 0; i < whole.edgeCount; ++i) {
    EXPECT_EQ(whole.edges[i].score, 0.0f);
  }
  // Each key's edges lie together, with a summary entry per key.
  std::size_t summed = 0;
  for (const CellSummaryEntry* s = whole.summary; s->key != CellSummaryEntry::kEnd; ++s) {
    summed += s->edgeCount;
  }
  EXPECT_EQ(summed, whole.edgeCount);
}

TEST_F(ChartParserTest, TheBeamKeepsTheBestGroupsOfTheTwoChildStep) {
  Install("rule NP -> ADJ N\n  p 0.9\nrule ADJP -> ADJ N\n  p 0.1\n");
  const auto codes = [&] {
    std::vector<GrammarCode> found;
    const ChartCell& cell = context.Cell(1, 1);
    for (std::uint16_t i = 0; i < cell.edgeCount; ++i) {
      found.push_back(cell.edges[i].code);
    }
    return found;
  };
  Seed("big cats");
  ParseChart();
  EXPECT_EQ(codes(), (std::vector<GrammarCode>{Code("ADJP"), Code("NP")}));

  Seed("big cats");
  // One group is kept, and NP has the better score.
  SetPruneLimits(1, 0.0f);
  ParseChart();
  EXPECT_EQ(codes(), std::vector<GrammarCode>{Code("NP")});
  EXPECT_NEAR(context.Cell(1, 1).edges[0].score, -94.0f / 2048.0f, 1e-6);

  // A margin drops the groups that score too far below the best.
  Seed("big cats");
  // The gap of 0.95 is over the margin 0.5, so ADJP goes though five groups are allowed; under the
  // margin 2.0 below it stays.
  SetPruneLimits(5, 0.5f);
  ParseChart();
  EXPECT_EQ(codes(), std::vector<GrammarCode>{Code("NP")});
  Seed("big cats");
  SetPruneLimits(5, 2.0f);
  ParseChart();
  EXPECT_EQ(codes().size(), 2u);
}

TEST_F(ChartParserTest, ARegionIsParsedFirstAndTakesPartOnlyAsAWhole) {
  Install(kSmallGrammar);
  Seed("cats and dogs chase cats .");
  // "dogs chase" as a region of its own: nothing may then be built from "and dogs" or
  // "dogs chase cats".
  context.Cell(1, 3).flags |= cell::kRegion;
  ParseChart();
  EXPECT_TRUE(context.Cell(0, 2).HasFlag(cell::kDone));
  EXPECT_TRUE(context.Cell(0, 3).HasFlag(cell::kDone));
  EXPECT_GT(context.Cell(0, 2).edgeCount, 0);  // the region's words were parsed
  EXPECT_EQ(context.Cell(1, 2).edgeCount, 0);  // and dogs
  EXPECT_EQ(context.Cell(2, 4).edgeCount, 0);  // dogs chase cats
  // No rule joins a noun phrase and a bare verb, so the region yields nothing that a sentence
  // could use.
  EXPECT_FALSE(HasFullParse(Code("S")));
}

TEST_F(ChartParserTest, AMarkNoEdgeSatisfiesReseedsFromTheForcedReadings) {
  Install(kSmallGrammar);
  Seed("cats chase dogs .");
  // A verb mark on "dogs", which has only a noun reading; the forced reading is a verb.
  Dictionary_EX forced = testing::TestLexicon("dogs VT01 P1I0__0000\n");
  // The forced reading comes from a dictionary of its own, which lives until the test ends. Mark 2
  // asks for a verb and mark 1, further down, for a noun.
  ChartCell& dogs = context.Cell(0, 2);
  dogs.markCode = 2;
  dogs.forcedReadings.push_back(forced.Lookup("dogs").Current().FinePOSes().Current());
  ParseChart();
  EXPECT_TRUE(dogs.HasFlag(cell::kMarkUnsatisfied));
  ASSERT_GT(dogs.edgeCount, 0);
  EXPECT_EQ(dogs.edges[0].code, Code("VT01"));
  // With a verb in the object's place, no rule completes the sentence.
  EXPECT_FALSE(HasFullParse(Code("S")));

  // A noun mark is satisfied by the noun reading: no re-seeding.
  Seed("cats chase dogs .");
  // Seeding allocates the chart anew, so the cell is fetched again instead of using dogs.
  context.Cell(0, 2).markCode = 1;
  ParseChart();
  EXPECT_FALSE(context.Cell(0, 2).HasFlag(cell::kMarkUnsatisfied));
  EXPECT_TRUE(HasFullParse(Code("S")));
}

TEST_F(ChartParserTest, AFixedClassReadingSuppressesTheOthersOfItsCode) {
  Install(kSmallGrammar);
  Dictionary_EX both = testing::TestLexicon("cats N PPPC1100120M0__\ncats N SSSC1101110M0__\n");
  // Seeds directly, since the fixture's Seed uses its own lexicon; the limits must then be cleared
  // here too.
  testing::SeedSentence(context, {"cats"}, both);
  SetPruneLimits(0, 0);
  ASSERT_EQ(context.Cell(0, 0).edgeCount, 2);
  // For a reading edge, firstLink is an index into the sentence's entryList.
  const FinePOS_EX fixed = context.entryList[context.Cell(0, 0).edges[0].firstLink];
  fixed.Rep()->SetFinePOSClass(fixed.Position(), 1);
  context.Cell(0, 0).edges[0].flags |= ChartEdge::kFixedClass;
  ParseChart();
  const ChartCell& cell = context.Cell(0, 0);
  int liveNouns = 0;
  // The NP edges over the nouns have other codes, so only the two readings can be counted.
  for (std::uint16_t i = 0; i < cell.edgeCount; ++i) {
    if (cell.edges[i].code == Code("N") && !(cell.edges[i].flags & ChartEdge::kSuppressed)) {
      ++liveNouns;
      EXPECT_TRUE(cell.edges[i].flags & ChartEdge::kFixedClass);
    }
  }
  EXPECT_EQ(liveNouns, 1);
}

// A span of L words has L - 1 split points, each giving one edge; summed over all spans of 160
// words that is 161 * 160 * 159 / 6 = 682,640.
TEST_F(ChartParserTest, TheEdgeLimitEndsTheParse) {
  // X -> X X over 160 words makes about 680,000 edges.
  Install("rule NP -> NP NP\nrule NP -> N\n");
  std::string sentence;
  for (int i = 0; i < 160; ++i) {
    sentence += "cats ";
  }
  Seed(sentence);
  EXPECT_THROW(ParseChart(), HitLimitException);
  EXPECT_GT(ParsedEdgeCount(), kMaxSentenceEdges);
}

// "big" and "cats" have readings of their own, but the two-word headword covers both, so their
// cells end up empty and "chase" is the next start.
TEST_F(ChartParserTest, QuickParseKeepsTheBestReadingOfTheLongestSpan) {
  Install(kSmallGrammar);
  Dictionary_EX d = testing::TestLexicon("big N\nbig ADJ\nbig_cats N\ncats N\nchase VT01\n");
  testing::SeedSentence(context, {"big", "cats", "chase"}, d);
  QuickParse();
  EXPECT_EQ(context.Cell(1, 1).edgeCount, 1);  // "big cats"
  EXPECT_EQ(context.Cell(0, 0).edgeCount, 0);
  EXPECT_EQ(context.Cell(0, 1).edgeCount, 0);
  EXPECT_EQ(context.Cell(0, 2).edgeCount, 1);
  ASSERT_NE(context.Cell(1, 1).summary, nullptr);
  // The key of this unprimed N is twice its code, and the next entry closes the list.
  EXPECT_EQ(context.Cell(1, 1).summary[0].key, Code("N") * 2);
  EXPECT_EQ(context.Cell(1, 1).summary[1].key, CellSummaryEntry::kEnd);
}

TEST(WordClassCategory, MarksAndCodes) {
  EXPECT_TRUE(IsWordClassCategory(129, 14998));
  // 14999 is the first code outside the range, the same bound SuppressSameCodeReadings uses.
  EXPECT_FALSE(IsWordClassCategory(129, 14999));
  // 0x8081 is 129 with the top bit set, and it accepts a code as 129 does; 130 does not.
  EXPECT_TRUE(IsWordClassCategory(0x8081, 22));  // a literal group mark
  EXPECT_FALSE(IsWordClassCategory(130, 22));
  EXPECT_TRUE(IsWordClassCategory(1, sym::kN));
}

}  // namespace
}  // namespace ej

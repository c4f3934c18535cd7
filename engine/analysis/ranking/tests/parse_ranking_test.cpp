// The ranking over charts put together by hand: fragment costs and the shape of the fallback
// tree, pruning by span, the tie rules of single-best mode, the paraphrase tests of leaves, the
// punctuation marks, and freeing.
#include "engine/analysis/ranking/parse_ranking.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/features/feature_store.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/ranking/best_tree_transfer_chart.h"
#include "engine/analysis/ranking/parse_tree_text.h"
#include "engine/analysis/ranking/ranking_records.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/sentence/reading_filters.h"
#include "engine/transfer/tree/lexical_transfer.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

// Dereferences the lookup result unchecked, so the name must be a symbol of the grammar.
GrammarCode Code(const char* name) { return *FindGrammarSymbol(name); }

// A lexical edge. Its firstLink is an index into the context's entryList, which the fixture fills
// with one noun per word.
ChartEdge Reading(GrammarCode code, std::uint16_t entry, std::uint8_t flags = 0) {
  ChartEdge e;
  e.code = code;
  e.kind = ChartEdge::kReading;
  e.firstLink = entry;
  e.flags = flags;
  return e;
}
// A unary edge. Here firstLink is the index of the child edge within the same cell, so the child's
// edge has to be put into the same list.
ChartEdge Unary(GrammarCode code, std::uint16_t child, std::uint16_t rule, std::uint8_t flags = 0) {
  ChartEdge e;
  e.code = code;
  e.kind = ChartEdge::kUnary;
  e.firstLink = child;
  e.rule = rule;
  e.flags = flags;
  return e;
}
// An edge that only stands for its symbol in the cell (its reading is of no entry).
ChartEdge Bare(GrammarCode code, std::uint8_t flags = 0) { return Reading(code, 0xFFFF, flags); }

// Builds charts by hand: Words makes an empty chart, Edges fills single cells, and Probability
// sets what a rule costs. A case calls them in that order, runs the ranking, and resets the cells
// before the next case.
class RankingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rules 1 to 3, whose probability words the cases set.
    grammar_.rules.resize(4);
    grammar_.probabilities.resize(4);
    // Rule r reads row r, so Probability can take a rule number as its row. Rule 0 is left alone.
    for (std::uint16_t r = 1; r < 4; ++r) grammar_.rules[r].probabilityRow = r;
    // The grammar is installed by address, so a test can change grammar_ afterwards without
    // installing it again.
    InstallGrammar(&grammar_);
  }
  void TearDown() override {
    // The reset acts on the current sentence, so it must come before the sentence is unset. Tests
    // that unset it themselves skip this step.
    if (CurrentSentence()) ResetChartCells();
    InstallGrammar(nullptr);
    MakeSentenceCurrent(nullptr);
    // Speed and fallback switch are global and some tests change them; without this, later tests
    // would depend on the order they run in.
    SetTranslationSpeed(10);
    QuickFallbackSwitch() = 1;
  }

  // A sentence of n words, each with one noun reading (entry-list index = word), and every cell
  // emptied for the case to fill.
  void Words(std::size_t n) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < n; ++i) words.push_back("w" + std::to_string(i));
    context_.flags = 0;  // the context is reused, and assigning words keeps its flags
    testing::SeedSentence(context_, words, lexicon_);
    // Drops the edge storage of the previous case. The cells get their pointers cleared just
    // below, so none is left pointing into it.
    edges_.clear();
    context_.entryList.clear();
    for (std::size_t i = 0; i < n; ++i) context_.entryList.push_back(noun_);
    for (std::size_t i = 0; i < context_.CellCount(); ++i) {
      // The seeding's own lexical edges are freed before the pointer is cleared; afterwards the
      // cells only borrow edges from edges_.
      context_.cells[i].FreeLexicalEdges();
      context_.cells[i].edges = nullptr;
      context_.cells[i].edgeCount = 0;
    }
  }
  // Fills the cell of the words lastWord - extraLength to lastWord, replacing what it held. The
  // cell borrows the vector's data: a map does not move its elements, so filling further cells
  // leaves earlier pointers valid.
  void Edges(std::size_t extraLength, std::size_t lastWord, std::vector<ChartEdge> edges) {
    const std::size_t index = ChartCellIndex(extraLength, lastWord);
    edges_[index] = std::move(edges);
    context_.cells[index].edges = edges_[index].data();
    context_.cells[index].edgeCount = static_cast<std::uint16_t>(edges_[index].size());
  }
  // Every word a noun reading.
  void NounWords() {
    for (std::uint16_t w = 0; w < context_.wordCount; ++w) Edges(0, w, {Reading(sym::kN, w)});
  }
  // Takes effect at once, as the installed grammar is this same object.
  void Probability(std::uint16_t rule, std::int16_t value) { grammar_.probabilities[rule][2] = value; }

  // The fragment lengths of a fallback tree, in order.
  static void Fragments(const ParseTreeNode* node, std::vector<int>& out) {
    if (!node) return;
    // The root and the inner nodes that chain the fragments are passed through; any other node is
    // a fragment and is not entered, whatever tree lies below it.
    if (node->code == sym::kGlomTop || node->code == kFirstInnerNodeCode) {
      Fragments(node->Left(), out);
      Fragments(node->Right(), out);
    } else {
      // extraLength leaves out the last word, so a fragment of extraLength 1 counts 2 words.
      out.push_back(node->extraLength + 1);
    }
  }
  std::vector<int> FallbackFragments() {
    std::vector<int> out;
    Fragments(BuildFallbackTree(), out);
    return out;
  }

  CompiledGrammar grammar_;
  // Must stay declared before noun_, which is initialised by a lookup in it.
  Dictionary_EX lexicon_ = testing::TestLexicon("noun N\n");
  FinePOS_EX noun_ = lexicon_.Lookup("noun").Current().FinePOSes().Current();
  SentenceContext context_{DictionaryPreferenceWeights{}};
  // Owns the edges of the hand-filled cells, keyed by cell index; it has to live as long as the
  // cells are read.
  std::map<std::size_t, std::vector<ChartEdge>> edges_;
};

// Compares the cost of words 0 and 1 as one piece with the cost of cutting them. Two nouns cut
// cost 10 + 10 + 10 = 30: more than an NP-less pair with a symbol (20), less than a pair without
// an edge (40). Two words without edges cost 20 + 20 + 10 = 50 when cut, so the 40 stands.
TEST_F(RankingTest, FragmentCostsDecideTheCuts) {
  const GrammarCode vp = Code("VP");
  struct Case {
    const char* name;
    std::vector<ChartEdge> pairCell;  // words 0 and 1
    std::vector<ChartEdge> wordCell;  // each of words 0 and 1
    std::uint16_t cost;
    std::vector<int> fragments;
  };
  const Case cases[] = {
      {"a finished VP costs 5", {Bare(vp, ChartEdge::kKeyBit)}, {Bare(sym::kN)}, 5, {2, 1}},
      {"an unfinished VP is just a symbol", {Bare(vp)}, {Bare(sym::kN)}, 20, {2, 1}},
      {"other symbols cost 10 a word, and a cut 10", {Bare(sym::kN)}, {Bare(sym::kN)}, 20, {2, 1}},
      {"no edge costs 20 a word, so cheap words are cut", {}, {Bare(vp, ChartEdge::kKeyBit)}, 20, {1, 1, 1}},
      {"nor are dear words kept together", {}, {Bare(sym::kN)}, 30, {1, 1, 1}},
      {"words of no edge at all are not worth a cut", {}, {}, 40, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Words(3);
    Edges(1, 1, c.pairCell);
    Edges(0, 0, c.wordCell);
    Edges(0, 1, c.wordCell);
    // The third word is there to stand alone at the end, which leaves the pair's cell to be
    // decided by cost only.
    Edges(0, 2, {Bare(sym::kPrd)});
    EXPECT_EQ(FallbackFragments(), c.fragments);
    EXPECT_EQ(context_.Cell(1, 1).fragmentCost, c.cost);
    ResetChartCells();
  }
}

TEST_F(RankingTest, OfEqualCutsTheLatestIsTaken) {
  // Two overlapping noun phrases over the first four nouns: 1 + 3 and 3 + 1 words cost the same.
  // The last word stands alone.
  Words(5);
  NounWords();
  Edges(2, 2, {Bare(sym::kNp, ChartEdge::kKeyBit)});  // words 0 to 2
  Edges(2, 3, {Bare(sym::kNp, ChartEdge::kKeyBit)});  // words 1 to 3
  EXPECT_EQ(FallbackFragments(), (std::vector<int>{3, 1, 1}));
  // The noun phrase of three words costs 3, the single noun 10 and the cut 10. Both ways of
  // cutting reach 23, so only the tie rule separates them.
  EXPECT_EQ(context_.Cell(3, 3).fragmentCost, 23);
  // Split 3 puts words 0 to 2 on the left; the equally cheap cut after word 0 was found earlier
  // and is replaced.
  EXPECT_EQ(context_.Cell(3, 3).fragmentSplit, 3);
}

TEST_F(RankingTest, ASentenceSymbolIsNeverCutWhateverItsLength) {
  Words(5);
  NounWords();
  // No key bit is needed here: the S edge makes all four words cost 1, less than a single noun's
  // 10.
  Edges(3, 3, {Bare(sym::kS)});
  EXPECT_EQ(FallbackFragments(), (std::vector<int>{4, 1}));
  EXPECT_EQ(context_.Cell(3, 3).fragmentCost, 1);
}

TEST_F(RankingTest, AMarkedSpanAtTheEndLetsCostAloneCutTheSentence) {
  Words(3);
  NounWords();
  Edges(1, 2, {Bare(sym::kNp, ChartEdge::kKeyBit)});  // words 1 and 2
  EXPECT_EQ(FallbackFragments(), (std::vector<int>{1, 1, 1})) << "the last word stands alone";
  ResetChartCells();
  // Set after the reset and before the second build, which runs over the same cells without
  // filling them again. Only the mark differs, so the changed cut is due to it.
  context_.Cell(1, 2).markCode = 5;
  EXPECT_EQ(FallbackFragments(), (std::vector<int>{1, 2}));
}

// A node has two children at most, so three fragments need an inner node to chain them. The text
// flattens that node, which is why all three lengths read as a plain row.
TEST_F(RankingTest, TheFallbackChainHoldsEveryFragmentInOrder) {
  const struct {
    std::size_t words;
    const char* tree;
  } cases[] = {
      {1, "(GLOMTOP (GLOM (N w0)))"},
      {2, "(GLOMTOP (GLOM (N w0)) (GLOM (N w1)))"},
      {3, "(GLOMTOP (GLOM (N w0)) (GLOM (N w1)) (GLOM (N w2)))"},
  };
  for (const auto& c : cases) {
    Words(c.words);
    NounWords();
    EXPECT_EQ(ParseTreeText(context_, BuildFallbackTree()), c.tree);
    // BuildFallbackTree also stores its result as the context's best tree, without RankChart
    // around it.
    EXPECT_EQ(context_.bestTree, BestTree(context_));
    ResetChartCells();
  }
  // A fragment without a usable edge stands as raw words.
  Words(2);
  // Only word 1 gets an edge; the cell of word 0 stays empty from Words, so that fragment has
  // nothing to build on.
  Edges(0, 1, {Reading(sym::kPrd, 1)});
  const ParseTreeNode* tree = BuildFallbackTree();
  EXPECT_EQ(ParseTreeText(context_, tree), "(GLOMTOP (RAWWORDS w0) (GLOM (PRD w1)))");
  // The same flag makes the text print the node's words instead of looking for children.
  EXPECT_TRUE(tree->Left()->HasFlag(tree_flag::kUncovered));
}

TEST_F(RankingTest, MoreThan255FragmentsHitTheLimit) {
  // Each word a finished VP (cost 5), so every cut pays.
  const auto cheapWords = [&](std::size_t n) {
    // Two such words cost 5 + 5 + 10 = 20 when cut and 40 as one piece without an edge, so the
    // cheapest tree has as many fragments as words.
    Words(n);
    for (std::uint16_t w = 0; w < n; ++w) Edges(0, w, {Bare(Code("VP"), ChartEdge::kKeyBit)});
  };
  cheapWords(256);
  EXPECT_THROW(BuildFallbackTree(), HitLimitException);
  // The exception leaves the build half done; the reset clears what it made before the next chart
  // is set up.
  ResetChartCells();
  cheapWords(255);
  std::vector<int> fragments;
  Fragments(BuildFallbackTree(), fragments);
  EXPECT_EQ(fragments.size(), 255u);
}

// No edge spans both words, so there is no full parse and only the fallback can supply a tree.
TEST_F(RankingTest, RankChartFallsBackOnlyWithTheSwitchSet) {
  Words(2);
  NounWords();
  RankChart();
  ASSERT_NE(BestTree(context_), nullptr);
  EXPECT_EQ(BestTree(context_)->code, sym::kGlomTop);
  // The flag tells a fallback from a parse: 1 with the fallback tree, 0 when the ranking ends
  // without a tree.
  EXPECT_EQ(context_.resultFlag, 1);
  EXPECT_FLOAT_EQ(context_.rankingValue, 1.0f);
  ResetChartCells();
  // The same chart again, now with no way to a tree: best tree null and ranking value 0.
  QuickFallbackSwitch() = 0;
  RankChart();
  EXPECT_EQ(BestTree(context_), nullptr);
  EXPECT_EQ(context_.resultFlag, 0);
  EXPECT_FLOAT_EQ(context_.rankingValue, 0.0f);
}

// Two nodes of one edge's list that differ in the match bit: rule 1 (-1.0) and rule 2.
TEST_F(RankingTest, PruningKeepsTheNodesWithinTheSpansMargin) {
  struct Case {
    const char* name;
    std::size_t words;
    // Stored in 16 bits, so no value may go below -32768; the lowest sum used here, -2048 - 28762,
    // is -30810.
    std::int16_t second;  // log-probability of the second rule
    std::size_t kept;
    std::uint16_t speed = 50;
  };
  // At speed 50 the margin w is 3 up to 4 words and 2.34 for 30 words; each 2048 of log-probability
  // is 0.178 of score.
  const Case cases[] = {
      {"one word of 30: best - w keeps 2.2 below", 30, -2048 - 25310, 2},
      {"one word of 30: best - w drops 2.5 below", 30, -2048 - 28762, 1},
      // Up to 24 remaining words the margin is sqrt(n) 0.2 w, from 25 on w: at 24 words w is 2.53,
      // sqrt(24) 0.2 w 2.48; at 26 words and speed 90 w is 1.705, sqrt(26) 0.2 w would be 1.739.
      {"one word of 24: best - sqrt(24) w 0.2 drops 2.5 below", 24, -2048 - 28762, 1},
      {"one word of 26: best - w drops 1.72 below", 26, -2048 - 19790, 1, 90},
      {"one word of 3: best - sqrt(3) w 0.2 drops 1.1 below", 3, -2048 - 12655, 1},
      {"one word of 3: and keeps 1.0 below", 3, -2048 - 11505, 2},
      {"the whole sentence is never pruned", 1, -32768, 2},
  };
  // For the first case, 25310 / 2048 * 0.178 is about 2.2, inside the margin of 2.34, so both
  // nodes stay; 28762 gives about 2.5 and loses one. With three words the margin is sqrt(3) * 0.2
  // * 3, about 1.04, which falls between the 1.1 and the 1.0 of the two cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTranslationSpeed(c.speed);
    Words(c.words);
    // The limits depend on both the speed and the number of words, so they are applied again after
    // each change of either.
    ApplySpeedLimits(static_cast<std::uint16_t>(c.words));
    Probability(1, -2048);
    Probability(2, c.second);
    // Edge 0 is the noun below both NP edges. The build is asked for edge 1 only, but its group
    // continues into edge 2, so both rules end up in one list.
    Edges(0, 0,
          {Reading(sym::kN, 0), Unary(sym::kNp, 0, 1, ChartEdge::kGroupContinues),
           Unary(sym::kNp, 0, 2, ChartEdge::kMatchBit | ChartEdge::kSuppressed)});
    std::size_t kept = 0;
    for (const ParseTreeNode* n = BuildTrees(0, 0, 1); n; n = n->next) {
      ++kept;
      EXPECT_EQ(n->code, sym::kNp);
    }
    EXPECT_EQ(kept, c.kept);
    ResetChartCells();
  }
  // Keeping every alternative prunes nothing.
  Words(30);
  // Cleared after Words, which sets the flags anew.
  context_.flags &= static_cast<std::uint16_t>(~SentenceContext::kNoAlternatives);
  ApplySpeedLimits(30);
  // This lies 15 * 0.178, about 2.67, below the first rule: more than the margin of 2.34 that
  // would drop it if alternatives were not kept.
  Probability(2, -32768);
  Edges(0, 0,
        {Reading(sym::kN, 0), Unary(sym::kNp, 0, 1, ChartEdge::kGroupContinues),
         Unary(sym::kNp, 0, 2, ChartEdge::kMatchBit | ChartEdge::kSuppressed)});
  std::size_t kept = 0;
  for (const ParseTreeNode* n = BuildTrees(0, 0, 1); n; n = n->next) ++kept;
  EXPECT_EQ(kept, 2u);
}

TEST_F(RankingTest, SingleBestPutsTheBestTopNodeFirstAndTheEarlierOfEquals) {
  struct Case {
    std::int16_t first, second;
    std::uint16_t frontRule;
  };
  // Nodes are made at the front of their list, so the second edge's node comes first.
  const Case cases[] = {{-2048, -4096, 1}, {-4096, -2048, 2}, {-2048, -2048, 2}};
  // The sentence has one word, so its cell is also the top cell and both S nodes compete for the
  // best tree. The first two cases show that score decides before list order does.
  for (const Case& c : cases) {
    Words(1);
    Probability(1, c.first);
    Probability(2, c.second);
    Edges(0, 0,
          {Reading(sym::kN, 0), Unary(sym::kS, 0, 1, ChartEdge::kGroupContinues),
           Unary(sym::kS, 0, 2, ChartEdge::kMatchBit | ChartEdge::kSuppressed)});
    RankChart();
    ASSERT_NE(BestTree(context_), nullptr);
    EXPECT_EQ(BestTree(context_)->rule, c.frontRule) << c.first << " " << c.second;
    EXPECT_EQ(context_.resultFlag, 0);
    // A full parse ranks 2 here, against 1 for a fallback tree.
    EXPECT_FLOAT_EQ(context_.rankingValue, 2.0f);
    ResetChartCells();
  }
}

TEST_F(RankingTest, DerivationsOfOneNodeKeepTheLaterOfEqualTotals) {
  Words(1);
  ScoreNodeInfo info;
  info.code = sym::kNp;
  ParseTreeNode* list = nullptr;
  ParseTreeNode* a = NewTreeNode(context_, info, list);
  // NewTreeNode makes a second node even though the info is the same, which gives two children
  // with different scores.
  ParseTreeNode* b = NewTreeNode(context_, info, list);
  AddDerivation(context_, *a, -1.0f, nullptr, nullptr, 1);
  AddDerivation(context_, *b, -2.0f, nullptr, nullptr, 1);
  ParseTreeNode* top = nullptr;
  ParseTreeNode* node = NewTreeNode(context_, info, top);
  // A derivation's total is its own score plus its children's best: -1 + -2 here, and -2 + -1 for
  // the next, so the two tie exactly.
  AddDerivation(context_, *node, -1.0f, b, nullptr, 1);  // total -3
  AddDerivation(context_, *node, -2.0f, a, nullptr, 2);  // total -3: the later wins
  EXPECT_EQ(node->rule, 2);
  EXPECT_EQ(node->Left(), a);
  // -2.5 + -1 makes -3.5, below the kept -3.
  AddDerivation(context_, *node, -2.5f, a, nullptr, 3);  // worse: kept as it was
  EXPECT_EQ(node->rule, 2);
  // In single-best mode one derivation remains, however many were added.
  EXPECT_EQ(node->derivations->next, nullptr);
  // Derivations that were dropped still count as trees: three were added, each over a child with
  // one tree.
  EXPECT_FLOAT_EQ(node->treeCount, 3.0f);

  // Keeping every alternative, each derivation stays, the newest first, with its plain score.
  context_.flags &= static_cast<std::uint16_t>(~SentenceContext::kNoAlternatives);
  ParseTreeNode* all = NewTreeNode(context_, info, top);
  AddDerivation(context_, *all, -1.0f, b, nullptr, 1);
  AddDerivation(context_, *all, -2.0f, a, nullptr, 2);
  ASSERT_NE(all->derivations->next, nullptr);
  // List order is by age, not by score: the newer derivation is in front although its own score is
  // lower.
  EXPECT_EQ(all->derivations->rule, 2);
  EXPECT_FLOAT_EQ(all->derivations->score, -2.0f);
  EXPECT_EQ(all->derivations->serial, all->derivations->next->serial + 1);
}

// One reading gets four paraphrases, of which three are each refused for a reason of their own.
// The cases then lift the reasons one at a time and look at which leaves are built.
TEST_F(RankingTest, LeavesTakeTheParaphrasesThatPassTheReadingTests) {
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("bank");
  FinePOS_EX reading = entry.Rep()->AddFinePOS();
  entry.Rep()->SetPOSCode(reading.Position(), static_cast<std::int16_t>(sym::kN));
  DictionaryLearningInterface_EX* learning = dictionary.GetLearningInterface();
  ASSERT_NE(learning, nullptr);
  enum Kind { kPlain, kTheyClass, kLearnedAway, kOtherDomain };
  // Leaves are recognised by the position of their paraphrase, as the paraphrases have no text to
  // tell them apart.
  std::map<RecordPosition, Kind> kinds;
  for (Kind k : {kPlain, kTheyClass, kLearnedAway, kOtherDomain}) {
    Paraphrase_EX p = entry.Rep()->AddParaphrase(reading.Position());
    kinds[p.Position()] = k;
    if (k == kTheyClass) entry.Rep()->SetParaphraseVariant(p.Position(), 2);
    if (k == kLearnedAway) learning->SetParaphraseMark(p, 1);
    if (k == kOtherDomain) entry.Rep()->SetParaphrasePreferred(p.Position(), true);
  }
  SetTheyTranslation(42);  // only the first switch on
  // Builds the leaves of a one-word chart under the given flags and returns the kinds found. Each
  // call starts a fresh chart, so changes to the learning data between calls take effect.
  const auto leaves = [&](std::uint16_t contextFlags) {
    Words(1);
    // Added after Words, which would otherwise clear them.
    context_.flags |= contextFlags;
    // Replaces the fixture's noun, so entry 0 of the edge below is the reading with the four
    // paraphrases.
    context_.entryList = {reading};
    Edges(0, 0, {Reading(sym::kN, 0)});
    std::vector<Kind> found;
    for (const ParseTreeNode* n = BuildTrees(0, 0, 0); n; n = n->next)
      found.push_back(kinds[n->paraphrase.Position()]);
    // The order of the list is not under test; sorting puts the kinds in the order of the enum, as
    // the expected vectors have them.
    std::sort(found.begin(), found.end());
    ResetChartCells();
    return found;
  };
  EXPECT_EQ(leaves(0), std::vector<Kind>{kPlain});
  // With the quick pass taken, none of the tests applies and all four paraphrases become leaves.
  EXPECT_EQ(leaves(SentenceContext::kQuickPassTaken),
            (std::vector<Kind>{kPlain, kTheyClass, kLearnedAway, kOtherDomain}));
  // A learned count lets the domain-specific paraphrase in.
  Paraphrase_EX other;
  for (auto it = reading.Paraphrases(); !it.AtEnd(); it.Advance())
    if (kinds[it.Current().Position()] == kOtherDomain) other = it.Current();
  learning->SetParaphraseCount(other, 1);
  EXPECT_EQ(leaves(0), (std::vector<Kind>{kPlain, kOtherDomain}));
  // Back to no count, so the next case sees the domain paraphrase refused again.
  learning->SetParaphraseCount(other, 0);
  // With only refused paraphrases, the learning test is dropped.
  for (auto it = reading.Paraphrases(); !it.AtEnd(); it.Advance())
    if (kinds[it.Current().Position()] == kPlain) learning->SetParaphraseMark(it.Current(), 1);
  // Only the learning test gives way: the two paraphrases with a mark come back, while the other
  // two stay out.
  EXPECT_EQ(leaves(0), (std::vector<Kind>{kPlain, kLearnedAway}));
  // This setting is global and the fixture's tear-down does not touch it, so the test itself must
  // change it back from 42.
  SetTheyTranslation(41);
}

TEST_F(RankingTest, PunctuationMarksFollowTheWordsReadings) {
  Dictionary_EX lexicon = testing::TestLexicon("cats N\n, CMA\n; SEMICOLON\n. PRD\n");
  SentenceContext context{DictionaryPreferenceWeights{}};
  testing::SeedSentence(context, {"cats", ",", "cats", ";", "cats", "."}, lexicon);
  MarkPunctuation(context);
  // Seven marks for six words: the comma, the semicolon and the full stop, then the last slot for
  // the sentence end. In the second vector only the comma is set, and there is no extra slot.
  EXPECT_EQ(context.boundaryMarks, (std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1, 1}));
  EXPECT_EQ(context.commaMarks, (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0}));
  // The local context is about to go out of scope. The tear-down resets the current sentence, so
  // that has to be one that still exists.
  MakeSentenceCurrent(&context_);
}

TEST_F(RankingTest, RankingReportsBetweenFiftyAndEightyAndCanBeCancelled) {
  // The callback captures nothing and can reach only a static list, which is cleared in case the
  // test runs more than once.
  static std::vector<int> reports;
  reports.clear();
  SetAnalysisProgressCallback([](int percent, int) -> std::uint16_t {
    reports.push_back(percent);
    return 0;
  });
  Words(3);
  NounWords();
  RankChart();
  ASSERT_FALSE(reports.empty());
  // The last report has to be the upper end of the ranking's share, whatever the number of
  // expanded edges.
  EXPECT_EQ(reports.back(), 80);
  for (int p : reports) {
    EXPECT_GE(p, 50);
    EXPECT_LE(p, 80);
  }
  ResetChartCells();
  // A return value of 0 lets the ranking go on, as above; 81 makes it stop with the exception.
  SetAnalysisProgressCallback([](int, int) -> std::uint16_t { return 81; });
  Words(3);
  NounWords();
  EXPECT_THROW(RankChart(), UserCancelException);
  // The callback is global; left in place, it would cancel the ranking in the tests that follow.
  SetAnalysisProgressCallback(nullptr);
}

TEST_F(RankingTest, ResettingTheCellsGivesEveryReadingBack) {
  Words(2);
  NounWords();
  // Counted after Words, because the entry list holds references of its own that the ranking must
  // not give back.
  const std::int32_t before = noun_.Rep()->ReferenceCount();
  RankChart();
  // The leaves hold the reading while the tree exists, which shows that the equality below is not
  // met by doing nothing.
  EXPECT_GT(noun_.Rep()->ReferenceCount(), before);
  ResetChartCells();
  EXPECT_EQ(noun_.Rep()->ReferenceCount(), before);
  EXPECT_EQ(context_.bestTree, nullptr);
  // The records go together with the tree, so no node list survives to release a reading twice.
  EXPECT_EQ(context_.rankingRecords, nullptr);
}

// "cats , dogs run": an NP over "cats" joined by the lone comma to the conjunct "dogs".
TEST_F(RankingTest, TheCommaListCheckAsksForAllItsConditions) {
  const GrammarCode list = Code("NP_CommaList");
  constexpr std::uint16_t kListRule = 1;
  grammar_.commaList.assign(4, 0);
  grammar_.pool.assign(4u * kCommaListConstraint + 4, 0);  // the constraint: no required bit
  struct Case {
    // The defaults describe a chart that earns the penalty. Each case changes one condition, so a
    // wrong result points to the check that failed.
    const char* name;
    bool ruleChecked = true;
    bool markAfter = false;
    bool commaMark = true;
    GrammarCode parent = sym::kNp;
    bool parentKey = true;
    GrammarCode conjunct = sym::kNp;
    bool conjunctFeatures = true;
    bool penalty = true;
  };
  std::vector<Case> cases(8);
  cases[0].name = "every condition holds";
  cases[1] = {.name = "a rule that is not checked", .ruleChecked = false, .penalty = false};
  cases[2] = {.name = "a mark after the constituent", .markAfter = true, .penalty = false};
  cases[3] = {.name = "no comma between", .commaMark = false, .penalty = false};
  cases[4] = {.name = "an unfinished NP parent", .parentKey = false, .penalty = false};
  // The list symbol needs no key bit, unlike the NP parent of the case before, so the penalty is
  // still expected.
  cases[5] = {.name = "the list symbol as parent", .parent = list, .parentKey = false};
  cases[6] = {.name = "a conjunct of no list", .conjunct = sym::kVp, .penalty = false};
  cases[7] = {.name = "a conjunct without features", .conjunctFeatures = false, .penalty = false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Words(4);
    grammar_.commaList[kListRule] = c.ruleChecked ? 1 : 0;
    // Five slots for four words. The constituent covers words 0 to 2, so the mark after it is in
    // slot 3; slot 4 is the sentence end.
    context_.boundaryMarks = {0, 1, 0, static_cast<std::uint8_t>(c.markAfter), 1};
    context_.commaMarks = {0, static_cast<std::uint8_t>(c.commaMark), 0, 0};
    ChartEdge conjunct = Bare(c.conjunct);
    if (c.conjunctFeatures) {
      const std::uint16_t header[] = {0};
      // The offset refers to the feature store of the conjunct's own cell; the cases without
      // features leave the edge's default.
      conjunct.featureOffset = AppendFeatureVector(header, context_.Cell(0, 2).features);
    }
    Edges(0, 0, {Bare(sym::kNp, ChartEdge::kKeyBit)});
    Edges(0, 1, {Bare(sym::kCma)});
    Edges(0, 2, {conjunct});
    ChartEdge tail;  // ", dogs": the comma word, then the conjunct
    tail.code = kFirstInnerNodeCode;
    // For the binary edges here, kind is the extraLength of the right part: the conjunct is one
    // word, hence 0.
    tail.kind = 0;
    Edges(1, 2, {tail});
    ChartEdge whole;
    whole.code = c.parent;
    whole.flags = c.parentKey ? ChartEdge::kKeyBit : 0;
    // The right part is the comma and the conjunct, two words, hence extraLength 1; word 0 is left
    // for the NP.
    whole.kind = 1;
    whole.rule = kListRule;
    Edges(2, 2, {whole});
    EXPECT_EQ(CommaListPenalty(context_, 2, 2, context_.Cell(2, 2).edges[0]), c.penalty);
    ResetChartCells();
  }
}

TEST_F(RankingTest, ReadingPreferenceByDictionaryValueAndSpan) {
  struct Case {
    const char* name;
    std::uint16_t kind;
    const char* headword;
    std::uint16_t extraLength;
    float expected;
  };
  // PValue 2048 is 1.0; the user dictionary weighs 0, the sentence's dictionaries 1.0 (0.1 a word).
  const Case cases[] = {
      {"a user word", kUserDictionaryKindCode, "tea", 0, 1.0f},
      {"longer spans gain 0.007 a word", kUserDictionaryKindCode, "tea", 2, 1.014f},
      {"a user word pair joined by a dash", kUserDictionaryKindCode, "ice - cream", 0, 1.001f},
      {"the first sentence dictionary", 30002, "tea", 0, 0.4f},
      {"the second sentence dictionary", 30003, "tea", 0, -2.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dictionary_EX dictionary = CreateTemporaryDictionary();
    dictionary.SetKindCode(c.kind);
    Entry_EX entry = dictionary.AddEntry(c.headword);
    FinePOS_EX reading = entry.Rep()->AddFinePOS();
    entry.Rep()->SetPValue(reading.Position(), 2048, false);
    // The second value, read with 1 as the last argument: -1024 is -0.5, which lies 1.5 below the
    // 1.0 of the first.
    entry.Rep()->SetPValue(reading.Position(), -1024, true);
    DictionaryPreferenceWeights weights;
    weights.Set(kUserDictionaryKindCode, 0.0);
    // Comes after the weight is set and before the context takes the weights.
    weights.Normalise();
    SentenceContext context{weights};
    // ReadingPreference is given no context, so the weights under test have to belong to the
    // current sentence.
    MakeSentenceCurrent(&context);
    // Each extra word adds 0.007, so extraLength 2 turns 1.0 into 1.014.
    EXPECT_FLOAT_EQ(ReadingPreference(reading, c.extraLength, 0), c.expected);
    EXPECT_FLOAT_EQ(ReadingPreference(reading, c.extraLength, 1), c.expected - 1.5f);
    // The parser's score of the reading weighs both values (no chart: no capitalisation fit).
    EXPECT_FLOAT_EQ(ReadingScore(c.extraLength, c.extraLength, reading, Paraphrase_EX()),
                    0.092f * c.expected + 0.088f * (c.expected - 1.5f));
    // A leaf's "dictp" adds its paraphrase's value.
    Paraphrase_EX paraphrase = entry.Rep()->AddParaphrase(reading.Position());
    // -1024 is again -0.5, the amount by which the leaf's value lies below the reading's.
    entry.Rep()->SetParaphraseRank(paraphrase.Position(), -1024);
    ScoreNodeInfo leaf;
    leaf.flags = tree_flag::kReading;
    leaf.finePos = reading;
    leaf.paraphrase = paraphrase;
    leaf.extraLength = c.extraLength;
    const ScoreComponentRow& dictp = CurrentScoreComponents()[ScoreComponentTable::kDictp];
    EXPECT_FLOAT_EQ(dictp.component(leaf, nullptr, nullptr, kNoRule), c.expected - 0.5f);
    // The context ends with this pass of the loop, so it must not stay current; the tear-down then
    // finds no sentence to reset.
    MakeSentenceCurrent(nullptr);
  }
}

// Ranks a two-word sentence and reads it twice: first through the adapter's single calls, then as
// the tree that transfer builds from them.
TEST_F(RankingTest, TransferReadsTheBestTreeNodeByNode) {
  Words(2);
  grammar_.ruleLabels.assign(4, 0);
  // The label is stored by rule number, so the 7 read back below shows that rule 1 reached the
  // adapter unchanged.
  grammar_.ruleLabels[1] = 7;
  Probability(1, -2048);
  ChartEdge sentence;  // S -> N PRD
  sentence.code = sym::kS;
  sentence.kind = 0;
  sentence.rule = 1;
  Edges(0, 0, {Reading(sym::kN, 0)});
  Edges(0, 1, {Reading(sym::kPrd, 1)});
  Edges(1, 1, {sentence});
  // Marks the cell of word 0 only; this is what SpanKeepsEnglish answers for that span and denies
  // for word 1.
  context_.Cell(0, 0).flags |= cell::kMarkUnsatisfied;
  RankChart();
  BestTreeTransferChart chart(context_);
  ASSERT_EQ(chart.FirstTopLevelEdge(), context_.bestTree);
  const ChartEdgeFacts top = chart.Edge(chart.FirstTopLevelEdge());
  EXPECT_EQ(top.grammarCode, sym::kS);
  // The span is given as the last word and the number of words before it: 1 and 1 for words 0 to
  // 1.
  EXPECT_EQ(top.spanBefore, 1);
  EXPECT_EQ(top.spanEnd, 1);
  EXPECT_EQ(top.ruleNumber, 1);
  EXPECT_EQ(chart.RuleLabel(top.ruleNumber), 7);
  // Only leaves carry a reading; the S node above them has none.
  EXPECT_TRUE(top.reading.IsNull());
  const ChartEdgeFacts noun = chart.Edge(top.firstChild);
  EXPECT_EQ(noun.grammarCode, sym::kN);
  EXPECT_TRUE(noun.flags & edge_flag::kLexical);
  EXPECT_EQ(noun.reading.finePos, noun_);
  EXPECT_EQ(noun.spanEnd, 0);
  EXPECT_EQ(noun.firstChild, nullptr);
  EXPECT_EQ(chart.Edge(top.secondChild).grammarCode, sym::kPrd);
  EXPECT_TRUE(chart.SpanKeepsEnglish(0, 0));
  EXPECT_FALSE(chart.SpanKeepsEnglish(0, 1));
  EXPECT_FALSE(chart.SpanKeepsEnglish(0, 9)) << "outside the chart";
  EXPECT_EQ(chart.Word(1).text, "w1");
  // A word past the end gives an empty text, as a span outside the chart gives false.
  EXPECT_EQ(chart.Word(5).text, "");

  ParseNodePool pool;
  ParseNode* tree = BuildParseTree(chart, pool);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->grammarCode, sym::kS);
  ASSERT_NE(tree->firstChild, nullptr);
  EXPECT_EQ(tree->firstChild->grammarCode, sym::kN);
  ASSERT_NE(tree->firstChild->next, nullptr);
  EXPECT_EQ(tree->firstChild->next->grammarCode, sym::kPrd);
  // The nodes go back while the pool that lent them still exists.
  FreeParseTree(tree, pool);
}

}  // namespace
}  // namespace ej

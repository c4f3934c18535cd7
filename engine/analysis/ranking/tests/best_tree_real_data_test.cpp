// Real sentences over the built system dictionary and the built-in grammar, the whole road of the
// analysis: tokens, punctuation pass, lookup, punctuation marks, parse, ranking, and the best tree
// read by lexical transfer through the adapter.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/punctuation/punctuation_pass.h"
#include "engine/analysis/ranking/best_tree_transfer_chart.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/ranking/parse_tree_text.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/corpus/development_sentences.h"
#include "engine/lookup/sentence/sentence_lookup.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"
#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/transfer/tree/lexical_transfer.h"
#include "engine/transfer/tree/parse_node_pool.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {
namespace {

// What a test keeps of one analysis. The values are copied out of the context and the transfer
// tree, so the outcomes of several runs can be compared after both are gone.
struct Outcome {
  bool hasTree = false;
  bool fallback = false;
  float rankingValue = 0.0f;
  float score = 0.0f;             // the best tree's total score
  std::string tree;               // the ranking's best tree
  std::int32_t transferTop = -1;  // grammar code of the transfer tree's root
  std::size_t transferLeaves = 0;
  bool leavesCoverSentence = false;
};

// Follows siblings in the loop and children by recursion. A node without children is a leaf and
// adds one to each word of its span, so a gap shows as 0 and an overlap as 2 or more.
void CountLeaves(const ParseNode* node, std::vector<int>& covered, std::size_t& leaves) {
  for (; node; node = node->next) {
    if (!node->firstChild) {
      ++leaves;
      // spanBefore counts the words before spanEnd: spanEnd 4 with spanBefore 2 covers words 2 to
      // 4.
      for (std::size_t w = node->spanEnd - node->spanBefore; w <= node->spanEnd && w < covered.size(); ++w)
        ++covered[w];
    }
    CountLeaves(node->firstChild, covered, leaves);
  }
}

// Opens the dictionaries and installs the grammar and scoring for each test, so that a test only
// has to pass sentences to Run and look at the outcome.
class BestTreeOverRealData : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = OpenCompiledDictionary(::open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC));
    Dictionary_EX user = CreateTemporaryDictionary();
    // The kind code marks the empty temporary dictionary as the user dictionary before it joins
    // the system dictionary in the stack.
    user.SetKindCode(kUserDictionaryKindCode);
    stack_ = MakeRewritingDictionaryStack({system_, user});
    InstallEnglishGrammar();
    InstallAnalysisScoring();
  }
  void TearDown() override {
    InstallGrammar(nullptr);
    MakeSentenceCurrent(nullptr);
  }

  // Takes one sentence from raw text to the transfer tree and collects the outcome. The steps
  // depend on each other: the punctuation pass fills the words, spans and notes that AssignWords
  // takes, and the lookup, marks, parse and ranking then work on that context in turn.
  Outcome Run(const std::string& sentence) {
    TokenFactory factory;
    TokenTextStore store;
    testing::ScriptedProducer source{factory};
    LexTokenizer tokenizer;
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
    source.Text(sentence);
    std::vector<Token> tokens;
    // The end-of-text token only stops the loop and is not stored; the list is closed by an
    // end-of-sentence token instead.
    for (Token t = tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = tokenizer.NextToken())
      tokens.push_back(t);
    tokens.push_back(factory.NewToken(tk::EndOfSentence));
    // Held until Run returns, so parsing, ranking and the final reset all happen under the same
    // guard.
    TranslationCoreGuard guard;
    std::vector<SentenceWord> words;
    std::vector<WordSpan> spans;
    std::vector<PlaceholderNote> notes;
    PunctuationPass pass(factory);
    pass.SetTextStore(&store);
    pass.SetDictionary(stack_);
    pass.Run(words, spans, notes, tokens);
    SentenceContext context{DictionaryPreferenceWeights()};
    context.textStore = &store;
    context.tokens = tokens;
    context.AssignWords(words, spans, notes, false);
    LookUpSentence(context, nullptr, nullptr, 0, stack_);
    // Reads the reading edges of the single-word cells, hence its place after the lookup and
    // before the ranking that uses the marks.
    MarkPunctuation(context);
    ParseChart();
    RankChart();
    Outcome out;
    out.hasTree = context.bestTree != nullptr;
    out.fallback = context.resultFlag != 0;
    out.rankingValue = context.rankingValue;
    out.tree = ParseTreeText(context, BestTree(context));
    // The head of the derivation list carries the total compared by the tests; without a tree or a
    // derivation the score stays 0.
    if (const ParseTreeNode* best = BestTree(context); best && best->derivations)
      out.score = static_cast<float>(best->derivations->score);
    BestTreeTransferChart chart(context);
    ParseNodePool pool;
    // A null result leaves transferTop at -1 and leavesCoverSentence false, so the tests fail on
    // their expectations rather than on a null pointer.
    if (ParseNode* tree = BuildParseTree(chart, pool)) {
      out.transferTop = tree->grammarCode;
      std::vector<int> covered(context.words.size(), 0);
      CountLeaves(tree, covered, out.transferLeaves);
      // Exactly 1 for each word: 0 would be a word that transfer loses, 2 a word it would
      // translate twice.
      out.leavesCoverSentence = std::all_of(covered.begin(), covered.end(), [](int c) { return c == 1; });
      FreeParseTree(tree, pool);
    }
    // Takes no context argument, so it has to run while the local context still exists. The
    // outcome was copied before, as the tree and its records do not outlive this.
    ResetChartCells();
    return out;
  }

  Dictionary_EX system_;
  Dictionary_EX stack_;
};

TEST_F(BestTreeOverRealData, SimpleSentencesReachTransferAsFullParses) {
  for (const char* sentence : {"I drink green tea.", "He reads comics.", "My cousin is a dentist.",
                               "The ocean is calm.", "You are very brave."}) {
    SCOPED_TRACE(sentence);
    const Outcome out = Run(sentence);
    std::cout << sentence << "  " << out.tree << "\n";
    // An assertion rather than an expectation: without a tree the checks below would only repeat
    // the same failure.
    ASSERT_TRUE(out.hasTree);
    EXPECT_FALSE(out.fallback);
    EXPECT_GE(out.rankingValue, 1.0f);  // passes the grading of the driver
    EXPECT_EQ(out.transferTop, sym::kS);
    EXPECT_TRUE(out.leavesCoverSentence) << "each word under exactly one leaf";
  }
}

TEST_F(BestTreeOverRealData, AFragmentWithoutASentenceGetsTheFallbackTree) {
  for (const char* sentence : {"green tea and the ocean", "very brave , the dentist"}) {
    SCOPED_TRACE(sentence);
    const Outcome out = Run(sentence);
    std::cout << sentence << "  " << out.tree << "\n";
    ASSERT_TRUE(out.hasTree);
    EXPECT_TRUE(out.fallback);
    // Transfer must see the fallback's own root, not a sentence symbol.
    EXPECT_EQ(out.transferTop, sym::kGlomTop);
    EXPECT_TRUE(out.leavesCoverSentence);
  }
}

// A verb's restriction on its object counts through selres: the same sentence scored with and
// without that component differs by what the restriction gives or costs.
TEST_F(BestTreeOverRealData, AVerbWithAWrongKindOfObjectScoresBelowOneWithAFittingObject) {
  // A reference to the table in use, so changing a weight here affects the next Run.
  ScoreComponentTable& table = CurrentScoreComponents();
  const float weight = table[ScoreComponentTable::kSelres].weight;
  // Scores the sentence with the component and again with its weight at 0, and returns the
  // difference. The first outcome goes out through the reference, for the comparison of totals at
  // the end.
  const auto selres = [&](const char* sentence, Outcome& with) {
    SCOPED_TRACE(sentence);
    with = Run(sentence);
    table[ScoreComponentTable::kSelres].weight = 0.0f;
    const Outcome without = Run(sentence);
    // Put back at once, as the next call and later tests read the same table.
    table[ScoreComponentTable::kSelres].weight = weight;
    EXPECT_FALSE(with.fallback) << with.tree;
    // The difference belongs to the component alone only if both runs chose the same tree;
    // otherwise it would mix in the scores of other rules and readings.
    EXPECT_EQ(with.tree, without.tree);
    return with.score - without.score;
  };
  Outcome tea, furniture;
  EXPECT_GT(selres("They drink the tea.", tea), 0.0f);
  EXPECT_LT(selres("They drink the table.", furniture), 0.0f);
  // The two sentences differ only in their object, so the total has to follow the sign of the two
  // differences.
  EXPECT_GT(tea.score, furniture.score);
}

TEST_F(BestTreeOverRealData, EveryDevelopmentSentenceGetsATreeThatTransferReads) {
  std::ifstream in(QUOREL_CORPUS_DIR "/ej-dev.tsv");
  if (!in) GTEST_SKIP() << "no development corpus at " QUOREL_CORPUS_DIR;
  std::size_t total = 0, full = 0, fallback = 0;
  for (const std::string& english : prose::DevelopmentSentences(in)) {
    SCOPED_TRACE(english);
    // Each sentence gets a context of its own, so one that fails its expectations does not stop
    // the count for the others.
    const Outcome out = Run(english);
    ++total;
    EXPECT_TRUE(out.hasTree);
    EXPECT_TRUE(out.leavesCoverSentence);
    (out.fallback ? fallback : full) += 1;
  }
  std::cout << "ej-dev.tsv: " << total << " sentences, " << full << " full parses, " << fallback
            << " fallback\n";
  // The grammar parses nearly all of them whole (157 of 160 when this was written): a collapse to
  // fragments is a fault, not a fallback.
  EXPECT_GE(10 * full, 9 * total);
}

}  // namespace
}  // namespace ej

/*
 * Carries one sentence from raw text to a parsed chart and stops there, so that a caller can run
 * the ranking by itself. The constructor does the work shared by all sentences: the dictionary
 * stack, the grammar and the scoring. Prepare then builds a new text store and context for each
 * sentence, and Finish clears the chart and drops the context. Call Prepare before Context(), and
 * Finish once the results have been read, because Context() dereferences a pointer that Finish
 * empties.
 */
#include "bench/ranking/ranked_sentence.h"

#include <fcntl.h>

#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/punctuation/punctuation_pass.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/sentence/sentence_lookup.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"
#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"

namespace ej::ranking_bench {

SentenceRunner::SentenceRunner(const char* systemDictionary) {
  const int fd = ::open(systemDictionary, O_RDONLY | O_CLOEXEC);
  // Returning here leaves stack_ unset, which is what IsOpen() tests.
  if (fd < 0) return;
  system_ = OpenCompiledDictionary(fd);
  Dictionary_EX user = CreateTemporaryDictionary();
  user.SetKindCode(kUserDictionaryKindCode);
  stack_ = MakeRewritingDictionaryStack({system_, user});
  InstallEnglishGrammar();
  InstallAnalysisScoring();
}

bool SentenceRunner::Prepare(const std::string& sentence) {
  // The old context holds a raw pointer to the old text store, so it has to go before store_ is
  // replaced.
  context_.reset();
  store_ = std::make_unique<TokenTextStore>();
  TokenFactory factory;
  testing::ScriptedProducer source{factory};
  LexTokenizer tokenizer;
  tokenizer.SetProducer(&source);
  tokenizer.SetTokenFactory(&factory);
  tokenizer.SetTextStore(store_.get());
  source.Text(sentence);
  std::vector<Token> tokens;
  for (Token t = tokenizer.NextToken(); TokenKindOf(t) != tk::EndOfText; t = tokenizer.NextToken())
    tokens.push_back(t);
  // The loop drops the EndOfText token; an EndOfSentence token closes the list in its place.
  tokens.push_back(factory.NewToken(tk::EndOfSentence));
  std::vector<SentenceWord> words;
  std::vector<WordSpan> spans;
  std::vector<PlaceholderNote> notes;
  PunctuationPass pass(factory);
  pass.SetTextStore(store_.get());
  pass.SetDictionary(stack_);
  pass.Run(words, spans, notes, tokens);
  context_ = std::make_unique<SentenceContext>(DictionaryPreferenceWeights());
  context_->textStore = store_.get();
  context_->tokens = tokens;
  context_->AssignWords(words, spans, notes, false);
  LookUpSentence(*context_, nullptr, nullptr, 0, stack_);
  MarkPunctuation(*context_);
  try {
    ParseChart();
  } catch (const HitLimitException&) {
    // The exception can leave a partly filled chart, which is cleared before reporting failure.
    ResetChartCells();
    return false;
  }
  return true;
}

void SentenceRunner::Finish() {
  if (context_) {
    // ResetChartCells takes no context, so this sentence is made current first. After a second
    // Finish, or with no Prepare before it, context_ is null and nothing happens.
    MakeSentenceCurrent(context_.get());
    ResetChartCells();
    context_.reset();
  }
}

}  // namespace ej::ranking_bench

// A translator owns one translation chain, its token stores and its settings, wires the chain
// once and runs it to the end of the text. BasicTranslator owns the stages every chain shares
// (English word tokenizer, sentence-end finder, sentence retriever, sentence translator, digit
// converter) and offers four hooks where subclasses splice their own stages in:
//
//   source -> [HookAfterSource] -> LexTokenizer -> [HookAfterTokenizer] -> EnglishSentenceEndFinder
//   -> SentenceRetriever -> [HookBeforeTranslator] -> sentence translator -> DigitConverter
//   -> [HookBeforeTerminal] -> terminal
//
// A hook receives the producer that would feed the next standard stage, wires its own stages
// behind it and returns the last one's producer part.
//
// Run wires the chain (the first time), applies the settings and runs the terminal consumer.
// Wiring and the settings touch the dictionaries and the process-wide settings of the
// translation core, so they run under the translation-core lock; the chain's pulls take it one
// by one in the terminal consumer.
#pragma once

#include <memory>

#include "engine/pipeline/digits/digit_converter.h"
#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/sentences/english_sentence_end_finder.h"
#include "engine/pipeline/sentences/sentence_retriever.h"
#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_index_set.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "engine/pipeline/translators/dictionary_weights.h"
#include "engine/pipeline/translators/sentence_translator_stage.h"
#include "engine/pipeline/translators/translation_settings.h"

namespace ej {

class BasicTranslator {
 public:
  BasicTranslator(Producer* source, TerminalConsumer* terminal, const TranslationSettings& settings);
  BasicTranslator(const BasicTranslator&) = delete;
  BasicTranslator& operator=(const BasicTranslator&) = delete;
  /// Translators are destroyed through this base by the job.
  virtual ~BasicTranslator();

  /// Translates the whole text; passes on every exception of the chain.
  void Run();

  /// Asks the running chain to stop (from another thread): the next pull throws
  /// UserCanceledException. The base stops the analysis of the sentence under way; the source
  /// and terminal know the rest.
  virtual void Cancel();
  /// Source characters read when the last sentence was written.
  virtual int Progress() const { return 0; }

  /// Stage setters: null makes a new default stage that the translator owns; a given stage is
  /// used without being owned. Each one makes the next Run wire the chain again.
  void SetSentenceRetriever(SentenceRetriever* stage);
  void SetEtoJTranslator(SentenceTranslatorStage* stage);
  void SetDigitConverter(DigitConverter* stage);
  SentenceTranslatorStage* GetEtoJTranslator();

  const TranslationSettings& settings() const { return settings_; }
  TokenFactory& token_factory() { return factory_; }
  TokenTextStore& text_store() { return texts_; }
  SentenceTokensDatabase& sentence_tokens() { return sentences_; }
  TokenIndexSet& label_periods() { return labelPeriods_; }
  const DictionaryWeights& dictionary_weights() const { return weights_; }
  LexTokenizer& tokenizer() { return *tokenizer_; }
  EnglishSentenceEndFinder& sentence_end_finder() { return *finder_; }
  SentenceRetriever& sentence_retriever() { return *retriever_; }
  DigitConverter& digit_converter() { return *digits_; }
  TerminalConsumer* terminal() const { return terminal_; }
  Producer* source() const { return source_; }
  bool built() const { return built_; }

 protected:
  virtual void PrepareToRun() {}
  virtual void ApplySettings();
  virtual Producer* HookAfterSource(Producer* stage) { return stage; }
  virtual Producer* HookAfterTokenizer(Producer* stage) { return stage; }
  virtual Producer* HookBeforeTranslator(Producer* stage) { return stage; }
  virtual Producer* HookBeforeTerminal(Producer* stage) { return stage; }

  void Build();

  // Some subclasses own their source or terminal and make them after this base.
  void SetSource(Producer* source) { source_ = source; }
  void SetTerminal(TerminalConsumer* terminal) { terminal_ = terminal; }

 private:
  template <class T>
  struct Owned {
    T* stage = nullptr;
    std::unique_ptr<T> owned;
    void Set(T* given, std::unique_ptr<T> made) {
      owned.reset();
      if (given) {
        stage = given;
      } else {
        owned = std::move(made);
        stage = owned.get();
      }
    }
    T* operator->() const { return stage; }
    T& operator*() const { return *stage; }
  };

  TranslationSettings settings_;
  bool built_ = false;
  Producer* source_;
  TokenFactory factory_;
  TokenTextStore texts_;
  SentenceTokensDatabase sentences_;
  TokenIndexSet labelPeriods_;
  DictionaryWeights weights_;
  std::unique_ptr<LexTokenizer> tokenizer_;
  std::unique_ptr<EnglishSentenceEndFinder> finder_;
  Owned<SentenceRetriever> retriever_;
  Owned<SentenceTranslatorStage> translator_;
  Owned<DigitConverter> digits_;
  TerminalConsumer* terminal_;
};

}  // namespace ej

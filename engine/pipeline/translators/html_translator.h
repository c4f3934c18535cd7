// The translators for marked-up text: the plain chain with the HTML stages spliced in through
// the four hooks.
//   MyProducer, HTMLTokenizer, HTMLRefSubstituter, LexTokenizer, HTMLNoTranslateFilter,
//   NoTranslateFilter, HTMLSentenceEnder, EnglishSentenceEndFinder, SentenceRetriever,
//   HTMLStateRecorder, sentence translator, DigitConverter, POSRetriever, HTMLCharSetFilter,
//   HTMLAnnotator, NoTranslateExpander, MyTerminalConsumer
// The SGML translator puts the SGML tokenizer in the HTML tokenizer's place (which it builds
// but never pulls).
#pragma once

#include <memory>

#include "engine/pipeline/html/html_annotator.h"
#include "engine/pipeline/html/html_ref_substituter.h"
#include "engine/pipeline/html/html_sentence_stages.h"
#include "engine/pipeline/html/html_state_table.h"
#include "engine/pipeline/html/html_tokenizer.h"
#include "engine/pipeline/html/no_translate_filters.h"
#include "engine/pipeline/scanners/sgml_tokenizer.h"
#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/translators/tsejb_translator.h"

namespace ej {

class HTMLTSEJBTranslator : public TSEJBTranslator {
 public:
  HTMLTSEJBTranslator(ITranslationSource* source, ITranslationSink* sink,
                      ISimpleTranslationProgress* progress, const TranslationSettings& settings);
  ~HTMLTSEJBTranslator() override;

  HTMLTokenizer& html_tokenizer() { return htmlTokenizer_; }
  HTMLRefSubstituter& ref_substituter() { return refSubstituter_; }
  HTMLNoTranslateFilter& no_translate_marker() { return noTranslateMarker_; }
  NoTranslateFilter& no_translate_folder() { return noTranslateFolder_; }
  HTMLSentenceEnder& html_sentence_ender() { return sentenceEnder_; }
  HTMLStateRecorder& state_recorder() { return stateRecorder_; }
  HTMLCharSetFilter& charset_filter() { return charSetFilter_; }
  HTMLAnnotator& annotator() { return annotator_; }
  NoTranslateExpander& no_translate_expander() { return expander_; }
  HTMLStateTable& state_table() { return stateTable_; }

 protected:
  /// The markup tokenizer at the head of the chain.
  virtual Producer* MarkupTokenizer() { return &htmlTokenizer_; }

  Producer* HookAfterSource(Producer* stage) override;
  Producer* HookAfterTokenizer(Producer* stage) override;
  Producer* HookBeforeTranslator(Producer* stage) override;
  Producer* HookBeforeTerminal(Producer* stage) override;

 private:
  HTMLStateTable stateTable_;
  CompoundTokenDatabase noTranslateRuns_;
  HTMLTokenizer htmlTokenizer_;
  HTMLRefSubstituter refSubstituter_;
  HTMLNoTranslateFilter noTranslateMarker_;
  NoTranslateFilter noTranslateFolder_;
  HTMLSentenceEnder sentenceEnder_;
  HTMLStateRecorder stateRecorder_;
  HTMLCharSetFilter charSetFilter_;
  HTMLAnnotator annotator_;
  NoTranslateExpander expander_;
};

class SGMLTSEJBTranslator : public HTMLTSEJBTranslator {
 public:
  SGMLTSEJBTranslator(ITranslationSource* source, ITranslationSink* sink,
                      ISimpleTranslationProgress* progress, const TranslationSettings& settings);

  SGMLTokenizer& sgml_tokenizer() { return sgmlTokenizer_; }

 protected:
  Producer* MarkupTokenizer() override { return &sgmlTokenizer_; }

 private:
  SGMLTokenizer sgmlTokenizer_;
};

}  // namespace ej

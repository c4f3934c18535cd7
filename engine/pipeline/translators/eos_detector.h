// Sentence finding without translation: the tokenizer, sentence-end finder and sentence
// retriever of a translation, ended by a consumer that collects the text of one sentence.
//   source, LexTokenizer, EnglishSentenceEndFinder, SentenceRetriever, PassThroughTranslator,
//   SentenceGrabbingConsumer
// The sentence translator and the digit converter are built but never pulled. The whole run,
// settings included, holds the translation-core lock: the finder consults the job's
// dictionaries and the settings are process-wide.
#pragma once

#include <string>

#include "engine/pipeline/translators/basic_translator.h"

namespace ej {

class EOSDetector : public BasicTranslator {
 public:
  /// Collects the text of the tokens up to the next EOF, EndOfSentence or UserCancel.
  class SentenceGrabbingConsumer : public TerminalConsumer {
   public:
    explicit SentenceGrabbingConsumer(TokenTextStore* texts) : texts_(texts) {}
    bool Step() override;
    std::string& grabbed() { return grabbed_; }

   private:
    TokenTextStore* texts_;
    std::string grabbed_;
  };
  class PassThroughTranslator : public Filter {
   public:
    Token NextToken() override { return PullFromUpstream(); }
  };

  /// `source` hands out the text as single-byte tokens; `atLineStart` tells the finder that
  /// the sentence begins on a new line.
  EOSDetector(Producer* source, const TranslationSettings& settings, bool atLineStart);

  std::string& grabbed() { return grabber_.grabbed(); }

 protected:
  Producer* HookBeforeTranslator(Producer* stage) override;
  Producer* HookBeforeTerminal(Producer* stage) override;

 private:
  SentenceGrabbingConsumer grabber_;
  PassThroughTranslator passThrough_;
};

/// The text of the sentence that begins `count` characters into `source` (a double-byte
/// character counts once); empty when the source ends within those characters. The source is
/// left after the sentence's end.
std::string FindNextSentence(Producer& source, int count, const TranslationSettings& settings);

}  // namespace ej

// The sentence translator: pulls one sentence of tokens, answers it from translation memory when
// it can, else has it looked up, analysed and transferred, and hands on the Japanese words as
// tokens with the word records of the sentence. A sentence that cannot be translated passes
// through unchanged; a user cancellation becomes one UserCancel token.
//
// The stage runs inside the terminal consumer's pulls, under the translation-core lock, and
// relies on the translation core's process-wide state; it has no lock of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis/grammar/dictionary_preference_weights.h"
#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/pipeline/translators/sentence_translator_stage.h"
#include "engine/transfer/words/translated_word.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

class EtoJTranslator : public SentenceTranslatorStage {
 public:
  /// A part-of-speech bracket pair of the sentence: its code and character range (end exclusive).
  struct PosSpan {
    std::uint16_t code = 0;
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    friend bool operator==(const PosSpan&, const PosSpan&) = default;
  };
  /// A word the lookup did not know: its text and character offset in the sentence.
  struct NotedWord {
    std::string text;
    std::uint16_t offset = 0;
  };

  /// What became of one sentence, for measurements: 0xFFFF where a step did not run.
  struct SentenceOutcome {
    bool fromMemory = false;
    bool translated = false;
    std::uint16_t lookupStatus = 0xFFFF;
    std::uint16_t analysisStatus = 0xFFFF;
    std::size_t words = 0;  // counted words
    double seconds = 0;     // spent translating it (wall clock)
  };
  using OutcomeListener = std::function<void(const SentenceOutcome&)>;

  static constexpr std::uint16_t kWordLimit = 120;
  static constexpr std::size_t kLongestWord = 80;
  static constexpr std::size_t kChartWordsPerWordLimit = 2;

  EtoJTranslator();
  ~EtoJTranslator() override;

  // Wiring by the translator assembly.
  void SetTextStore(TokenTextStore* store) override { textStore_ = store; }
  void SetSentenceDatabase(SentenceTokensDatabase* sentences) override { sentenceTokens_ = sentences; }
  void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) override {
    dictionaries_ = dictionaries;
  }
  void SetDictionaryWeights(const DictionaryWeights& weights) override;
  void SetLabelPeriods(TokenIndexSet* labels) override { labelPeriods_ = labels; }
  void SetUnknownWords(TokenIndexSet* unknown) override { unknownWordSet_ = unknown; }
  void SetSentenceFindingOnly(bool only) override { sentenceFindingOnly_ = only; }
  void ApplySettings(const TranslationSettings& settings) override;
  void SetArchives(QMVArchiveList* archives) { archives_ = archives; }
  /// A store that receives the word records too (the stage keeps its own links for WordsOf).
  void SetTranslatedWordStore(TranslatedWordStore* store) { translatedWords_ = store; }
  void SetLimits(std::uint16_t wordLimit, std::uint16_t longSentenceLimit) {
    wordLimit_ = wordLimit;
    longSentenceLimit_ = longSentenceLimit;
  }

  const std::vector<TranslatedWordLinks>* WordsOf(Token endOfSentence) const override;
  void ForgetSerial(std::uint32_t serial) override;
  const std::vector<PosSpan>& PosSpans() const { return posSpans_; }
  void SetOutcomeListener(OutcomeListener listener) { outcomeListener_ = std::move(listener); }
  /// From another thread: the analysis under way stops at its next progress report, and every
  /// later one at its first.
  void Cancel() override { cancelled_.store(true, std::memory_order_relaxed); }
  /// The analysis's progress callback (the installation sets it): 81, the user's cancel, while
  /// the translator whose sentence is being analysed is cancelled; 0 otherwise.
  static std::uint16_t AnalysisProgressAnswer(int percent, int reserved);

  Token NextToken() override;

  /// Collects one sentence from upstream and, when it is translatable, analyses it into the
  /// context; false otherwise and on any exception.
  virtual bool TranslateTokens(SentenceContext* context, Dictionary_EX dictionary);
  virtual bool TranslateSentence(SentenceContext* context, const std::vector<Token>& sentence, bool quick,
                                 Dictionary_EX stack);
  virtual bool LookUpWords(SentenceContext* context, Dictionary_EX stack);
  /// A refused sentence: 2 too many words, 3 an overlong word, 4 a separator.
  virtual void NoteUntranslatable(int reason) { (void)reason; }
  virtual bool ParseSentence(SentenceContext* context, bool* cancelled);
  virtual void GenerateTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                   SentenceContext* context, const std::vector<Token>& sentence);
  virtual void FillOutputQueue();
  virtual bool ParseAndGenerate(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                                SentenceContext* context, const std::vector<Token>& sentence);

  /// Replaces `out` and `words` by the Japanese word tokens of `text` cut at the records' target
  /// ranges and one word record per WordInfo.
  void EmitTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words, const std::string& text,
                       std::vector<WordInfo> records, const std::vector<Token>& sentence);

 protected:
  /// Pulls one sentence: its kept tokens, whether it may be translated and in quick mode.
  void CollectSentenceTokens(std::vector<Token>& sentence, bool& ok, bool& quick);
  bool TranslateOneSentence(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                            const std::vector<Token>& sentence, bool quick);
  bool TryTranslationMemory(std::vector<Token>& out, std::vector<TranslatedWord>& words,
                            const std::vector<Token>& sentence);
  Dictionary_EX MakeRewritingDictionaryStack() const;
  void MarkUnknownWords(const std::vector<Token>& sentence);
  void StoreWords(Token sentenceEnd, std::vector<TranslatedWord> words);

  bool HasText(Token t) const;
  std::size_t TextLength(Token t) const;
  std::string TextOf(Token t) const;
  bool IsBlank(Token t) const;
  Token NewWordToken(const char* bytes, std::size_t length);

  std::uint8_t honourPriority2_ = 0;
  std::uint8_t honourPriority5_ = 0;
  std::uint8_t technicalDomain_ = 0;
  std::uint16_t wordLimit_ = kWordLimit;
  std::uint16_t longSentenceLimit_ = kWordLimit;
  std::deque<Token> outputQueue_;
  TokenIndexSet* labelPeriods_ = nullptr;
  std::vector<PosSpan> posSpans_;
  SentenceTokensDatabase* sentenceTokens_ = nullptr;
  TokenTextStore* textStore_ = nullptr;
  TokenIndexSet* unknownWordSet_ = nullptr;
  TranslatedWordStore* translatedWords_ = nullptr;
  std::vector<NotedWord> notedWords_;
  QMVArchiveList* archives_ = nullptr;
  std::uint8_t sentenceFindingOnly_ = 0;
  std::vector<Dictionary_EX> dictionaries_;
  DictionaryPreferenceWeights weights_;

  // The job's own settings, applied to the translation core before each sentence so that
  // another job's settings in between do not leak into this one's translation.
  TranslationSettings settings_;
  bool hasSettings_ = false;
  std::map<std::uint32_t, std::vector<TranslatedWordLinks>> links_;
  SentenceOutcome outcome_;
  OutcomeListener outcomeListener_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace ej

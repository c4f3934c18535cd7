// The terminal consumer of every translation chain: pulls the finished tokens one at a time,
// each pull under the translation-core lock, and writes each sentence to the client when its
// EndOfSentence arrives: as plain text through ITranslationSink::WriteCharacters, or, when the
// sink also offers IFancyTranslationSink, as text plus the ten word arrays of WriteSentence.
// After every sentence it notes the progress, at most once per notification period. Writes and
// notes happen outside the lock. Tokens after the last EndOfSentence are not written.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/pipeline/tokens/compound_token_database.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "engine/pipeline/translators/my_producer.h"
#include "engine/pipeline/translators/sentence_translator_stage.h"
#include "engine/server/contract/engine_interfaces.h"

namespace ej {

class MyTerminalConsumer : public TerminalConsumer {
 public:
  using WordsLookup = std::function<const std::vector<TranslatedWordLinks>*(Token endOfSentence)>;
  using Clock = std::function<std::uint32_t()>;  // milliseconds

  MyTerminalConsumer(Producer* upstream, ITranslationSink* sink, ISimpleTranslationProgress* progress,
                     TokenTextStore* texts, MyProducer* source, WordsLookup words,
                     SentenceTokensDatabase* sentences);

  /// Runs the chain to its end; returns false. Throws UserCanceledException once cancelled, and
  /// a failing HRESULT of the sink as platform::com::HResultError.
  bool Step() override;

  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  /// The source's consumed count when the last sentence was written (read from other threads).
  std::int32_t progress_count() const { return progressCount_.load(std::memory_order_relaxed); }
  bool fancy() const { return static_cast<bool>(fancySink_); }
  /// The note period in milliseconds; -1 when no notes are sent.
  std::int64_t notification_period() const { return progress_ ? period_ : -1; }
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  /// A rendered text and, per token serial, the units it contributed (offset, length).
  struct Rendering {
    std::u16string text;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> spans;
  };
  /// Renders tokens as the client sees them. `lineEnd` gives the form of each line end inside a
  /// stored text (CR LF when null).
  Rendering Render(const std::vector<Token>& tokens,
                   const std::function<std::u16string_view()>& lineEnd) const;

 private:
  void WriteSentence(const std::vector<Token>& buffer);
  void WritePlain(const std::vector<Token>& buffer);
  void WriteFancy(const std::vector<Token>& buffer);
  void NoteProgress();

  ComPtr<ITranslationSink> sink_;
  ComPtr<IFancyTranslationSink> fancySink_;
  ComPtr<ISimpleTranslationProgress> progress_;
  TokenTextStore* texts_;
  MyProducer* source_;
  WordsLookup words_;
  SentenceTokensDatabase* sentences_;
  std::uint32_t period_ = 0;
  std::uint32_t lastNote_ = 0;
  std::atomic<std::int32_t> progressCount_{0};
  std::atomic<bool> cancelled_{false};
  Clock clock_;
};

}  // namespace ej

// The source producer at the head of every translation chain: reads the client's text through
// ITranslationSource::ReadCharacters and hands it out as single-byte tokens of code page 932,
// one character at a time. CR LF and a lone CR become one LF byte; a double-byte character
// gives two tokens, lead byte first; the end of the text is an EOF token, and every pull after
// it reads the source again (a source that keeps answering "" yields an EOF each time).
//
// Every unit of a chunk is read, NULs included. When asked to, the producer remembers the form
// of each line end it turned into LF, so that the source text written back to the client can
// use the client's own line ends and count in the client's units.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/server/contract/engine_interfaces.h"

namespace ej {

class MyProducer : public Producer {
 public:
  MyProducer(TokenFactory* factory, ITranslationSource* source);

  /// Throws UserCanceledException once cancelled, and a failing HRESULT of the source as
  /// platform::com::HResultError.
  Token NextToken() override;

  /// UTF-16 units taken from the source so far (read from other threads for progress).
  std::uint32_t consumed() const { return consumed_.load(std::memory_order_relaxed); }
  /// Set from another thread; the next refill throws.
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  /// Keep the form of every line end from now on (for TakeLineEnd).
  void RecordLineEnds(bool record) { recordLineEnds_ = record; }
  /// The client's form of the oldest line end not yet taken: "\n", "\r" or "\r\n"; "\r\n"
  /// when none is recorded.
  std::u16string_view TakeLineEnd();

 private:
  void Refill();
  void QueueByte(unsigned char b);
  void QueueLineEnd(std::u16string_view form);

  ComPtr<ITranslationSource> source_;
  std::u16string chunk_;
  std::size_t position_ = 0;
  std::atomic<std::uint32_t> consumed_{0};
  std::deque<Token> pending_;
  std::atomic<bool> cancelled_{false};
  bool recordLineEnds_ = false;
  std::deque<std::u16string_view> lineEnds_;
};

}  // namespace ej

/*
 * Turns the client's UTF-16 text into a queue of byte tokens. NextToken serves the queue and
 * refills it only when it is empty; a refill reads until it has a complete character, line end or
 * end of text, fetching chunks from the source as needed. Line ends go through one helper, which
 * queues the LF and, if asked, its original form.
 */
#include "engine/pipeline/translators/my_producer.h"

#include <stdexcept>

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/translators/user_canceled_exception.h"
#include "platform/text/cp932.h"

namespace ej {

MyProducer::MyProducer(TokenFactory* factory, ITranslationSource* source) : source_(source) {
  SetTokenFactory(factory);
}

Token MyProducer::NextToken() {
  if (pending_.empty()) Refill();
  const Token front = pending_.front();
  pending_.pop_front();
  return front;
}

void MyProducer::QueueByte(unsigned char b) {
  if (factory() == nullptr) throw std::logic_error("MyProducer without a token factory");
  pending_.push_back(factory()->NewToken(tk::Byte) | b);
}

// The stored views refer to string literals, so they stay valid however long they wait in the
// queue.
void MyProducer::QueueLineEnd(std::u16string_view form) {
  QueueByte('\n');
  if (recordLineEnds_) lineEnds_.push_back(form);
}

std::u16string_view MyProducer::TakeLineEnd() {
  if (lineEnds_.empty()) return u"\r\n";
  const std::u16string_view form = lineEnds_.front();
  lineEnds_.pop_front();
  return form;
}

void MyProducer::Refill() {
  if (cancelled()) throw UserCanceledException();
  // A held CR survives a chunk change, so CR and LF split between two chunks still count as one
  // line end.
  bool pendingCr = false;
  for (;;) {
    if (position_ >= chunk_.size()) {
      Bstr data;
      const HRESULT hr = source_ ? source_->ReadCharacters(data.Receive()) : E_POINTER;
      if (FAILED(hr)) throw HResultError{hr};
      chunk_ = data.ToUtf16();
      position_ = 0;
    }
    if (chunk_.empty()) {
      if (pendingCr) QueueLineEnd(u"\r");
      pending_.push_back(factory()->NewToken(tk::EndOfText));
      return;
    }
    const char16_t unit = chunk_[position_++];
    consumed_.fetch_add(1, std::memory_order_relaxed);
    // Each unit alone; one with no code page 932 form becomes "?".
    const std::string bytes = platform::text::Utf16ToCp932(std::u16string_view(&unit, 1));
    const auto first = static_cast<unsigned char>(bytes.empty() ? '?' : bytes[0]);
    if (first == '\r') {
      // CR CR LF gives two line ends: the first CR is queued here, the second stays held and joins
      // the LF.
      if (pendingCr) QueueLineEnd(u"\r");
      pendingCr = true;
      continue;
    }
    if (pendingCr && first == '\n') {
      QueueLineEnd(u"\r\n");
      return;
    }
    if (pendingCr) QueueLineEnd(u"\r");
    if (first == '\n') {
      QueueLineEnd(u"\n");
      return;
    }
    for (char b : bytes) QueueByte(static_cast<unsigned char>(b));
    return;
  }
}

}  // namespace ej

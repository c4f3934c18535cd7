/*
 * Passes text from writing threads to a reader through one string, which every method touches only
 * while holding the same lock.
 */
#include "webproxy/chain/mutex_string_producer.h"

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace webgate {

namespace {

// Text the reader has passed is dropped in steps of this size.
constexpr size_t kDropStep = 64 * 1024;

}  // namespace

void MutexStringProducer::Append(std::string_view text) {
  std::lock_guard guard(lock_);
  buffer_.append(text);
  dataArrived_.notify_all();
}

void MutexStringProducer::NoMore() {
  std::lock_guard guard(lock_);
  noMore_ = true;
  dataArrived_.notify_all();
}

bool MutexStringProducer::NoMoreGiven() {
  std::lock_guard guard(lock_);
  return noMore_;
}

size_t MutexStringProducer::Available() {
  std::lock_guard guard(lock_);
  return buffer_.size() - readPosition_;
}

ej::Token MutexStringProducer::NextToken() {
  std::unique_lock guard(lock_);
  for (;;) {
    if (readPosition_ < buffer_.size()) {
      const auto b = static_cast<unsigned char>(buffer_[readPosition_++]);
      // Erasing shifts the unread rest to the front, so it waits for 64 KB of read text and is not
      // done for each byte.
      if (readPosition_ >= kDropStep) {
        buffer_.erase(0, readPosition_);
        readPosition_ = 0;
      }
      return factory()->NewToken(ej::tk::Byte) | b;
    }
    // Tested only when nothing is left to read, so text appended before NoMore still comes out
    // ahead of the end.
    if (noMore_) return factory()->NewToken(ej::tk::EndOfText);
    dataArrived_.wait(guard);
  }
}

}  // namespace webgate

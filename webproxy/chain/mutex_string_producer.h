// The hand-over between the engine, which writes a page's translation in pieces from its own
// threads, and the sink's output thread, which reads it as single-byte tokens. The text is kept
// until the reader has passed it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"

namespace webgate {

class MutexStringProducer : public ej::Producer {
 public:
  // Appends text and wakes the reader.
  void Append(std::string_view text);
  // No more text will come: the reader gets EOF once it has read what there is.
  void NoMore();
  bool NoMoreGiven();
  // Bytes there to be read without waiting.
  size_t Available();

  // The next byte as a token, waiting for it; EOF after NoMore, on every later call too.
  ej::Token NextToken() override;

 private:
  std::mutex lock_;
  std::condition_variable dataArrived_;
  std::string buffer_;
  size_t readPosition_ = 0;
  bool noMore_ = false;
};

}  // namespace webgate

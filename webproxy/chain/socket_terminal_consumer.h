// The end of every chain of the proxy: each token goes to the browser as its byte or its stored
// text, through a buffered writer.
#pragma once

#include <memory>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "webproxy/net/buffered_writer.h"

namespace webgate {

class SocketTerminalConsumer : public ej::TerminalConsumer {
 public:
  // With `ownsWriter` the consumer deletes the writer when it goes, which sends what it holds.
  SocketTerminalConsumer(ej::Producer* producer, AbstractBufferedWriteSocketWrapper* writer, bool ownsWriter,
                         ej::TokenTextStore* store);
  ~SocketTerminalConsumer() override;
  SocketTerminalConsumer(const SocketTerminalConsumer&) = delete;
  SocketTerminalConsumer& operator=(const SocketTerminalConsumer&) = delete;

  // Writes the next token: a single-byte token's byte, another token's text when the store has
  // one (a token without text writes nothing). False at the end of the text.
  bool Step() override;
  AbstractBufferedWriteSocketWrapper& Writer() { return *writer_; }

 private:
  AbstractBufferedWriteSocketWrapper* writer_;
  bool ownsWriter_;
  ej::TokenTextStore* store_;
};

}  // namespace webgate

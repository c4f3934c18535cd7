/*
 * Writes the tokens of a finished chain to the browser's writer, one for each Step; the caller
 * repeats Step until it returns false and, unless the consumer owns the writer, flushes it
 * afterwards.
 */
#include "webproxy/chain/socket_terminal_consumer.h"

#include "engine/pipeline/tokens/token_kind.h"

namespace webgate {

SocketTerminalConsumer::SocketTerminalConsumer(ej::Producer* producer,
                                               AbstractBufferedWriteSocketWrapper* writer, bool ownsWriter,
                                               ej::TokenTextStore* store)
    : writer_(writer), ownsWriter_(ownsWriter), store_(store) {
  SetProducer(producer);
}

SocketTerminalConsumer::~SocketTerminalConsumer() {
  if (ownsWriter_) delete writer_;  // its destructor sends what it holds
}

bool SocketTerminalConsumer::Step() {
  const ej::Token t = PullFromUpstream();
  // A byte token holds its value itself and needs no store lookup; the explicit length lets a zero
  // byte through.
  if (ej::IsSingleByteToken(t)) {
    const char b = static_cast<char>(ej::ByteOf(t));
    writer_->Write(&b, 1);
    return true;
  }
  if (ej::TokenKindOf(t) == ej::tk::EndOfText) return false;
  if (auto text = store_->TextOf(t); text && !text->empty()) writer_->Write(*text);
  return true;
}

}  // namespace webgate

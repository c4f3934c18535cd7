#include "webproxy/chain/proxy_sink.h"

#include "platform/com/apartment.h"
#include "webproxy/chain/socket_terminal_consumer.h"
#include "webproxy/chain/start_of_body_filter.h"
#include "webproxy/chain/streaming_tokenizer.h"

namespace webgate {

ProxySinkWithFilterChain::ProxySinkWithFilterChain() { producer_.SetTokenFactory(&factory_); }

ProxySinkWithFilterChain::~ProxySinkWithFilterChain() {
  producer_.NoMore();
  WaitUntilDone();
}

bool ProxySinkWithFilterChain::WriteCharacters(std::string_view text) {
  if (failed_) return false;
  producer_.Append(text);
  return true;
}

void ProxySinkWithFilterChain::SetOutput(std::unique_ptr<AbstractBufferedWriteSocketWrapper> writer) {
  {
    std::lock_guard guard(threadLock_);
    if (outputGiven_) return;  // one output a sink
    outputGiven_ = true;
    writer_ = std::move(writer);
    writer_->SetFlushThreshold(kSinkFlushThreshold);
  }
  StartOutputThread();
}

ej::Producer* ProxySinkWithFilterChain::WrapChain(ej::Producer* p, ej::TokenFactory*, ej::TokenTextStore*) {
  return p;
}

void ProxySinkWithFilterChain::StartOutputThread() { StartThreadIfReady(); }

void ProxySinkWithFilterChain::StartThreadIfReady() {
  std::lock_guard guard(threadLock_);
  if (started_ || !writer_) return;
  started_ = true;
  thread_ = std::thread([this] { OutputThreadMain(); });
}

void ProxySinkWithFilterChain::WaitUntilDone() {
  std::thread running;
  {
    std::lock_guard guard(threadLock_);
    running = std::move(thread_);
  }
  if (running.joinable()) running.join();
  // The writer sends on the browser's connection, which its handler closes next: the sink, which
  // the engine may hold a while longer, lets go of it now.
  std::unique_ptr<AbstractBufferedWriteSocketWrapper> writer;
  std::lock_guard guard(threadLock_);
  writer = std::move(writer_);
  outputGiven_ = true;
  started_ = true;  // no output thread starts after this
}

void ProxySinkWithFilterChain::OutputThreadMain() {
  platform::com::CoInitialize(nullptr);
  try {
    OnOutputThreadStart();
    RunChain(*writer_);
  } catch (...) {
    failed_ = true;
  }
  platform::com::CoUninitialize();
}

void ProxySinkWithFilterChain::RunChain(AbstractBufferedWriteSocketWrapper& writer) {
  StreamingHTMLTokenizer tokenizer(&producer_, &factory_, &store_, [this] { return producer_.Available(); });
  ej::Producer* p = WrapChain(&tokenizer, &factory_, &store_);
  HTMLStartOfBodyFilter startOfBody(p, &factory_, &store_);
  startOfBody.SetTextToInsertInHeader(header_);
  startOfBody.SetBaseURL(baseURL_);
  startOfBody.SetThisPageURL(thisPageURL_);
  startOfBody.SetFramePrefix(framePrefix_);
  startOfBody.SetFrameTranslationPrefix(frameTranslationPrefix_);
  SocketTerminalConsumer consumer(&startOfBody, &writer, false, &store_);
  auto writeErrors = [&] {
    // NoMore has come (the chain saw the end, or the handler gave up): the messages are set.
    if (errors_.empty() || !producer_.NoMoreGiven()) return;
    writer.Write(kClosingTagList);
    writer.Write(errors_);
  };
  try {
    while (consumer.Step()) {
    }
    writeErrors();
  } catch (...) {
    failed_ = true;
    try {
      writeErrors();
      writer.Flush();
    } catch (...) {
      // The browser has gone.
    }
    throw;
  }
  writer.Flush();
}

}  // namespace webgate

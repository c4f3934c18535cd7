#include "webproxy/translate/page_translation.h"

#include <chrono>
#include <exception>

#include "engine/server/contract/ansi_text.h"
#include "webproxy/chain/hand_a_chain.h"
#include "webproxy/chain/socket_terminal_consumer.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/server/chosen_engine.h"
#include "webproxy/server/last_page_mode.h"
#include "webproxy/translate/kanji_service.h"
#include "webproxy/translate/proxy_objects.h"

namespace webgate {

namespace {

using Clock = std::chrono::steady_clock;

// How often the wait for the engine looks whether the browser is still there and the job still
// runs.
constexpr uint32_t kJobCheckMs = 500;

bool IsOwnHeader(const std::string& name) {
  for (const char* n : {"content-length", "transfer-encoding", "content-type", "content-md5", "connection",
                        "keep-alive", "proxy-connection"})
    if (name == n) return true;
  return false;
}

BSTR NewText(std::string_view sjis) {
  BSTR b = ej::NewBstrOfAnsi(sjis);
  if (!b) throw ComCallError(com::E_OUTOFMEMORY);
  return b;
}

com::Bstr Text(std::string_view sjis) { return com::Bstr::Attach(NewText(sjis)); }

struct PageURLs {
  std::string base, thisPage, framePrefix;
};

PageURLs URLsOf(const HTTPMessage& request) {
  return {"http://" + request.BareHostPortPath(), "http://" + request.HostPortPath(), request.ModePrefix()};
}

// The page's bytes as single-byte tokens, as they arrive.
class PageTextProducer final : public ej::Producer {
 public:
  explicit PageTextProducer(PageTextReader& reader) : reader_(reader) {}
  ej::Token NextToken() override {
    if (position_ == buffer_.size() && !ended_) {
      buffer_ = reader_.Next(kReadSize);
      position_ = 0;
      if (buffer_.empty()) ended_ = true;
    }
    if (ended_) return factory()->NewToken(ej::tk::EndOfText);
    return factory()->NewToken(ej::tk::Byte) | static_cast<unsigned char>(buffer_[position_++]);
  }
  size_t Available() const { return buffer_.size() - position_; }

 private:
  static constexpr size_t kReadSize = 32768;
  PageTextReader& reader_;
  std::string buffer_;
  size_t position_ = 0;
  bool ended_ = false;
};

// Runs one job of the engine from `source` into `sink` and waits for its Done; the engine's
// messages go to `errors`. When the browser goes away meanwhile (`outputFailed`), the job is told
// to stop; the wait also ends when the job is seen to have ended without Done, or its engine is
// gone, and at the latest kTerminateWaitMs after the stop.
void RunTranslation(ej::ITranslationEngine* engine, com::IUnknown* source, com::IUnknown* sink,
                    const std::function<bool()>& outputFailed, std::string& errors) {
  SyncEvent done;
  win::HANDLE handle = done.Handle();
  auto progress = Progress::create();
  const UINT number = RegisterProxyWaitHandle(handle);
  struct Unregister {
    UINT n;
    ~Unregister() { UnregisterProxyWaitHandle(n); }
  } unregister{number};
  ThrowIfFailed(progress->SpecifyWaitHandle(number));
  auto logger = ProxyErrorLogger::create();
  com::ComPtr<com::IDispatch> started;
  ThrowIfFailed(engine->StartTranslation(source, sink, progress.as<ej::ISimpleTranslationProgress>().get(),
                                         logger.as<ej::ITranslationError>().get(), started.put()));
  com::ComPtr<ej::IBackgroundTranslation> job = started.as<ej::IBackgroundTranslation>();
  started = nullptr;
  bool stopped = false;
  Clock::time_point stoppedAt;
  for (;;) {
    if (WaitWithMessageLoop(1, &handle, kJobCheckMs) != kWaitTimedOut) break;
    if (!stopped && outputFailed()) {
      stopped = true;
      stoppedAt = Clock::now();
      if (job) (void)job->Terminate();
    }
    if (stopped && Clock::now() - stoppedAt > std::chrono::milliseconds(kTerminateWaitMs)) break;
    com::LONG running = 1;
    if (!job || com::FAILED(job->get_Running(&running)) || running == 0) {
      // The job calls Done before it counts as ended: a last look, then no more waiting.
      WaitWithMessageLoop(1, &handle, kJobCheckMs);
      break;
    }
  }
  job = nullptr;
  BSTR collected = nullptr;
  if (com::SUCCEEDED(logger->GetErrorString(&collected))) {
    com::Bstr owned = com::Bstr::Attach(collected);
    errors = ej::AnsiOf(owned.Get());
  }
}

template <class Sink>
void ConfigureSink(Sink* sink, const PageURLs& urls) {
  ThrowIfFailed(sink->SetTextToInsertInHeader(Text("").Get()));
  ThrowIfFailed(sink->SetBaseURL(Text(urls.base).Get()));
  ThrowIfFailed(sink->SetThisPageURL(Text(urls.thisPage).Get()));
  ThrowIfFailed(sink->SetFrameTranslationPrefix(Text(urls.framePrefix).Get()));
}

void CloseClient(SocketChannel& client) { client.Close(); }

// The whole page, side by side, or English and Japanese.
void TranslateWithJob(PageToTranslate& page, bool showBoth) {
  SocketChannel& client = *page.client;
  {
    BufferedWriteSocketWrapper writer(client);
    WriteTranslatedHead(writer, *page.reply);
  }
  const PageURLs urls = URLsOf(*page.request);
  auto fetcherObject =
      ProxyURLFetcher::create(*page.fetcher, *page.reply, page.request->FirstField(), std::move(page.kanji));
  auto source = ProxyTranslationSource::create();
  ThrowIfFailed(source->SpecifySrc(fetcherObject.as<IURLFetcher>().get()));
  com::ComPtr<ProxyTranslationSink> plain;
  com::ComPtr<ProxyTransSinkShowBoth> both;
  com::ComPtr<ej::ITranslationSink> sink;
  ProxySinkWithFilterChain* body = nullptr;
  if (showBoth) {
    both = ProxyTransSinkShowBoth::create();
    body = &both->SinkBody();
    sink = both.as<ej::ITranslationSink>();
  } else {
    plain = ProxyTranslationSink::create();
    body = &plain->SinkBody();
    sink = plain.as<ej::ITranslationSink>();
  }
  std::exception_ptr failure;
  try {
    if (showBoth) {
      ConfigureSink(both.get(), urls);
      ThrowIfFailed(both->SetSource(source.as<IProxyTranslationSource>().get()));
      ThrowIfFailed(both->SetOutputSocket(client.Socket()));
    } else {
      ConfigureSink(plain.get(), urls);
      ThrowIfFailed(plain->SetOutputSocket(client.Socket()));
    }
    std::string errors;
    RunTranslation(
        page.engine, source.as<ej::ITranslationSource>().get(), sink.get(),
        [body] { return body->OutputFailed(); }, errors);
    if (!errors.empty()) body->ShowErrors(errors);
  } catch (...) {
    failure = std::current_exception();
  }
  // In every case the output thread ends before the connection does, and the reader of the
  // English text is let go.
  body->NoMore();
  source->NoMore();
  body->WaitUntilDone();
  // A late call of the engine's finds no page to read.
  source->SpecifySrc(nullptr);
  CloseClient(client);
  (void)failure;  // the head has gone out: the closed connection ends the page
}

void TranslateHeadersAndAnchors(PageToTranslate& page) {
  SocketChannel& client = *page.client;
  {
    BufferedWriteSocketWrapper writer(client);
    WriteTranslatedHead(writer, *page.reply);
  }
  const PageURLs urls = URLsOf(*page.request);
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  PageTextReader reader(*page.fetcher, *page.reply, page.request->FirstField(), std::move(page.kanji));
  PageTextProducer producer(reader);
  producer.SetTokenFactory(&factory);
  ej::ITranslationEngine* engine = page.engine;
  InlineTranslate translate = [engine](const std::string& text, std::string& translation) {
    com::Bstr in = Text(text);
    BSTR out = nullptr;
    if (com::FAILED(engine->Translate(in.Get(), &out))) return false;
    com::Bstr owned = com::Bstr::Attach(out);
    translation = ej::AnsiOf(owned.Get());
    return true;
  };
  HTMLHandAChain chain(&producer, &factory, &store, translate, [&producer] { return producer.Available(); });
  HTMLStartOfBodyFilter& filter = chain.StartOfBodyFilter();
  filter.SetTextToInsertInHeader("");
  filter.SetBaseURL(urls.base);
  filter.SetThisPageURL(urls.thisPage);
  filter.SetFrameTranslationPrefix(urls.framePrefix);
  try {
    auto* writer = new BufferedWriteSocketWrapper(client);
    writer->SetFlushThreshold(kSinkFlushThreshold);
    SocketTerminalConsumer consumer(&chain, writer, true, &store);
    while (consumer.Step()) {
    }
  } catch (...) {
    // The browser has gone, or the page could not be read further: the connection ends it.
  }
  CloseClient(client);
}

}  // namespace

void WriteTranslatedHead(AbstractBufferedWriteSocketWrapper& writer, const HTTPMessage& reply) {
  writer.Write(reply.FirstLine());
  writer.Write("\r\n");
  for (const auto& [name, value] : reply.Headers())
    if (!IsOwnHeader(name)) writer.WriteHeader(name, value);
  writer.WriteHeader("content-type", "text/html; charset=Shift_JIS");
  writer.WriteHeader("connection", "close");
  writer.Write("\r\n");
}

void TranslatePageInMode(ProxyCommandId command, PageToTranslate page) {
  switch (command) {
    case kTranslatePage:
      LastPageMode() = 'J';
      TranslateWithJob(page, false);
      break;
    case kPageSideBySide:
      TranslateWithJob(page, false);
      break;
    case kEnglishAndJapanese:
      LastPageMode() = 'B';
      TranslateWithJob(page, true);
      break;
    case kTranslateHeadersAndAnchors:
      TranslateHeadersAndAnchors(page);
      break;
    default:
      CloseClient(*page.client);
  }
}

}  // namespace webgate

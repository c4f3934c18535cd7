// The objects a background job of the engine calls back while the proxy translates a page: the
// source the engine reads the page from, the sinks it writes the translation into (whose output
// threads send it on to the browser), the progress object whose Done ends the page handler's
// wait, and the logger of the engine's messages. The engine runs in its own process and reaches
// them through marshalled pointers; the proxy makes them in its own process only, configures them
// through their private interfaces, and they hold no lock on the program's life.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "webproxy/chain/proxy_sink.h"
#include "webproxy/chain/show_both_formatter.h"
#include "webproxy/net/sync_event.h"
#include "webproxy/translate/page_text_reader.h"
#include "webproxy/translate/proxy_interfaces.h"

namespace webgate {

namespace com = platform::com;

// The module the objects count on: their lives do not keep the program running.
com::ServerModule& ProxyObjectsModule();

// Events named by number for SpecifyWaitHandle, which takes a 32-bit value.
UINT RegisterProxyWaitHandle(win::HANDLE event);
void UnregisterProxyWaitHandle(UINT number);

class Progress final : public com::ComObject<Progress, com::DualImpl<ej::ISimpleTranslationProgress>,
                                             com::DualImpl<IProxyProgressHelper>> {
 public:
  using DispatchVia = ej::ISimpleTranslationProgress;
  static com::ServerModule& module() { return ProxyObjectsModule(); }
  // 0.4 s between notes.
  HRESULT get_NotificationFrequency(float* pVal) override;
  HRESULT NoteBytesProcessed(platform::com::INT) override { return com::S_OK; }
  // Signals the named event; E_FAIL without one or when it cannot be signalled.
  HRESULT Done(LONG terminatedNormally) override;
  HRESULT SpecifyWaitHandle(UINT theWaitHandle) override;
  // Whether Done came.
  bool DoneCalled() const { return done_.load(); }

 private:
  std::atomic<UINT> waitHandle_{0};
  std::atomic<bool> done_{false};
};

class ProxyTranslationSource final
    : public com::ComObject<ProxyTranslationSource, com::DualImpl<ej::ITranslationSource>,
                            com::DualImpl<IProxyTranslationSource>,
                            com::SupportErrorInfoFor<ej::ITranslationSource, IProxyTranslationSource>> {
 public:
  using DispatchVia = ej::ITranslationSource;
  static com::ServerModule& module() { return ProxyObjectsModule(); }
  // The next piece of the page; an empty text at its end. Each piece is also kept for
  // GetMoreSrcText.
  HRESULT ReadCharacters(BSTR* data) override;
  HRESULT SpecifySrc(IUnknown* URLFetcher) override;
  HRESULT GetMoreSrcText(BSTR* s) override;
  HRESULT NoMore() override;

 private:
  std::mutex lock_;  // the kept text and the calls into the fetcher
  com::ComPtr<IURLFetcher> fetcher_;
  std::string kept_;
  bool ended_ = false;  // the fetcher has given its empty piece
  std::atomic<bool> noMore_{false};
  SyncEvent data_;
};

// Reads a fetched page as text for the source.
class ProxyURLFetcher final : public com::ComObject<ProxyURLFetcher, com::DualImpl<IURLFetcher>,
                                                    com::SupportErrorInfoFor<IURLFetcher>> {
 public:
  static com::ServerModule& module() { return ProxyObjectsModule(); }
  // Reads the body of `reply` from `fetcher`, which outlives the object.
  ProxyURLFetcher(SimpleURLFetcher& fetcher, const HTTPMessage& reply, const std::string& method,
                  std::unique_ptr<KanjiService> kanji = nullptr);
  // At most kPagePieceSize bytes of the page as text; empty at the end.
  HRESULT Recv(BSTR* data) override;
  HRESULT BytesAvailable(LONG* bytes) override;

 private:
  PageTextReader reader_;
};

class ProxyErrorLogger final : public com::ComObject<ProxyErrorLogger, com::DualImpl<ej::ITranslationError>,
                                                     com::DualImpl<IProxyErrorLogger>> {
 public:
  using DispatchVia = ej::ITranslationError;
  static com::ServerModule& module() { return ProxyObjectsModule(); }
  // Reports of severity 1 and 2 are left out; each other one adds its message, made fit to show
  // in a page and ended by a line break.
  HRESULT LogError(LONG severityCode, LONG errorCode, com::VARIANT arg1, com::VARIANT arg2, com::VARIANT arg3,
                   com::VARIANT arg4, BSTR messageSummary) override;
  HRESULT GetErrorString(BSTR* loggedErrorsString) override;

 private:
  std::mutex lock_;
  std::string collected_;
};

// The sink body with the English-and-Japanese formatter behind the tokenizer; its output thread
// starts once it has both its output and its source.
class ShowBothSinkBody final : public ProxySinkWithFilterChain {
 public:
  ~ShowBothSinkBody() override;
  void SetSource(com::ComPtr<IProxyTranslationSource> source);

 protected:
  ej::Producer* WrapChain(ej::Producer* p, ej::TokenFactory* factory, ej::TokenTextStore* store) override;
  void StartOutputThread() override;

 private:
  std::mutex sourceLock_;
  com::ComPtr<IProxyTranslationSource> source_;
  std::unique_ptr<ProxyShowBothFormatter> formatter_;
};

// What the two sinks share: the private interface forwarded to a sink body.
template <class Derived, class Private, class Body>
class ProxySinkObject
    : public com::ComObject<Derived, com::DualImpl<ej::ITranslationSink>, com::DualImpl<Private>,
                            com::SupportErrorInfoFor<ej::ITranslationSink, Private>> {
 public:
  using DispatchVia = ej::ITranslationSink;
  static com::ServerModule& module() { return ProxyObjectsModule(); }

  // A failing result once the browser is gone, which ends the engine's job.
  HRESULT WriteCharacters(BSTR data) override;
  // The socket of a live browser connection; E_INVALIDARG for any other.
  HRESULT SetOutputSocket(LONG outputSocket) override;
  HRESULT SetTextToInsertInHeader(BSTR insertHTML) override;
  HRESULT SetBaseURL(BSTR baseURL) override;
  HRESULT SetThisPageURL(BSTR thisPageURL) override;
  HRESULT SetFramePrefix(BSTR framePrefix) override;
  HRESULT SetFrameTranslationPrefix(BSTR frameTransPrefix) override;
  HRESULT NoMore() override;
  HRESULT WaitUntilDone() override;
  HRESULT ShowErrors(BSTR errors) override;

  Body& SinkBody() { return body_; }

 protected:
  Body body_;
};

class ProxyTranslationSink final
    : public ProxySinkObject<ProxyTranslationSink, IProxyTranslationSink, ProxySinkWithFilterChain> {};

class ProxyTransSinkShowBoth final
    : public ProxySinkObject<ProxyTransSinkShowBoth, IProxyTransSinkShowBoth, ShowBothSinkBody> {
 public:
  HRESULT SetSource(IUnknown* ProxyTranslationSource) override;
};

}  // namespace webgate

/*
 * Moves a page through a translation job by COM calls: ReadCharacters hands out the fetcher's
 * pieces, and text written to a sink goes on to its body. The source also keeps a copy of each
 * piece, which the English-and-Japanese sink's formatter draws out through GetMoreSrcText until
 * NoMore ends the supply. Completion travels as a number that stands for an event in a table
 * shared by the whole process, so the event has to be registered, and the number given to
 * Progress, before Done can signal it.
 */
#include "webproxy/translate/proxy_objects.h"

#include <limits>
#include <map>

#include "engine/server/contract/ansi_text.h"
#include "engine/server/errors/engine_messages.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/server/connection_registry.h"

namespace webgate {

namespace {

struct WaitHandles {
  std::mutex lock;
  std::map<UINT, win::HANDLE> events;
  // Starts at 1 because 0 is what Progress holds while no event has been named.
  UINT next = 1;
};
WaitHandles& Handles() {
  static WaitHandles* t = new WaitHandles;  // engine calls may still arrive at exit
  return *t;
}

// A new BSTR of Shift-JIS text; throws when memory runs out.
BSTR NewText(std::string_view sjis) {
  BSTR b = ej::NewBstrOfAnsi(sjis);
  if (!b) throw com::HResultError{com::E_OUTOFMEMORY};
  return b;
}

std::string TextOf(BSTR b) { return ej::AnsiOf(b); }

// A message fit to stand in a page: the characters of markup escaped.
std::string Escaped(std::string_view text) {
  // Each input byte is looked at once, so the ampersand that begins an added entity is not escaped
  // again. Going byte by byte also suits Shift-JIS: the second byte of a double-byte character is
  // 0x40 or above, and the three characters sought lie below that.
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

com::ServerModule& ProxyObjectsModule() {
  static com::ServerModule* m = new com::ServerModule;
  return *m;
}

UINT RegisterProxyWaitHandle(win::HANDLE event) {
  // The loop under the lock passes over 0 and numbers still in use, which matters once the counter
  // wraps: after 4294967295 it becomes 0, moves to 1, and goes further if 1 is still registered.
  WaitHandles& t = Handles();
  std::lock_guard guard(t.lock);
  while (t.next == 0 || t.events.count(t.next)) ++t.next;
  const UINT number = t.next++;
  // The table owns a duplicate, so the caller may close its own handle independently;
  // UnregisterProxyWaitHandle closes this one.
  t.events[number] = win::DuplicateHandle(event);
  return number;
}

void UnregisterProxyWaitHandle(UINT number) {
  WaitHandles& t = Handles();
  std::lock_guard guard(t.lock);
  if (auto it = t.events.find(number); it != t.events.end()) {
    win::CloseHandle(it->second);
    t.events.erase(it);
  }
}

// Progress.

HRESULT Progress::get_NotificationFrequency(float* pVal) {
  if (!pVal) return com::E_POINTER;
  *pVal = 0.4f;
  return com::S_OK;
}

HRESULT Progress::Done(LONG) {
  const UINT number = waitHandle_.load();
  if (number == 0) return com::E_FAIL;
  WaitHandles& t = Handles();
  // Held through SetEvent, so that UnregisterProxyWaitHandle cannot close the handle between the
  // search and the signal.
  std::lock_guard guard(t.lock);
  auto it = t.events.find(number);
  if (it == t.events.end() || !win::SetEvent(it->second)) return com::E_FAIL;
  done_ = true;
  return com::S_OK;
}

HRESULT Progress::SpecifyWaitHandle(UINT theWaitHandle) {
  waitHandle_ = theWaitHandle;
  return com::S_OK;
}

// ProxyTranslationSource.

HRESULT ProxyTranslationSource::ReadCharacters(BSTR* data) {
  if (!data) return com::STG_E_INVALIDPOINTER;
  *data = nullptr;
  try {
    // Held across Recv as well, so SpecifySrc cannot replace the fetcher in the middle of a read.
    std::lock_guard guard(lock_);
    BSTR chunk = nullptr;
    if (fetcher_ && !ended_) {
      const HRESULT hr = fetcher_->Recv(&chunk);
      // A failed read leaves ended_ and kept_ as they were, so the next call asks the fetcher
      // again.
      if (com::FAILED(hr)) return hr;
    }
    com::Bstr owned = com::Bstr::Attach(chunk);
    const std::string text = TextOf(owned.Get());
    if (text.empty()) {
      // From here on the fetcher is left alone, and each read gives an empty text until SpecifySrc
      // clears the flag.
      ended_ = true;
      *data = NewText("");
      return com::S_OK;
    }
    // Pieces pile up here until GetMoreSrcText takes them. The signal comes after the append, so a
    // woken reader finds the text.
    kept_ += text;
    data_.Set();
    *data = owned.Detach();
    return com::S_OK;
  } catch (const com::HResultError& e) {
    return e.code;
  } catch (long hr) {
    return static_cast<HRESULT>(hr);
  } catch (...) {
    return com::STG_E_READFAULT;
  }
}

HRESULT ProxyTranslationSource::SpecifySrc(IUnknown* URLFetcher) {
  com::ComPtr<IURLFetcher> fetcher;
  if (URLFetcher) URLFetcher->QueryInterface(IURLFetcher::iid, fetcher.putVoid());
  std::lock_guard guard(lock_);
  fetcher_ = std::move(fetcher);
  // Only the end mark is reset: text already kept still goes to GetMoreSrcText, and an earlier
  // NoMore stays in force.
  ended_ = false;
  return com::S_OK;
}

HRESULT ProxyTranslationSource::GetMoreSrcText(BSTR* s) {
  if (!s) return com::E_POINTER;
  *s = nullptr;
  return com::guarded([&] {
    for (;;) {
      {
        std::lock_guard guard(lock_);
        // Kept text is looked for before noMore_, so what was read before NoMore is still
        // delivered. If "ab" and "cd" arrive between two calls, the next call returns "abcd";
        // after NoMore the one following returns null.
        if (!kept_.empty()) {
          *s = NewText(kept_);
          // Cleared only once the new BSTR exists: if NewText throws, the text stays for the next
          // call.
          kept_.clear();
          return com::S_OK;
        }
        if (noMore_) return com::S_OK;  // the end: null
      }
      // The wait is outside the lock, or ReadCharacters could never add the text waited for.
      // Waking proves nothing by itself, so the loop checks the state again.
      win::HANDLE h = data_.Handle();
      WaitWithMessageLoop(1, &h, win::INFINITE);
    }
  });
}

HRESULT ProxyTranslationSource::NoMore() {
  return com::guarded([&] {
    // Set before the signal, so a woken GetMoreSrcText sees it; atomic because lock_ is not taken
    // here.
    noMore_ = true;
    data_.Set();
    return com::S_OK;
  });
}

// ProxyURLFetcher.

ProxyURLFetcher::ProxyURLFetcher(SimpleURLFetcher& fetcher, const HTTPMessage& reply,
                                 const std::string& method, std::unique_ptr<KanjiService> kanji)
    : reader_(fetcher, reply, method, std::move(kanji)) {}

HRESULT ProxyURLFetcher::Recv(BSTR* data) {
  if (!data) return com::E_POINTER;
  *data = nullptr;
  return com::guarded([&] {
    *data = NewText(reader_.Next(kPagePieceSize));
    return com::S_OK;
  });
}

HRESULT ProxyURLFetcher::BytesAvailable(LONG* bytes) {
  if (!bytes) return com::E_POINTER;
  return com::guarded([&] {
    // The 64-bit count is clamped rather than cut to 32 bits: 3000000000 is reported as
    // 2147483647, where a plain cast would turn negative.
    const int64_t n = reader_.BytesAvailable();
    *bytes = static_cast<LONG>(
        std::clamp<int64_t>(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    return com::S_OK;
  });
}

// ProxyErrorLogger.

HRESULT ProxyErrorLogger::LogError(LONG severityCode, LONG errorCode, com::VARIANT arg1, com::VARIANT arg2,
                                   com::VARIANT arg3, com::VARIANT arg4, BSTR messageSummary) {
  if (severityCode == 1 || severityCode == 2) return com::S_OK;
  return com::guarded([&] {
    const std::string text = ej::EngineMessageText(errorCode, arg1, arg2, arg3, arg4, TextOf(messageSummary));
    std::lock_guard guard(lock_);
    // Only the message is escaped; the line break is added afterwards so that it remains markup.
    collected_ += Escaped(text) + "<BR>\n";
    return com::S_OK;
  });
}

HRESULT ProxyErrorLogger::GetErrorString(BSTR* loggedErrorsString) {
  if (!loggedErrorsString) return com::E_POINTER;
  *loggedErrorsString = nullptr;
  return com::guarded([&] {
    // The text is copied out and not cleared, so a later call returns the same messages again with
    // any new ones after them.
    std::lock_guard guard(lock_);
    *loggedErrorsString = NewText(collected_);
    return com::S_OK;
  });
}

// The English-and-Japanese sink body.

ShowBothSinkBody::~ShowBothSinkBody() {
  // The output thread reads the source and the formatter: it ends first.
  NoMore();
  // This must happen in the derived destructor: formatter_ and source_ are destroyed right after
  // this body, before the base destructor runs.
  WaitUntilDone();
}

void ShowBothSinkBody::SetSource(com::ComPtr<IProxyTranslationSource> source) {
  {
    std::lock_guard guard(sourceLock_);
    source_ = std::move(source);
  }
  // Called after the lock is released, because StartOutputThread takes sourceLock_ itself and a
  // std::mutex cannot be locked twice by one thread.
  StartOutputThread();
}

void ShowBothSinkBody::StartOutputThread() {
  {
    std::lock_guard guard(sourceLock_);
    // Without a source nothing starts; SetSource tries again once there is one. WrapChain relies
    // on this, as its callback uses the source without a null check.
    if (!source_) return;
  }
  StartThreadIfReady();
}

ej::Producer* ShowBothSinkBody::WrapChain(ej::Producer* p, ej::TokenFactory* factory,
                                          ej::TokenTextStore* store) {
  com::ComPtr<IProxyTranslationSource> source;
  {
    std::lock_guard guard(sourceLock_);
    source = source_;
  }
  // The body owns the formatter and the chain gets a bare pointer to it, so it has to live until
  // the output thread has ended.
  formatter_ = std::make_unique<ProxyShowBothFormatter>(store);
  formatter_->SetProducer(p);
  formatter_->SetTokenFactory(factory);
  // The callback holds its own reference to the source, so a later SetSource neither frees it nor
  // changes what this formatter reads.
  formatter_->SetSource([source](std::string& text) {
    BSTR more = nullptr;
    // A failed call and the null that marks the end are treated alike: the formatter is told there
    // is no more text.
    if (com::FAILED(source->GetMoreSrcText(&more)) || !more) return false;
    com::Bstr owned = com::Bstr::Attach(more);
    text = TextOf(owned.Get());
    return true;
  });
  return formatter_.get();
}

// The sinks.

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::WriteCharacters(BSTR data) {
  return com::guarded([&] { return body_.WriteCharacters(TextOf(data)) ? com::S_OK : com::E_ABORT; });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetOutputSocket(LONG outputSocket) {
  return com::guarded([&] {
    SocketChannel* channel = ConnectionRegistry::Live().ChannelOf(static_cast<int>(outputSocket));
    if (!channel) return com::E_INVALIDARG;
    body_.SetOutput(std::make_unique<BufferedWriteSocketWrapper>(*channel));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetTextToInsertInHeader(BSTR insertHTML) {
  return com::guarded([&] {
    body_.SetTextToInsertInHeader(TextOf(insertHTML));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetBaseURL(BSTR baseURL) {
  return com::guarded([&] {
    body_.SetBaseURL(TextOf(baseURL));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetThisPageURL(BSTR thisPageURL) {
  return com::guarded([&] {
    body_.SetThisPageURL(TextOf(thisPageURL));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetFramePrefix(BSTR framePrefix) {
  return com::guarded([&] {
    body_.SetFramePrefix(TextOf(framePrefix));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::SetFrameTranslationPrefix(BSTR frameTransPrefix) {
  return com::guarded([&] {
    body_.SetFrameTranslationPrefix(TextOf(frameTransPrefix));
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::NoMore() {
  body_.NoMore();
  return com::S_OK;
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::WaitUntilDone() {
  return com::guarded([&] {
    body_.WaitUntilDone();
    return com::S_OK;
  });
}

template <class D, class P, class B>
HRESULT ProxySinkObject<D, P, B>::ShowErrors(BSTR errors) {
  return com::guarded([&] {
    body_.ShowErrors(TextOf(errors));
    return com::S_OK;
  });
}

// The member templates are defined in this source file, so other files can link to them only
// through these two instantiations. They have to follow the definitions, and a new kind of sink
// needs its own line here.
template class ProxySinkObject<ProxyTranslationSink, IProxyTranslationSink, ProxySinkWithFilterChain>;
template class ProxySinkObject<ProxyTransSinkShowBoth, IProxyTransSinkShowBoth, ShowBothSinkBody>;

HRESULT ProxyTransSinkShowBoth::SetSource(IUnknown* ProxyTranslationSource) {
  if (!ProxyTranslationSource) return com::E_POINTER;
  return com::guarded([&] {
    com::ComPtr<IProxyTranslationSource> source;
    const HRESULT hr = ProxyTranslationSource->QueryInterface(IProxyTranslationSource::iid, source.putVoid());
    // A query that succeeds but yields no pointer is also refused, so the body is never given a
    // null source.
    if (com::FAILED(hr) || !source) return com::FAILED(hr) ? hr : com::E_NOINTERFACE;
    body_.SetSource(std::move(source));
    return com::S_OK;
  });
}

}  // namespace webgate

/*
 * Serves one browser connection on a worker thread, from reading the request to closing the
 * socket. Start hands the connection to the worker, WorkerMain turns exceptions into error
 * replies, and Serve reads head and body before Dispatch picks a road by the request's host. The
 * engine is made only when a translation command asks for it, and without one the page is relayed
 * untranslated. All steps share the client channel, whose count of sent bytes decides whether an
 * error reply is still possible.
 */
#include "webproxy/server/proxy_connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/registry/reg_api.h"
#include "platform/text/bstr.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/content_type.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/worker_threads.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/connection_registry.h"
#include "webproxy/text/proxy_strings.h"
#include "webproxy/translate/page_translation.h"

namespace webgate {

namespace com = platform::com;

namespace {

constexpr const char* kEngineName = "Quorel Velza Translation Engine 2.0";

// Hears the engine's reports while it checks a preference set. The engine answers the check
// itself with success whatever it finds and tells what was wrong only through these reports, so a
// reported failure is what makes the set unusable.
class ValidationReports final
    : public com::ComObject<ValidationReports, com::DualImpl<ej::ITranslationError>> {
 public:
  com::HRESULT LogError(com::LONG severity, com::LONG, com::VARIANT, com::VARIANT, com::VARIANT, com::VARIANT,
                        com::BSTR) override {
    // Severity 2 is let pass, 3 and above mark the set as failed. The flag is never cleared, so
    // each check needs a fresh object.
    if (severity >= kFailureSeverity) failed = true;
    return com::S_OK;
  }
  static constexpr com::LONG kFailureSeverity = 3;
  std::atomic<bool> failed{false};
};

bool IsTranslationCommand(ProxyCommandId c) {
  return c == kTranslatePage || c == kTranslateHeadersAndAnchors || c == kPageSideBySide ||
         c == kEnglishAndJapanese;
}

void SetPreferenceChecked(ITranslationPreferences* prefs, const char* name, const char* value) {
  ThrowIfFailed(prefs->SetPreference(com::Bstr::FromUtf8(name).Get(), com::Bstr::FromUtf8(value).Get()));
}

}  // namespace

void ProxyConnection::Start(std::shared_ptr<const ServerEnvironment> env, int socket) {
  // A failure here has left the registry already (the seat is made before the channel).
  std::unique_ptr<ProxyConnection> connection(new ProxyConnection(std::move(env), socket));
  // The worker owns the connection from its first step.
  ProxyConnection* raw = connection.get();
  // Two owners overlap for a moment: if no thread can be had, the lambda never runs and the
  // unique_ptr here still deletes the connection.
  RunOnWorkerThread([raw] {
    std::unique_ptr<ProxyConnection> owned(raw);
    owned->WorkerMain();
  });  // a failure leaves `connection` to close the socket
  // The worker may have deleted the connection by now. release only forgets the pointer and does
  // not touch the object.
  connection.release();
}

ProxyConnection::ProxyConnection(std::shared_ptr<const ServerEnvironment> env, int socket)
    : env_(std::move(env)), client_(*env_->maker, socket, env_->limits.clientIdleTimeoutMs) {
  ConnectionRegistry::Live().SetChannel(nullptr, &client_);
}

ProxyConnection::~ProxyConnection() {
  engine = nullptr;
  preferences = nullptr;
  // Taken back before the channel goes away, so that ShutdownAll and ChannelOf cannot reach a dead
  // one. The seat is a member and leaves after this body, which gives the order Leave asks for.
  ConnectionRegistry::Live().SetChannel(&client_, nullptr);
  client_.Close();
}

ProxyConnection::RegistrySeat::~RegistrySeat() { ConnectionRegistry::Live().Leave(); }

void ProxyConnection::WorkerMain() {
  com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
  // No exception may leave the worker's job, so the last handler takes whatever the others do not.
  // After a success the socket is closed by the destructor.
  try {
    Serve();
  } catch (const TimedOut&) {
    AnswerFailure(408, "Request Timeout", "The request did not arrive in time.");
  } catch (const HeadTooLarge&) {
    AnswerFailure(431, "Request Header Fields Too Large",
                  "The request's head is longer than the proxy reads.");
  } catch (const RequestRefused& r) {
    AnswerFailure(r.status, r.reason, r.message);
  } catch (const SocketError&) {
    client_.Close();  // the browser is gone
  } catch (...) {
    AnswerFailure(500, "Internal Server Error", "The proxy could not answer this request.");
  }
  // COM references have to be released before CoUninitialize, so this cannot wait for the
  // destructor.
  engine = nullptr;
  preferences = nullptr;
  com::CoUninitialize();
}

void ProxyConnection::AnswerFailure(int status, const char* reason, const std::string& message) {
  try {
    // Once reply bytes were handed to Send, even without success, a second status line would land
    // inside the first reply; then the connection is just closed.
    if (client_.IsOpen() && client_.Sent() == 0) client_.Send(BuildErrorReply(status, reason, message));
  } catch (...) {
    // Nothing more can be told.
  }
  client_.Close();
}

void ProxyConnection::Serve() {
  std::string body;
  request_.ReadRequest(client_, body, env_->limits.requestHeadTimeoutMs);
  ReadRequestBody(body);
  Dispatch(request_, body);
}

// On entry body holds the bytes that arrived together with the head; on return it holds exactly
// Content-Length bytes, unless the head was incomplete.
void ProxyConnection::ReadRequestBody(std::string& body) {
  if (!request_.HeadComplete()) return;  // the browser has gone; what came is all there is
  const std::string coding = request_.GetHeader("transfer-encoding");
  // Chunked and other codings are refused, because the loop below knows the end of the body by its
  // length alone.
  if (!coding.empty() && !EqualNoCase(coding, "identity"))
    throw RequestRefused(411, "Length Required", "The proxy takes a request body with its length only.");
  if (!request_.HasHeader("content-length")) {
    body.clear();  // no body: anything behind the head is no part of this request
    return;
  }
  const std::string text = TrimRight(request_.GetHeader("content-length"));
  uint64_t length = 0;
  // Eighteen digits stay below 10^18 and so fit 64 bits without overflow; a longer text is refused
  // even if its leading digits are zeros.
  bool valid = !text.empty() && text.size() <= 18;
  for (char c : text) {
    if (c < '0' || c > '9') valid = false;
    // "123" grows as 1, 12, 123. A sign, a comma or an inner space makes the text invalid.
    if (valid) length = length * 10 + static_cast<uint64_t>(c - '0');
  }
  if (!valid) throw RequestRefused(400, "Bad Request", "The request's Content-Length is no number.");
  // Checked before the reserve, so a huge announced length costs no memory.
  if (length > env_->limits.maxRequestBody)
    throw RequestRefused(413, "Content Too Large", "The request's body is larger than the proxy takes.");
  // Bytes beyond the length are dropped: with 25 received and a length of 10, the first 10 remain.
  if (body.size() > length) body.resize(static_cast<size_t>(length));
  body.reserve(static_cast<size_t>(length));
  std::string block(64 * 1024, '\0');
  while (body.size() < length) {
    // Asks for no more than is still due. With 30,000 of 100,000 bytes present it asks for 65,536
    // and, if that block came full, then for 4,464.
    size_t n = client_.Receive(block.data(), std::min<uint64_t>(block.size(), length - body.size()));
    if (n == 0) throw RequestRefused(400, "Bad Request", "The request's body ended before its length.");
    body.append(block.data(), n);
  }
}

// True only for uncompressed HTML or plain text whose status allows a body; 1xx, 204 and 304 do
// not. That HEAD replies have no body depends on the request, so Dispatch tests it.
bool ProxyConnection::IsTranslatableType(const HTTPMessage& reply) {
  const std::string type = MediaTypeOf(reply.GetHeader("content-type"));
  const std::string coding = reply.GetHeader("content-encoding");
  const std::string& status = reply.SecondField();
  const bool hasBody = !(status.starts_with('1') || status == "204" || status == "304");
  return (type == "text/html" || type == "text/plain") && hasBody &&
         (coding.empty() || EqualNoCase(coding, "identity"));
}

void ProxyConnection::Dispatch(HTTPMessage& request, const std::string& extraBody) {
  const ProxyCommandId command = LookupProxyMode(request.Host());
  const FetchEnvironment fetch = env_->Fetch();
  // The command is tested first, so requests that need no translation never pay for creating an
  // engine.
  if (IsTranslationCommand(command) && HasEngine()) {
    SimpleURLFetcher fetcher(fetch, request, extraBody, FetchOptions{true, true});
    HTTPMessage reply;
    reply.ReadReply(fetcher);
    AdjustDateHeaders(reply, std::time(nullptr));
    if (IsTranslatableType(reply) && !EqualNoCase(request.FirstField(), "HEAD"))
      TranslatePage(command, fetcher, reply);
    else
      PassThrough(fetcher, reply);
    return;
  }
  // A translation command gets here only when HasEngine said no; its page is then fetched and
  // relayed like an untranslated one.
  if (IsTranslationCommand(command) || command == kShowUntranslatedPage) {
    SimpleURLFetcher fetcher(fetch, request, extraBody, false);
    HTTPMessage reply;
    reply.ReadReply(fetcher);
    AdjustDateHeaders(reply, std::time(nullptr));
    Relay(fetcher, reply);
    return;
  }
  const std::string host = request.Host();
  if (host.starts_with("prxy|")) {
    SendImage(request, extraBody);
  } else if (host.starts_with("tscmd|")) {
    SendCommandPage(request, extraBody);
  } else {
    DefaultPath(fetch, request, extraBody);
  }
}

void ProxyConnection::TranslatePage(ProxyCommandId command, SimpleURLFetcher& fetcher, HTTPMessage& reply) {
  // Apart from the moved structure itself, these are plain pointers to this connection's members
  // and to Dispatch's local fetcher and reply, valid only until this call returns.
  PageToTranslate page;
  page.engine = engine.get();
  page.client = &client_;
  page.request = &request_;
  page.fetcher = &fetcher;
  page.reply = &reply;
  TranslatePageInMode(command, std::move(page));
}

bool ProxyConnection::HasEngine() {
  if (!engineTried_) {
    // Set before the attempt, so a failed creation is remembered and not repeated on this
    // connection.
    engineTried_ = true;
    ComPtr<com::IStream> engineStream, preferencesStream;
    MakeEngineObjects(engineStream, preferencesStream);
    // Each stream carries one unmarshal; a stream that cannot be taken leaves the connection
    // without an engine.
    auto take = [](ComPtr<com::IStream>& stream, auto& into) {
      // A null stream means MakeEngineObjects failed; the target then stays null and the pair
      // check below reports no engine.
      if (!stream) return;
      ComPtr<com::IStream> clone;
      if (com::FAILED(stream->Clone(clone.put())) || !clone) return;
      using Target = std::remove_reference_t<decltype(*into.get())>;
      if (com::FAILED(
              com::CoGetInterfaceAndReleaseStream(clone.detach(), com::iid_of<Target>(), into.putVoid())))
        into = nullptr;
    };
    engine = nullptr;
    preferences = nullptr;
    take(engineStream, engine);
    take(preferencesStream, preferences);
    // Engine and preferences count only as a pair; one without the other is dropped.
    if (!engine || !preferences) {
      engine = nullptr;
      preferences = nullptr;
    }
  }
  return engine && preferences;
}

void ProxyConnection::MakeEngineObjects(ComPtr<com::IStream>& engineStream,
                                        ComPtr<com::IStream>& preferencesStream) {
  engineStream = nullptr;
  preferencesStream = nullptr;
  // The inherited members serve as working space here and are null again on return. The result
  // travels in the two streams, which are either both set or both null.
  engine = nullptr;
  preferences = nullptr;
  try {
    name = kEngineName;
    engineProgId = "ZorvVzcore.TranslationEngine";
    backgroundProgId = "ZorvVzcore.BackgroundTranslation";
    CreateEngine();
    // Uses the engine's name as the registry value to load, so changing the name also changes
    // where the saved preferences are looked for.
    PreparePreferences(preferences.get(), name);
    ThrowIfFailed(
        com::CoMarshalInterThreadInterfaceInStream(com::IUnknown::iid, engine.get(), engineStream.put()));
    ThrowIfFailed(com::CoMarshalInterThreadInterfaceInStream(com::IUnknown::iid, preferences.get(),
                                                             preferencesStream.put()));
  } catch (...) {
    // Covers a failure of the second marshal too, when the first stream is already filled.
    engineStream = nullptr;
    preferencesStream = nullptr;
  }
  engine = nullptr;
  preferences = nullptr;
}

void ProxyConnection::PreparePreferences(ITranslationPreferences* prefs, const std::string& preferencesName) {
  SetPreferenceChecked(prefs, "HTML", "1");
  SetPreferenceChecked(prefs, "SGML", "1");
  CommonChosenEnginePrefFile file;
  platform::registry::HKEY key = file.OpenKey();
  if (!key) throw SavedPreferencesError();
  try {
    LoadSavedPreferences(prefs, key, preferencesName);
    // Set again because the loaded image may have replaced the values from above; whatever the
    // user saved, both end as "1".
    SetPreferenceChecked(prefs, "HTML", "1");
    SetPreferenceChecked(prefs, "SGML", "1");
  } catch (...) {
    // The key is a raw handle without an owning object, so the failing path has to close it as
    // well.
    file.CloseKey(key);
    throw;
  }
  file.CloseKey(key);
  auto reports = ValidationReports::create();
  ThrowIfFailed(prefs->Validate(reports->unknown()));
  // A success code from Validate is not enough. Throwing here makes MakeEngineObjects give up the
  // engine, and the connection goes on without translation.
  if (reports->failed) throw ComCallError(com::E_FAIL);
}

}  // namespace webgate

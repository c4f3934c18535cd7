#include "webproxy/server/proxy_connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/registry/reg_api.h"
#include "platform/text/bstr.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/worker_threads.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/connection_registry.h"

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
  RunOnWorkerThread([raw] {
    std::unique_ptr<ProxyConnection> owned(raw);
    owned->WorkerMain();
  });  // a failure leaves `connection` to close the socket
  connection.release();
}

ProxyConnection::ProxyConnection(std::shared_ptr<const ServerEnvironment> env, int socket)
    : env_(std::move(env)), client_(*env_->maker, socket, env_->limits.clientIdleTimeoutMs) {
  ConnectionRegistry::Live().SetChannel(nullptr, &client_);
}

ProxyConnection::~ProxyConnection() {
  engine = nullptr;
  preferences = nullptr;
  ConnectionRegistry::Live().SetChannel(&client_, nullptr);
  client_.Close();
}

ProxyConnection::RegistrySeat::~RegistrySeat() { ConnectionRegistry::Live().Leave(); }

void ProxyConnection::WorkerMain() {
  com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
  try {
    Serve();
  } catch (const TimedOut&) {
    AnswerFailure(408, "Request Timeout", "The request did not arrive in time.");
  } catch (const HeadTooLarge&) {
    AnswerFailure(431, "Request Header Fields Too Large",
                  "The request's head is longer than the proxy reads.");
  } catch (const SocketError&) {
    client_.Close();  // the browser is gone
  } catch (...) {
    AnswerFailure(500, "Internal Server Error", "The proxy could not answer this request.");
  }
  engine = nullptr;
  preferences = nullptr;
  com::CoUninitialize();
}

void ProxyConnection::AnswerFailure(int status, const char* reason, const std::string& message) {
  try {
    if (client_.IsOpen() && client_.Sent() == 0) client_.Send(BuildErrorReply(status, reason, message));
  } catch (...) {
    // Nothing more can be told.
  }
  client_.Close();
}

void ProxyConnection::Serve() {
  std::string extraBody;
  request_.ReadRequest(client_, extraBody, env_->limits.requestHeadTimeoutMs);
  Dispatch(request_, extraBody);
}

bool ProxyConnection::IsTranslatableType(const HTTPMessage& reply) {
  std::string type = reply.GetHeader("Content-Type");
  return type == "text/html" || type == "text/plain";
}

void ProxyConnection::Dispatch(HTTPMessage& request, const std::string& extraBody) {
  const ProxyCommandId command = LookupProxyMode(request.Host());
  const FetchEnvironment fetch = env_->Fetch();
  if (IsTranslationCommand(command) && HasEngine()) {
    SimpleURLFetcher fetcher(fetch, request, extraBody, true);
    HTTPMessage reply;
    reply.ReadReply(fetcher);
    AdjustDateHeaders(reply, std::time(nullptr));
    if (IsTranslatableType(reply))
      TranslatePage(command, fetcher, reply);
    else
      PassThrough(fetcher, reply);
    return;
  }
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
    SimpleURLFetcher fetcher(fetch, request, extraBody, false);
    DefaultPath(fetcher, request, extraBody);
  }
}

void ProxyConnection::TranslatePage(ProxyCommandId, SimpleURLFetcher& fetcher, HTTPMessage& reply) {
  PassThrough(fetcher, reply);
}

bool ProxyConnection::HasEngine() {
  if (!engineTried_) {
    engineTried_ = true;
    ComPtr<com::IStream> engineStream, preferencesStream;
    MakeEngineObjects(engineStream, preferencesStream);
    // Each stream carries one unmarshal; a stream that cannot be taken leaves the connection
    // without an engine.
    auto take = [](ComPtr<com::IStream>& stream, auto& into) {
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
  engine = nullptr;
  preferences = nullptr;
  try {
    name = kEngineName;
    engineProgId = "ZorvVzcore.TranslationEngine";
    backgroundProgId = "ZorvVzcore.BackgroundTranslation";
    CreateEngine();
    PreparePreferences(preferences.get(), name);
    ThrowIfFailed(
        com::CoMarshalInterThreadInterfaceInStream(com::IUnknown::iid, engine.get(), engineStream.put()));
    ThrowIfFailed(com::CoMarshalInterThreadInterfaceInStream(com::IUnknown::iid, preferences.get(),
                                                             preferencesStream.put()));
  } catch (...) {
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
    SetPreferenceChecked(prefs, "HTML", "1");
    SetPreferenceChecked(prefs, "SGML", "1");
  } catch (...) {
    file.CloseKey(key);
    throw;
  }
  file.CloseKey(key);
  auto reports = ValidationReports::create();
  ThrowIfFailed(prefs->Validate(reports->unknown()));
  if (reports->failed) throw ComCallError(com::E_FAIL);
}

}  // namespace webgate

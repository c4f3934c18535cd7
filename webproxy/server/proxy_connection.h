// One browser connection: a worker thread of its own reads the browser's one request, decides
// from the mode prefix in front of the host what to do with it, lets one handler write the whole
// reply, closes the connection and frees everything it made.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "platform/com/stream.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/http_message.h"
#include "webproxy/http/mode_table.h"
#include "webproxy/net/socket_channel.h"
#include "webproxy/server/chosen_engine.h"
#include "webproxy/server/server_environment.h"

namespace webgate {

class ProxyConnection : public ChosenEngine {
 public:
  // Serves the accepted `socket` on a new worker, which owns the connection from then on and
  // leaves the live-connection registry when it ends (the caller has entered it). Throws
  // ProxyError, with the socket closed, when no worker can start.
  static void Start(std::shared_ptr<const ServerEnvironment> env, int socket);

  ~ProxyConnection();

  static bool IsTranslatableType(const HTTPMessage& reply);
  // Sets Expires and Last-Modified to `now` + 10 s when the reply names a content type.
  static void AdjustDateHeaders(HTTPMessage& reply, std::time_t now);

 protected:
  ProxyConnection(std::shared_ptr<const ServerEnvironment> env, int socket);

  void WorkerMain();
  void Serve();
  // Completes the request's body to its Content-Length, so that a form's whole upload reaches
  // the origin. Throws RequestRefused (411, 413, 400).
  void ReadRequestBody(std::string& body);
  void Dispatch(HTTPMessage& request, const std::string& extraBody);

  // The engine and preferences of this connection, made on first need; false when there is no
  // engine (failures are swallowed: the connection goes on without).
  bool HasEngine();
  void MakeEngineObjects(ComPtr<platform::com::IStream>& engineStream,
                         ComPtr<platform::com::IStream>& preferencesStream);
  void PreparePreferences(ITranslationPreferences* prefs, const std::string& preferencesName);

  // A translated mode whose reply can be translated: the page in that mode (page_translation.h).
  void TranslatePage(ProxyCommandId command, SimpleURLFetcher& fetcher, HTTPMessage& reply);

  // Fetches the page of a host without a mode prefix and relays it, or sends the browser to its
  // translated form when the user asked for pages translated from the start (GET only: the
  // result of a form is shown as it came).
  void DefaultPath(const FetchEnvironment& fetch, HTTPMessage& request, const std::string& extraBody);
  bool InitialTranslationPrefix(std::string& prefix);
  void RedirectToTranslation(SimpleURLFetcher& fetcher, HTTPMessage& request, HTTPMessage& reply,
                             const std::string& prefix);
  void Relay(SimpleURLFetcher& fetcher, HTTPMessage& reply);
  // The reply as it came, up to the end of its body; the origin's connection headers give way to
  // "Connection: close".
  void PassThrough(SimpleURLFetcher& fetcher, HTTPMessage& reply);
  void SendCommandPage(HTTPMessage& request, const std::string& extraBody);
  void SendImage(HTTPMessage& request, const std::string& extraBody);
  // After a failure: an error reply when nothing has been sent yet, then the end of the
  // connection.
  void AnswerFailure(int status, const char* reason, const std::string& message);

  // Leaves the live-connection registry when the connection is gone, after every member (the
  // channel's notifier among them): it is made first and so destroyed last.
  struct RegistrySeat {
    ~RegistrySeat();
  } seat_;
  std::shared_ptr<const ServerEnvironment> env_;
  SocketChannel client_;
  HTTPMessage request_;
  bool engineTried_ = false;
  bool contentIsHTML_ = false;
};

// The headers of a relayed reply: the origin's, without the ones of its own connection, and
// "Connection: close".
void WriteRelayedHeaders(AbstractBufferedWriteSocketWrapper& writer, const HTTPMessage& reply);

// InitialPageTranslation through the proxy's settings ('E', 'B' or 'J'); failures are not
// reported.
void SetInitialPageTranslation(uint32_t code);

}  // namespace webgate

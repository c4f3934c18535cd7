// The fetch of an origin's reply to a browser's request. A network thread of the fetch's agent
// connects, forwards the request (lightly rewritten) and receives the reply, while the reader
// takes the bytes (status line, headers and body, exactly as received) as they arrive.
//
// A fetch that fails before the origin sent anything gives the proxy's own error reply instead,
// with a status that says why (403 refused, 502 unreachable, 504 no answer in time), so the
// browser always gets a valid reply.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "webproxy/http/http_message.h"
#include "webproxy/prefs/proxy_limits.h"

namespace webgate {

class NotifierMaker;

// What every fetch needs of its server.
struct FetchEnvironment {
  NotifierMaker* maker = nullptr;
  ProxyLimits limits;
  uint16_t proxyPort = 0;  // the proxy's own listening port, never fetched from
};

class SimpleURLFetcher {
 public:
  // Starts fetching at once. `useCache` asks to share a fetch of the same absolute URL that is
  // running or finished; no fetch is shared yet. Throws ProxyError when the network thread
  // cannot start.
  SimpleURLFetcher(const FetchEnvironment& env, const HTTPMessage& request, std::string body, bool useCache);
  ~SimpleURLFetcher();
  SimpleURLFetcher(const SimpleURLFetcher&) = delete;
  SimpleURLFetcher& operator=(const SimpleURLFetcher&) = delete;

  // Up to `count` bytes from the read position, waiting for them while the fetch runs; 0 when
  // the reply has ended.
  size_t Read(char* buffer, size_t count);
  // Moves the read position back over `text`, the bytes last read beyond a reply head.
  void PutBack(std::string_view text);
  // Bytes received beyond the read position (negative when the position is past them).
  int64_t BytesAvailable();
  // Offers the fetch for reuse by a later request of the same URL when `flag` is set.
  void EnterCache(bool flag);

  class Agent;

 private:
  std::shared_ptr<Agent> agent_;
  uint64_t position_ = 0;
};

// Waits until every fetch's network thread has ended, for at most `milliseconds`; true when
// none runs. For the end of the process, after the last browser connection has gone.
bool WaitForFetchThreads(uint32_t milliseconds);

}  // namespace webgate

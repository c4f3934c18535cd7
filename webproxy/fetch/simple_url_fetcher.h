// The fetch of an origin's reply to a browser's request. A network thread of the fetch's agent
// connects (to the origin, or to the outer proxy the settings name), forwards the request (lightly
// rewritten) and receives the reply, while the reader takes the bytes (status line, headers and
// body, exactly as received) as they arrive.
//
// A fetch that fails before the origin sent anything gives the proxy's own error reply instead,
// with a status that says why (403 refused, 502 unreachable, 504 no answer in time), so the
// browser always gets a valid reply.
//
// The request goes out as HTTP/1.0 with "Connection: close", so that the origin neither keeps the
// connection open after its reply nor chunks it (HTTP/1.1 servers may still; see reply_body.h).
//
// Memory stays bounded: bytes every reader has passed are let go (a little is kept behind each
// reader for PutBack), and the network thread stops receiving while the slowest reader is more
// than a window behind.
//
// A process-wide cache of five replies lets a later request reuse a fetch that is running or has
// just finished. Only GET requests share, and only with a request of the same URL (without its
// mode prefix), the same Cookie and Authorization headers and the same wish for an uncompressed
// body, so that no reply fetched for one user's cookies reaches a request made without them.
#pragma once

#include <chrono>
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

struct FetchOptions {
  // Share a fetch of the same request that is running or finished (GET only).
  bool useCache = false;
  // Ask the origin for the body without content coding, as a page to be translated must be.
  bool identityEncoding = false;
};

class SimpleURLFetcher {
 public:
  // Starts fetching at once, or takes a shared fetch from the cache. Throws ProxyError when the
  // network thread cannot start.
  SimpleURLFetcher(const FetchEnvironment& env, const HTTPMessage& request, std::string body,
                   FetchOptions options);
  SimpleURLFetcher(const FetchEnvironment& env, const HTTPMessage& request, std::string body, bool useCache)
      : SimpleURLFetcher(env, request, std::move(body), FetchOptions{useCache, false}) {}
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
  // Offers the fetch for reuse by a later request of the same kind when `flag` is set.
  void EnterCache(bool flag);
  // Whether this fetcher reads a fetch that an earlier request started or finished.
  bool Shared() const { return shared_; }
  // The bytes the fetch holds in memory now (for tests and measurements).
  size_t BytesKept();

  class Agent;

 private:
  std::shared_ptr<Agent> agent_;
  std::shared_ptr<const std::string> cached_;  // a finished reply from the cache
  uint64_t position_ = 0;
  bool shared_ = false;
};

// The key under which a request's reply may be shared; empty when it may not be.
std::string FetchCacheKey(const HTTPMessage& request, bool identityEncoding);
// Forgets every entry (for tests), and the number of entries held.
void ClearFetchCache();
size_t FetchCacheEntries();

// How long a finished reply may be reused, the largest reply kept, the bytes a reader may be
// behind before the network thread waits.
inline constexpr std::chrono::seconds kFetchCacheLifetime{30};
inline constexpr size_t kMaxCachedReply = 2 * 1024 * 1024;
inline constexpr size_t kFetchWindow = 1024 * 1024;

// Waits until every fetch's network thread has ended, for at most `milliseconds`; true when
// none runs. For the end of the process, after the last browser connection has gone.
bool WaitForFetchThreads(uint32_t milliseconds);

}  // namespace webgate

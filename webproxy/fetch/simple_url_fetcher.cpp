#include "webproxy/fetch/simple_url_fetcher.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>
#include <random>
#include <thread>

#include "webproxy/fetch/origin_policy.h"
#include "webproxy/fetch/outer_proxy.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/worker_threads.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReceiveBlock = 32 * 1024;
// Bytes kept behind the slowest reader, for PutBack (at most one head block).
constexpr uint64_t kKeepBehind = 16 * 1024;
// Bytes let go at once: the buffer is shortened in steps, not after every read.
constexpr uint64_t kTrimStep = 256 * 1024;
constexpr size_t kCacheSlots = 5;

// The network threads that run, so that the process can wait for them before it ends.
struct LiveThreads {
  std::mutex lock;
  std::condition_variable ended;
  int count = 0;
};
LiveThreads& liveThreads() {
  static LiveThreads* t = new LiveThreads;  // threads may still end during static destruction
  return *t;
}

// A failure before the origin sent anything, and the reply the browser gets for it.
struct FetchRefused {
  int status;
  const char* reason;
  std::string message;  // HTML
};

std::string HostWithoutBrackets(std::string host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

std::string PortText(int32_t port) { return port == 80 ? std::string() : ":" + std::to_string(port); }

// Headers that belong to one connection and are not passed on.
bool IsHopByHop(const std::string& name) {
  return name == "proxy-connection" || name == "connection" || name == "keep-alive" || name == "te" ||
         name == "trailer" || name == "upgrade";
}

}  // namespace

// The process-wide reply cache. Its lock is taken before an agent's lock where both are held.
struct FetchCacheSlot {
  std::shared_ptr<SimpleURLFetcher::Agent> agent;  // a fetch in progress
  std::shared_ptr<const std::string> data;         // a complete reply
  std::string key;
  Clock::time_point stored;
  bool Free() const { return !agent && !data; }
};

namespace {

struct FetchCacheTable {
  std::mutex lock;
  std::array<FetchCacheSlot, kCacheSlots> slots;
  std::minstd_rand random{std::random_device{}()};
};
FetchCacheTable& Cache() {
  static FetchCacheTable* table = new FetchCacheTable;  // agents may end during static destruction
  return *table;
}

}  // namespace

class SimpleURLFetcher::Agent : public std::enable_shared_from_this<Agent> {
 public:
  Agent(const FetchEnvironment& env, const HTTPMessage& request, std::string body, bool identity,
        std::string key)
      : env_(env), request_(request), body_(std::move(body)), identity_(identity), key_(std::move(key)) {}

  const std::string& Key() const { return key_; }

  void Start() {
    auto self = shared_from_this();
    LiveThreads& live = liveThreads();
    {
      std::lock_guard guard(live.lock);
      ++live.count;
    }
    try {
      RunOnWorkerThread([self] {
        self->Run();
        LiveThreads& t = liveThreads();
        std::lock_guard guard(t.lock);
        --t.count;
        t.ended.notify_all();
      });
    } catch (...) {
      std::lock_guard guard(live.lock);
      --live.count;
      throw;
    }
  }

  void AddReader(const void* reader) {
    std::lock_guard guard(lock_);
    readers_[reader] = base_;
  }

  // The reader is gone; with no reader left and no cache slot that wants the rest, the fetch
  // ends at its next step.
  void RemoveReader(const void* reader) {
    std::lock_guard cache(Cache().lock);
    std::lock_guard guard(lock_);
    readers_.erase(reader);
    roomMade_.notify_all();
    if (readers_.empty() && slot_ < 0) AbandonLocked();
  }

  size_t Read(const void* reader, uint64_t position, char* buffer, size_t count) {
    std::unique_lock guard(lock_);
    for (;;) {
      if (position < base_) throw ProxyError("read before the bytes kept");
      const uint64_t end = base_ + received_.size();
      if (end > position) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(count, end - position));
        received_.copy(buffer, n, static_cast<size_t>(position - base_));
        MoveReader(reader, position + n);
        return n;
      }
      if (finished_) return 0;
      dataArrived_.wait(guard);
    }
  }

  void Seek(const void* reader, uint64_t position) {
    std::lock_guard guard(lock_);
    MoveReader(reader, std::max(position, base_));
  }

  int64_t BytesAvailable(uint64_t position) {
    std::lock_guard guard(lock_);
    return static_cast<int64_t>(base_ + received_.size()) - static_cast<int64_t>(position);
  }

  size_t BytesKept() {
    std::lock_guard guard(lock_);
    return received_.size();
  }

  // Nobody reads any more: the network thread ends at its next step.
  void Abandon() {
    std::lock_guard guard(lock_);
    AbandonLocked();
  }

  // Offers the fetch to the cache: a finished one as its bytes, a running one as itself.
  void EnterCache();

  // The cache has dropped this fetch's slot; with no reader left, nobody wants the rest. The
  // caller holds the cache lock.
  void LeaveSlotLocked() {
    std::lock_guard guard(lock_);
    slot_ = -1;
    inSlot_ = false;
    if (readers_.empty()) AbandonLocked();
  }

 private:
  // The reader's new position; lets go of what every reader has passed when no cache slot needs
  // the whole reply. Under lock_.
  void MoveReader(const void* reader, uint64_t position) {
    auto it = readers_.find(reader);
    if (it != readers_.end()) it->second = position;
    roomMade_.notify_all();
    if (inSlot_ || readers_.empty()) return;
    uint64_t slowest = UINT64_MAX;
    for (const auto& [r, p] : readers_) slowest = std::min(slowest, p);
    if (slowest <= kKeepBehind) return;
    const uint64_t keepFrom = slowest - kKeepBehind;
    if (keepFrom < base_ + kTrimStep) return;
    received_.erase(0, static_cast<size_t>(keepFrom - base_));
    base_ = keepFrom;
  }

  uint64_t UnreadLocked() const {
    uint64_t slowest = UINT64_MAX;
    for (const auto& [r, p] : readers_) slowest = std::min(slowest, p);
    const uint64_t end = base_ + received_.size();
    return slowest >= end ? 0 : end - slowest;
  }

  void AbandonLocked() {
    abandoned_ = true;
    roomMade_.notify_all();
    if (notifier_) {
      notifier_->ShutdownSocket();
      try {
        notifier_->Event(kCloseEvent).Set();
      } catch (const ProxyError&) {
        // The network thread's own time limits end it.
      }
    }
  }

  void Run() {
    try {
      notifier_ = env_.maker->MakeNotifier();
      ConnectAndSend();
      Receive();
    } catch (const FetchRefused& r) {
      Finish(&r);
    } catch (const TimedOut&) {
      FetchRefused r{504, "Gateway Timeout",
                     "The server " + EscapeHTML(request_.BareHost()) + " did not answer in time."};
      Finish(&r);
    } catch (...) {
      FetchRefused r{502, "Bad Gateway",
                     "The proxy could not get a reply from " + EscapeHTML(request_.BareHost()) + "."};
      Finish(&r);
    }
  }

  // Connects to one of the addresses of `name`; the socket, or -1 with `failure` saying why.
  int Connect(const std::string& name, uint32_t port, FetchRefused& failure) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string bare = HostWithoutBrackets(name);
    if (getaddrinfo(bare.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
      throw FetchRefused{502, "Bad Gateway", "The server " + EscapeHTML(name) + " cannot be found."};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> hold(found, &freeaddrinfo);
    for (addrinfo* a = found; a; a = a->ai_next)
      if (ReachesProxy(a->ai_addr, env_.proxyPort))
        throw FetchRefused{403, "Forbidden", "The request names the proxy itself."};
    failure = {502, "Bad Gateway", "The server " + EscapeHTML(name) + " refused the connection."};
    // Each address in turn: a name may stand for an IPv6 and an IPv4 address, and the server
    // listen on one of them only.
    for (addrinfo* a = found; a; a = a->ai_next) {
      int s = socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (s < 0) throw SocketError("socket failed", errno);
      // A blocking connect, bounded by the send time limit, which connect honours.
      timeval limit{static_cast<time_t>(env_.limits.originConnectTimeoutMs / 1000),
                    static_cast<suseconds_t>(env_.limits.originConnectTimeoutMs % 1000 * 1000)};
      setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      int connected = connect(s, a->ai_addr, a->ai_addrlen);
      int connectError = errno;
      timeval none{};
      setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
      if (connected == 0) return s;
      close(s);
      if (connectError == EINPROGRESS || connectError == EAGAIN || connectError == ETIMEDOUT)
        failure = {504, "Gateway Timeout", "The server " + EscapeHTML(name) + " did not answer in time."};
    }
    return -1;
  }

  void ConnectAndSend() {
    const std::string target = request_.BareHost();
    const int32_t port = request_.Port();
    if (target.empty() || port <= 0 || port > 0xFFFF)
      throw FetchRefused{400, "Bad Request", "The request names no server the proxy can reach."};
    const OuterProxyChoice outer = ChooseOuterProxy(target);
    std::string address = outer.use ? outer.name : target;
    const uint32_t addressPort = outer.use ? outer.port : static_cast<uint32_t>(port);
    if (outer.use && (address.empty() || addressPort == 0 || addressPort > 0xFFFF))
      throw FetchRefused{502, "Bad Gateway", "The outer proxy of the settings cannot be reached."};
    if (env_.limits.localOriginsOnly) {
      if (IsLocalhostName(address))
        address = "127.0.0.1";
      else if (!IsLocalLiteral(address))
        throw FetchRefused{
            403, "Forbidden",
            "This proxy fetches only from this machine; " + EscapeHTML(address) + " is not on it."};
    }

    FetchRefused failure;
    int s = Connect(address, addressPort, failure);
    {
      std::lock_guard guard(lock_);
      if (abandoned_ || s < 0) {
        if (s >= 0) close(s);
        if (abandoned_) throw ProxyError("abandoned");
        throw failure;
      }
      try {
        notifier_->Select(s, FD_READ | FD_WRITE | FD_CLOSE);
      } catch (...) {
        close(s);
        throw;
      }
    }

    BufferedWriteAsyncSocketNotifierWrapper writer(*notifier_, env_.limits.originIdleTimeoutMs);
    const std::string uri =
        outer.use ? "http://" + target + PortText(port) + request_.Path() : request_.Path();
    writer.Write(request_.FirstField() + " " + uri + " HTTP/1.0\r\n");
    bool hasHost = false;
    for (const auto& [headerName, value] : request_.Headers()) {
      if (IsHopByHop(headerName)) continue;
      // Credentials meant for a proxy go to an outer proxy only, never to an origin.
      if (headerName == "proxy-authorization" && !outer.use) continue;
      if (headerName == "accept-encoding" && identity_) continue;
      if (headerName == "host") {
        hasHost = true;
        writer.WriteHeader(headerName, value.substr(ModePrefixOf(value).size()));
      } else {
        writer.WriteHeader(headerName, value);
      }
    }
    if (!hasHost) writer.WriteHeader("host", target + PortText(port));
    writer.WriteHeader("connection", "close");
    writer.Write("\r\n");
    writer.Write(body_);
    writer.Flush();
  }

  void Receive() {
    std::string block(kReceiveBlock, '\0');
    for (;;) {
      {
        // Wait while the slowest reader is a window behind.
        std::unique_lock guard(lock_);
        while (!abandoned_ && !readers_.empty() && UnreadLocked() > kFetchWindow)
          roomMade_.wait_for(guard, std::chrono::seconds(1));
        if (abandoned_) break;
      }
      int s = notifier_->Socket();
      ssize_t n = recv(s, block.data(), block.size(), 0);
      if (n > 0) {
        bool tooLargeForCache = false;
        {
          std::lock_guard guard(lock_);
          if (abandoned_) break;
          received_.append(block.data(), static_cast<size_t>(n));
          dataArrived_.notify_all();
          tooLargeForCache = inSlot_ && base_ + received_.size() > kMaxCachedReply;
        }
        if (tooLargeForCache) LeaveCache();
        continue;
      }
      if (n == 0) break;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) throw SocketError("receive from the origin failed", errno);
      if (Abandoned()) break;
      if (!notifier_->WaitFor(FD_READ | FD_CLOSE, env_.limits.originIdleTimeoutMs))
        throw TimedOut("the origin sends nothing");
    }
    Finish(nullptr);
  }

  bool Abandoned() {
    std::lock_guard guard(lock_);
    return abandoned_;
  }

  // Gives up the cache slot; with no reader either, nobody wants the rest.
  void LeaveCache() {
    std::lock_guard cache(Cache().lock);
    std::lock_guard guard(lock_);
    if (slot_ >= 0) {
      FetchCacheSlot& slot = Cache().slots[static_cast<size_t>(slot_)];
      slot_ = -1;
      inSlot_ = false;
      slot.key.clear();
      slot.agent.reset();  // not the last reference: the network thread holds one
    }
    if (readers_.empty()) AbandonLocked();
  }

  // Ends the fetch: the connection is closed and the readers see the end; the cache slot takes
  // the complete reply, or is freed after a failure. A failure before any byte came is answered
  // with the proxy's own reply; after some bytes the reply just ends.
  void Finish(const FetchRefused* failure) {
    {
      std::lock_guard guard(lock_);
      if (notifier_) {
        notifier_->CloseSocket();
        env_.maker->DestroyNotifier(notifier_);
        notifier_ = nullptr;
      }
    }
    // The slot is settled before the readers see the end, so that what they do next finds it so.
    std::lock_guard cache(Cache().lock);
    std::lock_guard guard(lock_);
    if (failure || abandoned_) failed_ = true;
    if (failure && received_.empty() && base_ == 0 && !abandoned_)
      received_ = BuildErrorReply(failure->status, failure->reason, failure->message);
    if (slot_ >= 0) {
      FetchCacheSlot& slot = Cache().slots[static_cast<size_t>(slot_)];
      slot_ = -1;
      inSlot_ = false;
      // Not the last reference: the network thread holds one.
      slot.agent.reset();
      if (base_ == 0 && !failed_) {
        slot.data = std::make_shared<const std::string>(received_);
        slot.stored = Clock::now();
      } else {
        slot.key.clear();
      }
    }
    finished_ = true;
    dataArrived_.notify_all();
  }

  const FetchEnvironment env_;
  const HTTPMessage request_;
  const std::string body_;
  const bool identity_;
  const std::string key_;

  std::mutex lock_;
  std::condition_variable dataArrived_;
  std::condition_variable roomMade_;
  std::string received_;  // the bytes from base_ on
  uint64_t base_ = 0;     // bytes let go before received_
  std::map<const void*, uint64_t> readers_;
  bool finished_ = false;
  bool failed_ = false;
  bool abandoned_ = false;
  AsyncSocketNotifier* notifier_ = nullptr;
  int slot_ = -1;        // the cache slot, under the cache lock and lock_
  bool inSlot_ = false;  // slot_ >= 0, readable under lock_ alone
};

namespace {

// Frees a slot; the caller holds the cache lock.
void FreeSlot(FetchCacheSlot& slot) {
  std::shared_ptr<SimpleURLFetcher::Agent> agent = std::move(slot.agent);
  if (agent) agent->LeaveSlotLocked();
  slot.data.reset();
  slot.key.clear();
}

}  // namespace

void SimpleURLFetcher::Agent::EnterCache() {
  FetchCacheTable& cache = Cache();
  std::lock_guard cacheGuard(cache.lock);
  if (key_.empty() || slot_ >= 0) return;
  for (const FetchCacheSlot& s : cache.slots)
    if (!s.Free() && s.key == key_) return;
  {
    std::lock_guard guard(lock_);
    if (base_ != 0 || failed_ || abandoned_ || received_.size() > kMaxCachedReply) return;
  }
  const size_t chosen = cache.random() % kCacheSlots;
  FetchCacheSlot& slot = cache.slots[chosen];
  FreeSlot(slot);
  slot.key = key_;
  slot.stored = Clock::now();
  std::lock_guard guard(lock_);
  if (finished_) {
    // It may have ended since it was looked at.
    if (failed_ || base_ != 0)
      slot.key.clear();
    else
      slot.data = std::make_shared<const std::string>(received_);
    return;
  }
  slot.agent = shared_from_this();
  slot_ = static_cast<int>(chosen);
  inSlot_ = true;
}

std::string FetchCacheKey(const HTTPMessage& request, bool identityEncoding) {
  if (request.FirstField() != "GET") return {};
  std::string key = "GET http://" + request.BareHostPortPath();
  key += identityEncoding ? "\nidentity" : "\nany";
  for (const char* name : {"cookie", "authorization"}) {
    key += "\n";
    key += name;
    auto [from, to] = request.Headers().equal_range(name);
    for (auto it = from; it != to; ++it) key += "\t" + it->second;
  }
  return key;
}

void ClearFetchCache() {
  FetchCacheTable& cache = Cache();
  std::lock_guard guard(cache.lock);
  for (FetchCacheSlot& slot : cache.slots) FreeSlot(slot);
}

size_t FetchCacheEntries() {
  FetchCacheTable& cache = Cache();
  std::lock_guard guard(cache.lock);
  size_t n = 0;
  for (const FetchCacheSlot& slot : cache.slots) n += slot.Free() ? 0 : 1;
  return n;
}

SimpleURLFetcher::SimpleURLFetcher(const FetchEnvironment& env, const HTTPMessage& request, std::string body,
                                   FetchOptions options) {
  const std::string key = FetchCacheKey(request, options.identityEncoding);
  if (options.useCache && !key.empty()) {
    FetchCacheTable& cache = Cache();
    std::lock_guard guard(cache.lock);
    for (FetchCacheSlot& slot : cache.slots) {
      if (slot.Free() || slot.key != key) continue;
      if (slot.data && Clock::now() - slot.stored > kFetchCacheLifetime) {
        FreeSlot(slot);
        continue;
      }
      shared_ = true;
      if (slot.data) {
        cached_ = slot.data;
        return;
      }
      agent_ = slot.agent;
      agent_->AddReader(this);
      return;
    }
  }
  agent_ = std::make_shared<Agent>(env, request, std::move(body), options.identityEncoding, key);
  agent_->AddReader(this);
  agent_->Start();
}

SimpleURLFetcher::~SimpleURLFetcher() {
  if (agent_) agent_->RemoveReader(this);
}

size_t SimpleURLFetcher::Read(char* buffer, size_t count) {
  size_t n = 0;
  if (agent_) {
    n = agent_->Read(this, position_, buffer, count);
  } else if (cached_ && position_ < cached_->size()) {
    n = static_cast<size_t>(std::min<uint64_t>(count, cached_->size() - position_));
    cached_->copy(buffer, n, static_cast<size_t>(position_));
  }
  position_ += n;
  return n;
}

void SimpleURLFetcher::PutBack(std::string_view text) {
  position_ = text.size() > position_ ? 0 : position_ - text.size();
  if (agent_) agent_->Seek(this, position_);
}

int64_t SimpleURLFetcher::BytesAvailable() {
  if (agent_) return agent_->BytesAvailable(position_);
  return cached_ ? static_cast<int64_t>(cached_->size()) - static_cast<int64_t>(position_) : 0;
}

size_t SimpleURLFetcher::BytesKept() { return agent_ ? agent_->BytesKept() : cached_ ? cached_->size() : 0; }

void SimpleURLFetcher::EnterCache(bool flag) {
  if (flag && agent_) agent_->EnterCache();
}

bool WaitForFetchThreads(uint32_t milliseconds) {
  LiveThreads& live = liveThreads();
  std::unique_lock guard(live.lock);
  return live.ended.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return live.count == 0; });
}

}  // namespace webgate

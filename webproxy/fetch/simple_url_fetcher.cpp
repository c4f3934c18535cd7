#include "webproxy/fetch/simple_url_fetcher.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "webproxy/fetch/origin_policy.h"
#include "webproxy/http/generated_pages.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/worker_threads.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

constexpr size_t kReceiveBlock = 32 * 1024;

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

}  // namespace

class SimpleURLFetcher::Agent : public std::enable_shared_from_this<Agent> {
 public:
  Agent(const FetchEnvironment& env, const HTTPMessage& request, std::string body)
      : env_(env), request_(request), body_(std::move(body)) {}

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

  size_t Read(uint64_t position, char* buffer, size_t count) {
    std::unique_lock guard(lock_);
    for (;;) {
      if (received_.size() > position) {
        size_t n = std::min<uint64_t>(count, received_.size() - position);
        received_.copy(buffer, n, position);
        return n;
      }
      if (finished_) return 0;
      dataArrived_.wait(guard);
    }
  }

  int64_t BytesAvailable(uint64_t position) {
    std::lock_guard guard(lock_);
    return static_cast<int64_t>(received_.size()) - static_cast<int64_t>(position);
  }

  // Nobody reads any more: the network thread ends at its next step.
  void Abandon() {
    std::lock_guard guard(lock_);
    abandoned_ = true;
    if (notifier_) {
      notifier_->ShutdownSocket();
      try {
        notifier_->Event(kCloseEvent).Set();
      } catch (const ProxyError&) {
        // The network thread's own time limits end it.
      }
    }
  }

 private:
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

  void ConnectAndSend() {
    const std::string target = request_.BareHost();
    const int32_t port = request_.Port();
    if (env_.limits.localOriginsOnly && !IsLocalLiteral(target))
      throw FetchRefused{
          403, "Forbidden",
          "This proxy fetches only from this machine; " + EscapeHTML(target) + " is not on it."};
    if (target.empty() || port <= 0 || port > 0xFFFF)
      throw FetchRefused{400, "Bad Request", "The request names no server the proxy can reach."};

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string name = HostWithoutBrackets(target);
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
      throw FetchRefused{502, "Bad Gateway", "The server " + EscapeHTML(target) + " cannot be found."};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> hold(found, &freeaddrinfo);
    if (ReachesProxy(found->ai_addr, env_.proxyPort))
      throw FetchRefused{403, "Forbidden", "The request names the proxy itself."};

    int s = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw SocketError("socket failed", errno);
    // A blocking connect, bounded by the send time limit, which connect honours.
    timeval limit{static_cast<time_t>(env_.limits.originConnectTimeoutMs / 1000),
                  static_cast<suseconds_t>(env_.limits.originConnectTimeoutMs % 1000 * 1000)};
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int connected = connect(s, found->ai_addr, found->ai_addrlen);
    int connectError = errno;
    timeval none{};
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof none);
    {
      std::lock_guard guard(lock_);
      if (abandoned_ || connected != 0) {
        close(s);
        if (abandoned_) throw ProxyError("abandoned");
        if (connectError == EINPROGRESS || connectError == EAGAIN || connectError == ETIMEDOUT)
          throw FetchRefused{504, "Gateway Timeout",
                             "The server " + EscapeHTML(target) + " did not answer in time."};
        throw FetchRefused{502, "Bad Gateway",
                           "The server " + EscapeHTML(target) + " refused the connection."};
      }
      try {
        notifier_->Select(s, FD_READ | FD_WRITE | FD_CLOSE);
      } catch (...) {
        close(s);
        throw;
      }
    }

    BufferedWriteAsyncSocketNotifierWrapper writer(*notifier_, env_.limits.originIdleTimeoutMs);
    writer.Write(request_.FirstField() + " " + request_.Path() + " " + request_.ThirdField() + "\r\n");
    for (const auto& [headerName, value] : request_.Headers()) {
      if (headerName == "proxy-connection" || headerName == "connection" || headerName == "keep-alive")
        continue;
      if (headerName == "host")
        writer.WriteHeader(headerName, value.substr(ModePrefixOf(value).size()));
      else
        writer.WriteHeader(headerName, value);
    }
    writer.Write("\r\n");
    writer.Write(body_);
    writer.Flush();
  }

  void Receive() {
    char block[kReceiveBlock];
    for (;;) {
      int s = notifier_->Socket();
      ssize_t n = recv(s, block, sizeof block, 0);
      if (n > 0) {
        std::lock_guard guard(lock_);
        if (abandoned_) break;
        received_.append(block, static_cast<size_t>(n));
        dataArrived_.notify_all();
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

  // Ends the fetch: the connection is closed and the readers see the end. A failure before any
  // byte came is answered with the proxy's own reply; after some bytes the reply just ends.
  void Finish(const FetchRefused* failure) {
    std::lock_guard guard(lock_);
    if (notifier_) {
      notifier_->CloseSocket();
      env_.maker->DestroyNotifier(notifier_);
      notifier_ = nullptr;
    }
    if (failure && received_.empty() && !abandoned_)
      received_ = BuildErrorReply(failure->status, failure->reason, failure->message);
    finished_ = true;
    dataArrived_.notify_all();
  }

  const FetchEnvironment env_;
  const HTTPMessage request_;
  const std::string body_;

  std::mutex lock_;
  std::condition_variable dataArrived_;
  std::string received_;
  bool finished_ = false;
  bool abandoned_ = false;
  AsyncSocketNotifier* notifier_ = nullptr;
};

SimpleURLFetcher::SimpleURLFetcher(const FetchEnvironment& env, const HTTPMessage& request, std::string body,
                                   bool)
    : agent_(std::make_shared<Agent>(env, request, std::move(body))) {
  agent_->Start();
}

SimpleURLFetcher::~SimpleURLFetcher() { agent_->Abandon(); }

size_t SimpleURLFetcher::Read(char* buffer, size_t count) {
  size_t n = agent_->Read(position_, buffer, count);
  position_ += n;
  return n;
}

void SimpleURLFetcher::PutBack(std::string_view text) {
  position_ = text.size() > position_ ? 0 : position_ - text.size();
}

int64_t SimpleURLFetcher::BytesAvailable() { return agent_->BytesAvailable(position_); }

void SimpleURLFetcher::EnterCache(bool) {}

bool WaitForFetchThreads(uint32_t milliseconds) {
  LiveThreads& live = liveThreads();
  std::unique_lock guard(live.lock);
  return live.ended.wait_for(guard, std::chrono::milliseconds(milliseconds), [&] { return live.count == 0; });
}

}  // namespace webgate

// The listening server and its connections over real sockets on 127.0.0.1, in this process: a
// local origin, raw browser requests, and the proxy's answers. Every test keeps the proxy's
// fetches on this machine (LocalOriginsOnly).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/connection_registry.h"
#include "webproxy/server/last_page_mode.h"
#include "webproxy/server/proxy_connection.h"
#include "webproxy/server/proxy_images.h"
#include "webproxy/server/proxy_server_thread.h"
#include "webproxy/tests/proxy_test_fixture.h"
#include "webproxy/tests/test_sockets.h"

namespace webgate {
namespace {

using testing::Exchange;
using testing::TestOrigin;
using Clock = std::chrono::steady_clock;

TEST_F(ProxyServerTest, RelaysALocalOriginsReplyAndRewritesTheRequest) {
  TestOrigin origin([](const std::string&) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-Origin: yes\r\nContent-Length: 5\r\n\r\nhello";
  });
  Start();
  const std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  for (const std::string& host : {at, "e|" + at, "e--" + at, "e2j|" + at}) {
    std::string reply = Get("http://" + host + "/dir/a.txt?q=1",
                            "Host: " + host +
                                "\r\nProxy-Connection: keep-alive\r\nConnection: keep-alive\r\n"
                                "Keep-Alive: 300\r\nUser-Agent: test\r\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.0 200 OK\r\n")) << host << ": " << reply;
    EXPECT_NE(reply.find("\r\nX-Origin: yes\r\n"), std::string::npos);
    EXPECT_NE(reply.find("\r\nExpires: "), std::string::npos);
    EXPECT_EQ(Body(reply), "hello");
  }
  auto requests = origin.Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const std::string& r : requests) {
    EXPECT_TRUE(r.starts_with("GET /dir/a.txt?q=1 HTTP/1.0\r\n")) << r;
    EXPECT_NE(r.find("\r\nHost: " + at + "\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("\r\nUser-Agent: test\r\n"), std::string::npos);
    // The browser's connection headers stay behind; the origin is asked to close.
    EXPECT_EQ(r.find("Proxy-Connection"), std::string::npos) << r;
    EXPECT_EQ(r.find("Keep-Alive"), std::string::npos) << r;
    EXPECT_NE(r.find("\r\nConnection: close\r\n"), std::string::npos) << r;
  }
}

TEST_F(ProxyServerTest, BodyBytesThatCameWithTheHeadAreForwarded) {
  TestOrigin origin([](const std::string&) { return TestOrigin::Reply("text/plain", "ok"); });
  origin.ExpectBody(11);
  Start();
  std::string url = "http://127.0.0.1:" + std::to_string(origin.Port()) + "/form";
  std::string reply = Exchange(port, "POST " + url + " HTTP/1.0\r\nContent-Length: 11\r\n\r\nname=value&");
  EXPECT_EQ(Body(reply), "ok");
  ASSERT_EQ(origin.Requests().size(), 1u);
  EXPECT_TRUE(origin.Requests()[0].ends_with("\r\n\r\nname=value&"));
}

TEST_F(ProxyServerTest, RelayEndsAtContentLengthWithoutWaitingForTheOrigin) {
  TestOrigin origin([](const std::string&) {
    return "HTTP/1.0 200 OK\r\nContent-Length: 400\r\nContent-Type: image/gif\r\n\r\n" +
           std::string(1000, 'g');
  });
  origin.HoldOpen(5'000);
  Start();
  auto begun = Clock::now();
  std::string reply = Get("http://127.0.0.1:" + std::to_string(origin.Port()) + "/i.gif");
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(2'000));
  // Every byte of the read that reached the length goes on.
  EXPECT_GE(Body(reply).size(), 400u);
  EXPECT_EQ(Body(reply).find_first_not_of('g'), std::string::npos);
}

TEST_F(ProxyServerTest, RefusedRequestsGetAReplyThatSaysWhy) {
  Start();
  const uint16_t nothing = testing::FreePort();
  struct Case {
    std::string url;
    const char* status;
  } cases[] = {
      // The proxy itself, under each name that reaches it: no fetch through itself.
      {"http://127.0.0.1:" + std::to_string(port) + "/", "HTTP/1.0 403 Forbidden"},
      {"http://e2j|127.0.0.1:" + std::to_string(port) + "/", "HTTP/1.0 403 Forbidden"},
      {"http://0.0.0.0:" + std::to_string(port) + "/", "HTTP/1.0 403 Forbidden"},
      // Off this machine: refused before the name is looked up.
      {"http://www.example.com/", "HTTP/1.0 403 Forbidden"},
      {"http://www.localhost.example/", "HTTP/1.0 403 Forbidden"},
      {"http://10.1.2.3/", "HTTP/1.0 403 Forbidden"},
      // Nothing listens there; "localhost" stands for 127.0.0.1 without the resolver.
      {"http://127.0.0.1:" + std::to_string(nothing) + "/", "HTTP/1.0 502 Bad Gateway"},
      {"http://localhost:" + std::to_string(nothing) + "/", "HTTP/1.0 502 Bad Gateway"},
  };
  for (const Case& c : cases) {
    std::string reply = Get(c.url);
    EXPECT_TRUE(reply.starts_with(std::string(c.status) + "\r\n")) << c.url << ": " << reply.substr(0, 60);
  }
  // A request that names no host, and a tunnel the proxy does not make.
  EXPECT_TRUE(Exchange(port, "GET / HTTP/1.0\r\n\r\n").starts_with("HTTP/1.0 400 "));
  EXPECT_TRUE(Exchange(port, "CONNECT example.com:443 HTTP/1.1\r\n\r\n").starts_with("HTTP/1.0 400 "));
}

TEST_F(ProxyServerTest, APeerThatSendsTooLittleIsDroppedAfterItsTimeLimit) {
  RARuzad2MainPrefFile().SetDWORD(pref::kRequestHeadTimeout, 300);
  Start();
  auto begun = Clock::now();
  bool timedOut = true;
  std::string silent = Exchange(port, "", 5'000, &timedOut);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(silent.starts_with("HTTP/1.0 408 Request Timeout\r\n")) << silent;
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(2'000));

  // A byte now and then does not hold the connection either.
  int s = testing::ConnectLoopback(port);
  begun = Clock::now();
  for (int i = 0; i < 20; ++i) {
    if (send(s, "G", 1, MSG_NOSIGNAL) != 1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::string dripped = testing::ReadAll(s, 5'000);
  close(s);
  EXPECT_TRUE(dripped.starts_with("HTTP/1.0 408 ")) << dripped;
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(2'500));
}

TEST_F(ProxyServerTest, AnOverlongHeadIsRefused) {
  Start();
  std::string reply =
      Exchange(port, "GET http://127.0.0.1/ HTTP/1.0\r\nX: " + std::string(70'000, 'x') + "\r\n\r\n");
  EXPECT_TRUE(reply.starts_with("HTTP/1.0 431 ")) << reply.substr(0, 40);
}

TEST_F(ProxyServerTest, TwoHundredConnectionsAtOnceAreAllServed) {
  RARuzad2MainPrefFile().SetDWORD(pref::kMaxConnections, 32);
  TestOrigin origin([](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return TestOrigin::Reply("text/plain", "served");
  });
  Start();
  const std::string url = "http://127.0.0.1:" + std::to_string(origin.Port()) + "/";
  std::atomic<int> served{0}, hung{0};
  std::vector<std::thread> browsers;
  for (int i = 0; i < 200; ++i)
    browsers.emplace_back([&] {
      bool timedOut = false;
      std::string reply = Exchange(port, "GET " + url + " HTTP/1.0\r\n\r\n", 60'000, &timedOut);
      if (timedOut) ++hung;
      if (reply.starts_with("HTTP/1.0 200 OK") && Body(reply) == "served") ++served;
    });
  for (std::thread& b : browsers) b.join();
  EXPECT_EQ(hung.load(), 0);
  EXPECT_EQ(served.load(), 200);
  EXPECT_EQ(origin.Connections(), 200);
  // Every connection and fetch has given its notifier back; the listener's is left.
  EXPECT_TRUE(WaitForFetchThreads(10'000));
  for (int i = 0; i < 100 && ConnectionRegistry::Live().Count() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ConnectionRegistry::Live().Count(), 0u);
  EXPECT_EQ(maker->NotifierCount(), 1u);
}

TEST_F(ProxyServerTest, StoppingWakesTheListenerAndTheStartReportsABusyPort) {
  Start();
  auto begun = Clock::now();
  server->Stop();
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(1'000));
  EXPECT_FALSE(server->IsListening());
  EXPECT_EQ(testing::ConnectLoopback(port), -1);
  server.reset();

  int busy = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(busy, 1), 0);
  ProxyServerThread blocked(*maker);
  EXPECT_EQ(blocked.WaitUntilStarted(), EADDRINUSE);
  EXPECT_FALSE(blocked.IsListening());
  close(busy);
}

TEST_F(ProxyServerTest, ThePortMustBeOne) {
  RARuzad2MainPrefFile().SetDWORD(pref::kProxyBasedTranslationPort, 70'000);
  ProxyServerThread server(*maker);
  EXPECT_EQ(server.WaitUntilStarted(), EINVAL);
}

TEST_F(ProxyServerTest, DefaultPathRedirectsWhenPagesAreTranslatedFromTheStart) {
  TestOrigin origin([](const std::string& request) {
    return TestOrigin::Reply(request.find("/plain") != std::string::npos     ? "text/plain"
                             : request.find("/charset") != std::string::npos ? "text/html; charset=utf-8"
                                                                             : "text/html",
                             "<P>Hi</P>");
  });
  Start();
  const std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  struct Case {
    const char* initial;
    uint32_t last;
    const char* path;
    const char* location;  // null: relayed
  } cases[] = {
      {"J", 0, "/index.html", "e2j|"},
      {"B", 0, "/index.html", "ej|"},
      {"E", 0, "/index.html", nullptr},
      {"J", 0, "/plain", nullptr},
      {"J", 0, "/charset", "e2j|"},
      {"LAST", 0, "/index.html", nullptr},
      {"LAST", CharacterCode("B"), "/index.html", "ej|"},
      {"LAST", CharacterCode("J"), "/index.html", "e2j|"},
  };
  for (const Case& c : cases) {
    RARuzad2MainPrefFile().SetDWORD(pref::kInitialPageTranslation, CharacterCode(c.initial));
    LastPageMode() = c.last;
    std::string reply = Get("http://" + at + c.path);
    if (c.location) {
      EXPECT_EQ(reply, "HTTP/1.0 302 Moved Temporarily\r\nLocation: http://" + LabelForm(c.location) + at +
                           c.path + "\r\n\r\n")
          << c.initial;
    } else {
      EXPECT_TRUE(reply.starts_with("HTTP/1.0 200 OK\r\n")) << c.initial << c.path;
      EXPECT_EQ(Body(reply), "<P>Hi</P>");
      EXPECT_EQ(LastPageMode().load(), CharacterCode("E"));
    }
  }
}

TEST_F(ProxyServerTest, PrivateRequestsWithoutAnEngine) {
  Start();
  // The command page reports the missing engine; translated modes show the page untranslated.
  std::string command = Get("http://tscmd|e2j|www.example.com/x.html");
  EXPECT_TRUE(command.starts_with("HTTP/1.0 200 OK\r\nContent-Length: "));
  EXPECT_NE(command.find("\r\nContent-Type: text/html\r\n\r\n<HTML>"), std::string::npos);
  EXPECT_NE(Body(command).find("Cannot locate the translation engine."), std::string::npos);
  EXPECT_EQ(Body(command).size(), std::stoul(command.substr(command.find("Length: ") + 8)));
  // The private names count in small letters only; in capitals they go to the default path.
  EXPECT_TRUE(Get("http://TSCMD|e2j|www.example.com/").starts_with("HTTP/1.0 403 "));

  // The images, also under the name in small letters, as a browser sends the host; a name the
  // program does not carry is an empty image.
  const std::string gif(ProxyImage("kTranslatePage"));
  ASSERT_TRUE(gif.starts_with("GIF89a"));
  for (const char* url : {"http://prxy|kTranslatePage.gif/", "http://prxy--ktranslatepage.gif/"})
    EXPECT_EQ(Get(url), "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(gif.size()) +
                            "\r\nContent-Type: image/gif\r\n\r\n" + gif)
        << url;
  EXPECT_EQ(Get("http://prxy|kNoSuchImage.gif/"),
            "HTTP/1.0 200 OK\r\nContent-Length: 0\r\nContent-Type: image/gif\r\n\r\n");
  for (const char* name :
       {"kShowOriginal", "kShowOriginalDisabled", "kTranslatePage", "kTranslatePageDisabled",
        "kTranslateEandJPage", "kTranslateEandJPageDisabled", "kTranslateHNA", "kTranslateHNADisabled"})
    EXPECT_TRUE(ProxyImage(name).starts_with("GIF89a")) << name;
  std::string bad = Get("http://prxy|/");
  EXPECT_TRUE(bad.starts_with("HTTP/1.0 404 Not Found\r\n"));
  EXPECT_NE(bad.find("BAD PRIVATE URL"), std::string::npos);

  TestOrigin origin([](const std::string&) { return TestOrigin::Reply("text/html", "<P>page</P>"); });
  std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  EXPECT_EQ(Body(Get("http://e2j|" + at + "/")), "<P>page</P>");
  EXPECT_EQ(Body(Get("http://ej--" + at + "/")), "<P>page</P>");
}

TEST(ProxyConnectionRules, TranslatableTypesAndDateHeaders) {
  struct Case {
    const char* type;
    bool translatable;
  } cases[] = {{"text/html", true},
               {"text/plain", true},
               {"text/html; charset=utf-8", true},
               {"TEXT/HTML;charset=EUC-JP", true},
               {"", false},
               {"image/gif", false},
               {"text/htmlx", false}};
  for (const Case& c : cases) {
    HTTPMessage reply;
    reply.FeedHead(std::string("HTTP/1.0 200 OK\r\nContent-Type: ") + c.type + "\r\n\r\n");
    reply.FinishHead();
    EXPECT_EQ(ProxyConnection::IsTranslatableType(reply), c.translatable) << c.type;
  }
  // Monday, 14 December 1998, 10:20:30 UTC.
  const std::time_t at = 913630830;
  HTTPMessage reply;
  reply.FeedHead("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nexpires: old\r\n\r\n");
  reply.FinishHead();
  ProxyConnection::AdjustDateHeaders(reply, at);
  // Stored under the names as given, which sort before the small-letter ones.
  EXPECT_EQ(reply.Headers().find("Expires")->second, "Mon, 14 Dec 1998 10:20:40 GMT");
  EXPECT_EQ(reply.Headers().find("Last-Modified")->second, "Mon, 14 Dec 1998 10:20:40 GMT");
  EXPECT_EQ(reply.Headers().count("expires"), 0u);
  HTTPMessage untyped;
  untyped.FeedHead("HTTP/1.0 304 Not Modified\r\nExpires: old\r\n\r\n");
  untyped.FinishHead();
  ProxyConnection::AdjustDateHeaders(untyped, at);
  EXPECT_EQ(untyped.GetHeader("Expires"), "old");
}

}  // namespace
}  // namespace webgate

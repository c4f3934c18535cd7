// The fetcher on its own: the shared replies of the cache and who may share them, the memory a
// fetch holds while its reader is slow, the outer proxy, and where a reply's body ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "webproxy/fetch/outer_proxy.h"
#include "webproxy/http/reply_body.h"
#include "webproxy/tests/proxy_test_fixture.h"

namespace webgate {
namespace {

using testing::TestOrigin;

// Adds the empty line that ends a head, so each line in `head` must already close with its own
// CRLF.
HTTPMessage Request(const std::string& head) {
  HTTPMessage m;
  m.FeedHead(head + "\r\n");
  m.FinishHead();
  return m;
}

// Reads until Read returns 0. The fetcher hands out the reply as raw bytes, so the result starts
// with the status line and headers, not with the body.
std::string ReadWhole(SimpleURLFetcher& f) {
  std::string all;
  char block[4096];
  while (size_t n = f.Read(block, sizeof block)) all.append(block, n);
  return all;
}

class FetchTest : public ProxyServerTest {
 protected:
  FetchEnvironment Env() {
    FetchEnvironment env;
    env.maker = maker;
    env.limits = ReadProxyLimits();
    env.proxyPort = port;
    return env;
  }
};

TEST_F(FetchTest, AReplyEnteredInTheCacheIsSharedOnlyWithTheSameKindOfRequest) {
  // Numbers the replies, so that a body tells which fetch produced it.
  int served = 0;
  TestOrigin origin([&](const std::string&) {
    ++served;
    return TestOrigin::Reply("text/html", "<P>reply " + std::to_string(served) + "</P>");
  });
  const std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  // The first flag lets a fetch take its reply from the cache, the second asks for an uncompressed
  // one. The last two cases below switch them off one at a time.
  const FetchOptions cached{true, true};
  {
    // Entered while it runs, shared by the translated request of the same page.
    SimpleURLFetcher first(Env(), Request("GET http://" + at + "/p HTTP/1.1\r\nCookie: a=1\r\n"), "", cached);
    // Must come before `second` is made: a later fetcher can only join a reply that has been
    // entered.
    first.EnterCache(true);
    // Differs from the first request only in its mode prefix, which must not count when requests
    // are compared.
    SimpleURLFetcher second(Env(), Request("GET http://e2j|" + at + "/p HTTP/1.1\r\nCookie: a=1\r\n"), "",
                            cached);
    EXPECT_TRUE(second.Shared());
    // The two arguments may be evaluated in either order, so neither reader may depend on the
    // other having read first or take bytes away from it.
    EXPECT_EQ(ReadWhole(first), ReadWhole(second));
  }
  // Both fetchers are gone by now, yet the entry stays; it is one entry because `second` joined it
  // instead of adding its own.
  EXPECT_EQ(FetchCacheEntries(), 1u);
  // Finished: a copy of its bytes, read from the start.
  SimpleURLFetcher later(Env(), Request("GET http://ej--" + at + "/p HTTP/1.0\r\nCookie: a=1\r\n"), "",
                         cached);
  EXPECT_TRUE(later.Shared());
  // A second trip to the origin would have brought "reply 2".
  EXPECT_NE(ReadWhole(later).find("reply 1"), std::string::npos);
  EXPECT_EQ(origin.Connections(), 1);

  // Other cookies, no cookies, another method, a wish for any coding, or no wish to share:
  // fetched again.
  struct Case {
    std::string head;
    FetchOptions options;
  } others[] = {
      {"GET http://" + at + "/p HTTP/1.0\r\nCookie: a=2\r\n", cached},
      {"GET http://" + at + "/p HTTP/1.0\r\n", cached},
      {"POST http://" + at + "/p HTTP/1.0\r\nCookie: a=1\r\nContent-Length: 0\r\n", cached},
      {"GET http://" + at + "/p HTTP/1.0\r\nCookie: a=1\r\n", FetchOptions{true, false}},
      {"GET http://" + at + "/p HTTP/1.0\r\nCookie: a=1\r\n", FetchOptions{false, true}},
  };
  // Starts at the one connection made above. Each case must add exactly one, so the count runs
  // from 2 to 6 over the five cases.
  int expected = 1;
  for (const Case& c : others) {
    // No case calls EnterCache, so none can be answered from the reply of the case before it.
    SimpleURLFetcher f(Env(), Request(c.head), "", c.options);
    EXPECT_FALSE(f.Shared()) << c.head;
    // Reading to the end makes sure the origin has been reached before its connections are
    // counted.
    ReadWhole(f);
    EXPECT_EQ(origin.Connections(), ++expected) << c.head;
  }
}

TEST_F(FetchTest, AFailedFetchLeavesNoEntry) {
  const uint16_t nothing = testing::FreePort();
  {
    SimpleURLFetcher f(Env(), Request("GET http://127.0.0.1:" + std::to_string(nothing) + "/ HTTP/1.0\r\n"),
                       "", FetchOptions{true, true});
    // Asked for before the outcome is known: the wish to cache must not keep a reply that turns
    // out to be a failure.
    f.EnterCache(true);
    // The failed connection shows up as an ordinary reply written by the proxy, not as an
    // exception.
    EXPECT_TRUE(ReadWhole(f).starts_with("HTTP/1.0 502 "));
  }
  EXPECT_EQ(FetchCacheEntries(), 0u);
}

TEST_F(FetchTest, ASlowReaderHoldsTheFetchToAWindowAndPassedBytesAreLetGo) {
  const std::string body(8 * 1024 * 1024, 'x');
  TestOrigin origin([&](const std::string&) { return TestOrigin::Reply("application/octet-stream", body); });
  SimpleURLFetcher f(Env(),
                     Request("GET http://127.0.0.1:" + std::to_string(origin.Port()) + "/big HTTP/1.0\r\n"),
                     "", false);
  char block[32 * 1024];
  // A small first read waits until the reply has begun to arrive; the pause after it gives the
  // fetch time to run as far ahead as it is allowed.
  size_t total = f.Read(block, 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // One block of slack, 32,768 bytes, is granted on top of the window.
  EXPECT_LE(f.BytesAvailable(), static_cast<int64_t>(kFetchWindow + sizeof block));
  size_t largest = 0;
  while (size_t n = f.Read(block, sizeof block)) {
    total += n;
    // Sampled after every read, because memory that grows and is released again would not show at
    // the end.
    largest = std::max(largest, f.BytesKept());
  }
  // Strictly greater, since the total also counts the bytes of the reply's head.
  EXPECT_GT(total, body.size());
  EXPECT_LT(largest, 2 * kFetchWindow);
}

TEST_F(FetchTest, TheOuterProxyGetsTheAbsoluteURIUnlessTheHostIsExcluded) {
  TestOrigin outer(
      [](const std::string&) { return TestOrigin::Reply("text/plain", "from the outer proxy"); });
  TestOrigin direct([](const std::string&) { return TestOrigin::Reply("text/plain", "direct"); });
  RARuzad2MainPrefFile prefs;
  prefs.SetDWORD(pref::kGoThroughOuterProxy, 1);
  prefs.SetDWORD(pref::kOuterProxyPort, outer.Port());
  // Writes a text value straight into the registry key; the size includes the terminating null
  // that REG_SZ data carries.
  auto setString = [](const char* name, const std::string& value) {
    reg::HKEY key = nullptr;
    reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate\\Proxy Server Preferences", &key,
                        nullptr);
    reg::RegSetValueEx(key, name, reg::REG_SZ, reinterpret_cast<const reg::BYTE*>(value.c_str()),
                       static_cast<reg::DWORD>(value.size() + 1));
    reg::RegCloseKey(key);
  };
  setString(pref::kOuterProxyName, "127.0.0.1");
  // The mixed separators and the trailing comma must still yield just two host names.
  setString(pref::kOuterProxyExclude, "intranet.test; 127.0.0.1,");
  const std::string through = "http://e2j|origin.test:8080/a/b.html?x=1";
  SimpleURLFetcher viaOuter(Env(),
                            Request("GET " + through +
                                    " HTTP/1.1\r\nHost: e2j--origin.test:8080\r\n"
                                    "Proxy-Authorization: Basic eA==\r\n"),
                            "", false);
  EXPECT_NE(ReadWhole(viaOuter).find("from the outer proxy"), std::string::npos);
  ASSERT_EQ(outer.Requests().size(), 1u);
  const std::string sent = outer.Requests()[0];
  // The prefix "e2j|" is gone, the port and query are kept, and the browser's HTTP/1.1 has become
  // 1.0.
  EXPECT_TRUE(sent.starts_with("GET http://origin.test:8080/a/b.html?x=1 HTTP/1.0\r\n")) << sent;
  // The browser's Host header carried the prefix in its label form, "e2j--", and must be cleaned
  // as well.
  EXPECT_NE(sent.find("\r\nHost: origin.test:8080\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\r\nProxy-Authorization: Basic eA==\r\n"), std::string::npos) << sent;

  // An excluded host goes straight to its origin, without the proxy's credentials.
  SimpleURLFetcher excluded(Env(),
                            Request("GET http://127.0.0.1:" + std::to_string(direct.Port()) +
                                    "/ HTTP/1.0\r\nProxy-Authorization: Basic eA==\r\n"),
                            "", false);
  EXPECT_NE(ReadWhole(excluded).find("direct"), std::string::npos);
  ASSERT_EQ(direct.Requests().size(), 1u);
  // An origin gets only the path, where the outer proxy got the absolute URI.
  EXPECT_TRUE(direct.Requests()[0].starts_with("GET / HTTP/1.0\r\n"));
  EXPECT_EQ(direct.Requests()[0].find("Proxy-Authorization"), std::string::npos);
  EXPECT_EQ(outer.Requests().size(), 1u);

  // Off again: read afresh at the next fetch ("localhost" is not excluded).
  prefs.SetDWORD(pref::kGoThroughOuterProxy, 0);
  SimpleURLFetcher off(
      Env(), Request("GET http://localhost:" + std::to_string(direct.Port()) + "/ HTTP/1.0\r\n"), "", false);
  EXPECT_NE(ReadWhole(off).find("direct"), std::string::npos);
  EXPECT_EQ(outer.Requests().size(), 1u);
}

TEST(OuterProxyList, EntriesNameTheirHostAndTheHostsBelowIt) {
  struct Case {
    const char* list;
    const char* host;
    bool excluded;
  } cases[] = {
      {"example.com", "example.com", true},
      {"example.com", "www.EXAMPLE.com", true},
      {"example.com", "badexample.com", false},
      {"*.example.com", "a.example.com", true},
      {".example.com", "example.com", true},
      {"a.test; b.test", "a.test", true},
      {"a.test; b.test", "b.test", true},
      {"a.test,b.test c.test", "c.test", true},
      {"a.test,b.test c.test", "b.test", true},
      {";, ", "anything.test", false},
      {"", "anything.test", false},
      {"host", "host.", true},
      {"192.168.1.5", "192.168.1.5", true},
      {"168.1.5", "192.168.1.5", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExcludedFromOuterProxy(c.list, c.host), c.excluded) << c.list << " / " << c.host;
}

TEST(ChunkedBody, DecodesWhereverTheBytesAreCut) {
  // Chunks of 5, 7 and hexadecimal 1A = 26 bytes, 38 in all. The extension after ';', the blank
  // after "1A" and the trailer line belong to the framing and must not reach the output.
  const std::string coded =
      "5\r\nHello\r\n7;name=value\r\n, world\r\n1A \r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\nX-Trailer: "
      "t\r\n\r\nnext";
  const std::string data = "Hello, worldabcdefghijklmnopqrstuvwxyz";
  // With every piece length from one byte to the whole text, cuts fall inside size lines, data and
  // line ends, so the decoder has to keep its state between calls.
  for (size_t piece = 1; piece <= coded.size(); ++piece) {
    ChunkedDecoder d;
    std::string out;
    size_t taken = 0;
    for (size_t at = 0; at < coded.size() && !d.Done(); at += piece)
      taken += d.Feed(coded.substr(at, piece), &out);
    EXPECT_TRUE(d.Done()) << piece;
    EXPECT_EQ(out, data) << piece;
    // Feed returns the bytes it used, which lets a caller find where the body stops even when a
    // piece runs past it.
    EXPECT_EQ(taken, coded.size() - 4) << piece;  // "next" is not the body's
  }
  // Bare line feeds are taken; damage stops the body.
  ChunkedDecoder bare;
  std::string out;
  bare.Feed("3\nabc\n0\n\n", &out);
  EXPECT_TRUE(bare.Done());
  EXPECT_EQ(out, "abc");
  // In turn: a size that is not hexadecimal, a byte other than a line end after the 3 data bytes,
  // an empty size line, a second number after the blank, and a size of 2^48 - 1, which is refused
  // as too large.
  for (const char* damaged : {"x\r\n", "3\r\nabcX", "\r\n", "3 4\r\n", "FFFFFFFFFFFF\r\n"}) {
    ChunkedDecoder d;
    // The output may be null when only the framing matters.
    d.Feed(damaged, nullptr);
    EXPECT_TRUE(d.Failed()) << damaged;
  }
}

TEST_F(FetchTest, TheBodyEndsAtItsFramingEvenWhenTheOriginKeepsItsConnection) {
  // Decoded strips the chunk framing and stops at Content-Length; AsReceived keeps the framing
  // and, in the fourth case, the bytes beyond the length too. A 304 reply and the answer to HEAD
  // have no body whatever their headers say: waiting for the 3 bytes announced to HEAD would hang
  // until the origin closes.
  struct Case {
    std::string reply;
    const char* method;
    ReplyBody::Form form;
    std::string body;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n", "GET",
       ReplyBody::Form::Decoded, "abcd"},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n", "GET",
       ReplyBody::Form::AsReceived, "4\r\nabcd\r\n0\r\n\r\n"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", "GET", ReplyBody::Form::Decoded, "abc"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", "GET", ReplyBody::Form::AsReceived, "abcdef"},
      {"HTTP/1.1 304 Not Modified\r\n\r\n", "GET", ReplyBody::Form::AsReceived, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", "HEAD", ReplyBody::Form::AsReceived, ""},
  };
  for (const Case& c : cases) {
    TestOrigin origin([&](const std::string&) { return c.reply; });
    // The origin keeps the connection for 5 s, so a reader that waits for the close fails the 2 s
    // limit below.
    origin.HoldOpen(5'000);
    SimpleURLFetcher f(Env(),
                       Request(std::string(c.method) + " http://127.0.0.1:" + std::to_string(origin.Port()) +
                               "/ HTTP/1.1\r\n"),
                       "", false);
    HTTPMessage reply;
    // Takes the head off the fetcher, so that ReplyBody starts at the first byte of the body.
    reply.ReadReply(f);
    ReplyBody body(f, reply, c.method, c.form);
    // Started after the head is in, so only the reading of the body is timed.
    auto begun = std::chrono::steady_clock::now();
    std::string got;
    char block[256];
    while (size_t n = body.Read(block, sizeof block)) got.append(block, n);
    EXPECT_EQ(got, c.body) << c.reply;
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(2'000)) << c.reply;
  }
}

}  // namespace
}  // namespace webgate

// What the browser sends and gets through the proxy for pages it does not translate: whole
// request bodies, replies of HTTP/1.1 origins that keep their connection or chunk their body,
// repeated headers, form results that are never sent to the translator.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "webproxy/tests/proxy_test_fixture.h"

namespace webgate {
namespace {

using testing::Exchange;
using testing::TestOrigin;
using Clock = std::chrono::steady_clock;

using RelayTest = ProxyServerTest;

TEST_F(RelayTest, AFormBodyReachesTheOriginWhole) {
  TestOrigin origin([](const std::string& request) {
    // Answers with the number of bytes after the blank line, so the reply itself tells how much of
    // the body arrived. With the blank line at 50 in a request of 59 bytes that is 59 - 50 - 4 =
    // 5.
    return TestOrigin::Reply("text/plain", std::to_string(request.size() - request.find("\r\n\r\n") - 4));
  });
  // Without this the origin answers as soon as the head is complete and would count only the part
  // of the body that came with it.
  origin.ExpectBodyOfItsLength();
  Start();
  const std::string url = "http://127.0.0.1:" + std::to_string(origin.Port()) + "/form";
  std::string body;
  // Ends at the first size of 102400 bytes or more. The origin reads at most 16384 bytes at a
  // time, so the body takes it at least seven reads.
  for (int i = 0; body.size() < 100 * 1024; ++i) body += "field" + std::to_string(i) + "=value&";
  std::string reply = Exchange(port, "POST " + url +
                                         " HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded"
                                         "\r\nContent-Length: " +
                                         std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(Body(reply), std::to_string(body.size()));
  ASSERT_EQ(origin.Requests().size(), 1u);
  // The count alone would not show changed or reordered bytes, so the body is compared as well.
  EXPECT_TRUE(origin.Requests()[0].ends_with("\r\n\r\n" + body));

  // Bodies the proxy does not take.
  RARuzad2MainPrefFile().SetDWORD(pref::kMaxRequestBody, 1000);
  // The limit is stored before the old server goes, so the one that answers below starts with 1000
  // already in the preferences.
  server.reset();
  Start();
  // The first request is one byte over the limit and sends no body, so the refusal has to come
  // from its header alone. The chunked one is complete and small, yet is refused because it states
  // no length.
  struct Case {
    std::string request;
    const char* status;
  } refused[] = {
      {"POST " + url + " HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", "HTTP/1.0 413 "},
      {"POST " + url + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
       "HTTP/1.0 411 "},
      {"POST " + url + " HTTP/1.1\r\nContent-Length: -5\r\n\r\n", "HTTP/1.0 400 "},
  };
  for (const Case& c : refused) EXPECT_TRUE(Exchange(port, c.request).starts_with(c.status)) << c.request;
  // A body cut short: the browser has stopped sending and gets a 400.
  int s = testing::ConnectLoopback(port);
  std::string cut = "POST " + url + " HTTP/1.1\r\nContent-Length: 500\r\n\r\nonly this";
  send(s, cut.data(), cut.size(), MSG_NOSIGNAL);
  // Closes only the sending side: the proxy learns that the other 491 of the 500 bytes will not
  // come, and the reply can still be read from the same socket.
  shutdown(s, SHUT_WR);
  EXPECT_TRUE(testing::ReadAll(s, 5'000).starts_with("HTTP/1.0 400 "));
  close(s);
  // Still the one request from the start of the test: none of the four refused ones reached the
  // origin.
  EXPECT_EQ(origin.Requests().size(), 1u);
}

TEST_F(RelayTest, KeptOpenAndChunkedRepliesEndWithTheirBody) {
  TestOrigin origin([](const std::string& request) -> std::string {
    if (request.starts_with("GET /chunked"))
      return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n"
             "Connection: keep-alive\r\nKeep-Alive: timeout=30\r\n\r\n5\r\nHello\r\n0\r\n\r\n";
    // Announces 900 bytes that never follow. The proxy has to know from the method that a HEAD
    // reply ends with its head, or it would wait for them.
    if (request.starts_with("HEAD"))
      return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 900\r\n\r\n";
    // Gives neither a length nor a body, so the status is what tells that the reply is over.
    return "HTTP/1.1 304 Not Modified\r\nETag: \"x\"\r\n\r\n";
  });
  // The origin keeps each connection open for up to 10 seconds after its reply, and all three
  // exchanges together must take less than 3. Waiting for the origin's close even once would break
  // that limit.
  origin.HoldOpen(10'000);
  Start();
  const std::string at = "127.0.0.1:" + std::to_string(origin.Port());
  auto begun = Clock::now();
  std::string chunked = Exchange(port, "GET http://" + at + "/chunked HTTP/1.1\r\nHost: " + at + "\r\n\r\n");
  EXPECT_TRUE(chunked.starts_with("HTTP/1.1 200 OK\r\n")) << chunked;
  // The browser decodes the chunks itself; the origin's own connection headers give way.
  EXPECT_NE(chunked.find("\r\nTransfer-Encoding: chunked\r\n"), std::string::npos);
  EXPECT_NE(chunked.find("\r\nConnection: close\r\n"), std::string::npos);
  EXPECT_EQ(chunked.find("keep-alive"), std::string::npos);
  // The chunk sizes and the closing zero chunk pass through unchanged, which is why the
  // Transfer-Encoding header has to stay with them.
  EXPECT_EQ(Body(chunked), "5\r\nHello\r\n0\r\n\r\n");
  std::string head = Exchange(port, "HEAD http://" + at + "/ HTTP/1.1\r\n\r\n");
  EXPECT_TRUE(head.starts_with("HTTP/1.1 200 OK\r\n"));
  std::string unchanged =
      Exchange(port, "GET http://" + at + "/same HTTP/1.1\r\nIf-None-Match: \"x\"\r\n\r\n");
  EXPECT_TRUE(unchanged.starts_with("HTTP/1.1 304 Not Modified\r\n"));
  EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(3'000));
  // Each request went out as HTTP/1.0 with "Connection: close".
  for (const std::string& r : origin.Requests()) {
    EXPECT_NE(r.find(" HTTP/1.0\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("\r\nConnection: close\r\n"), std::string::npos) << r;
  }
}

TEST_F(RelayTest, EveryCookieReachesTheBrowser) {
  TestOrigin origin([](const std::string&) {
    return "HTTP/1.0 200 OK\r\nSet-Cookie: a=1; Path=/\r\nContent-Type: text/plain\r\nSet-Cookie: b=2\r\n"
           "Set-Cookie: c=3\r\nContent-Length: 2\r\n\r\nok";
  });
  Start();
  std::string reply =
      Get("http://127.0.0.1:" + std::to_string(origin.Port()) + "/", "Cookie: x=1\r\nCookie: y=2\r\n");
  // Looks for one unbroken run: the origin put Content-Type between the first and second cookie,
  // and the browser gets the three side by side in their old order, each on its own line.
  EXPECT_NE(reply.find("\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nSet-Cookie: c=3\r\n"),
            std::string::npos)
      << reply;
  ASSERT_EQ(origin.Requests().size(), 1u);
  // The same towards the origin: the two Cookie lines are neither merged nor reduced to one.
  EXPECT_NE(origin.Requests()[0].find("\r\nCookie: x=1\r\nCookie: y=2\r\n"), std::string::npos);
}

TEST_F(RelayTest, AFormResultIsNotSentToTheTranslator) {
  TestOrigin origin([](const std::string&) { return TestOrigin::Reply("text/html", "<P>Thanks</P>"); });
  origin.ExpectBodyOfItsLength();
  Start();
  // Set while the server is already running, and both requests below are made under it, so the
  // method is what makes their outcomes differ.
  RARuzad2MainPrefFile().SetDWORD(pref::kInitialPageTranslation, CharacterCode("J"));
  const std::string url = "http://127.0.0.1:" + std::to_string(origin.Port()) + "/order";
  std::string posted = Exchange(port, "POST " + url + " HTTP/1.0\r\nContent-Length: 3\r\n\r\nq=1");
  EXPECT_TRUE(posted.starts_with("HTTP/1.0 200 OK\r\n")) << posted;
  EXPECT_EQ(Body(posted), "<P>Thanks</P>");
  // The same page by GET goes to its translation, asked for uncompressed.
  std::string got = Get(url, "Accept-Encoding: gzip\r\n");
  EXPECT_TRUE(got.starts_with("HTTP/1.0 302 ")) << got;
  // The GET was fetched from the origin too before the redirect was given; its request is the
  // second one, after the POST.
  EXPECT_EQ(origin.Requests().size(), 2u);
  EXPECT_EQ(origin.Requests()[1].find("Accept-Encoding"), std::string::npos);
}

}  // namespace
}  // namespace webgate

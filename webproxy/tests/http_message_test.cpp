// Message heads as the proxy reads and writes them, and the buffered writers' rules.
#include "webproxy/http/http_message.h"

#include <gtest/gtest.h>

#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/proxy_errors.h"

namespace webgate {
namespace {

// Parses `text` fed in pieces of `piece` bytes; returns the bytes after the head.
std::string Parse(HTTPMessage& m, std::string_view text, size_t piece) {
  std::string rest;
  // Feeding stops with the piece that completes the head, so later pieces do not reach the
  // message.
  for (size_t at = 0; at < text.size() && !m.HeadComplete(); at += piece) {
    std::string_view block = text.substr(at, piece);
    size_t used = m.FeedHead(block);
    // The rest of the text can lie in two places: behind the used bytes of this block, and in
    // pieces not yet fed. With pieces of 8192 "BODY" comes from the block, with pieces of 1 from
    // the unfed text.
    if (m.HeadComplete())
      rest = std::string(block.substr(used)) + std::string(text.substr(at + block.size()));
  }
  // Called after a complete head too, but its result counts only when the head was cut short.
  std::string unfinished = m.FinishHead();
  return m.HeadComplete() ? rest : unfinished;
}

TEST(HTTPMessage, RequestLineHostPortAndPath) {
  // One byte at a time splits every line end and field, 7 cuts at uneven places, and 8192 delivers
  // the whole request in one call.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{8192}}) {
    HTTPMessage m;
    std::string rest =
        Parse(m, "GET http://e2j|www.example.com:8080/a/b.html HTTP/1.0\r\nHost: x\r\n\r\nBODY", piece);
    EXPECT_EQ(m.FirstField(), "GET");
    EXPECT_EQ(m.SecondField(), "http://e2j|www.example.com:8080/a/b.html");
    EXPECT_EQ(m.ThirdField(), "HTTP/1.0");
    EXPECT_EQ(m.Host(), "e2j|www.example.com");
    EXPECT_EQ(m.Port(), 8080);
    EXPECT_EQ(m.Path(), "/a/b.html");
    EXPECT_EQ(m.HostPortPath(), "e2j|www.example.com:8080/a/b.html");
    EXPECT_EQ(m.AbsoluteURL(), "http://e2j|www.example.com:8080/a/b.html");
    EXPECT_EQ(m.BareHost(), "www.example.com");
    EXPECT_EQ(m.ModePrefix(), "e2j|");
    EXPECT_EQ(m.BareHostPortPath(), "www.example.com:8080/a/b.html");
    EXPECT_EQ(rest, "BODY") << piece;
  }
  HTTPMessage plain;
  // Bare newlines end the lines here, and as the URL names no port, none is added to HostPortPath.
  Parse(plain, "GET http://www.example.com/ HTTP/1.0\n\n", 100);
  EXPECT_EQ(plain.HostPortPath(), "www.example.com/");
}

TEST(HTTPMessage, FirstLineShapes) {
  // A run of blanks separates fields like a single one, and the third field takes the rest of the
  // line, blanks included, as in "Moved Temporarily". A line without blanks leaves all three
  // fields empty, though FirstLine still returns it whole.
  struct Case {
    const char* line;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {
      {"HTTP/1.0 302 Moved Temporarily", "HTTP/1.0", "302", "Moved Temporarily"},
      {"GET   /x    HTTP/1.1", "GET", "/x", "HTTP/1.1"},
      {"GET /x\t", "GET", "/x", ""},
      {"GET /x\t ", "GET", "/x\t", ""},
      {"NOBLANKS", "", "", ""},
  };
  for (const Case& c : cases) {
    HTTPMessage m;
    Parse(m, std::string(c.line) + "\n\n", 3);
    EXPECT_EQ(m.FirstLine(), c.line);
    EXPECT_EQ(m.FirstField(), c.first) << c.line;
    EXPECT_EQ(m.SecondField(), c.second) << c.line;
    EXPECT_EQ(m.ThirdField(), c.third) << c.line;
  }
}

TEST(HTTPMessage, HeaderMapRules) {
  HTTPMessage m;
  Parse(m,
        "HTTP/1.0 200 OK\nSet-Cookie: a=1\r\nSET-COOKIE: b=2\r\nContent-Type:   text/html  \r\nno colon "
        "here\r\n"
        "X-\x83\x41Z: v\r\n\r\n",
        5);
  // Every Set-Cookie line stays, in order; a lookup gives the first.
  EXPECT_EQ(m.GetHeader("set-cookie"), "a=1");
  // Blanks in front of a value are dropped, those behind it are kept.
  EXPECT_EQ(m.GetHeader("Content-Type"), "text/html  ");
  // Two cookies, Content-Type and the X- line make four; the line without a colon is not stored.
  EXPECT_EQ(m.Headers().size(), 4u);
  EXPECT_EQ(m.Headers().count("set-cookie"), 2u);
  EXPECT_EQ(m.Headers().count("x-\x83\x41z"), 1u);  // the trail byte stays a capital
  m.SetHeader("Expires", "soon");
  // AddHeader keeps the parsed value, so two Content-Type lines are written below, the parsed one
  // first.
  m.AddHeader("content-type", "second");
  StringWriter w;
  m.WriteHeaders(w);
  // The writer buffers, so Sent is compared only after a flush.
  w.Flush();
  // The capitalised name sorts before every small-letter one.
  EXPECT_EQ(w.Sent(),
            "Expires: soon\r\nContent-Type: text/html  \r\nContent-Type: second\r\nSet-Cookie: a=1\r\n"
            "Set-Cookie: b=2\r\nX-\x83\x41z: v\r\n");
  // SetHeader replaces both parsed cookie lines, whatever the case of their names. The new entry
  // has capitals in its key, so the small-letter lookups below miss it.
  m.SetHeader("Set-Cookie", "c=3");
  EXPECT_EQ(m.Headers().count("set-cookie"), 0u);
  EXPECT_EQ(m.GetHeader("set-cookie"), "");  // stored under the name as given
  // Removal ignores case and takes out both the parsed and the added entry.
  m.RemoveHeader("CONTENT-type");
  EXPECT_FALSE(m.HasHeader("content-type"));
  StringWriter without;
  HTTPMessage r;
  Parse(r, "HTTP/1.0 200 OK\nContent-Length: 5\nB: 1\n\n", 64);
  r.WriteHeadersExceptContentLength(without);
  without.Flush();
  EXPECT_EQ(without.Sent(), "B: 1\r\n");
}

TEST(HTTPMessage, EarlyEndAndEmptyMessages) {
  HTTPMessage cut;
  // The text ends inside the third line. Host, whose line was complete, is stored, while the cut
  // line comes back from FinishHead as raw text.
  std::string unfinished = Parse(cut, "GET http://h/x HTTP/1.0\r\nHost: h\r\nUser-Ag", 4);
  EXPECT_FALSE(cut.HeadComplete());
  EXPECT_EQ(unfinished, "User-Ag");
  EXPECT_EQ(cut.GetHeader("host"), "h");
  HTTPMessage empty;
  empty.FinishHead();
  EXPECT_EQ(empty.FirstLine(), "");
  EXPECT_EQ(empty.Host(), "");
  // Without a URL the port falls back to 80.
  EXPECT_EQ(empty.Port(), 80);
}

TEST(HTTPMessage, HeadLongerThanTheLimitIsRefused) {
  HTTPMessage m;
  // The header value alone is as long as the limit, so the request line and the header name push
  // the head over it.
  std::string head = "GET http://h/ HTTP/1.0\r\nX: " + std::string(kMaxHeadBytes, 'a') + "\r\n\r\n";
  EXPECT_THROW(Parse(m, head, 8192), HeadTooLarge);
}

TEST(BufferedWriter, HeadersThresholdAndDestruction) {
  StringWriter w;
  w.WriteHeader("content-type", "text/html");
  // The letter after each hyphen is capitalised, not just the first one.
  w.WriteHeader("x-two-hyphens", "1");
  w.Flush();
  EXPECT_EQ(w.Sent(), "Content-Type: text/html\r\nX-Two-Hyphens: 1\r\n");
  // A long header (a cookie) stays one whole line with its end.
  StringWriter longLine;
  longLine.WriteHeader("cookie", std::string(10'000, 'c'));
  longLine.Flush();
  // 8 bytes for "Cookie: ", 10,000 for the value and 2 for the line end.
  EXPECT_EQ(longLine.Sent().size(), 8u + 10'000u + 2u);
  EXPECT_TRUE(longLine.Sent().ends_with("c\r\n"));

  StringWriter t;
  t.SetFlushThreshold(128, 128);
  // 127 bytes stay in the buffer; the next byte reaches the threshold of 128 and sends them all at
  // once.
  t.Write(std::string(127, 'x'));
  EXPECT_EQ(t.Sends(), 0);
  t.Write("y");
  EXPECT_EQ(t.Sends(), 1);
  EXPECT_EQ(t.Sent().size(), 128u);

  // Deleting through the base still flushes through the writer's own send, exactly once.
  struct Spy final : AbstractBufferedWriteSocketWrapper {
    explicit Spy(std::string& s) : sent(s) {}
    // The flush has to happen in this destructor: once the base destructor runs, the Spy part is
    // gone and its RawWrite can no longer be called.
    ~Spy() override { FlushQuietly(); }
    // The bar marks the end of each send, so "abcd|" proves that both writes left together.
    void RawWrite(const char* b, size_t n) override { sent.append(b, n).append("|"); }
    std::string& sent;
  };
  std::string sent;
  AbstractBufferedWriteSocketWrapper* spy = new Spy(sent);
  spy->Write("ab");
  spy->Write("cd");
  EXPECT_EQ(sent, "");
  delete spy;
  EXPECT_EQ(sent, "abcd|");
}

}  // namespace
}  // namespace webgate

// The head of one HTTP message: a browser's request, read from its connection, or an origin's
// reply, read from a fetcher. Header names parsed from a message are kept in small letters,
// ordered by their bytes; a name given several times (Set-Cookie) keeps every line, in the order
// received, and a lookup gives the first.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace webgate {

class AbstractBufferedWriteSocketWrapper;
class SocketChannel;
class SimpleURLFetcher;

// The longest head the proxy reads (request line or status line and header lines); a longer one
// throws HeadTooLarge, so a peer cannot make the proxy hold an unbounded head.
inline constexpr size_t kMaxHeadBytes = 64 * 1024;
inline constexpr size_t kHeadBlockSize = 8192;

class HTTPMessage {
 public:
  using HeaderMap = std::multimap<std::string, std::string>;

  HTTPMessage() = default;

  // Reads a request head from the browser's connection; the bytes that arrived behind the blank
  // line go to `extraBody`. The whole head must arrive within `timeoutMs`, so a peer that sends
  // a byte now and then cannot hold the connection. Throws SocketError, TimedOut or HeadTooLarge.
  void ReadRequest(SocketChannel& channel, std::string& extraBody, uint32_t timeoutMs);
  // Reads a reply head from the fetcher and gives the bytes read beyond it back to the fetcher.
  // Throws HeadTooLarge.
  void ReadReply(SimpleURLFetcher& fetcher);

  // Incremental head parsing (what the two readers do block by block): consumes bytes up to and
  // including the line feed of the blank line that ends the head, or all of `block`, and
  // returns the count consumed. Throws HeadTooLarge.
  size_t FeedHead(std::string_view block);
  bool HeadComplete() const { return complete_; }
  // Ends parsing: splits the URL into host, path and port. Returns the unfinished last line when
  // the peer closed before the blank line (empty otherwise).
  std::string FinishHead();

  // The first value of the name, looked up in small letters; empty when absent.
  std::string GetHeader(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // Another line of the name, after those it has.
  void AddHeader(std::string name, std::string value);
  // Replaces every line of the name (in any case) with one line under the name as given.
  void SetHeader(std::string name, std::string value);
  void RemoveHeader(std::string_view name);
  const HeaderMap& Headers() const { return headers_; }

  const std::string& FirstLine() const { return firstLine_; }
  const std::string& FirstField() const { return first_; }
  const std::string& SecondField() const { return second_; }
  const std::string& ThirdField() const { return third_; }

  std::string Host() const { return host_; }
  std::string Path() const { return path_; }
  int32_t Port() const { return port_; }
  std::string HostPortPath() const;
  std::string AbsoluteURL() const;
  std::string BareHost() const;
  std::string ModePrefix() const;
  std::string BareHostPortPath() const;

  void WriteHeaders(AbstractBufferedWriteSocketWrapper& writer) const;
  void WriteHeadersExceptContentLength(AbstractBufferedWriteSocketWrapper& writer) const;

 private:
  void ParseLine(const std::string& line);

  std::string firstLine_, first_, second_, third_;
  std::string host_, path_;
  int32_t port_ = 80;
  HeaderMap headers_;

  bool inFirstLine_ = true;
  bool complete_ = false;
  std::string line_;
  size_t headBytes_ = 0;
};

}  // namespace webgate

#include "webproxy/http/http_message.h"

#include <chrono>

#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/proxy_url.h"
#include "webproxy/net/buffered_writer.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/socket_channel.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

std::string_view SkipWhiteSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsWhiteSpace(s[i])) ++i;
  return s.substr(i);
}

std::string PortText(int32_t port) { return port == 80 ? std::string() : ":" + std::to_string(port); }

}  // namespace

size_t HTTPMessage::FeedHead(std::string_view block) {
  size_t used = 0;
  while (used < block.size() && !complete_) {
    char c = block[used++];
    if (++headBytes_ > kMaxHeadBytes) throw HeadTooLarge();
    if (c == '\r') continue;
    if (c != '\n') {
      line_.push_back(c);
      continue;
    }
    if (line_.empty()) {
      complete_ = true;
      break;
    }
    ParseLine(line_);
    line_.clear();
  }
  return used;
}

void HTTPMessage::ParseLine(const std::string& line) {
  if (inFirstLine_) {
    inFirstLine_ = false;
    firstLine_ = line;
    size_t blank = line.find(' ');
    if (blank == std::string::npos) return;
    first_ = line.substr(0, blank);
    std::string_view rest = SkipWhiteSpace(std::string_view(line).substr(blank + 1));
    size_t next = rest.find(' ');
    if (next == std::string_view::npos) {
      second_ = TrimRight(rest);
      return;
    }
    second_ = std::string(rest.substr(0, next));
    third_ = std::string(SkipWhiteSpace(rest.substr(next + 1)));
    return;
  }
  size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  AddHeader(LowerSjis(std::string_view(line).substr(0, colon)),
            std::string(SkipWhiteSpace(std::string_view(line).substr(colon + 1))));
}

std::string HTTPMessage::FinishHead() {
  std::string unfinished;
  if (!complete_) unfinished = std::move(line_);
  line_.clear();
  ProxyURLParts parts = SplitProxyURL(second_);
  host_ = std::move(parts.host);
  path_ = std::move(parts.path);
  port_ = parts.port;
  return unfinished;
}

void HTTPMessage::ReadRequest(SocketChannel& channel, std::string& extraBody, uint32_t timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char block[kHeadBlockSize];
  extraBody.clear();
  while (!complete_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) throw TimedOut("the request head did not arrive in time");
    size_t n = channel.Receive(block, sizeof block, static_cast<uint32_t>(left));
    if (n == 0) break;
    size_t used = FeedHead(std::string_view(block, n));
    if (complete_) extraBody.assign(block + used, n - used);
  }
  std::string unfinished = FinishHead();
  if (!complete_) extraBody = std::move(unfinished);
}

void HTTPMessage::ReadReply(SimpleURLFetcher& fetcher) {
  char block[kHeadBlockSize];
  std::string extra;
  while (!complete_) {
    size_t n = fetcher.Read(block, sizeof block);
    if (n == 0) break;
    size_t used = FeedHead(std::string_view(block, n));
    if (complete_) extra.assign(block + used, n - used);
  }
  std::string unfinished = FinishHead();
  if (!complete_) extra = std::move(unfinished);
  fetcher.PutBack(extra);
}

std::string HTTPMessage::GetHeader(std::string_view name) const {
  auto it = headers_.find(LowerSjis(name));
  return it == headers_.end() ? std::string() : it->second;
}

bool HTTPMessage::HasHeader(std::string_view name) const { return headers_.contains(LowerSjis(name)); }

void HTTPMessage::RemoveHeader(std::string_view name) { headers_.erase(LowerSjis(name)); }

void HTTPMessage::AddHeader(std::string name, std::string value) {
  headers_.emplace(std::move(name), std::move(value));
}

void HTTPMessage::SetHeader(std::string name, std::string value) {
  headers_.erase(LowerSjis(name));
  headers_.erase(name);
  headers_.emplace(std::move(name), std::move(value));
}

std::string HTTPMessage::HostPortPath() const { return host_ + PortText(port_) + path_; }
std::string HTTPMessage::AbsoluteURL() const { return "http://" + HostPortPath(); }
std::string HTTPMessage::BareHost() const { return StripModePrefix(host_); }
std::string HTTPMessage::ModePrefix() const { return ModePrefixOf(host_); }
std::string HTTPMessage::BareHostPortPath() const { return BareHost() + PortText(port_) + path_; }

void HTTPMessage::WriteHeaders(AbstractBufferedWriteSocketWrapper& writer) const {
  for (const auto& [name, value] : headers_) writer.WriteHeader(name, value);
}

void HTTPMessage::WriteHeadersExceptContentLength(AbstractBufferedWriteSocketWrapper& writer) const {
  for (const auto& [name, value] : headers_)
    if (name != "content-length") writer.WriteHeader(name, value);
}

}  // namespace webgate

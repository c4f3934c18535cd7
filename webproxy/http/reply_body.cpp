/*
 * Finds where an origin's reply body ends while its bytes are read from the fetcher. The ReplyBody
 * constructor chooses the framing once, from the method, status and headers, and Read then follows
 * it. For a chunked body Read runs the bytes through ChunkedDecoder, either to collect the data in
 * pending_ or only to learn where the body stops. The decoder keeps its place between calls, so a
 * size line or a chunk may be split over several reads. Once ended_ is set, Read gives 0 without
 * touching the fetcher.
 */
#include "webproxy/http/reply_body.h"

#include <algorithm>
#include <cstdlib>

#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/http/http_message.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

// A size line or trailer line longer than this is no chunked coding.
constexpr size_t kMaxLine = 4096;
// Larger chunk sizes are no real body.
constexpr uint64_t kMaxChunk = uint64_t{1} << 40;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A decimal length; false for anything else (a length with a sign, letters or nothing).
bool ParseLength(std::string_view text, uint64_t& value) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  // Eighteen digits stay below 10^18, which fits in 64 bits, so the sum below needs no overflow
  // check.
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

size_t ChunkedDecoder::Feed(std::string_view bytes, std::string* data) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (state_ == State::Done || state_ == State::Failed) return i;
    if (state_ == State::Data) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(left_, bytes.size() - i));
      if (data) data->append(bytes.substr(i, n));
      i += n;
      left_ -= n;
      if (left_ == 0) state_ = State::DataEnd;
      continue;
    }
    const char c = bytes[i++];
    switch (state_) {
      case State::Size:
      case State::Extension:
        if (++lineBytes_ > kMaxLine) {
          state_ = State::Failed;
          break;
        }
        if (c == '\n') {
          if (!digits_) {
            state_ = State::Failed;
            break;
          }
          lineBytes_ = 0;
          digits_ = false;
          sizeEnded_ = false;
          // A size of 0 marks the last chunk; only trailer lines follow it.
          state_ = left_ == 0 ? State::Trailer : State::Data;
        } else if (c == '\r' || state_ == State::Extension) {
          // The extension runs to the line end; a return before the feed is part of the end.
        } else if (int v = HexValue(c); v >= 0 && !sizeEnded_) {
          // "1a" gives 1, then 1 * 16 + 10 = 26. The limit is checked after each digit, so the
          // product cannot overflow.
          left_ = left_ * 16 + static_cast<uint64_t>(v);
          digits_ = true;
          if (left_ > kMaxChunk) state_ = State::Failed;
        } else if (c == ';' && digits_) {
          state_ = State::Extension;
        } else if (c == ' ' || c == '\t') {
          // Blanks before the digits are skipped; after them they close the size, so "1 2" fails
          // at the 2.
          sizeEnded_ = digits_;
        } else {
          state_ = State::Failed;
        }
        break;
      case State::DataEnd:
        // The line end after the data; a bare feed is taken too.
        if (c == '\n') {
          state_ = State::Size;
          left_ = 0;
        } else if (c != '\r') {
          state_ = State::Failed;
        }
        break;
      case State::Trailer:
        if (c == '\n') {
          // Returns are not counted, so a line of just "\r\n" has length 0 and ends the body.
          if (lineBytes_ == 0) state_ = State::Done;
          lineBytes_ = 0;
        } else if (c != '\r' && ++lineBytes_ > kMaxLine) {
          state_ = State::Failed;
        }
        break;
      default:
        break;
    }
  }
  return i;
}

ReplyBody::ReplyBody(SimpleURLFetcher& fetcher, const HTTPMessage& reply, std::string_view method, Form form)
    : fetcher_(fetcher), form_(form) {
  const std::string& status = reply.SecondField();
  const bool noBody =
      EqualNoCase(method, "HEAD") || status.starts_with('1') || status == "204" || status == "304";
  std::string coding = reply.GetHeader("transfer-encoding");
  for (char& c : coding)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The order matters: a reply without a body ignores both headers, and chunked wins over a
  // Content-Length. A length that does not parse leaves the framing at UntilClose.
  if (noBody)
    framing_ = Framing::None;
  else if (coding.find("chunked") != std::string::npos)
    framing_ = Framing::Chunked;
  else if (reply.HasHeader("content-length") && ParseLength(reply.GetHeader("content-length"), length_))
    framing_ = Framing::Length;
}

size_t ReplyBody::Read(char* buffer, size_t count) {
  if (ended_ || count == 0) return 0;
  switch (framing_) {
    case Framing::None:
      ended_ = true;
      return 0;
    case Framing::UntilClose: {
      size_t n = fetcher_.Read(buffer, count);
      ended_ = n == 0;
      return n;
    }
    case Framing::Length: {
      if (given_ >= length_) {
        ended_ = true;
        return 0;
      }
      // With 8 of 10 bytes given, Decoded asks for at most 2. AsReceived asks for the full count,
      // so given_ may pass length_.
      size_t want =
          form_ == Form::Decoded ? static_cast<size_t>(std::min<uint64_t>(count, length_ - given_)) : count;
      size_t n = fetcher_.Read(buffer, want);
      given_ += n;
      ended_ = n == 0;
      return n;
    }
    case Framing::Chunked:
      break;
  }
  if (form_ == Form::AsReceived) {
    if (chunks_.Done()) {
      ended_ = true;
      return 0;
    }
    size_t n = fetcher_.Read(buffer, count);
    if (n == 0) {
      ended_ = true;
      return 0;
    }
    // A damaged coding is passed on as it comes, to the end of the connection.
    if (chunks_.Failed()) return n;
    // Nothing is decoded here; the decoder only looks for the end. When the body ends inside this
    // read, the bytes after it are left out of the returned count.
    size_t taken = chunks_.Feed(std::string_view(buffer, n), nullptr);
    return chunks_.Failed() ? n : taken;
  }
  // A read may bring only a size line or a line end, and returning 0 for it would look like the
  // end of the body, hence the loop. Data decoded ahead of any damage is handed out before the
  // state is checked.
  while (pendingAt_ >= pending_.size()) {
    pending_.clear();
    pendingAt_ = 0;
    if (chunks_.Done() || chunks_.Failed()) {
      ended_ = true;
      return 0;
    }
    char raw[8192];
    size_t n = fetcher_.Read(raw, sizeof raw);
    if (n == 0) {
      ended_ = true;
      return 0;
    }
    chunks_.Feed(std::string_view(raw, n), &pending_);
  }
  size_t n = std::min(count, pending_.size() - pendingAt_);
  pending_.copy(buffer, n, pendingAt_);
  pendingAt_ += n;
  return n;
}

}  // namespace webgate

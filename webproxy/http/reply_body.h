// The body of an origin's reply and where it ends: at its Content-Length, at the last chunk of a
// chunked body, at once for a reply that has none (HEAD, 1xx, 204, 304), or when the origin
// closes the connection. An origin that keeps its connection open after the reply, as HTTP/1.1
// servers do, is thus not waited for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace webgate {

class HTTPMessage;
class SimpleURLFetcher;

// The chunked transfer coding, decoded as the bytes arrive.
class ChunkedDecoder {
 public:
  // Takes the next bytes of the body and appends the data they carry to `data` (when given).
  // Returns how many bytes it took: all of them, or fewer once the body has ended or is damaged.
  size_t Feed(std::string_view bytes, std::string* data);
  bool Done() const { return state_ == State::Done; }
  bool Failed() const { return state_ == State::Failed; }

 private:
  enum class State { Size, Extension, Data, DataEnd, Trailer, Done, Failed };
  State state_ = State::Size;
  uint64_t left_ = 0;  // data bytes of the chunk still to come
  bool digits_ = false;
  bool sizeEnded_ = false;  // blanks came after the size's digits
  size_t lineBytes_ = 0;    // of the size line or trailer line being read
};

class ReplyBody {
 public:
  enum class Form {
    Decoded,     // the data of a chunked body, and exactly Content-Length bytes
    AsReceived,  // the bytes as the origin sent them, up to the read that reaches the end
  };
  // `method` is the request's: a reply to HEAD has no body.
  ReplyBody(SimpleURLFetcher& fetcher, const HTTPMessage& reply, std::string_view method, Form form);

  // Up to `count` bytes of the body; 0 at its end.
  size_t Read(char* buffer, size_t count);
  bool Chunked() const { return framing_ == Framing::Chunked; }
  // The chunked coding was damaged; a decoded body ended there.
  bool Damaged() const { return chunks_.Failed(); }

 private:
  enum class Framing { None, Length, Chunked, UntilClose };
  SimpleURLFetcher& fetcher_;
  Form form_;
  Framing framing_ = Framing::UntilClose;
  uint64_t length_ = 0;
  uint64_t given_ = 0;
  bool ended_ = false;
  ChunkedDecoder chunks_;
  std::string pending_;  // decoded bytes not yet handed out
  size_t pendingAt_ = 0;
};

}  // namespace webgate

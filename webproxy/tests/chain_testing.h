// Test support for the proxy's page stages: a page's bytes as the head of a chain, the text a
// chain writes, and a writer that a test may read while another thread writes to it.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "webproxy/net/buffered_writer.h"

namespace webgate::testing {

// The bytes of a text, one single-byte token each, then EOF for ever.
class BytesProducer : public ej::Producer {
 public:
  explicit BytesProducer(std::string text) : text_(std::move(text)) {}
  ej::Token NextToken() override {
    if (at_ < text_.size())
      return factory()->NewToken(ej::tk::Byte) | static_cast<unsigned char>(text_[at_++]);
    return factory()->NewToken(ej::tk::EndOfText);
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

// Everything `p` hands out up to EOF, as a browser would receive it.
inline std::string Render(ej::Producer& p, ej::TokenTextStore& store) {
  std::string out;
  for (int guard = 0; guard < 10'000'000; ++guard) {
    ej::Token t = p.NextToken();
    if (ej::IsSingleByteToken(t)) {
      out.push_back(static_cast<char>(ej::ByteOf(t)));
      continue;
    }
    if (ej::TokenKindOf(t) == ej::tk::EndOfText) break;
    if (auto text = store.TextOf(t)) out.append(*text);
  }
  return out;
}

class LockedStringWriter final : public AbstractBufferedWriteSocketWrapper {
 public:
  ~LockedStringWriter() override { FlushQuietly(); }
  std::string Sent() {
    std::lock_guard guard(lock_);
    return sent_;
  }
  int Sends() {
    std::lock_guard guard(lock_);
    return sends_;
  }
  // From now on every send fails, as one to a browser that has gone.
  void Break() {
    std::lock_guard guard(lock_);
    broken_ = true;
  }

 protected:
  void RawWrite(const char* bytes, size_t count) override {
    std::lock_guard guard(lock_);
    if (broken_) throw std::runtime_error("the browser has gone");
    sent_.append(bytes, count);
    ++sends_;
  }

 private:
  std::mutex lock_;
  std::string sent_;
  int sends_ = 0;
  bool broken_ = false;
};

}  // namespace webgate::testing

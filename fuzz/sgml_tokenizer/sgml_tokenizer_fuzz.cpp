// Arbitrary bytes through the SGML tokenizer: tags and references come out whole, other bytes
// one by one, a break after each tag, and the texts put together again give back exactly the
// input. NUL bytes are left out: the source never delivers one (a client's text ends at its first
// NUL), and stored texts are NUL-terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/pipeline/scanners/sgml_tokenizer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace {

class BytesProducer : public ej::Producer {
 public:
  BytesProducer(ej::TokenFactory& factory, const uint8_t* data, size_t size)
      : factory_(factory), data_(data), size_(size) {}
  ej::Token NextToken() override {
    while (next_ < size_ && data_[next_] == 0) ++next_;
    if (next_ >= size_) return factory_.NewToken(ej::tk::EndOfText);
    return factory_.NewToken(ej::tk::Byte) | data_[next_++];
  }

 private:
  ej::TokenFactory& factory_;
  const uint8_t* data_;
  size_t size_;
  size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer source(factory, data, size);
  ej::SGMLTokenizer tokenizer(&source, &factory, &store);
  std::string input;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 0) input += static_cast<char>(data[i]);
  }
  std::string joined;
  for (;;) {
    const ej::Token t = tokenizer.NextToken();
    if (ej::TokenKindOf(t) == ej::tk::EndOfText) break;
    if (ej::TokenKindOf(t) == ej::tk::TokenBreak) continue;  // after a tag: no text of its own
    if (ej::IsSingleByteToken(t)) {
      joined += static_cast<char>(ej::ByteOf(t));
    } else {
      const char* text = nullptr;
      std::size_t length = 0;
      if (!store.GetTextAndLength(t, &text, &length)) std::abort();
      joined.append(text, length);
    }
    if (joined.size() > input.size()) std::abort();
  }
  if (joined != input) std::abort();
  return 0;
}

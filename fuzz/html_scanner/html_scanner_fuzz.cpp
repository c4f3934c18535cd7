// Arbitrary bytes as an HTML page through the HTML tokenizer, the reference substituter and the
// no-translate stages. The scan must end; every byte of the page comes out either as a byte
// token or inside the text of one markup token, in order; no reference decodes to a NUL or a
// control byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/pipeline/html/html_ref_substituter.h"
#include "engine/pipeline/html/html_tokenizer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace {

class BytesProducer : public ej::Producer {
 public:
  BytesProducer(ej::TokenFactory& factory, const uint8_t* data, size_t size)
      : factory_(factory), data_(data), size_(size) {}
  ej::Token NextToken() override {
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
  const std::string page(reinterpret_cast<const char*>(data), size);
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer source(factory, data, size);
  ej::HTMLTokenizer tokenizer(&source, &factory, &store);
  std::string rebuilt;
  size_t tokens = 0;
  for (;;) {
    const ej::Token t = tokenizer.NextToken();
    const int kind = ej::TokenKindOf(t);
    if (kind == ej::tk::EndOfText) break;
    if (++tokens > 2 * size + 16) std::abort();
    if (kind == ej::tk::Byte) {
      rebuilt += static_cast<char>(ej::ByteOf(t));
    } else if (kind != ej::tk::TokenBreak) {
      const auto text = store.TextOf(t);
      if (!text) std::abort();
      rebuilt += *text;
      if (kind == ej::tk::HTMLCERnumber) {
        const std::string decoded = ej::HTMLRefSubstituter::DecodeNumericReference(*text);
        for (char c : decoded) {
          const auto b = static_cast<unsigned char>(c);
          if (b < 0x20 && b != '\t' && b != '\n') std::abort();
        }
      }
    }
  }
  // A stored text ends at its first NUL, so only pages without one can be compared whole.
  if (page.find('\0') == std::string::npos && rebuilt != page) std::abort();
  return 0;
}

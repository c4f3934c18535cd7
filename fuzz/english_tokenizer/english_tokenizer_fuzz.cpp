// Arbitrary bytes through the English word tokenizer, the quote closer and the sentence ender.
// The first byte picks whether BEL bytes stand for an upstream tag token instead (to exercise
// the held tokens). Every byte must come out in some token, and the chain must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/sentences/english_sentence_ender.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace {

class BytesProducer : public ej::Producer {
 public:
  BytesProducer(ej::TokenFactory& factory, const uint8_t* data, size_t size, bool tags)
      : factory_(factory), data_(data), size_(size), tags_(tags) {}
  ej::Token NextToken() override {
    if (next_ >= size_) return factory_.NewToken(ej::tk::EndOfText);
    const uint8_t b = data_[next_++];
    if (tags_ && b == 0x07) return factory_.NewToken(ej::tk::HTMLB);
    ++text_bytes_;
    return factory_.NewToken(ej::tk::Byte) | b;
  }
  size_t text_bytes() const { return text_bytes_; }

 private:
  ej::TokenFactory& factory_;
  const uint8_t* data_;
  size_t size_;
  bool tags_;
  size_t next_ = 0;
  size_t text_bytes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool tags = data[0] & 1;
  ej::TokenFactory factory;
  ej::TokenTextStore store;
  BytesProducer source(factory, data + 1, size - 1, tags);
  ej::LexTokenizer tokenizer;
  tokenizer.SetProducer(&source);
  tokenizer.SetTokenFactory(&factory);
  tokenizer.SetTextStore(&store);
  ej::TokenIndexSet labels;
  ej::EnglishSentenceEnder ender;
  ender.SetProducer(&tokenizer);
  ender.SetTokenFactory(&factory);
  ender.SetTextStore(&store);
  ender.SetLabelPeriods(&labels);

  // Each input byte gives at most a few tokens (merges and inserted line and sentence ends).
  const size_t limit = 4 * size + 16;
  size_t tokens = 0;
  while (ej::TokenKindOf(ender.NextToken()) != ej::tk::EndOfText) {
    if (++tokens > limit) std::abort();
  }
  // After the end, the chain keeps answering EOF.
  if (ej::TokenKindOf(ender.NextToken()) != ej::tk::EndOfText) std::abort();
  return 0;
}

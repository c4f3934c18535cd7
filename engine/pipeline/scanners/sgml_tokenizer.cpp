#include "engine/pipeline/scanners/sgml_tokenizer.h"

#include "engine/pipeline/scanners/scanner_error.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej {

SGMLTokenizer::SGMLTokenizer(Producer* upstream, TokenFactory* factory, TokenTextStore* store)
    : store_(store) {
  SetProducer(upstream);
  SetTokenFactory(factory);
}

int SGMLTokenizer::LexerInput(char* buf, int max_size) {
  // Bytes in runs rather than one per call, which would make every long match quadratic.
  int n = 0;
  while (n < max_size && !end_seen_) {
    const Token t = PullUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::Byte) {
      buf[n++] = static_cast<char>(ByteOf(t));
      ++bytes_read_;
    } else if (kind == tk::EndOfText) {
      end_seen_ = true;
    } else {
      held_.Hold(bytes_read_, t);
    }
  }
  return n;
}

void SGMLTokenizer::LexerError(const char* msg) { throw ScannerError(std::string("SGML scanner: ") + msg); }

Token SGMLTokenizer::ScanToken() {
  if (factory() == nullptr) throw std::logic_error("SGMLTokenizer pulled without a token factory");
  const int kind = yylex();
  scanned_text_.clear();
  if (kind == 0) return factory()->NewToken(tk::EndOfText);
  if (kind == tk::Byte) {
    return factory()->NewToken(tk::Byte) | static_cast<unsigned char>(YYText()[0]);
  }
  scanned_text_.assign(YYText(), static_cast<std::size_t>(YYLeng()));
  return factory()->NewToken(kind);
}

Token SGMLTokenizer::NextToken() {
  while (pending_.empty()) {
    if (held_.Release(bytes_emitted_, pending_)) break;
    const Token t = ScanToken();
    held_.Release(bytes_emitted_, pending_);
    if (TokenKindOf(t) == tk::Byte) {
      ++bytes_emitted_;  // its text is its byte, never stored
    } else if (TokenKindOf(t) != tk::EndOfText) {
      if (store_ == nullptr) throw std::logic_error("SGMLTokenizer pulled without a text store");
      store_->SetText(t, scanned_text_);
      bytes_emitted_ += scanned_text_.size();
    }
    pending_.push_back(t);
    // The tags of a document the scanner does not know the elements of stand between words:
    // "<title>A small test</title><para>The dog" must not give the word "testThe".
    if (TokenKindOf(t) == tk::HTMLUnknown || TokenKindOf(t) == tk::HTMLEndUnknown)
      pending_.push_back(factory()->NewToken(tk::TokenBreak));
  }
  const Token front = pending_.front();
  pending_.pop_front();
  return front;
}

}  // namespace ej

// The HTML tokenizer of a chain whose text arrives while the page is being written (the engine's
// translation, the English page read back, a page coming from the origin). The document
// pipeline's tokenizer fills its scanner's whole buffer before it scans; this one takes only the
// bytes that are there (waiting for one when none is), so that each piece is scanned, and can
// reach the browser, as soon as it has arrived.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/pipeline/html/html_tokenizer.h"

namespace webgate {

class StreamingHTMLTokenizer : public ej::HTMLTokenizer {
 public:
  // `available` tells how many single-byte tokens the upstream producer hands out without
  // waiting.
  StreamingHTMLTokenizer(ej::Producer* upstream, ej::TokenFactory* factory, ej::TokenTextStore* store,
                         std::function<size_t()> available)
      : ej::HTMLTokenizer(upstream, factory, store), available_(std::move(available)) {}
  StreamingHTMLTokenizer() = default;
  void SetAvailable(std::function<size_t()> available) { available_ = std::move(available); }

 protected:
  int LexerInput(char* buf, int max_size) override {
    const size_t ready = available_ ? std::max<size_t>(available_(), 1) : static_cast<size_t>(max_size);
    return ej::HTMLTokenizer::LexerInput(
        buf, static_cast<int>(std::min<size_t>(ready, static_cast<size_t>(max_size))));
  }

 private:
  std::function<size_t()> available_;
};

}  // namespace webgate

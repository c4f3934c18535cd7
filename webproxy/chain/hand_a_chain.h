// The headers-and-anchors page: the English page with the Japanese translation of its title,
// headings, definition terms and link texts right behind each English text. No background job:
// a chain of filters on the connection's thread finds those short texts and asks the engine for
// each one.
//
// HTMLInserterChain is the frame of such a chain (tokenizer, a place for stages, start-of-body
// filter); HTMLHandAChain fills the place: the page's bytes -> tokenizer -> don't-copy filter ->
// headers-and-anchors filter -> inline translation filter -> start-of-body filter -> the caller.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "webproxy/chain/start_of_body_filter.h"
#include "webproxy/chain/streaming_tokenizer.h"

namespace webgate {

// Translates one short Shift-JIS text; false when the engine fails (the page goes on without).
using InlineTranslate = std::function<bool(const std::string& text, std::string& translation)>;

// Drops every META tag that names a character set and every FONT, BASEFONT and STYLE tag.
class HTMLHandADontCopyFilter : public ej::Filter {
 public:
  explicit HTMLHandADontCopyFilter(ej::TokenTextStore* store) : store_(store) {}
  ej::Token NextToken() override;

 private:
  ej::TokenTextStore* store_;
};

// Marks the text of each title, heading, definition term and link with StartTranslating and
// StopTranslating; the end tag follows StopTranslating. Regions do not nest.
class HTMLHeadersAndAnchorsFilter : public ej::Filter {
 public:
  explicit HTMLHeadersAndAnchorsFilter(ej::TokenTextStore* store) : store_(store) {}
  ej::Token NextToken() override;

 private:
  ej::TokenTextStore* store_;
  ej::Token pending_ = 0;  // 0: none
  ej::Token open_ = 0;     // the start tag whose text is being marked; 0: none
};

// Collects the text between StartTranslating and StopTranslating, and where a region ends puts
// the translation: after a space, inside a FONT element once the body has begun.
class TranslationEngineInlineFilter : public ej::Filter {
 public:
  TranslationEngineInlineFilter(ej::TokenTextStore* store, InlineTranslate translate)
      : store_(store), translate_(std::move(translate)) {}
  ej::Token NextToken() override;

 private:
  void TranslateCollected();
  ej::Token NewToken(int kind, std::string_view text);

  ej::TokenTextStore* store_;
  InlineTranslate translate_;
  bool contentStarted_ = false;
  unsigned depth_ = 0;
  std::vector<ej::Token> collected_;
  std::deque<ej::Token> out_;
};

class HTMLInserterChain : public ej::Filter {
 public:
  // Without a factory or a store the chain makes its own. `available` tells how many bytes the
  // input hands out without waiting (see StreamingHTMLTokenizer); without it the tokenizer fills
  // its buffer first.
  HTMLInserterChain(ej::Producer* input, ej::TokenFactory* factory, ej::TokenTextStore* store,
                    std::function<size_t()> available = {});
  ~HTMLInserterChain() override;

  // On the first call the stages go in between the tokenizer and the start-of-body filter.
  ej::Token NextToken() override;
  HTMLStartOfBodyFilter& StartOfBodyFilter() { return startOfBody_; }

 protected:
  // Connects stages behind `p` and returns the last; the frame puts none.
  virtual ej::Producer* InsertStages(ej::Producer* p) { return p; }
  ej::TokenFactory* Factory() { return factory_; }
  ej::TokenTextStore* Store() { return store_; }

 private:
  std::unique_ptr<ej::TokenFactory> ownFactory_;
  std::unique_ptr<ej::TokenTextStore> ownStore_;
  ej::TokenFactory* factory_;
  ej::TokenTextStore* store_;
  bool first_ = true;
  StreamingHTMLTokenizer tokenizer_;
  HTMLStartOfBodyFilter startOfBody_;
};

class HTMLHandAChain : public HTMLInserterChain {
 public:
  HTMLHandAChain(ej::Producer* input, ej::TokenFactory* factory, ej::TokenTextStore* store,
                 InlineTranslate translate, std::function<size_t()> available = {});

 protected:
  ej::Producer* InsertStages(ej::Producer* p) override;

 private:
  HTMLHeadersAndAnchorsFilter headersAndAnchors_;
  HTMLHandADontCopyFilter dontCopy_;
  TranslationEngineInlineFilter inline_;
};

}  // namespace webgate

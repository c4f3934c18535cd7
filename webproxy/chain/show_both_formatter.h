// The English-and-Japanese page: each passage of the English page with its Japanese translation
// right beneath it, in a colour of its own. The formatter reads two token streams in step: the
// translation, as the engine writes it, and the English page, which it tokenizes itself from the
// text the translation source kept. A passage ends at a tag that breaks sentences; for each one
// the English tokens come out, then the translated text in "<BR>" and a FONT element, then the
// breaking tag. The translation's own inline markup is dropped; the English page's stays.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"
#include "webproxy/chain/streaming_tokenizer.h"

namespace webgate {

// The English page as single-byte tokens, read back from the translation source as the engine
// reads it.
class ProxySourceProducer : public ej::Producer {
 public:
  // More of the English text (Shift-JIS), waiting until the engine has read further; false at
  // the end of the page.
  using MoreText = std::function<bool(std::string& text)>;
  void SetSource(MoreText more) { more_ = std::move(more); }
  ej::Token NextToken() override;
  // Bytes there to be read without asking the source.
  size_t Available() const { return buffer_.size() - position_; }

 private:
  MoreText more_;
  std::string buffer_;
  size_t position_ = 0;
  bool ended_ = false;
};

class ProxyShowBothFormatter : public ej::Filter {
 public:
  explicit ProxyShowBothFormatter(ej::TokenTextStore* store);
  // Also the factory of the English stream.
  void SetTokenFactory(ej::TokenFactory* factory) override;
  void SetSource(ProxySourceProducer::MoreText more) { source_.SetSource(std::move(more)); }
  ej::Token NextToken() override;

 private:
  void CatchUpEnglish(ej::Token t);
  void EmitHeldEnglish();
  void FlushTranslation();
  void Emit(ej::Token t);
  ej::Token NewToken(int kind, std::string_view text);
  bool BreaksMatch(ej::Token english, ej::Token translated) const;
  bool IsVisibleText(ej::Token t) const;

  ej::TokenTextStore* store_;
  ej::TokenFactory* factory_ = nullptr;
  std::deque<ej::Token> out_;
  std::vector<ej::Token> pending_;  // the translated tokens of the current passage
  std::vector<ej::Token> held_;     // English tokens read ahead
  ej::Token englishBreak_ = 0;      // where the English stream stopped; 0: none
  ProxySourceProducer source_;
  StreamingHTMLTokenizer english_;
  bool contentStarted_ = false;
  bool lineBreaksAllowed_ = true;
};

}  // namespace webgate

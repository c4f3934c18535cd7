// The SGML tokenizer: stands right behind the source in the SGML chain. It turns start tags,
// end tags and character entity references of any name into HTMLUnknown, HTMLEndUnknown and
// HTMLCERUnknown tokens whose text is the whole match, and hands every other byte on as a
// single-byte token. Upstream tokens that are not bytes come out at their place in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/pipeline/scanners/held_tokens.h"
#include "engine/pipeline/scanners/sgml_flex_lexer.h"
#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class SGMLTokenizer : public Filter, public SGMLFlexLexer {
 public:
  SGMLTokenizer() = default;
  /// Wired at construction, as the SGML translator builds it.
  SGMLTokenizer(Producer* upstream, TokenFactory* factory, TokenTextStore* store);
  SGMLTokenizer(const SGMLTokenizer&) = delete;
  SGMLTokenizer& operator=(const SGMLTokenizer&) = delete;

  void SetTextStore(TokenTextStore* store) { store_ = store; }

  /// The next token; after the end, a fresh EOF on every call. Throws ScannerError when the
  /// scanner fails.
  Token NextToken() override;

  /// The scanner (generated).
  int yylex() override;

 protected:
  virtual Token ScanToken();
  virtual Token PullUpstream() { return PullFromUpstream(); }

  int LexerInput(char* buf, int max_size) override;
  void LexerError(const char* msg) override;

 private:
  TokenTextStore* store_ = nullptr;
  std::deque<Token> pending_;
  HeldTokens held_;
  std::uint64_t bytes_read_ = 0;
  std::uint64_t bytes_emitted_ = 0;
  std::string scanned_text_;
  bool end_seen_ = false;
};

}  // namespace ej

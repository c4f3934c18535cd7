// Test fixture: English text through the real word tokenizer into the stage under test, with
// the tokens rendered as "Kind(text)" for comparison with the expected cut.
#pragma once

#include <string>
#include <string_view>

#include "engine/pipeline/scanners/lex_tokenizer.h"
#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_kind.h"

namespace ej::testing {

struct EnglishChain {
  TokenFactory factory;
  TokenTextStore store;
  ScriptedProducer source{factory};
  LexTokenizer tokenizer;

  explicit EnglishChain(std::string_view text) {
    source.Text(text);
    tokenizer.SetProducer(&source);
    tokenizer.SetTokenFactory(&factory);
    tokenizer.SetTextStore(&store);
  }

  std::string Render(Token t) const {
    std::string out = TokenKindName(TokenKindOf(t));
    if (auto text = store.TextOf(t); text && TokenKindOf(t) != tk::Byte) {
      out += '(' + std::string(*text) + ')';
    }
    return out;
  }

  /// Renders what `stage` hands out up to the first EOF.
  std::string RenderAll(Producer& stage, std::size_t limit = 100000) const {
    std::string out;
    for (std::size_t n = 0; n < limit; ++n) {
      Token t = stage.NextToken();
      if (!out.empty()) out += ' ';
      out += Render(t);
      if (TokenKindOf(t) == tk::EndOfText) return out;
    }
    return out + " ...";
  }
};

}  // namespace ej::testing

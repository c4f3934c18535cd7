// Test support: a producer at the head of a chain that hands out a scripted token sequence
// (text as single-byte tokens, with other tokens where the script puts them) and then an EOF
// on every further pull, as the real source does. Also a helper that drains a chain.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token.h"
#include "engine/pipeline/tokens/token_factory.h"

namespace ej::testing {

class ScriptedProducer : public Producer {
 public:
  explicit ScriptedProducer(TokenFactory& factory) : factory_(factory) {}

  /// Appends the bytes of `text` as single-byte tokens.
  ScriptedProducer& Text(std::string_view text) {
    for (char c : text) {
      script_.push_back(factory_.NewToken(tk::Byte) | static_cast<unsigned char>(c));
    }
    return *this;
  }
  /// Appends a token of `kind` and returns it.
  Token Add(int kind) {
    script_.push_back(factory_.NewToken(kind));
    return script_.back();
  }

  Token NextToken() override {
    ++pulls_;
    if (next_ < script_.size()) return script_[next_++];
    ++pulls_after_end_;
    return factory_.NewToken(tk::EndOfText);
  }

  std::size_t pulls() const { return pulls_; }
  std::size_t pulls_after_end() const { return pulls_after_end_; }

 private:
  TokenFactory& factory_;
  std::vector<Token> script_;
  std::size_t next_ = 0;
  std::size_t pulls_ = 0;
  std::size_t pulls_after_end_ = 0;
};

/// Pulls from `p` up to and including the first EOF (at most `limit` tokens).
inline std::vector<Token> DrainToEnd(Producer& p, std::size_t limit = 1000000) {
  std::vector<Token> out;
  while (out.size() < limit) {
    out.push_back(p.NextToken());
    if (TokenKindOf(out.back()) == tk::EndOfText) break;
  }
  return out;
}

}  // namespace ej::testing

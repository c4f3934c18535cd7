// Upstream tokens that are not text (markup tags, no-translate runs) waiting to be put back
// into a tokenizer's output at their place in the text: each is held with the count of text
// bytes read when it arrived and released once the tokens emitted cover that many bytes. So a
// tag inside a run of letters comes out after the word, and never splits it.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "engine/pipeline/tokens/token.h"

namespace ej {

class HeldTokens {
 public:
  void Hold(std::uint64_t position, Token t) { held_.emplace_back(position, t); }

  /// Moves every held token whose position is not beyond `emitted` to `out`, in order.
  /// Returns whether any moved.
  bool Release(std::uint64_t emitted, std::deque<Token>& out) {
    bool moved = false;
    while (!held_.empty() && held_.front().first <= emitted) {
      out.push_back(held_.front().second);
      held_.pop_front();
      moved = true;
    }
    return moved;
  }

  bool empty() const { return held_.empty(); }

 private:
  std::deque<std::pair<std::uint64_t, Token>> held_;
};

}  // namespace ej

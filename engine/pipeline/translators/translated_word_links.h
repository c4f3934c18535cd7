// What the client and the HTML annotator learn of one translated word: its dictionary and the
// tokens it came from and went to.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/pipeline/tokens/token.h"

namespace ej {

struct TranslatedWordLinks {
  std::int16_t dictionaryId = 0;
  std::uint16_t targetPartOfSpeech = 0;
  std::uint16_t dictionaryWordLength = 0;
  std::uint32_t sourcePartOfSpeech = 0;
  std::vector<Token> sourceTokens;
  std::vector<Token> targetTokens;
};

}  // namespace ej

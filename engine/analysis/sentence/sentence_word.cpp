/*
 * Empties a word record for reuse; swapping with empty temporaries frees storage that clear()
 * would normally keep, and masks spare selected bits.
 */
#include "engine/analysis/sentence/sentence_word.h"

namespace ej {

SentenceWord& SentenceWord::Reset() {
  flags &= kTransferFlags;
  token = kNoToken;
  std::string().swap(text);
  start = 0;
  end = 0;
  std::vector<FinePOS_EX>().swap(readings);
  hyphenChainsStarting = 0;
  hyphenChainsEnding = 0;
  attributes = 0;
  trailing &= static_cast<std::uint8_t>(~kSpaceAfter);
  return *this;
}

}  // namespace ej

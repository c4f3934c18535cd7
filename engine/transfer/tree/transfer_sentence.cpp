/*
 * Joins words into bracketed English text and lays out a word list with source offsets.
 */
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej {

std::string TransferSentence::Bracket(std::size_t first, std::size_t last) const {
  std::string out = "{ ";
  // A last beyond the sentence is cut off; a first beyond it gives just "{  }".
  for (std::size_t i = first; i <= last && i < WordCount(); ++i) {
    if (i != first) out.push_back(' ');
    out += Word(i).text;
  }
  out += " }";
  return out;
}

WordListSentence WordListSentence::FromTexts(const std::vector<std::string>& texts) {
  std::vector<TransferWord> words;
  std::size_t offset = 0;
  for (const std::string& text : texts) {
    words.push_back(
        {text, static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(offset + text.size())});
    // The extra 1 is the joining blank: "I", "eat" get 0:1 and 2:5.
    offset += text.size() + 1;
  }
  return WordListSentence(std::move(words));
}

}  // namespace ej

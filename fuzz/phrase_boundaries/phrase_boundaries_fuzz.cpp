// The words of a sentence come from the user's text: any sequence of words, brackets, quotes and
// dashes must give regions inside the sentence, each from a start to an end not before it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/boundaries/phrase_boundaries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ej::BoundaryWord> words;
  for (std::string word; in >> word && words.size() < 2000;) words.push_back({word, word == "NN"});
  // Short inputs are repeated so that the sentence reaches the length the patterns look at.
  const std::size_t n = words.size();
  while (n > 0 && words.size() < ej::kBoundaryMinWords) words.push_back(words[words.size() % n]);
  const int count = static_cast<int>(words.size());
  ej::PhraseBoundaryFinder finder(words, [&](int first, int last) {
    if (first < 0 || last < first || last >= count) __builtin_trap();
  });
  finder.Run();
  return 0;
}

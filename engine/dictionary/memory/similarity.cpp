// The similarity score of two sentences: the longest common subsequence of their words.
#include <vector>

#include "engine/dictionary/memory/sentence_matching.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej::tm {

std::vector<WordRef> SplitWords(std::string_view text) {
  std::vector<WordRef> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = CharLength(text, i);
    const auto b = static_cast<unsigned char>(text[i]);
    const bool delimiter = n == 1 && (b == ' ' || IsPunctuation(b));
    if (delimiter) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < text.size()) {
      const std::size_t m = CharLength(text, i);
      const auto c = static_cast<unsigned char>(text[i]);
      if (m == 1 && (c == ' ' || IsPunctuation(c))) break;
      i += m;
    }
    words.push_back({begin, i - begin});
  }
  return words;
}

bool Similar(std::string_view query, std::string_view source, int threshold, QMVMatchCollector& collector) {
  const std::vector<WordRef> q = SplitWords(query);
  const std::vector<WordRef> s = SplitWords(source);
  const std::size_t c = q.size();
  const std::size_t d = s.size();
  if (c == 0 || d == 0) return false;
  // Whole percentages, tested before the table is built: 3 words against 4 give 75 and 133, so a
  // threshold of 80 rejects them. The score cannot exceed the smaller ratio, because the common
  // words are at most the shorter count.
  if (static_cast<int>(c * 100 / d) < threshold || static_cast<int>(d * 100 / c) < threshold) return false;
  // The table counts in single bytes, so more than 255 common words would wrap round.
  if (c > kMaxSimilarityWords || d > kMaxSimilarityWords) return false;

  auto word = [](std::string_view t, const WordRef& w) { return t.substr(w.offset, w.length); };
  // table[i][j]: common words of the first i query words and the first j source words.
  std::vector<unsigned char> table((c + 1) * (d + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> unsigned char& { return table[i * (d + 1) + j]; };
  for (std::size_t i = 1; i <= c; ++i) {
    for (std::size_t j = 1; j <= d; ++j) {
      if (word(query, q[i - 1]) == word(source, s[j - 1]))
        at(i, j) = static_cast<unsigned char>(at(i - 1, j - 1) + 1);
      else
        at(i, j) = std::max(at(i - 1, j), at(i, j - 1));
    }
  }
  std::vector<MatchSpan> spans;
  std::size_t i = c, j = d;
  // Walks back from the full lengths. A word pair is taken where the count rises by one over all
  // three earlier cells; otherwise the walk moves to the neighbour with the larger count, so no
  // common word is lost. Inserting in front keeps the spans in query order.
  while (i > 0 && j > 0) {
    const unsigned char diag = at(i - 1, j - 1);
    if (at(i - 1, j) == diag && at(i, j - 1) == diag && at(i, j) == diag + 1) {
      spans.insert(spans.begin(), MakeSpan(static_cast<std::uint32_t>(q[i - 1].offset),
                                           static_cast<std::uint32_t>(q[i - 1].offset + q[i - 1].length)));
      --i;
      --j;
    } else if (at(i - 1, j) >= at(i, j - 1)) {
      --i;
    } else {
      --j;
    }
  }
  const double m = static_cast<double>(spans.size());
  // Extra words on either side lower the score: 3 common words of 4 and 4 give 9 / 16, or 56.25,
  // cut to 56.
  const int score = static_cast<int>(m * m / (static_cast<double>(c) * static_cast<double>(d)) * 100.0);
  if (score < threshold) return false;
  collector.Offer(spans, score);
  return true;
}

}  // namespace ej::tm

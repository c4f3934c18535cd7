/*
 * Sorts words by the first means that gives them a reading and adds up the results.
 * MeasureCoverage counts how often each distinct word occurs, asks CoverOf once for each, and
 * files the answer under its enum value. The shares are sums over those tallies, so they rely on
 * WordCover running from exact lookup to unknown.
 */
#include "engine/lookup/corpus/stack_coverage.h"

#include <algorithm>
#include <unordered_map>

#include "engine/lookup/special/number_words.h"

namespace ej::prose {
namespace {

bool HasDigit(const std::string& w) {
  return std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Words the scanner makes internet-address tokens of.
bool LooksLikeAddress(const std::string& w) {
  return w.find("://") != std::string::npos || w.rfind("www.", 0) == 0 ||
         (w.find('@') != std::string::npos && w.find('.') != std::string::npos);
}

// A hyphen chain between letters or digits, which gets its hyphen-sequence readings.
bool IsHyphenSequence(const std::string& w) {
  // A hyphen at the front or the end does not count: "well-known" passes, "-v" and "pre-" do not.
  const std::size_t at = w.find('-');
  auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  return at != std::string::npos && at > 0 && alnum(w.front()) && alnum(w.back());
}

}  // namespace

// Adds the tallies from kExact up to and including cover: with running {70, 20, 5, 5}, kStack
// gives 90 of 100, or 0.9. No words at all give 0.0.
double CoverageCounts::RunningShare(WordCover cover) const {
  std::size_t n = 0;
  for (int i = 0; i <= static_cast<int>(cover); ++i) n += running[i];
  return runningTotal == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(runningTotal);
}

double CoverageCounts::DistinctShare(WordCover cover) const {
  std::size_t n = 0;
  for (int i = 0; i <= static_cast<int>(cover); ++i) n += distinct[i];
  return distinctTotal == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(distinctTotal);
}

WordCover CoverOf(const std::string& word, const Dictionary_EX& system, const Dictionary_EX& stack) {
  if (!system.Lookup(word).AtEnd()) return WordCover::kExact;
  if (!stack.Lookup(word).AtEnd()) return WordCover::kStack;
  // Numbers and identifiers (digits), addresses, initials, hyphen sequences, and capitalised
  // words, which get their proper-noun readings.
  if (HasDigit(word) || LooksLikeAddress(word) || IsInitialSequence(word, false) || IsHyphenSequence(word) ||
      (word[0] >= 'A' && word[0] <= 'Z')) {
    return WordCover::kPseudo;
  }
  return WordCover::kUnknown;
}

CoverageCounts MeasureCoverage(const std::vector<std::string>& words, const Dictionary_EX& system,
                               const Dictionary_EX& stack) {
  std::unordered_map<std::string, std::size_t> frequency;
  for (const std::string& w : words) ++frequency[w];
  CoverageCounts counts;
  for (const auto& [word, n] : frequency) {
    const WordCover cover = CoverOf(word, system, stack);
    // A word met five times adds 5 to the running tally and 1 to the distinct one.
    counts.running[static_cast<int>(cover)] += n;
    counts.distinct[static_cast<int>(cover)] += 1;
    counts.runningTotal += n;
    counts.distinctTotal += 1;
    if (cover == WordCover::kUnknown) counts.unknownByFrequency.push_back({n, word});
  }
  // Equal counts are ordered by the word, because the hash map yields its entries in no fixed
  // order and the list would otherwise vary.
  std::sort(counts.unknownByFrequency.begin(), counts.unknownByFrequency.end(),
            [](const auto& a, const auto& b) {
              return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
  return counts;
}

}  // namespace ej::prose

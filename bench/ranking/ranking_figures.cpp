// How the ranking ends over real English: the share of sentences with a full parse, a fallback
// tree or no tree, and the ranking's time per sentence (median, 99th percentile, longest), over
// the dev corpus and over prose sentences of the machine's documentation (of at most 60 words).
// RANKING_FIGURES_SLOW=<microseconds> lists the sentences whose ranking took longer;
// RANKING_FIGURES_ALTERNATIVES=<width> keeps every derivation.
//
//   ranking_figures [corpus.tsv] [System.VLZs] [prose sentences, default 10000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench/ranking/ranked_sentence.h"
#include "engine/analysis/ranking/parse_ranking.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/core/translation_core_lock.h"
#include "engine/lookup/corpus/development_sentences.h"
#include "engine/lookup/corpus/english_prose.h"

namespace {

// Longer "sentences" of the documentation are option tables and examples run together.
constexpr std::size_t kMaxProseWords = 60;

struct Figures {
  std::size_t full = 0, fallback = 0, none = 0, limit = 0;
  std::vector<double> microseconds;
  std::size_t longestWords = 0;
};

void Rank(ej::ranking_bench::SentenceRunner& runner, const std::string& sentence, Figures& f) {
  if (!runner.Prepare(sentence)) {
    ++f.limit;
    runner.Finish();
    return;
  }
  ej::SentenceContext& context = runner.Context();
  const auto start = std::chrono::steady_clock::now();
  bool limited = false;
  try {
    ej::RankChart();
  } catch (const ej::HitLimitException&) {
    limited = true;
  }
  const auto end = std::chrono::steady_clock::now();
  const double us = std::chrono::duration<double, std::micro>(end - start).count();
  f.microseconds.push_back(us);
  if (std::getenv("RANKING_FIGURES_SLOW") && us > std::atof(std::getenv("RANKING_FIGURES_SLOW")))
    std::fprintf(stderr, "%.0f us, %u words, %u nodes: %s\n", us, context.wordCount, context.parseNodeCount,
                 sentence.c_str());
  f.longestWords = std::max<std::size_t>(f.longestWords, context.wordCount);
  if (limited) {
    ++f.limit;
  } else if (!context.bestTree) {
    ++f.none;
  } else if (context.resultFlag) {
    ++f.fallback;
  } else {
    ++f.full;
  }
  runner.Finish();
}

void Report(const char* name, Figures& f) {
  const std::size_t n = f.full + f.fallback + f.none + f.limit;
  std::sort(f.microseconds.begin(), f.microseconds.end());
  const auto at = [&](double q) {
    return f.microseconds.empty()
               ? 0.0
               : f.microseconds[std::min(f.microseconds.size() - 1,
                                         static_cast<std::size_t>(q * f.microseconds.size()))];
  };
  const auto pct = [&](std::size_t k) {
    return n ? 100.0 * static_cast<double>(k) / static_cast<double>(n) : 0.0;
  };
  std::printf(
      "%s: %zu sentences; full parse %zu (%.1f%%), fallback %zu (%.1f%%), no tree %zu (%.1f%%), "
      "limit hit %zu (%.1f%%)\n",
      name, n, f.full, pct(f.full), f.fallback, pct(f.fallback), f.none, pct(f.none), f.limit, pct(f.limit));
  std::printf(
      "  ranking time per sentence: median %.1f us, p99 %.1f us, longest %.1f us (longest sentence %zu "
      "words)\n",
      at(0.5), at(0.99), f.microseconds.empty() ? 0.0 : f.microseconds.back(), f.longestWords);
}

}  // namespace

int main(int argc, char** argv) {
  const char* corpus = argc > 1 ? argv[1] : QUOREL_DEV_CORPUS;
  const char* dictionary = argc > 2 ? argv[2] : QUOREL_SYSTEM_DICTIONARY;
  const std::size_t proseCount = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 10000;
  ej::TranslationCoreGuard guard;
  // RANKING_FIGURES_ALTERNATIVES=<width> ranks with every derivation kept, as for the
  // alternatives table.
  if (const char* width = std::getenv("RANKING_FIGURES_ALTERNATIVES"))
    ej::SetWordAlternativesMode(static_cast<std::uint16_t>(std::strtoul(width, nullptr, 10)));
  ej::ranking_bench::SentenceRunner runner(dictionary);
  if (!runner.IsOpen()) {
    std::fprintf(stderr, "ranking_figures: cannot open %s\n", dictionary);
    return 1;
  }
  Figures dev;
  std::ifstream in(corpus);
  for (const std::string& english : ej::prose::DevelopmentSentences(in)) Rank(runner, english, dev);
  Report("ej-dev.tsv", dev);
  if (proseCount > 0) {
    std::vector<std::string> sentences;
    for (const std::string& text : ej::prose::MachineEnglishTexts(1500))
      for (std::string& s : ej::prose::ProseSentences(text, 3))
        if (ej::prose::RunningWords(s).size() <= kMaxProseWords) sentences.push_back(std::move(s));
    Figures prose;
    const std::size_t count = std::min(proseCount, sentences.size());
    for (std::size_t i = 0; i < count; ++i) Rank(runner, sentences[i * sentences.size() / count], prose);
    Report("documentation prose", prose);
  }
  return 0;
}

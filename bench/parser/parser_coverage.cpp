// The share of the dev corpus's sentences, per level, whose chart holds an S over the whole
// sentence under the built-in grammar, the words seeded from the built system dictionary.
//
//   parser_coverage [corpus.tsv] [System.VLZs] [--trees]
#include <cstdio>
#include <cstring>
#include <map>

#include "bench/parser/parser_corpus.h"
#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/english/english_grammar.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/parser/chart_tree_text.h"
#include "engine/analysis/parser/testing/sentence_seeding.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/core/translation_core_lock.h"

// Parses the whole corpus twice, at speed 0 and at speed 10, and prints for each speed how many
// sentences of each level got a full parse. The dictionary is opened first, then the core guard is
// taken and the grammar installed, and both stay in force for all the parsing. Each sentence gets
// a fresh context that is seeded, parsed and queried before it goes away.
int main(int argc, char** argv) {
  const char* corpus = argc > 1 ? argv[1] : QUOREL_DEV_CORPUS;
  const char* dictionaryPath = argc > 2 ? argv[2] : QUOREL_SYSTEM_DICTIONARY;
  // Recognised only as the third argument, so both paths must be given before it.
  const bool trees = argc > 3 && std::strcmp(argv[3], "--trees") == 0;
  auto dictionary = parser_bench::OpenSystemDictionary(dictionaryPath);
  if (!dictionary) {
    std::fprintf(stderr, "parser_coverage: cannot open %s\n", dictionaryPath);
    return 1;
  }
  ej::TranslationCoreGuard guard;
  ej::InstallEnglishGrammar();
  std::map<int, std::pair<int, int>> byLevel;  // level -> (parsed, total)
  for (int speed : {0, 10}) {
    byLevel.clear();
    for (const auto& s : parser_bench::ReadCorpus(corpus)) {
      ej::SentenceContext context{ej::DictionaryPreferenceWeights{}};
      ej::SetTranslationSpeed(static_cast<std::uint16_t>(speed));
      ej::testing::SeedSentence(context, ej::testing::SplitSentence(s.english), *dictionary);
      bool parsed = false;
      try {
        ej::ParseChart();
        // Skipped when the parser throws at a limit, so such a sentence counts as not parsed.
        parsed = ej::HasFullParse(ej::sym::kS);
      } catch (const ej::HitLimitException&) {
      }
      // The first sentence of a level inserts 0/0 and is counted at once, so the percentage below
      // never divides by zero.
      auto& [ok, total] = byLevel[s.level];
      ok += parsed ? 1 : 0;
      ++total;
      if (trees && speed == 0) {
        const auto tree = ej::BestTreeText(ej::sym::kS);
        std::printf("%d %s\t%s\n", s.level, s.english.c_str(), tree ? tree->c_str() : "-");
      }
    }
    std::printf("speed %d%%:", speed);
    for (const auto& [level, counts] : byLevel) {
      std::printf("  level %d: %d/%d (%.0f%%)", level, counts.first, counts.second,
                  100.0 * counts.first / counts.second);
    }
    std::printf("\n");
  }
  return 0;
}

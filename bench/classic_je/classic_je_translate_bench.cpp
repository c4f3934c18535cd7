// The classic Japanese-to-English translation of the development corpus in one process: the
// analyzer writes each sentence's tree, the sentence driver runs the grammar and builds the
// English. Sentences per second over the whole corpus, and how many came out as English rather
// than as one of the driver's messages. Needs the built dictionary folder (the morphology files
// and the grammar with its dictionaries).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "tools/je-classic-translate/classic_je_translator.h"

namespace {

std::vector<std::string> CorpusSentences() {
  std::vector<std::string> sentences;
  std::ifstream in("/work/shared/corpus/je-dev.tsv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string id, level, japanese;
    if (std::getline(fields, id, '\t') && std::getline(fields, level, '\t') &&
        std::getline(fields, japanese, '\t'))
      sentences.push_back(platform::text::Utf8ToCp932(japanese));
  }
  return sentences;
}

class RealClock : public classic::DriverHost {
 public:
  std::uint32_t NowMilliseconds() override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
};

void TranslateCorpus(benchmark::State& state) {
  const std::string dir = CLASSIC_DICTIONARY_DIR;
  if (!std::filesystem::exists(dir + "GROM.ROM") || !std::filesystem::exists(dir + "moadict.dat")) {
    state.SkipWithError("the dictionary folder is not built");
    return;
  }
  const auto sentences = CorpusSentences();
  if (sentences.empty()) {
    state.SkipWithError("no development corpus");
    return;
  }
  std::string home = (std::filesystem::temp_directory_path() / "je-bench-XXXXXX").string();
  if (!::mkdtemp(home.data())) {
    state.SkipWithError("no profile folder");
    return;
  }
  ::setenv("QUOREL_HOME", home.c_str(), 1);
  {
    classic::EngineProfile profile;
    profile.Set("DICP", "dir", dir);
    RealClock host;
    classic::ClassicJeTranslator translator(profile, host);
    std::string error;
    if (!translator.Init(&error)) {
      state.SkipWithError(error.c_str());
    } else {
      std::size_t english = 0, total = 0;
      for (auto _ : state) {
        for (const std::string& s : sentences) {
          for (const auto& t : translator.TranslateText(s)) {
            ++total;
            english += t.translation.flag == 0;
            translator.Engine().ContinueWithNextSentence();
          }
        }
      }
      state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sentences.size()));
      state.counters["english_share"] = total ? static_cast<double>(english) / static_cast<double>(total) : 0;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}
BENCHMARK(TranslateCorpus)->Unit(benchmark::kMillisecond);

}  // namespace

// Sentences per second: the sentences of the development corpus (up to 200) through tzcore's
// engine binding (text preparation, the library loaded by path, TransJE, the server's checks),
// the same sentences through the classic translator called directly, and through tzcore in its
// own process. Needs the built dictionary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classic/common/engine_profile.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/text/cp932.h"
#include "tools/je-classic-translate/classic_je_translator.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/contract/tz_interfaces.h"
#include "tzcore/engine_binding.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace {

namespace fs = std::filesystem;

// Each row must have at least three tab-separated fields. The third is kept and converted from
// UTF-8 to CP932. A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> Sentences() {
  std::vector<std::string> sentences;
  std::ifstream in("/work/shared/corpus/je-dev.tsv");
  std::string line;
  // The first line is read and dropped, so it is never taken for a sentence.
  std::getline(in, line);
  // The size is tested first, so no row is read once 200 are held. Rows with too few fields do not
  // count towards the limit.
  while (sentences.size() < 200 && std::getline(in, line)) {
    std::stringstream fields(line);
    std::string id, level, japanese;
    if (std::getline(fields, id, '\t') && std::getline(fields, level, '\t') &&
        std::getline(fields, japanese, '\t'))
      sentences.push_back(platform::text::Utf8ToCp932(japanese));
  }
  return sentences;
}

// A profile home and a dictionary folder of this run's own (the tree file is written there).
bool Setup(benchmark::State& state) {
  // The benchmarks share one process: the first successful call builds the folders and later calls
  // return at once. After a failure the flag is still false, so the next benchmark tries again.
  static bool ready = false;
  if (ready) return true;
  // File names are appended to this path as they are, so it must end with a slash.
  const std::string built = CLASSIC_DICTIONARY_DIR;
  if (!fs::exists(built + "GROM.ROM") || !fs::exists(built + "moadict.dat")) {
    state.SkipWithError("the dictionary folder is not built");
    return false;
  }
  std::string home = (fs::temp_directory_path() / "tzcore-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so from here on home holds the name of the folder really
  // created.
  if (!::mkdtemp(home.data())) return false;
  ::setenv("QUOREL_HOME", home.c_str(), 1);
  ::setenv("QUOREL_RUNTIME_DIR", (home + "/run").c_str(), 1);
  // The dictionaries are linked, not copied. Files with .tre in their names are left out, so a
  // tree file written here cannot go through a link into the built folder.
  fs::create_directories(home + "/dic");
  for (const auto& e : fs::directory_iterator(built))
    if (e.is_regular_file() && e.path().filename().string().find(".tre") == std::string::npos)
      fs::create_symlink(e.path(), home + "/dic/" + e.path().filename().string());
  fs::create_directories(home + "/server");
  // The link bears the file name the binding expects, in the folder that ThroughTheServersBinding
  // passes to Load.
  fs::create_symlink(WMENGINE_LIBRARY, home + "/server/" + tzcore::kEngineFileName);
  // This must follow the setting of QUOREL_HOME. The object is a temporary one:
  // TheClassicTranslatorDirectly makes its own EngineProfile and sets no folder on it.
  classic::EngineProfile().Set("DICP", "dir", home + "/dic/");
  ::setenv("TZCORE_BENCH_HOME", home.c_str(), 1);
  // Reached only when each step above has succeeded, so a half-built home is never taken for a
  // ready one.
  ready = true;
  return true;
}

// Wall seconds since `start`: the rate of sentences a caller sees, whoever spends the time.
double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Clock : public classic::DriverHost {
 public:
  std::uint32_t NowMilliseconds() override {
    // The cast keeps the low 32 bits, so the value wraps to 0 after 2^32 ms, about 49.7 days.
    // Unsigned differences between two readings stay right across one wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
};

// The corpus is read and the library loaded before the clock starts, so the rate covers the
// Translate calls alone.
void ThroughTheServersBinding(benchmark::State& state) {
  if (!Setup(state)) return;
  const auto sentences = Sentences();
  tzcore::EngineBinding binding;
  std::string error;
  // Needs a successful Setup, which sets the variable read here. Any result of Load but 1 ends the
  // benchmark with the binding's own message.
  if (binding.Load(std::string(std::getenv("TZCORE_BENCH_HOME")) + "/server/", &error) != 1) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t done = 0, total = 0;
  std::string english;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const auto& s : sentences) {
      ++total;
      // The comparison is made before the addition, so a positive result adds 1 and any other adds
      // 0.
      done += binding.Translate(s, false, &english) > 0;
    }
  state.counters["sentences/s"] = static_cast<double>(total) / Seconds(start);
  // A share from 0 to 1: 150 of 200 sentences gives 0.75. The divisor becomes 1 when there were no
  // sentences, which avoids 0/0.
  state.counters["translated"] = static_cast<double>(done) / static_cast<double>(total ? total : 1);
}

void TheClassicTranslatorDirectly(benchmark::State& state) {
  if (!Setup(state)) return;
  const auto sentences = Sentences();
  classic::EngineProfile profile;
  Clock host;
  // Declared after the profile and the host it is given, so it is destroyed before them.
  classic::ClassicJeTranslator translator(profile, host);
  std::string error;
  if (!translator.Init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const auto& s : sentences) {
      ++total;
      // The result is used for nothing else, so this keeps the compiler from dropping the work.
      // Successes are not counted, and this benchmark reports only a rate.
      benchmark::DoNotOptimize(translator.TranslateText(s));
    }
  state.counters["sentences/s"] = static_cast<double>(total) / Seconds(start);
}

// The same sentences through tzcore in its own process, started by COM, as a front end calls it:
// each sentence a Translate call with its text and result crossing as BSTRs.
void ThroughTzcoreInItsOwnProcess(benchmark::State& state) {
  if (!Setup(state)) return;
  const auto sentences = Sentences();
  using namespace platform::com;
  if (!tzcore::testing::registerTzcore()) {
    state.SkipWithError("tzcore -RegServer failed");
    return;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  tzcore::registerTzcoreInterfaces();
  {
    // The block ends before CoUninitialize, so the engine pointer and the strings are released
    // while COM is still initialised on this thread.
    CLSID clsid{};
    ComPtr<tzcore::ITZTranslationEngine> engine;
    if (FAILED(CLSIDFromProgID(tzcore::kEngineProgId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, tzcore::ITZTranslationEngine::iid,
                                engine.putVoid()))) {
      state.SkipWithError("tzcore could not be started");
      CoUninitialize();
      return;
    }
    // The texts become BSTRs before the clock starts, so the conversion from CP932 is not
    // measured.
    std::vector<Bstr> texts;
    for (const auto& s : sentences) texts.push_back(Bstr::FromCp932(s));
    std::size_t done = 0, total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
      for (const auto& t : texts) {
        ++total;
        // A new Bstr for each call, so each result is freed before the next sentence.
        Bstr english;
        done += engine->Translate(t.Get(), english.Receive()) == S_OK;
      }
    state.counters["sentences/s"] = static_cast<double>(total) / Seconds(start);
    state.counters["translated"] = static_cast<double>(done) / static_cast<double>(total ? total : 1);
  }
  CoUninitialize();
}

// One iteration is a pass over all the sentences. Real time is used because work done in another
// process does not show in this one's CPU time.
BENCHMARK(ThroughTheServersBinding)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(TheClassicTranslatorDirectly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ThroughTzcoreInItsOwnProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

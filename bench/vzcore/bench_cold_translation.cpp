// Translation through vzcore in its own process: from no vzcore running to the first translated
// sentence (launch, registration, connection, the job's dictionaries and translator), one
// sentence to an engine already running, and, beside it, the same sentence to an engine made in
// this process with the same preferences.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/job/pipeline_job_translator.h"
#include "engine/server/job/validate_preferences.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/server/vzcore_server.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/registry/testing/test_home.h"

using namespace platform::com;

namespace {

constexpr const char16_t* kSentence = u"The cat sat on the mat.";
// Eleven words, none of them in the translation memory.
constexpr const char16_t* kElevenWords = u"The old man walked slowly to the station in the rain.";

// One private home and session folder for the whole run, with vzcore registered.
struct Home {
  // Member initialisers run before the constructor's body, so the private home exists by the time
  // vzcore is registered.
  std::string dir = platform::registry::testing::makeTestHome();
  Home() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ej::registerEngineInterfaces();
    pid_t child = fork();
    if (child == 0) {
      execl(VZCORE_PROGRAM, VZCORE_PROGRAM, "-RegServer", static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit leaves the forked copy without running the exit
      // handlers or flushing the streams it shares with the parent.
      _exit(127);
    }
    int status = 0;
    // Registration must have ended before a benchmark looks up the ProgID.
    waitpid(child, &status, 0);
  }
  ~Home() {
    std::error_code ignored;
    // The form with an error code is used so that a failed removal does not throw from a
    // destructor.
    std::filesystem::remove_all(dir, ignored);
  }
};

// Made by whichever benchmark runs first and kept until the program ends. Each benchmark calls it
// before any COM call, since the constructor also initialises COM.
Home& home() {
  static Home h;
  return h;
}

ComPtr<IDispatch> StartEngine(CLSID clsid) {
  ComPtr<IDispatch> engine;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IDispatch::iid, engine.putVoid())))
    return nullptr;
  return engine;
}

bool TranslateOnce(IDispatch* engine, const char16_t* sentence = kSentence) {
  Variant arg = Variant::fromString(sentence);
  DispatchOutcome o = callByName(engine, u"Translate", DISPATCH_METHOD, {static_cast<VARIANT*>(&arg), 1});
  // The type is tested before bstrVal is read, as the union holds a string only for VT_BSTR. An
  // empty translation counts as a failure.
  return o.hr == S_OK && o.result.vt == VT_BSTR && SysStringLen(o.result.bstrVal) > 0;
}

// A server counts as running while the classes folder holds an entry named after its class id. The
// folder must exist, because this form of directory_iterator throws otherwise.
bool ServerRunning(const CLSID& clsid) {
  for (auto& e :
       std::filesystem::directory_iterator(std::getenv("QUOREL_RUNTIME_DIR") + std::string("/classes")))
    if (e.path().filename().string() == clsid.str()) return true;
  return false;
}

void BM_VzcoreColdStartToFirstTranslation(benchmark::State& state) {
  home();
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid))) {
    state.SkipWithError("vzcore is not registered");
    return;
  }
  for (auto _ : state) {
    // Launch and first translation are both inside the timed part. The ProgID lookup is not, as it
    // was done once before the loop.
    ComPtr<IDispatch> engine = StartEngine(clsid);
    if (!engine) {
      state.SkipWithError("vzcore did not start");
      return;
    }
    if (!TranslateOnce(engine.get())) {
      state.SkipWithError("vzcore did not translate");
      return;
    }
    state.PauseTiming();
    // Drops this process's only reference to the engine, with the timer paused, so that the
    // server's shutdown is not measured. The wait below can begin only after this.
    engine = nullptr;
    // Wait for this server to be gone, so the next round starts cold.
    for (int i = 0; i < 500 && ServerRunning(clsid); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // A further pause after the entry has gone. The loop above gives up after 500 waits of 2 ms,
    // so a round is held up for about a second at most before this.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VzcoreColdStartToFirstTranslation)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_VzcoreWarmSentence(benchmark::State& state) {
  home();
  CLSID clsid;
  ComPtr<IDispatch> engine;
  // The test runs left to right: the engine is started only once clsid has been filled in.
  if (FAILED(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid)) || !(engine = StartEngine(clsid))) {
    state.SkipWithError("vzcore did not start");
    return;
  }
  // The launch is outside the loop, but there is no untimed first call, so whatever the engine
  // does on its first sentence is included.
  for (auto _ : state)
    if (!TranslateOnce(engine.get(), kElevenWords)) {
      state.SkipWithError("vzcore did not translate");
      return;
    }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VzcoreWarmSentence)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same sentence to an engine of vzcore's own classes in this process, with a copy of the
// preferences vzcore's engines have by default (the same dictionaries).
void BM_InProcessSentence(benchmark::State& state) {
  home();
  CLSID clsid;
  ComPtr<IDispatch> remote;
  if (FAILED(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid)) || !(remote = StartEngine(clsid))) {
    state.SkipWithError("vzcore did not start");
    return;
  }
  ComPtr<IUnknown> defaults;
  if (FAILED(remote.as<ej::ITranslationEngine>()->GetDefaultPreferences(defaults.put())) || !defaults) {
    state.SkipWithError("vzcore gave no preferences");
    return;
  }
  auto given = defaults.as<ej::ITranslationPreferences>();
  auto prefs = ej::TranslationPreferences::create();
  // The number of preferences is not asked for: the index rises until either call fails, and each
  // pair read before that is copied.
  for (INT i = 0;; ++i) {
    Bstr tag, value;
    if (FAILED(given->GetIthPreferenceTag(i, tag.Receive())) ||
        FAILED(given->GetPreference(tag.Get(), value.Receive())))
      break;
    prefs->SetPreference(tag.Get(), value.Get());
  }
  // The running vzcore is let go before this process registers factories under the same class ids.
  remote = nullptr;
  std::vector<DWORD> cookies;
  // Each class in the map gets a factory registered in this process, so the CoCreateInstance below
  // can be answered here. Only cookies of successful registrations are kept, for the revoking at
  // the end.
  for (const ej::ObjectMapEntry& e : ej::objectMap()) {
    ComPtr<IClassFactory> f = e.makeClassObject();
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(e.contract->clsid, f.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                        &cookie)))
      cookies.push_back(cookie);
  }
  // The validator and the translator are installed before the engine is created and given its
  // preferences.
  ej::SetPreferencesValidator(&ej::ValidatePreferences);
  ej::InstallPipelineTranslator();
  ComPtr<ej::ITranslationEngine> engine;
  if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ej::ITranslationEngine::iid,
                                 engine.putVoid())) &&
      SUCCEEDED(engine->SetPreferences(prefs.as<IUnknown>().get()))) {
    auto dispatch = engine.as<IDispatch>();
    for (auto _ : state)
      if (!TranslateOnce(dispatch.get(), kElevenWords)) {
        state.SkipWithError("the engine in this process did not translate");
        // Leaves the loop without returning, so the engine is still released and the factories
        // revoked.
        break;
      }
    state.SetItemsProcessed(state.iterations());
  } else {
    state.SkipWithError("no engine in this process");
  }
  // The engine goes first, then the factories. Revoking them keeps a later CoCreateInstance for
  // these classes from being answered by this process.
  engine = nullptr;
  for (DWORD c : cookies) CoRevokeClassObject(c);
}
BENCHMARK(BM_InProcessSentence)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

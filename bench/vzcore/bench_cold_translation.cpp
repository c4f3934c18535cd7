// Translation through vzcore in its own process: from no vzcore running to the first translated
// sentence (launch, registration, connection, the job's dictionaries and translator), and one
// sentence to an engine already running.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/registry/testing/test_home.h"

using namespace platform::com;

namespace {

constexpr const char16_t* kSentence = u"The cat sat on the mat.";

// One private home and session folder for the whole run, with vzcore registered.
struct Home {
  std::string dir = platform::registry::testing::makeTestHome();
  Home() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ej::registerEngineInterfaces();
    pid_t child = fork();
    if (child == 0) {
      execl(VZCORE_PROGRAM, VZCORE_PROGRAM, "-RegServer", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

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

bool TranslateOnce(IDispatch* engine) {
  Variant arg = Variant::fromString(kSentence);
  DispatchOutcome o = callByName(engine, u"Translate", DISPATCH_METHOD, {static_cast<VARIANT*>(&arg), 1});
  return o.hr == S_OK && o.result.vt == VT_BSTR && SysStringLen(o.result.bstrVal) > 0;
}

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
    engine = nullptr;
    // Wait for this server to be gone, so the next round starts cold.
    for (int i = 0; i < 500 && ServerRunning(clsid); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_VzcoreColdStartToFirstTranslation)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_VzcoreWarmSentence(benchmark::State& state) {
  home();
  CLSID clsid;
  ComPtr<IDispatch> engine;
  if (FAILED(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid)) || !(engine = StartEngine(clsid))) {
    state.SkipWithError("vzcore did not start");
    return;
  }
  for (auto _ : state)
    if (!TranslateOnce(engine.get())) {
      state.SkipWithError("vzcore did not translate");
      return;
    }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VzcoreWarmSentence)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

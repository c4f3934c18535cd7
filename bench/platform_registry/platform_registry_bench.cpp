// Registry calls as the programs make them: reading a setting, writing one, opening a key path.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/registry.h"

namespace {

using namespace platform::registry;

struct Fixture {
  Fixture() {
    // mkdtemp writes over the six X's in place, so it needs a writable buffer, and the finished
    // directory name is read back from the same string.
    std::string templ = (std::filesystem::temp_directory_path() / "quorel-regbench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    dir = templ;
    registry = std::make_unique<Registry>(dir + "/registry.db");
    registry->CreateKey(2, "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences", &key,
                        nullptr);
    registry->SetValue(key, "Speed", REG_DWORD, std::string(4, '\1'));
  }
  ~Fixture() {
    // The registry is destroyed before its directory is removed, so the object no longer exists
    // when registry.db is deleted.
    registry.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  std::unique_ptr<Registry> registry;
  KeyId key = 0;
};

void QueryValue(benchmark::State& state) {
  Fixture f;
  std::string data;
  DWORD type;
  // The fixture stored this value as "Speed"; asking for "speed" makes the lookup deal with a name
  // in another case, as OpenKeyPath does with its path.
  for (auto _ : state) f.registry->QueryValue(f.key, "speed", &type, &data);
}
BENCHMARK(QueryValue);

void OpenKeyPath(benchmark::State& state) {
  Fixture f;
  KeyId k;
  for (auto _ : state)
    f.registry->OpenKey(2, "software\\quorel\\commonpreferences\\translationenginepreferences", &k);
}
BENCHMARK(OpenKeyPath);

void SetValue(benchmark::State& state) {
  Fixture f;
  int i = 0;
  // The cast keeps the counter's low byte, so consecutive writes differ: pass 1 stores four bytes
  // of 1, and pass 257 stores the same again.
  for (auto _ : state)
    f.registry->SetValue(f.key, "Counter", REG_DWORD, std::string(4, static_cast<char>(++i)));
}
BENCHMARK(SetValue);

}  // namespace

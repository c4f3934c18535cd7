// Arbitrary bytes as the registry database file: opening it either fails with a RegistryError
// or gives a registry that can be walked and written without a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/registry.h"

namespace {

using namespace platform::registry;

const std::string& WorkDir() {
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "quorel-regfuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    return templ;
  }();
  // The folder goes with the run. Registered after `dir` is made, so it runs before `dir` is
  // destroyed.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return dir;
}

void Walk(Registry& r, KeyId key, int depth, int* budget) {
  if (depth > 8 || --*budget < 0) return;
  std::string name, data;
  DWORD type = 0;
  for (DWORD i = 0; i < 32 && r.EnumValue(key, i, &name, &type, &data) == ERROR_SUCCESS; ++i) {
    r.QueryValue(key, name, &type, &data);
  }
  KeyInfo info;
  r.QueryInfo(key, &info);
  for (DWORD i = 0; i < 32 && r.EnumKey(key, i, &name) == ERROR_SUCCESS; ++i) {
    KeyId child = 0;
    if (r.OpenKey(key, name, &child) == ERROR_SUCCESS) Walk(r, child, depth + 1, budget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WorkDir() + "/registry.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    Registry r(path);
    int budget = 200;
    for (KeyId root = 1; root <= 3; ++root) Walk(r, root, 0, &budget);
    KeyId k = 0;
    if (r.CreateKey(2, "Software\\Quorel\\Fuzz", &k, nullptr) == ERROR_SUCCESS) {
      r.SetValue(k, "v", REG_BINARY, std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
      r.DeleteKey(2, "Software", true);
    }
  } catch (const RegistryError&) {
    // a clear refusal is the expected answer to damaged bytes
  }
  return 0;
}

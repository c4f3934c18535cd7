/*
 * Parses the switches and one library name, loads that library, and calls its registration or
 * unregistration entry point between CoInitializeEx and CoUninitialize. Each stage that fails
 * reports through one helper, which /s silences, and returns its own status, so a script can tell
 * the stages apart without reading the text.
 */
#include "tools/regsvr/regsvr.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>

#include "platform/com/apartment.h"

namespace tools::regsvr {

using namespace platform::com;

int run(const std::vector<std::string>& args, std::ostream& out) {
  bool unregister = false, silent = false;
  std::string library;
  for (const std::string& a : args) {
    if ((a.size() == 2) && (a[0] == '/' || a[0] == '-') && (a[1] == 'u' || a[1] == 'U')) {
      unregister = true;
    } else if ((a.size() == 2) && (a[0] == '/' || a[0] == '-') && (a[1] == 's' || a[1] == 'S')) {
      silent = true;
    } else if (library.empty()) {
      library = a;
    } else {
      // A second name empties the first, so ["a.so", "b.so"] ends in the usage message and status
      // 1.
      library.clear();
      break;
    }
  }
  auto say = [&](const std::string& s) {
    if (!silent) out << s << "\n";
  };
  if (library.empty()) {
    say("usage: regsvr [/u] [/s] <server library>");
    return 1;
  }
  // The library named on the command line is loaded by its full path, never searched for.
  char full[PATH_MAX];
  if (!realpath(library.c_str(), full)) {
    say("cannot find " + library);
    return 3;
  }
  // RTLD_NOW resolves the library's undefined functions here, so a missing one gives status 3
  // instead of stopping the process inside the entry point.
  void* handle = dlopen(full, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which must not be appended to a std::string.
    const char* why = dlerror();
    say(std::string("cannot load ") + full + ": " + (why ? why : "unknown error"));
    return 3;
  }
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  using Fn = HRESULT (*)();
  auto fn = reinterpret_cast<Fn>(dlsym(handle, entry));
  if (!fn) {
    say(std::string(full) + " has no " + entry);
    dlclose(handle);
    return 4;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  HRESULT hr = fn();
  CoUninitialize();
  // The library stays loaded: objects or threads it started may still refer to its code.
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  // FAILED looks only at the sign of the code, so S_FALSE counts as success.
  if (FAILED(hr)) {
    say(std::string(entry) + " in " + full + " failed with " + code);
    return 5;
  }
  say(std::string(entry) + " in " + full + " succeeded");
  return 0;
}

}  // namespace tools::regsvr

// Test support for programs that call tzcore in its own process: the built program's path, a
// private, writable dictionary folder named in the test user's profile, and the registration.
// Include after the test home is made (platform/registry/testing/program_test_home.h), so that
// the profile and the registry written are the test's own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "classic/common/engine_profile.h"

namespace tzcore::testing {

// The tzcore program of this build, with libwmengine.so beside it.
inline const char* tzcoreProgram() { return TZCORE_PROGRAM; }

// Whether the engine's data (the grammar and the morphology dictionary) is built.
inline bool engineDataBuilt() {
  const std::string built = TZCORE_DICTIONARY_DATA;
  return std::filesystem::exists(built + "/GROM.ROM") && std::filesystem::exists(built + "/moadict.dat");
}

// Makes `folder` hold links to every built data file (the engine writes its run files beside
// them, so each server process wants a folder of its own) and names it as DICP "dir".
inline bool usePrivateDictionaries(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;
  for (const auto& entry : fs::directory_iterator(TZCORE_DICTIONARY_DATA, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.find(".tre") != std::string::npos ||
        name.find("make") != std::string::npos)
      continue;
    if (!fs::exists(folder + "/" + name)) fs::create_symlink(entry.path(), folder + "/" + name, ec);
  }
  return classic::EngineProfile().Set("DICP", "dir", folder + "/");
}

// Runs `program` with one argument and waits: its exit status, or -1 when it did not exit.
inline int runProgram(const std::string& program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// "-RegServer": the five classes, pointing at the program, and the J-to-E settings reset.
inline bool registerTzcore(const std::string& program = TZCORE_PROGRAM) {
  return runProgram(program, "-RegServer") == 0;
}

}  // namespace tzcore::testing

// What the shell's tests that start programs share: running a program to its end, and the
// test's own child processes (the servers COM started for it), to wait for or end them.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace shell::testing {

// Runs a program with its arguments and gives its exit status (-1 when it could not run).
inline int RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The living child processes of this test.
inline std::vector<pid_t> Children() {
  std::vector<pid_t> pids;
  for (const auto& d : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(d.path() / "stat");
    std::string pid, name, state;
    long ppid = 0;
    if (stat >> pid >> name >> state >> ppid && ppid == getpid() && state != "Z")
      pids.push_back(std::stoi(pid));
  }
  return pids;
}

}  // namespace shell::testing

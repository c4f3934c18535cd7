// What the X11 tests of the grabber, the panel and the watcher share: the target program whose
// selection is grabbed (and, through child_processes.h, running programs and the test's
// children).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstdio>

#include "shell/applet/tests/child_processes.h"

namespace shell::testing {

// The program with the selection, with a pipe to its standard input (closing it ends the
// program) and one from its standard output.
class GrabTargetProcess {
 public:
  GrabTargetProcess(const char* program, const char* text) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {program, text, nullptr};
    if (posix_spawn(&pid_, program, &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = fdopen(out[0], "r");
  }
  GrabTargetProcess(const GrabTargetProcess&) = delete;
  GrabTargetProcess& operator=(const GrabTargetProcess&) = delete;
  ~GrabTargetProcess() {
    if (input_ >= 0) close(input_);
    if (output_) fclose(output_);
    if (pid_ > 0) {
      int status = 0;
      for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i) QTest::qWait(10);
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  // The target's X window once it is shown (0 when it never said).
  unsigned long long WaitReady() {
    unsigned long long id = 0;
    if (output_ && std::fscanf(output_, "ready %llu", &id) == 1) return id;
    return 0;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  FILE* output_ = nullptr;
};

}  // namespace shell::testing

/*
 * Provides an X display, either borrowed from the runner or served by an Xvfb started here. The
 * constructor goes through its steps in order and returns at the first failure with the reason in
 * why_; ok_ turns true only at the end of a path that worked. The process ids it stores are what
 * the destructor ends, so a start that fails halfway is still cleaned up.
 */
#include "platform/desktop/testing/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/desktop/x11/x11_connection.h"

extern char** environ;

namespace platform::desktop::testing {
namespace {

// Starts a program with its standard streams on /dev/null; other descriptors without
// close-on-exec are passed on.
int Spawn(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  // The pointers borrow the strings in argv, which outlive the spawn call; the list has to end in
  // a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

// The guard matters because kill with pid 0 would signal the caller's own process group. The
// program gets 200 waits of 10 ms, about two seconds, to exit before it is killed, and either way
// it is reaped.
void End(int pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

XSession& XSession::Shared(bool windowManager) {
  // The argument counts only on the first call, which builds the session.
  static std::unique_ptr<XSession> session(new XSession(windowManager));
  return *session;
}

XSession::XSession(bool windowManager) {
  // Under scripts/gui-test --x11 the runner has started Xvfb and openbox already, or says why it
  // could not.
  if (const char* why = std::getenv("QUOREL_X11_UNAVAILABLE"); why && *why) {
    why_ = why;
    return;
  }
  const char* display = std::getenv("DISPLAY");
  // server_ and windowManager_ stay 0 here, so the destructor leaves the runner's processes alone.
  if (std::getenv("QUOREL_X11_STARTED") && display && *display) {
    display_ = display;
    ok_ = true;
    return;
  }
  int fds[2];
  // Only the write end loses close-on-exec, so Xvfb inherits that one. The copy here is closed
  // after the spawn; otherwise an Xvfb that died early would not show as end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    why_ = "no pipe";
    return;
  }
  // The server writes the display number it took to the descriptor it is given.
  ::fcntl(fds[1], F_SETFD, 0);
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", "-noreset"});
  ::close(fds[1]);
  if (server_ == 0) {
    ::close(fds[0]);
    why_ = "Xvfb could not be started (is the xvfb package installed?)";
    return;
  }
  std::string number;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (number.empty() || number.back() != '\n') {
    pollfd p{fds[0], POLLIN, 0};
    // Recomputed each turn, so all the reads share one 20 second limit.
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
            .count());
    if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
    char c;
    if (::read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    why_ = "Xvfb did not report its display";
    return;
  }
  // "99" and a newline become ":99".
  number.pop_back();
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
  ::unsetenv("WAYLAND_DISPLAY");
  if (windowManager) {
    windowManager_ = Spawn({"openbox", "--sm-disable"});
    if (windowManager_ == 0) {
      why_ = "openbox could not be started";
      return;
    }
    // A running process is not yet a working window manager, so wait until it announces support,
    // retrying the connection if it failed.
    auto x = x11::XConnection::Open();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(x && x->WindowManagerSupports(x->ewmh()->_NET_ACTIVE_WINDOW))) {
      if (std::chrono::steady_clock::now() > until) {
        why_ = "openbox did not come up";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!x) x = x11::XConnection::Open();
    }
  }
  ok_ = true;
}

XSession::~XSession() {
  // The window manager is a client of the server, so it goes first.
  End(windowManager_);
  End(server_);
}

}  // namespace platform::desktop::testing

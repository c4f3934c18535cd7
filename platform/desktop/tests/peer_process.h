// The desktop tests' other program (desktop_peer), started with pipes on its standard streams.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Runs the peer as a child process and talks to it in lines over two pipes. Send writes a command,
// Wait collects output until a wanted line turns up, and Ask does one after the other. While
// waiting, the caller's pump keeps running, so both programs can serve each other. The constructor
// cannot return an error, so callers check started() before the first command.
extern char** environ;

namespace platform::desktop::testing {

class PeerProcess {
 public:
  // `pump` runs while waiting for an answer: the test's own event loop (it may be asked for the
  // clipboard it holds).
  PeerProcess(const std::string& program, std::function<void()> pump) : pump_(std::move(pump)) {
    int in[2], out[2];
    // Close-on-exec keeps the test's pipe ends out of the child, which would otherwise hold its
    // own input open and never see it end. The dup2 copies on 0 and 1 do not inherit the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);
    // The peer says "ready" just before it enters its event loop, so a true started_ means that it
    // is up, not merely spawned.
    started_ = pid_ != 0 && Wait("ready").has_value();
  }
  ~PeerProcess() {
    Send("quit");
    // Closing the pipe ends the peer's input, which makes it quit even if the command did not get
    // through.
    if (toPeer_ >= 0) ::close(toPeer_);
    if (fromPeer_ >= 0) ::close(fromPeer_);
    if (pid_ <= 0) return;
    // Allows at least three seconds (300 rounds of 10 ms) for an orderly exit before the kill;
    // either way the child is reaped.
    for (int i = 0; i < 300; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      if (pump_) pump_();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  // A copy would close the same descriptors and wait for the same child a second time.
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool started() const { return started_; }

  void Send(const std::string& line) {
    std::string data = line + "\n";
    if (toPeer_ >= 0) (void)!::write(toPeer_, data.data(), data.size());
  }
  // The next line that starts with `prefix` (lines before it that do not are kept for later).
  std::optional<std::string> Wait(const std::string& prefix, int milliseconds = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      // Lines kept from earlier are searched first, so a "fired 7" that came in before some other
      // answer is still found.
      for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].compare(0, prefix.size(), prefix) == 0) {
          std::string found = lines_[i];
          lines_.erase(lines_.begin() + static_cast<long>(i));
          return found;
        }
      }
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      if (pump_) pump_();
      pollfd p{fromPeer_, POLLIN, 0};
      // The short timeout of 5 ms brings the loop back to the pump often.
      if (::poll(&p, 1, 5) > 0) {
        char chunk[4096];
        ssize_t n = ::read(fromPeer_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
        // A read can stop in the middle of a line; the rest stays in buffer_ until its line feed
        // arrives.
        for (size_t cut; (cut = buffer_.find('\n')) != std::string::npos;) {
          lines_.push_back(buffer_.substr(0, cut));
          buffer_.erase(0, cut + 1);
        }
      }
    }
  }
  std::optional<std::string> Ask(const std::string& command, const std::string& answer) {
    Send(command);
    return Wait(answer);
  }

 private:
  std::function<void()> pump_;
  pid_t pid_ = 0;
  int toPeer_ = -1;
  int fromPeer_ = -1;
  bool started_ = false;
  std::string buffer_;
  std::vector<std::string> lines_;
};

}  // namespace platform::desktop::testing

// Test support: the browser stand-in (dde_browser_standin) in a process of its own, serving
// `service` with `shown` as its page, until the object goes. Its log lists every item asked for.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win/dde.h"

extern char** environ;

namespace platform::win::testing {

class BrowserStandIn {
 public:
  BrowserStandIn(const std::string& program, const std::string& service, const std::string& shown) {
    const char* home = std::getenv("QUOREL_HOME");
    log_ = std::string(home ? home : "/tmp") + "/dde-" + service + "-" + std::to_string(::getpid()) + ".log";
    std::remove(log_.c_str());
    std::string path = program;
    char* args[] = {path.data(), const_cast<char*>(service.c_str()), const_cast<char*>(shown.c_str()),
                    log_.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, args, environ) != 0) pid_ = 0;
    for (int i = 0; i < 500 && pid_ && dde::FindServers(service).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~BrowserStandIn() {
    Stop();
    std::remove(log_.c_str());
  }
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;

  bool Running() const { return pid_ != 0; }
  void Stop() {
    if (!pid_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  // "<topic> <item>" lines, one per request.
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = 0;
  std::string log_;
};

}  // namespace platform::win::testing

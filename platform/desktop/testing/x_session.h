// Test support: the X server of a test program. Under scripts/gui-test --x11 it is the runner's
// (Xvfb with openbox); a program run by hand gets one of its own (Xvfb, on a display number it
// picks itself, so parallel runs never collide) with, when asked, the openbox window manager,
// and DISPLAY set for it and the programs it starts. The user's own display is never touched.
#pragma once

#include <string>

namespace platform::desktop::testing {

class XSession {
 public:
  // Starts the server (and the window manager) once for the whole test program; later calls
  // return the same session. Never null: a session that could not start says why.
  static XSession& Shared(bool windowManager = true);
  ~XSession();

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  const std::string& display() const { return display_; }

 private:
  XSession(bool windowManager);
  bool ok_ = false;
  std::string why_;
  std::string display_;
  int server_ = 0;
  int windowManager_ = 0;
};

}  // namespace platform::desktop::testing

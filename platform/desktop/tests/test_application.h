// The one QApplication of the desktop tests: on the test's own X server when it runs, else
// offscreen (the virtual desktop needs no display).
#pragma once

#include <QApplication>
#include <cstdlib>

#include "platform/desktop/testing/x_session.h"

namespace platform::desktop::testing {

inline void EnsureApplication() {
  if (QApplication::instance()) return;
  ::setenv("QT_QPA_PLATFORM", XSession::Shared().ok() ? "xcb" : "offscreen", 1);
  static int argc = 1;
  static char name[] = "platform_desktop_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test program
}

}  // namespace platform::desktop::testing

// The test program's Qt application (made by platform/ui's test main before the tests run): its
// event loop, and whether the X11 cases can run on it.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "platform/desktop/testing/x_session.h"

namespace platform::desktop::testing {

inline void PumpQt() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// Empty when the X11 cases can run, else why not. They need the application on the runner's
// X server (scripts/gui-test --x11), the one the peer programs reach too.
inline std::string X11Unavailable() {
  if (const char* why = std::getenv("QUOREL_X11_UNAVAILABLE"); why && *why) return why;
  if (!std::getenv("QUOREL_X11_STARTED")) return "not run through scripts/gui-test --x11";
  if (QGuiApplication::platformName() != "xcb")
    return "the application runs on " + QGuiApplication::platformName().toStdString() + ", not xcb";
  if (!XSession::Shared().ok()) return XSession::Shared().why();
  return "";
}

}  // namespace platform::desktop::testing

// Test support: one QApplication for a test program, made on first use (offscreen when no
// platform is set). It is never destroyed: Qt cannot take its application object down after
// main has returned, when other parts of it are already gone.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace interp::testing {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "interp-test";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace interp::testing

// For tests that need a real X server: skips the test, saying why, when there is none (the
// runner could not start Xvfb, or the program runs on another platform).
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#define QUOREL_REQUIRE_X11()                                                                               \
  do {                                                                                                     \
    if (const char* why = std::getenv("QUOREL_X11_UNAVAILABLE"); why && *why)                              \
      GTEST_SKIP() << "no X server: " << why;                                                              \
    if (QGuiApplication::platformName() != "xcb")                                                          \
      GTEST_SKIP() << "needs the xcb platform, runs on " << QGuiApplication::platformName().toStdString(); \
  } while (0)

// Test support: the QApplication of a test program, made by its main (qt_test_main.cpp, which
// each test program of the subsystem compiles in).
#pragma once

#include <QApplication>

namespace interp::testing {

inline QApplication& TestApp() { return *qApp; }

}  // namespace interp::testing

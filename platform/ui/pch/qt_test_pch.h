// The shared header set of GUI tests: the GUI set, GoogleTest and QtTest.
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/ui/pch/qt_pch.h"

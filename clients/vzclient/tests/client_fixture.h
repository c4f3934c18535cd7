// The fixture of the tests over fake servers: the test thread in its own apartment, the fakes
// served under the real ProgIDs, and every message box recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "clients/vzclient/tests/fakes.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"

namespace vzclient::testing {

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)platform::registry::testing::kProgramHomeReady;
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ej::registerEngineInterfaces();
    servers = std::make_unique<FakeServers>();
  }
  void TearDown() override {
    servers.reset();
    CoUninitialize();
  }

  std::unique_ptr<FakeServers> servers;
  BoxRecorder boxes;
};

}  // namespace vzclient::testing

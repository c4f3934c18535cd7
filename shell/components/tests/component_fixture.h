// Test support: components registered in the test's registry, with server files in a folder of
// the test's own that counts as the suite's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "shell/components/component_info.h"

namespace shell::testing {

namespace reg = platform::registry;

class ComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::registry::testing::programTestHome() + "/suite-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder_);
    setenv("QUOREL_SUITE_DIR", folder_.c_str(), 1);
    reg::RegDeleteTree(reg::HKEY_CLASSES_ROOT, nullptr);
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, nullptr);
  }
  void TearDown() override {
    unsetenv("QUOREL_SUITE_DIR");
    std::filesystem::remove_all(folder_);
  }

  // A file of the suite (made when missing) and its path.
  std::string ServerFile(const std::string& name) {
    std::string path = folder_ + "/" + name;
    if (!std::filesystem::exists(path)) std::ofstream(path) << "server\n";
    return path;
  }
  // Registers a class for progId whose LocalServer32 is `server` (a value as written).
  void RegisterServer(const std::string& progId, const std::string& serverValue, int n = 0) {
    static uint32_t next = 0x51E11000u;
    platform::com::CLSID clsid{};
    clsid.data1 = next++;
    clsid.data2 = static_cast<uint16_t>(n);
    ASSERT_EQ(platform::com::registerClass({clsid, progId, progId + ".1", progId, "", true, ""}, serverValue),
              platform::com::S_OK);
  }
  // An installed component: its server in the suite and its Info entries.
  void Install(const std::string& progId, std::vector<ComponentInfo> entries) {
    RegisterServer(progId, ServerFile(progId + ".bin"));
    for (size_t n = 0; n < entries.size(); ++n)
      ASSERT_TRUE(WriteComponentInfo(kMaker, progId, static_cast<int>(n), entries[n]));
  }

  std::string folder_;
};

}  // namespace shell::testing

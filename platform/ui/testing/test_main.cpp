// The main of every GUI test program: a fresh QUOREL_HOME and session folder (unless the test
// runner gave them), the application object, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/testing/program_test_home.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
  (void)platform::registry::testing::kProgramHomeReady;
  ::testing::InitGoogleTest(&argc, argv);
  std::string name = std::filesystem::path(argv[0]).filename().string();
  platform::ui::Application app(argc, argv, name);
  return RUN_ALL_TESTS();
}

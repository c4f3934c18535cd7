// The icons of a server file: its own record, the standard set of a module without one, none
// for a file that is no module, and malformed records refused.
#include "shell/version/server_icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace shell::version {
namespace {

using Names = std::vector<std::string>;

TEST(ServerIcons, FromTheModulesRecordOrTheStandardSet) {
  EXPECT_EQ(ServerIconNames(FIXTURE_FULL), (Names{"quorel", "help", ":/quorel/icons/find.svg"}));
  EXPECT_EQ(ServerIconName(FIXTURE_FULL, 1), "help");
  EXPECT_EQ(ServerIconName(FIXTURE_FULL, 3), std::nullopt);
  EXPECT_EQ(ServerIconName(FIXTURE_FULL, -1), std::nullopt);
  EXPECT_EQ(ServerIconNames(FIXTURE_NODESC).size(), 6u);
  EXPECT_EQ(ServerIconName(FIXTURE_NODESC, 2), "translate");
  const std::string text = testing::TempDir() + "/not-a-module";
  std::ofstream(text) << "#!/bin/sh\n";
  EXPECT_TRUE(ServerIconNames(text).empty());
  EXPECT_TRUE(ServerIconNames("/no/such/file").empty());
  std::filesystem::remove(text);
}

TEST(ServerIcons, MalformedRecordsGiveNoIcons) {
  using namespace std::string_literals;
  struct Case {
    std::string record;
    Names names;
  } cases[] = {
      {"ZORVICO1\0a\0b\0"s, {"a", "b"}},
      {"ZORVICO1\0a\0\0\0\0"s, {"a"}},  // padding after the record
      {"ZORVICO2\0a\0"s, {}},
      {"ZORVICO1\0a"s, {}},         // no final NUL
      {"ZORVICO1\0"s, {}},          // no icon
      {"ZORVICO1\0a\0\0b\0"s, {}},  // an empty name
      {"ZORVICO1\0a\nb\0"s, {}},    // a control byte
      {""s, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIconRecord(c.record), c.names) << c.record.size();
}

}  // namespace
}  // namespace shell::version

#include "tools/autoclient/autoclient.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/registry/testing/program_test_home.h"
#include "tools/regsvr/regsvr.h"

namespace {

struct Registered : ::testing::Test {
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    std::ostringstream ignored;
    ASSERT_EQ(tools::regsvr::run({"/s", FIXTURE_SERVER}, ignored), 0);
  }
};

TEST_F(Registered, CallsMembersByNameAndPrintsResults) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {{"QuorelTest.ToolFixture", "Join", "ab", "7"}, 0, "ab#7\n"},
      {{"QuorelTest.ToolFixture", "join", "s:12", "2"}, 0, "12#2\n"},
      {{"-get", "QuorelTest.ToolFixture", "Count"}, 0, "3\n"},
      {{"QuorelTest.ToolFixture", "Split", "日本語", "@out", "@out"}, 0, "日\n本語\n"},
      {{"-put", "QuorelTest.ToolFixture", "Count", "5"}, 0, ""},
      {{"QuorelTest.ToolFixture", "Refuse"}, 3, "call failed: 0x80070005 refused on purpose\n"},
      {{"QuorelTest.ToolFixture", "NoSuchMember"}, 3, "call failed: 0x80020006\n"},
      {{"QuorelTest.ToolFixture", "Join", "only-one"}, 3, "call failed: 0x8002000E\n"},
      {{"No.Such.Class", "Join"}, 2, "unknown class No.Such.Class (0x800401F3)\n"},
      {{"QuorelTest.ToolFixture"}, 1, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(tools::autoclient::run(c.args, out), c.status) << c.args.back();
    if (c.status != 1) {
      EXPECT_EQ(out.str(), c.output) << c.args.back();
    }
  }
}

}  // namespace

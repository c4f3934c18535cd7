/*
 * Drives the tool through its run function, catching its messages in a string stream. One test
 * registers the fixture server and removes it again, looking up its ProgID after each step; the
 * other walks a table of bad command lines and their statuses.
 */
#include "tools/regsvr/regsvr.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"

using namespace platform::com;

namespace {

using platform::registry::testing::kProgramHomeReady;

int run(std::vector<std::string> args, std::string* output = nullptr) {
  std::ostringstream out;
  int rc = tools::regsvr::run(args, out);
  if (output) *output = out.str();
  return rc;
}

TEST(Regsvr, RegistersAndUnregistersAServerLibrary) {
  (void)kProgramHomeReady;
  std::string out;
  ASSERT_EQ(run({FIXTURE_SERVER}, &out), 0);
  EXPECT_NE(out.find("DllRegisterServer"), std::string::npos);
  CLSID c;
  EXPECT_EQ(CLSIDFromProgID(u"QuorelTest.ToolFixture", &c), S_OK);
  // The helper replaces the text in out, so the empty string below shows that /s silenced this
  // run.
  ASSERT_EQ(run({"/u", "/s", FIXTURE_SERVER}, &out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(CLSIDFromProgID(u"QuorelTest.ToolFixture", &c), CO_E_CLASSSTRING);
}

TEST(Regsvr, FailuresHaveTheirOwnStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{}, 1},
      {{"/u"}, 1},
      {{"a.so", "b.so"}, 1},
      {{"/nonexistent/server.so"}, 3},
      {{"/etc/hostname"}, 3},  // not a library
      {{LIBRARY_WITHOUT_ENTRY}, 4},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.args, &out), c.status) << (c.args.empty() ? "" : c.args.back());
    // Without /s, a failure must also print a message.
    EXPECT_FALSE(out.empty());
  }
}

}  // namespace

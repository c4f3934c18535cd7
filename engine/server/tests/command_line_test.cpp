/*
 * Tables of sample command lines and result codes pin down which switch the server acts on and
 * which exit status a result gives its caller.
 */
#include "engine/server/command_line.h"

#include <gtest/gtest.h>

#include "engine/server/vzcore_server.h"

namespace {

using ej::ServerSwitch;

// The text after the last "-" or "/" must be exactly a switch name, in either case. So "-RegServer
// extra" and "- RegServer" just run, and the dashes in "/opt/my-tools/vz-core" do no harm.
TEST(ServerSwitch, OnlyTheLastTextOfTheLineCounts) {
  struct Case {
    const char* line;
    ServerSwitch expected;
  };
  const Case cases[] = {
      {"/opt/quorel/vzcore /regserver", ServerSwitch::RegServer},
      {"/opt/quorel/vzcore -RegServer", ServerSwitch::RegServer},
      {"/opt/quorel/vzcore -UNREGSERVER", ServerSwitch::UnregServer},
      {"/opt/quorel/vzcore -RegServer extra", ServerSwitch::Run},
      {"/opt/quorel/vzcore -Embedding", ServerSwitch::Run},
      {"/opt/quorel/vzcore", ServerSwitch::Run},
      {"/opt/my-tools/vz-core -regserver", ServerSwitch::RegServer},
      {"/opt/quorel/vzcore --RegServer", ServerSwitch::RegServer},  // the second "-" starts it
      {"/opt/quorel/vzcore -Embedding /UnregServer", ServerSwitch::UnregServer},
      {"/opt/quorel/vzcore - RegServer", ServerSwitch::Run},
  };
  for (const Case& c : cases) EXPECT_EQ(ej::findServerSwitch(c.line), c.expected) << c.line;
}

TEST(ServerSwitch, FailuresNeverExitAsSuccess) {
  EXPECT_EQ(ej::exitStatusOf(platform::com::S_OK), 0);
  EXPECT_EQ(ej::exitStatusOf(platform::com::S_FALSE), 0);
  EXPECT_EQ(ej::exitStatusOf(platform::com::E_ACCESSDENIED), 5);
  // The low word here is 0x0100, whose low byte is 0; passed on as a status it would read as
  // success, hence 1.
  EXPECT_EQ(ej::exitStatusOf(platform::com::hr(0x80030100)), 1);
}

}  // namespace

// Whether a component's server is installed, and the suite's folders it must lie in.
#include "shell/components/component_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/com/registration.h"
#include "shell/components/help_file.h"
#include "shell/components/suite_folder.h"
#include "shell/components/tests/component_fixture.h"

namespace shell {
namespace {

using testing::ComponentsTest;
namespace reg = platform::registry;

using ComponentServers = ComponentsTest;

// Creates the key if needed and sets its unnamed default value; a null value leaves the key
// without one. It has to return void for ASSERT_EQ, whose failure ends only this helper.
void SetDefault(const std::string& path, const char* value) {
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), &k, nullptr), reg::ERROR_SUCCESS);
  if (value) reg::RegSetString(k, nullptr, value);
  reg::RegCloseKey(k);
}

// Sets up one ProgID for each way a lookup can end, then checks them through one table.
// Zorv.Nothing is not registered here, which makes it the case without a CLSID key.
TEST_F(ComponentServers, LocateTellsWhyAServerIsNotThere) {
  const std::string outside = platform::registry::testing::programTestHome() + "/outside.bin";
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookups; Zorv.Outside fails for its place, not for a missing file.
  std::ofstream(outside) << "x";
  RegisterServer("Zorv.Found", ServerFile("found.bin"));
  // The blank in the file name makes the quotes matter: cut at the first blank, the path would end
  // at "with".
  RegisterServer("Zorv.Quoted", "\"" + ServerFile("with blank.bin") + "\" -Embedding");
  RegisterServer("Zorv.Missing", folder_ + "/gone.bin");
  RegisterServer("Zorv.Outside", outside);
  RegisterServer("Zorv.System", "/bin/sh");
  // The CLSID key exists but has no default value, which must give kServerNoClsidValue and not
  // kServerNoClsidKey.
  SetDefault("Zorv.NoValue\\CLSID", nullptr);
  SetDefault("Zorv.NoServer\\CLSID", "{00000000-0000-0000-0000-0000000000AB}");
  // The class key exists but gets no server subkey, so the lookup gets past the CLSID and ends
  // with kServerNoServerKey.
  SetDefault("CLSID\\{00000000-0000-0000-0000-0000000000AB}", "no server");
  SetDefault("Zorv.Inproc\\CLSID", "{00000000-0000-0000-0000-0000000000AC}");
  // A class with only an in-process server must count as installed too.
  SetDefault("CLSID\\{00000000-0000-0000-0000-0000000000AC}\\InprocServer32", ServerFile("lib.so").c_str());
  // A link inside the suite to a file outside it is outside.
  ASSERT_EQ(symlink("/bin/sh", (folder_ + "/link.bin").c_str()), 0);
  RegisterServer("Zorv.Link", folder_ + "/link.bin");
  // As text this path begins with the suite's folder; only resolving the ".." shows that it leaves
  // it.
  RegisterServer("Zorv.Dots", folder_ + "/../outside.bin");

  const struct {
    const char* progId;
    int answer;
    int status;
  } cases[] = {
      {"Zorv.Found", 1, kServerFound},          {"zorv.found", 1, kServerFound},
      {"Zorv.Quoted", 1, kServerFound},         {"Zorv.Inproc", 1, kServerFound},
      {"Zorv.Nothing", 0, kServerNoClsidKey},   {"Zorv.NoValue", 0, kServerNoClsidValue},
      {"Zorv.NoServer", 0, kServerNoServerKey}, {"Zorv.Missing", 0, kServerFileMissing},
      {"Zorv.Outside", 0, kServerOutsideSuite}, {"Zorv.System", 0, kServerOutsideSuite},
      {"Zorv.Link", 0, kServerOutsideSuite},    {"Zorv.Dots", 0, kServerOutsideSuite},
  };
  // A fresh ComponentServer for each row keeps one result out of the next. The zorv.found row
  // looks up Zorv.Found in lower case, since ProgIDs match without regard to case.
  for (const auto& c : cases) {
    ComponentServer s;
    EXPECT_EQ(s.Locate(c.progId, true), c.answer) << c.progId;
    EXPECT_EQ(s.status, c.status) << c.progId;
    EXPECT_EQ(s.found, c.answer == 1) << c.progId;
    EXPECT_TRUE(s.isNew);
    EXPECT_EQ(ComponentProbe(c.progId).Found(), c.answer == 1) << c.progId;
  }
  ComponentServer quoted;
  // Without the second argument isNew stays false; the loop above passes true and finds it set.
  quoted.Locate("Zorv.Quoted");
  EXPECT_EQ(quoted.serverPath, folder_ + "/with blank.bin") << "unquoted, without the arguments";
  EXPECT_FALSE(quoted.isNew);
}

TEST_F(ComponentServers, TheSuiteIsTheBuildTreeForProgramsRunFromIt) {
  EXPECT_TRUE(IsInSuiteFolder(platform::com::programPath()));
  EXPECT_FALSE(IsInSuiteFolder("/bin/sh"));
  EXPECT_FALSE(IsInSuiteFolder("relative/path"));
  EXPECT_FALSE(IsInSuiteFolder(folder_)) << "a folder is no server file";
  // Inside quotes the blank belongs to the path; in the unquoted command line below, the path ends
  // at the blank.
  EXPECT_EQ(ServerFileOf("\"/a b/c\" -Embedding"), "/a b/c");
  EXPECT_EQ(ServerFileOf("/a/b /RegServer"), "/a/b");
  EXPECT_EQ(ServerFileOf(""), "");
}

TEST_F(ComponentServers, HelpFilesAreFilesBesideTheServerOnly) {
  const std::string server = ServerFile("vzdesk");
  // A bare name is joined to the server's folder, so vzdesk.hlp gives folder_/vzdesk.hlp. The
  // empty name, ".." and the names with a slash or backslash must give an empty string.
  const struct {
    const char* help;
    std::string file;
  } cases[] = {
      {"vzdesk.hlp", folder_ + "/vzdesk.hlp"},
      {"", ""},
      {"..", ""},
      {"../../etc/passwd", ""},
      {"..\\..\\x.hlp", ""},
      {"/etc/passwd", ""},
      {"sub/x.hlp", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpFileOf(server, c.help), c.file) << c.help;
  // sh.hlp is a bare name like the one accepted above, so the empty answer comes from the server's
  // place alone.
  EXPECT_EQ(HelpFileOf("/bin/sh", "sh.hlp"), "") << "a server outside the suite names no help";
}

}  // namespace
}  // namespace shell

/*
 * Checks the client by its status and its printed text, against a fixture server and against
 * vzcore. The suite registers the fixture once, and most of the work is done by calling run with
 * string streams for input and output. The last test instead registers vzcore and starts the
 * client as a program through runProgram, so two processes must meet through the registry.
 */
#include "tools/autoclient/autoclient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/registry/testing/program_test_home.h"
#include "tools/autoclient/tests/vzcore_exit.h"
#include "tools/regsvr/regsvr.h"

extern char** environ;

namespace {

struct Registered : ::testing::Test {
  static void SetUpTestSuite() {
    (void)platform::registry::testing::kProgramHomeReady;
    std::ostringstream ignored;
    ASSERT_EQ(tools::regsvr::run({"/s", FIXTURE_SERVER}, ignored), 0);
  }
};

// The second case finds Join by "join", so case does not count in that name. Refuse prints the
// code the member raised; 0x80020006 and 0x8002000E are the IDispatch codes for an unknown name
// and a wrong number of arguments.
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

TEST_F(Registered, ReadsArgumentsFromFilesAndStandardInput) {
  std::string path = std::string(std::getenv("QUOREL_HOME")) + "/argument.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // case reads it.
  std::ofstream(path) << "英文\nsecond line";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {{"QuorelTest.ToolFixture", "Join", "file:" + path, "1"}, "", 0, "英文\nsecond line#1\n"},
      {{"QuorelTest.ToolFixture", "Join", "stdin:", "2"}, "from the pipe", 0, "from the pipe#2\n"},
      {{"QuorelTest.ToolFixture", "Join", "file:/no/such/file", "3"}, "", 1, "cannot read /no/such/file\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(tools::autoclient::run(c.args, out, in), c.status) << c.args[2];
    EXPECT_EQ(out.str(), c.output) << c.args[2];
  }
  std::filesystem::remove(path);
}

// Output printed before a failing line stays: in the second case x#1 comes out, Refuse ends the
// script with 3, and "Join never 2" is not called.
TEST_F(Registered, ScriptCallsOneObjectLineByLine) {
  struct Case {
    std::string script;
    int status;
    std::string output;
  };
  const Case cases[] = {
      // The property put by one line is read by a later one: the same object.
      {"-put Count 9\n# a comment\n\n-get Count\nJoin \"two words\" 4\nJoin s:\"a b\" 1\r\n", 0,
       "9\ntwo words#4\na b#1\n"},
      {"Join x 1\nRefuse\nJoin never 2\n", 3, "x#1\ncall failed: 0x80070005 refused on purpose\n"},
      {"-get\n", 1, "no member in: -get\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.script);
    std::ostringstream out;
    EXPECT_EQ(tools::autoclient::run({"-script", "QuorelTest.ToolFixture"}, out, in), c.status) << c.script;
    EXPECT_EQ(out.str(), c.output) << c.script;
  }
}

// Runs a program with the test's environment and returns its exit status and standard output.
int runProgram(std::vector<std::string> args, std::string* output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes into the pipe as its standard output; it closes the read end, since the
  // parent does the reading.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process holds a write end, read cannot report end of file and the loop below would
  // wait for ever.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return -1;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) output->append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the reading: a child that fills the pipe blocks until it is read, and
  // would not exit if waited for first.
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1, which no real status equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Registered, DrivesVzcoreInItsOwnProcessByProgId) {
  std::string ignored;
  // vzcore registers its class first, as the client looks the ProgID up in the registry.
  ASSERT_EQ(runProgram({VZCORE_PROGRAM, "-RegServer"}, &ignored), 0);
  std::string out;
  ASSERT_EQ(
      runProgram({AUTOCLIENT_PROGRAM, "ZorvVzcore.Version", "GetVersion", "@out", "@out", "@out"}, &out), 0)
      << out;
  // The three texts come from the vzcore program file, read in vzcore's process.
  EXPECT_EQ(out, "英和翻訳エンジン エンジンモジュール\n" + std::string(VZCORE_PROGRAM) + "\n1, 0, 0, 1\n");
  // The client's last release ends the server: its rendezvous entry goes.
  EXPECT_TRUE(tools::autoclient::testing::VzcoreEntryGoes());
}

}  // namespace

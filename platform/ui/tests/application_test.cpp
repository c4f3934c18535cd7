// The application object: the command line, the single-instance mutex between two processes.
#include "platform/ui/application.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/ui/command_line.h"

// The system headers need not declare environ; posix_spawn takes it so that the peer runs with
// this process's environment.
extern char** environ;

namespace ui = platform::ui;

namespace {

TEST(CommandLine, SwitchesAreFoundWithoutCaseInEitherSpelling) {
  // `file` is the first argument that is neither a switch nor a switch's value: in the last row
  // menu belongs to --scenario and a becomes the file name.
  struct Case {
    std::vector<std::string> args;
    bool embedding, automation, reg, unreg, selfTest;
    std::string file, scenario;
  } cases[] = {
      {{}, false, false, false, false, false, "", ""},
      {{"/Embedding"}, true, false, false, false, false, "", ""},
      {{"-embedding"}, true, false, false, false, false, "", ""},
      {{"/AUTOMATION", "doc.txt"}, false, true, false, false, false, "doc.txt", ""},
      {{"-RegServer"}, false, false, true, false, false, "", ""},
      {{"/Unregister"}, false, false, false, true, false, "", ""},
      {{"--self-test", "--scenario", "menu", "a", "b"}, false, false, false, false, true, "a", "menu"},
  };
  for (const auto& c : cases) {
    ui::CommandLineInfo info = ui::ParseCommandLine(c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(info.embedding, c.embedding);
    EXPECT_EQ(info.automation, c.automation);
    EXPECT_EQ(info.registerServer, c.reg);
    EXPECT_EQ(info.unregisterServer, c.unreg);
    EXPECT_EQ(info.selfTest, c.selfTest);
    EXPECT_EQ(info.fileName, c.file);
    EXPECT_EQ(info.scenario, c.scenario);
  }
  // x is taken as the file name, so just y is left for `others`.
  ui::CommandLineInfo info = ui::ParseCommandLine({"/clip", "-Embedding", "x", "y"});
  EXPECT_TRUE(info.HasSwitch("CLIP"));
  EXPECT_TRUE(info.HasSwitch("embedding"));
  EXPECT_FALSE(info.HasSwitch("file"));
  EXPECT_EQ(info.others, std::vector<std::string>{"y"});
}

// A second process holding the name, until we close its input.
struct Holder {
  pid_t pid = -1;
  int input = -1;
  std::string said;

  // Starts the peer with pipes as its standard input and output. The read blocks until the peer
  // has printed its answer, so the test goes on only after the peer has reported on the name.
  explicit Holder(const char* name) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // The peer must not keep a copy of our writing end, or closing `input` would never give it an
    // end of file.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char* argv[] = {const_cast<char*>(UI_TEST_PEER), const_cast<char*>("mutex"), const_cast<char*>(name),
                    nullptr};
    posix_spawn(&pid, UI_TEST_PEER, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    // With this end still open here, the read below would hang if the peer exited without
    // printing.
    close(out[1]);
    input = in[1];
    char buf[32];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) said.assign(buf, static_cast<size_t>(n));
    close(out[0]);
  }
  // Closing the pipe ends the peer's input, and waitpid returns once the peer is gone. The result
  // is the raw wait status, 0 for a normal exit with code 0. There is no destructor to do this, so
  // call it once per started peer.
  int Release() {
    close(input);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

TEST(Application, OneInstanceHoldsTheProgramsMutexAndTheNextOneIsTurnedAway) {
  ui::Application* app = ui::Application::Instance();
  ASSERT_NE(app, nullptr);
  {
    Holder other("ZorvVtinterp");
    ASSERT_EQ(other.said, "first\n");
    EXPECT_FALSE(app->TakeInstanceMutex("ZorvVtinterp"));
    // This has to come before the next try, since the name is free only after the holder has
    // ended.
    EXPECT_EQ(other.Release(), 0);
  }
  // Now the roles change: this process holds the name, so the peer started next must find that it
  // exists.
  EXPECT_TRUE(app->TakeInstanceMutex("ZorvVtinterp"));
  Holder late("ZorvVtinterp");
  EXPECT_EQ(late.said, "existed\n");
  late.Release();
}

}  // namespace

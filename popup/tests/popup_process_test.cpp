// The programs as other programs meet them, each in its own process: the macro helper driven by
// a script of the automation client (three texts in each generate mode, the stop button heard
// from another process, a process for each client's object), and the pop-up translator given a
// text by PanelCommand and Command, putting the translation on the clipboard. Everything runs
// offscreen on a virtual desktop of this test, against the real engines.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "clients/vzclient/testing/real_servers.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/desktop/window_list.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "popup/contract/halt_itf.h"
#include "popup/contract/popup_itf.h"
#include "shell/contract/applet_classes.h"

// Handed to posix_spawn below, so children see the variables that SetUpTestSuite has set by then.
extern char** environ;

namespace popup {
namespace {

using namespace platform::com;
namespace desktop = platform::desktop;
using Clock = std::chrono::steady_clock;

// A child process with its standard input and output on pipes.
struct Child {
  pid_t pid = -1;
  // Named from the child's side: the parent writes to "in" and reads from "out". A value of -1
  // means that no pipe is open.
  int in = -1, out = -1;
};

// Starts args[0], which must be a path because posix_spawn does not search PATH, with its standard
// input and output on two pipes. If no process starts, the pid is -1, which Finish tests.
Child Spawn(const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  Child c;
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  // The parent's ends must not stay open in the child: holding the write end of its own input, it
  // would not see that input end.
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  // argv needs writable char pointers, hence the copy. They point into its strings, so it must not
  // change before the spawn.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. If it kept the write end of the output pipe, the read loop
  // in Finish would wait for an end that does not come.
  close(toChild[0]);
  close(fromChild[1]);
  c.in = toChild[1];
  c.out = fromChild[0];
  return c;
}

// Feeds `input`, reads everything, waits: the exit status and the output.
int Finish(Child c, const std::string& input, std::string* output) {
  if (c.pid <= 0) return -1;
  if (!input.empty() && write(c.in, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    return -1;
  // End of input tells the child that no more calls follow, so this has to come before reading to
  // the end of the output; otherwise both sides could wait for each other.
  close(c.in);
  char buf[4096];
  ssize_t n;
  while ((n = read(c.out, buf, sizeof buf)) > 0) output->append(buf, static_cast<size_t>(n));
  close(c.out);
  int status = 0;
  // Also reaps the child. One ended by a signal gives -1, as does one that was not started.
  waitpid(c.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunScript(const std::string& progId, const std::string& script, std::string* output) {
  return Finish(Spawn({AUTOCLIENT_PROGRAM, "-script", progId}), script, output);
}

// Splits at line feeds and drops one carriage return before each. Text after the last line feed is
// left out, so "a\r\nb\nc" gives "a" and "b".
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The helper windows on the desktop.
std::vector<desktop::WindowInfo> HelperWindows(const std::string& title) {
  std::vector<desktop::WindowInfo> found;
  for (const desktop::WindowInfo& w : desktop::OpenWindowList()->TopLevel())
    if (w.title == title) found.push_back(w);
  return found;
}

// Polls every 2 ms and tests the condition before the deadline, so it is tried at least once.
// Callers let the condition fill variables, which then hold what was found when it turned true.
template <class F>
bool WaitUntil(F done, int ms = 60'000) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Signal 0 delivers nothing and only asks whether the process exists. One that has exited but is
// not yet reaped by its parent still counts as present.
bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0; }

class PopupProcesses : public ::testing::Test {
 protected:
  // The order matters: folders and variables come first, because the registration programs and the
  // servers started later must share this environment. The chain of registrations stops at the
  // first failure, and the tests are then skipped.
  static void SetUpTestSuite() {
    const std::string home = platform::registry::testing::programTestHome();
    const std::string folder = home + "/desktop";
    std::filesystem::create_directories(folder);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string runtime = home + "/xdg";
    std::filesystem::create_directories(runtime);
    // The XDG rules ask for a runtime directory that only its owner can enter.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv(desktop::kVirtualDesktopVariable, folder.c_str(), 1);
    registered_ = vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                         VZLEXICON_LIBRARY) &&
                  vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", VTVANTEL_LIBRARY}) == 0 &&
                  vzclient::testing::RunProgram({VZHALT_PROGRAM, "/RegServer"}) == 0 &&
                  vzclient::testing::RunProgram({VZPOPUP_PROGRAM, "/RegServer"}) == 0;
    RegisterHaltInterfaces();
    RegisterPopupInterfaces();
  }
  void SetUp() override {
    if (!registered_) GTEST_SKIP() << "the servers could not be registered";
    // In the multithreaded apartment this thread need not pump messages, so the tests can sleep in
    // WaitUntil while they hold objects.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  void TearDown() override {
    if (registered_) CoUninitialize();
  }

  static inline bool registered_ = false;
};

const std::string kHaltTitle = "英和翻訳マクロ ヘルパープログラム";

TEST_F(PopupProcesses, AScriptTranslatesThreeTextsInEachGenerateMode) {
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    // The lines go to the client's standard input. The texts come to 40 + 14 + 3 = 57 characters,
    // so the 80 announced is not an exact total.
    const std::string script = "SetGenerateMode " + std::to_string(mode) +
                               "\n"
                               "StartTranslation 80\n"
                               "ExecuteTranslation \"The cat sat on the mat. He is a student.\"\n"
                               "GetTranslatedText\n"
                               "ExecuteTranslation \"I read a book.\"\n"
                               "GetTranslatedText\n"
                               "ExecuteTranslation \"   \"\n"
                               "GetTranslatedText\n"
                               "StopTranslation\n";
    std::string output;
    ASSERT_EQ(RunScript("ZorvVzhalt.Application", script, &output), 0) << output;
    const std::vector<std::string> lines = LinesOf(output);
    // Each ExecuteTranslation answers 1; its text follows.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(output.find("###"), std::string::npos) << output;
    // The output starts with 1 and a line feed, two characters, so the first translation begins at
    // 2 and runs to the next line holding just 1, the answer to the second text. The raw output is
    // searched and not the split lines, because the check of mode & 2 needs the carriage returns.
    const size_t second = output.find("\n1\n", 2);
    ASSERT_NE(second, std::string::npos) << output;
    const std::string first = output.substr(2, second - 2);
    EXPECT_NE(first.find("学生"), std::string::npos) << first;
    EXPECT_EQ(first.find("The cat sat on the mat.") != std::string::npos, (mode & 1) != 0) << first;
    EXPECT_EQ(first.find("\r\n") != std::string::npos, (mode & 2) != 0) << first;
    if (mode == 0) {
      EXPECT_NE(first.find("。 "), std::string::npos) << first;
    }
    // The text of blanks: 1 and an empty result.
    EXPECT_NE(output.find("\n1\n\n"), std::string::npos) << output;
  }
  // Each script's helper ended with its object.
  EXPECT_TRUE(WaitUntil([] { return HelperWindows(kHaltTitle).empty(); }, 20'000));
}

TEST_F(PopupProcesses, TheStopButtonIsHeardFromAnotherProcess) {
  // Forty times 59 characters is 2360, close to the 2400 announced below. The sentences are alike,
  // so the expected stop line does not depend on which of them is running when the command
  // arrives.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "The dog ran to the park with the children and the old man. ";
  Child script = Spawn({AUTOCLIENT_PROGRAM, "-script", "ZorvVzhalt.Application"});
  const std::string calls = "SetTitle \"stop test\"\nStartTranslation 2400\nExecuteTranslation \"" + text +
                            "\"\nGetTranslatedText\nExecuteTranslation \"I read a book.\"\nStopTranslation\n";
  // Written here and not by Finish, which would close the input and block until the script ends,
  // while the button has to be pressed in between.
  ASSERT_EQ(write(script.in, calls.data(), calls.size()), static_cast<ssize_t>(calls.size()));
  // The helper's window shows with StartTranslation; its stop button is command 109.
  std::vector<desktop::WindowInfo> windows;
  ASSERT_TRUE(WaitUntil([&] { return !(windows = HelperWindows("stop test")).empty(); }));
  ASSERT_NE(windows[0].handle, platform::win::HWND_NULL);
  EXPECT_NE(platform::win::PostMessage(windows[0].handle, 0x0111 /* WM_COMMAND */, 109, 0), 0);
  std::string output;
  ASSERT_EQ(Finish(script, "", &output), 0) << output;
  // Stopped, the stop piece, and the next text of the run stopped at its first wait.
  EXPECT_EQ(output,
            "-1\n### 中止されました。 << The dog ran to the park with the children and the old man.\n-1\n")
      << output;
}

TEST_F(PopupProcesses, EachClientObjectHasAProcessOfItsOwn) {
  ComPtr<IVzhalt> first, second;
  // CLSCTX_LOCAL_SERVER asks for a server in a process of its own, not one loaded into the test.
  ASSERT_EQ(CoCreateInstance(kVzhaltClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVzhalt::iid, first.putVoid()),
            S_OK);
  ASSERT_EQ(
      CoCreateInstance(kVzhaltClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVzhalt::iid, second.putVoid()),
      S_OK);
  ASSERT_EQ(first->SetTitle(platform::text::Bstr(u"one").Get()), S_OK);
  ASSERT_EQ(second->SetTitle(platform::text::Bstr(u"two").Get()), S_OK);
  ASSERT_EQ(first->Show(), S_OK);
  ASSERT_EQ(second->Show(), S_OK);
  std::vector<desktop::WindowInfo> one, two;
  ASSERT_TRUE(WaitUntil(
      [&] { return !(one = HelperWindows("one")).empty() && !(two = HelperWindows("two")).empty(); }));
  // Zero must be ruled out for ProcessGone below: kill with pid 0 addresses the caller's own
  // process group.
  EXPECT_NE(one[0].pid, 0u);
  EXPECT_NE(one[0].pid, two[0].pid);
  // Neither answers the applet's commands, and each ends with its object.
  EXPECT_EQ(first->Command(0, platform::text::Bstr(u"x").Get()), S_FALSE);
  EXPECT_EQ(first->PanelCommand(0, platform::text::Bstr(u"x").Get()), S_FALSE);
  LONG status = 0;
  EXPECT_EQ(second->ExecuteTranslation(platform::text::Bstr(u"I read a book.").Get(), &status), S_OK);
  EXPECT_EQ(status, 1);
  platform::text::Bstr translated;
  EXPECT_EQ(second->GetTranslatedText(translated.Receive()), S_OK);
  EXPECT_NE(translated.View().find(u"本"), std::u16string::npos);
  first.reset();
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(one[0].pid)); }, 20'000));
  EXPECT_FALSE(ProcessGone(static_cast<pid_t>(two[0].pid)));
  second.reset();
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(two[0].pid)); }, 20'000));
}

// The pop-up's clipboard output: CF_TEXT as other programs read it.
std::optional<std::string> PastedText() {
  return desktop::VirtualDesktop::FromEnvironment()->PasteInOtherProgram("text/plain;charset=utf-8");
}

TEST_F(PopupProcesses, PopupTranslatesWhatThePanelHandsOverOntoTheClipboard) {
  auto virtualDesktop = desktop::VirtualDesktop::FromEnvironment();
  ASSERT_TRUE(virtualDesktop);
  // Another program copies the text; the panel reads it and hands it over.
  ASSERT_TRUE(virtualDesktop->CopyFromOtherProgram({{"text/plain;charset=utf-8", "He is a student."}}));
  const std::optional<std::string> copied = PastedText();
  ASSERT_TRUE(copied);
  ComPtr<IVzpopup> popup;
  ASSERT_EQ(CoCreateInstance(shell::kVzpopupClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVzpopup::iid,
                             popup.putVoid()),
            S_OK);
  struct Road {
    const char* name;
    std::u16string text;
    bool panel;
  } roads[] = {{"PanelCommand", platform::text::Cp932ToUtf16(platform::text::Utf8ToCp932(*copied)), true},
               {"Command", u"I read a book.", false}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const auto start = Clock::now();
    platform::text::Bstr text(road.text);
    ASSERT_EQ(road.panel ? popup->PanelCommand(0, text.Get()) : popup->Command(1, text.Get()), S_OK);
    std::optional<std::string> result;
    ASSERT_TRUE(WaitUntil([&] {
      result = PastedText();
      // In UTF-8, 0xE3 leads the characters U+3000 to U+3FFF, kana and the Japanese full stop
      // among them. The English source and the "-" put there between the roads are ASCII, so old
      // contents cannot end the wait.
      return result && result->find("\xe3") != std::string::npos;  // Japanese on the clipboard
    }));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("%s: translated onto the clipboard in %lld ms: %s", road.name, static_cast<long long>(ms),
                result->c_str());
    EXPECT_EQ(result->find("###"), std::string::npos) << *result;
    // Cleared for the next road.
    ASSERT_TRUE(virtualDesktop->CopyFromOtherProgram({{"text/plain;charset=utf-8", "-"}}));
  }
  // The window was handed to the user, who closes it: the program ends once the client lets go.
  std::vector<desktop::WindowInfo> windows = HelperWindows("Velza！ポップアップ翻訳");
  ASSERT_EQ(windows.size(), 1u);
  // The list entry is a copy, so its handle and pid stay usable after the client's reference is
  // gone.
  popup.reset();
  EXPECT_NE(platform::win::PostMessage(windows[0].handle, 0x0010 /* WM_CLOSE */, 0, 0), 0);
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(static_cast<pid_t>(windows[0].pid)); }, 20'000));
}

}  // namespace
}  // namespace popup

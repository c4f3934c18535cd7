// vzoldbook as the translator meets it: a real process that publishes its window, analyses the
// sentences posted to it into the tree file of the pair's private folder, answers each in turn,
// and closes when told, leaving no atom behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "classic/common/conversation_message.h"
#include "classic/common/conversation_transport.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/global_atoms.h"
#include "platform/win/messages.h"

namespace classic {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;

// The answers in the order they arrived; SetUp empties it for each test.
std::vector<std::string> gAnswers;

win::LRESULT TranslatorProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg == kProcessMessage) {
    if (auto text = ReceiveText(w, l)) gAnswers.push_back(*text);
    return 0;
  }
  return win::DefWindowProc(h, msg, w, l);
}

// Runs the test's own message queue until the condition holds, since answers reach TranslatorProc
// only when messages are dispatched. The deadline is looked at only after the queue has been
// drained, and false means that it passed.
template <typename Done>
bool PumpUntil(Done done, int seconds = 60) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    win::MSG m;
    while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
    // Looks again right after dispatching, so a condition just met costs neither another wait nor
    // a timeout.
    if (done()) break;
    if (std::chrono::steady_clock::now() > until) return false;
    // Wakes at least every 50 ms, because a change the child makes in the profile need not come
    // with a message.
    win::MsgWaitForMultipleObjects(0, nullptr, 0, 50, win::QS_ALLINPUT);
  }
  return true;
}

class Vzoldbook : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string built = CLASSIC_DICTIONARY_DIR;
    ASSERT_TRUE(fs::exists(built + "moadict.dat"))
        << "the classic dictionary folder " << built << " is not built";
    // Named after the test, so that two tests do not share a tree file.
    run_ = platform::registry::testing::programTestHome() + "/run-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The mode is then set explicitly because new folders follow the umask, and the analyzer exits
    // with 2 if group or others have any right.
    fs::create_directories(run_);
    ::chmod(run_.c_str(), 0700);
    profile_.Set("DICP", "dir", built);
    // Reset before the child starts: an "ACTIVE" left from an earlier run would end the wait in
    // StartServing at once.
    profile_.Set("COND", "PEXO", "DEACTIVE");
    profile_.Set("MESS", "KHWND", "0");
    static const bool registered = win::RegisterClass("VzoldbookTestTranslator", TranslatorProc) != 0;
    ASSERT_TRUE(registered);
    own_ = win::CreateWindowEx("VzoldbookTestTranslator", "translator");
    // Written before the child is started, which waits up to 60 seconds for a window number other
    // than "-" and 0.
    profile_.Set("MESS", "CHWND", std::to_string(win::toLong(own_)));
    gAnswers.clear();
  }
  void TearDown() override {
    // Still set only when a test ended without reaping its child, for instance after a failed
    // assertion.
    if (child_ > 0) {
      kill(child_, SIGKILL);
      Reap();
    }
    win::DestroyWindow(own_);
    std::error_code ignored;
    fs::remove_all(run_, ignored);
  }

  pid_t Start(const std::string& folder) {
    // Named strings, because argv needs writable characters that live until the spawn.
    std::string prog = VZOLDBOOK, flag = "--run-folder", dir = folder;
    char* argv[] = {prog.data(), flag.data(), dir.data(), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : 0;
  }
  // Blocks until the child ends. Clearing child_ keeps TearDown from signalling a process number
  // that may since belong to another process; -1 stands for an end by signal.
  int Reap() {
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Starts the analyzer and waits until it serves.
  win::HWND StartServing() {
    child_ = Start(run_);
    if (child_ <= 0) return win::HWND_NULL;
    // The analyzer writes KHWND before it sets PEXO to "ACTIVE", so the window number can be read
    // once this wait succeeds.
    const bool active = PumpUntil([&] { return profile_.Get("COND", "PEXO", "") == "ACTIVE"; });
    if (!active) return win::HWND_NULL;
    return win::HWND{static_cast<std::uint32_t>(std::stoul(profile_.Get("MESS", "KHWND", "0")))};
  }

  // The child reads and writes the same keys from its own process; this is how both sides find
  // each other's window.
  EngineProfile profile_;
  std::string run_;
  win::HWND own_ = win::HWND_NULL;
  pid_t child_ = 0;
};

std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

TEST_F(Vzoldbook, AnalysesEachSentenceInTurnIntoThePairsFolderAndClosesWhenTold) {
  const win::HWND analyzer = StartServing();
  ASSERT_NE(analyzer, win::HWND_NULL);
  // Three requests at once: each waits for the one before it and keeps its own text.
  for (const char* s : {"私は本を読む。", "彼は学生です。", "今日はとても暑い。"})
    ASSERT_TRUE(PostTranslatorText(analyzer, "\x01" + Sjis(s)));
  ASSERT_TRUE(PumpUntil([] { return gAnswers.size() >= 3; }));
  EXPECT_EQ(gAnswers, std::vector<std::string>(3, "\x02\x01"));
  EXPECT_TRUE(fs::exists(run_ + "/trans.tre"));
  // An interrupt while idle changes nothing; an unknown code is ignored.
  ASSERT_TRUE(PostTranslatorText(analyzer, "\x0c"));
  ASSERT_TRUE(PostTranslatorText(analyzer, "\x63"));
  ASSERT_TRUE(PostTranslatorText(analyzer, "\x01" + Sjis("この本は古い。")));
  ASSERT_TRUE(PumpUntil([] { return gAnswers.size() >= 4; }));
  EXPECT_EQ(gAnswers.back(), "\x02\x01");

  ASSERT_TRUE(PostTranslatorText(analyzer, "\x04"));
  // The exit code is the one posted when the analyzer's window is destroyed, so 0 means it closed
  // through its message loop.
  EXPECT_EQ(Reap(), 0);
  EXPECT_EQ(profile_.Get("COND", "PEXO", ""), "DEACTIVE");
  EXPECT_FALSE(win::IsWindow(analyzer));
  // Texts travel as global atoms that the receiver deletes, so one left over on either side would
  // show here.
  EXPECT_EQ(win::GlobalAtomCount(), 0u);
}

TEST_F(Vzoldbook, RefusesARunFolderOthersCouldEnter) {
  ::chmod(run_.c_str(), 0755);
  child_ = Start(run_);
  ASSERT_GT(child_, 0);
  // The folder is checked before the profile is touched, which is why PEXO still has the value
  // from SetUp at the end.
  EXPECT_EQ(Reap(), 2);
  child_ = Start(run_ + "/none");
  EXPECT_EQ(Reap(), 2);
  EXPECT_EQ(profile_.Get("COND", "PEXO", ""), "DEACTIVE");
}

}  // namespace
}  // namespace classic

// The classic translator as a user starts it: a real wmclassic that starts its real vzoldbook,
// on a private X server. Text copied by another program (xclip) is translated onto the
// clipboard, a long text is interrupted, a file gets its ETX file, a clip client's sentence is
// answered, a killed analyzer is told and ends the translator, and closing either program ends
// both with nothing left running.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "classic/common/conversation_message.h"
#include "classic/common/conversation_transport.h"
#include "classic/common/engine_profile.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/x11.h"
#include "platform/win/global_atoms.h"
#include "platform/win/messages.h"

extern char** environ;

namespace classic {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;

constexpr win::UINT kWmCommand = 0x0111;
constexpr win::UINT kWmClose = 0x0010;

std::vector<std::string> gClientTexts;

win::LRESULT ClientProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg == kProcessMessage) {
    if (auto text = ReceiveText(w, l)) gClientTexts.push_back(*text);
    return 0;
  }
  return win::DefWindowProc(h, msg, w, l);
}

bool PumpUntil(const std::function<bool()>& done, int seconds = 90) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    win::MSG m;
    while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return true;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// With $QUOREL_SHOTS set, a picture of the screen goes there under this name.
void Shot(const char* name) {
  if (const char* dir = std::getenv("QUOREL_SHOTS"); dir && *dir) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Output(std::string("import -window root ") + dir + "/" + name + ".png 2>/dev/null");
  }
}

// Another program copies the text (xclip serves it until the next copy).
void Copy(const std::string& utf8) {
  if (FILE* p = ::popen("xclip -selection clipboard -i >/dev/null 2>&1", "w")) {
    std::fwrite(utf8.data(), 1, utf8.size(), p);
    ::pclose(p);
  }
}

std::string Pasted() { return Output("xclip -selection clipboard -o 2>/dev/null"); }

// Presses Return in the translator's message box (its caption is "和英翻訳"), once one shows.
bool AnswerBox() {
  std::string id;
  if (!PumpUntil(
          [&] {
            id = Output("xdotool search --onlyvisible --name '^和英翻訳$' 2>/dev/null | head -1");
            return !id.empty();
          },
          60))
    return false;
  id.erase(id.find_last_not_of("\n") + 1);
  Output("xdotool windowactivate --sync " + id + " key --clearmodifiers Return 2>/dev/null");
  return true;
}

class Wmclassic : public ::testing::Test {
 protected:
  void SetUp() override {
    QUOREL_REQUIRE_X11();
    const std::string built = CLASSIC_DICTIONARY_DIR;
    ASSERT_TRUE(fs::exists(built + "moadict.dat"))
        << "the classic dictionary folder " << built << " is not built";
    profile_.Set("DICP", "dir", built);
    profile_.Set("HONYAKU", "BZ_FLAG", "0");
    profile_.Set("COND", "CAUTOTRANS", "ON");
    // Nothing of an earlier pair counts.
    profile_.Set("COND", "PEXO", "DEACTIVE");
    for (const char* v : {"CHWND", "KHWND", "MHWND"}) profile_.Set("MESS", v, "0");
    work_ = fs::temp_directory_path() / ("wmclassic-" + std::to_string(::getpid()));
    fs::create_directories(work_);
  }
  void TearDown() override {
    for (pid_t p : {translator_, analyzer_})
      if (p > 0) ::kill(p, SIGKILL);
    if (translator_ > 0) ::waitpid(translator_, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  void Start(std::vector<std::string> args) {
    std::string prog = WMCLASSIC;
    std::vector<char*> argv{prog.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&translator_, prog.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  }
  // Waits until the pair serves: the analyzer active and both windows named.
  void WaitForPair() {
    ASSERT_TRUE(PumpUntil([&] {
      return profile_.Get("COND", "PEXO", "") == "ACTIVE" && Handle("KHWND") != win::HWND_NULL &&
             Handle("CHWND") != win::HWND_NULL;
    })) << "the pair did not start";
    win::DWORD pid = 0;
    win::GetWindowThreadProcessId(Handle("KHWND"), &pid);
    analyzer_ = static_cast<pid_t>(pid);
    ASSERT_GT(analyzer_, 0);
  }
  win::HWND Handle(const char* name) const {
    return win::HWND{static_cast<std::uint32_t>(ProfileNumber(profile_.Get("MESS", name, "0")))};
  }
  void Command(int id) { win::PostMessage(Handle("CHWND"), kWmCommand, static_cast<win::WPARAM>(id), 0); }
  // The translator's exit code, or -1 when it did not end in time.
  int TranslatorEnd(int seconds = 30) {
    int status = 0;
    if (!PumpUntil([&] { return ::waitpid(translator_, &status, WNOHANG) == translator_; }, seconds))
      return -1;
    translator_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }
  bool AnalyzerGone(int seconds = 15) {
    return PumpUntil([&] { return ::kill(analyzer_, 0) != 0; }, seconds);
  }

  EngineProfile profile_;
  fs::path work_;
  pid_t translator_ = 0, analyzer_ = 0;
};

bool Japanese(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

TEST_F(Wmclassic, TranslatesWhatAnotherProgramCopiesStopsALongTextAndClosesThePair) {
  Start({"/c"});
  WaitForPair();
  Copy("私は本を読む。");
  std::string english;
  ASSERT_TRUE(PumpUntil([&] {
    english = Pasted();
    return !english.empty() && !Japanese(english);
  })) << "no translation came: "
      << english;
  EXPECT_NE(english.find("book"), std::string::npos) << english;
  Shot("59-wmclassic-plain");
  // The own result on the clipboard starts no second run: the same English stays.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Pasted(), english);

  // A long text, interrupted: the run ends early with what it has.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "彼は学生です。";
  Copy(text);
  // Once the run has come to its third sentence (the title counts them), the user interrupts.
  ASSERT_TRUE(PumpUntil([] { return !Output("xdotool search --name '翻訳中\\[[3-9]' 2>/dev/null").empty(); }))
      << "the run did not start";
  Shot("59-wmclassic-running");
  Command(153);
  // The run's English replaces the text (its last line may say that it was interrupted).
  ASSERT_TRUE(PumpUntil([&] {
    english = Pasted();
    return english.rfind("He is", 0) == 0;
  })) << "the interrupted run did not end";
  const auto lines = std::count(english.begin(), english.end(), '\n');
  EXPECT_GT(lines, 0);
  EXPECT_LT(lines, 4000);

  // Closing the translator closes the analyzer: nothing of the pair is left.
  win::PostMessage(Handle("CHWND"), kWmClose, 0, 0);
  EXPECT_EQ(TranslatorEnd(), 0);
  EXPECT_TRUE(AnalyzerGone());
  EXPECT_EQ(profile_.Get("COND", "PEXO", ""), "DEACTIVE");
  EXPECT_EQ(profile_.Get("MESS", "CHWND", ""), "0");
  EXPECT_EQ(win::GlobalFindAtom("WMCL"), 0);
}

TEST_F(Wmclassic, TranslatesAFileIntoItsEtxFile) {
  const fs::path file = work_ / "letter.txt";
  std::ofstream(file) << "今日はとても暑い。\n私は学生です。\n";
  Start({file.string()});
  WaitForPair();
  Shot("59-wmclassic-file-confirm");
  ASSERT_TRUE(AnswerBox()) << "the confirmation did not show";
  const fs::path etx = work_ / "letter.ETX";
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(etx) && fs::file_size(etx) > 0; })) << "no ETX file";
  Shot("59-wmclassic-file");
  std::ifstream in(etx);
  const std::string english((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(Japanese(english)) << english;
  EXPECT_EQ(std::count(english.begin(), english.end(), '\n'), 2) << english;
  // Closing the analyzer (any program may ask it) ends the translator too, after its message.
  ASSERT_TRUE(PostTranslatorText(Handle("KHWND"), "\x0e"));
  EXPECT_TRUE(AnalyzerGone());
  ASSERT_TRUE(AnswerBox());
  EXPECT_EQ(TranslatorEnd(), 0);
}

TEST_F(Wmclassic, AnswersAClipClientAndEndsWhenItSays) {
  static const bool registered = win::RegisterClass("WmclassicTestClient", ClientProc) != 0;
  ASSERT_TRUE(registered);
  const win::HWND client = win::CreateWindowEx("WmclassicTestClient", "client");
  profile_.Set("MESS", "MHWND", std::to_string(win::toLong(client)));
  gClientTexts.clear();
  Start({"/t"});
  WaitForPair();
  EXPECT_EQ(profile_.Get("COND", "WDMAIN", ""), "ACTIVE");
  ASSERT_TRUE(PostTranslatorText(Handle("CHWND"), "\x06" + platform::text::Utf8ToCp932("私は本を読む。")));
  ASSERT_TRUE(PumpUntil([] { return !gClientTexts.empty(); })) << "no answer";
  ASSERT_GE(gClientTexts[0].size(), 2u);
  EXPECT_EQ(gClientTexts[0][0], '\x03');
  EXPECT_NE(gClientTexts[0].find("book"), std::string::npos) << gClientTexts[0];
  EXPECT_EQ(profile_.Get("COND", "TJE", ""), gClientTexts[0]);
  ASSERT_TRUE(PostTranslatorText(Handle("CHWND"), "\x04"));
  EXPECT_EQ(TranslatorEnd(), 0);
  EXPECT_TRUE(AnalyzerGone());
  EXPECT_EQ(profile_.Get("COND", "WDMAIN", ""), "DEACTIVE");
  win::DestroyWindow(client);
}

TEST_F(Wmclassic, AnAnalyzerKilledMidSentenceIsToldAndNothingHangs) {
  Start({"/c"});
  WaitForPair();
  std::string text;
  for (int i = 0; i < 300; ++i) text += "私は本を読む。";
  Copy(text);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ::kill(analyzer_, SIGKILL);
  Shot("59-wmclassic-analyzer-killed");
  ASSERT_TRUE(AnswerBox()) << "the translator did not tell the user";
  EXPECT_EQ(TranslatorEnd(), 0);
  EXPECT_EQ(win::GlobalFindAtom("WMCL"), 0);
}

}  // namespace
}  // namespace classic

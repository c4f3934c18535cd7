// The speech component started by COM in its own process: a text spoken into a WAV file, the
// speaking flag, stop and terminate, and the program ending when its client lets go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "speech/contract/tts_interface.h"

namespace tts {
namespace {

using namespace platform::com;
namespace fs = std::filesystem;

// Returns the program's exit code, or -1 when the fork or the wait fails or a signal ended the
// child. If execl fails, the child leaves with 127 through _exit, so it neither runs on into the
// tests nor runs the parent's exit handlers.
int RunProgram(const char* program, const char* argument) {
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class TtsProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = platform::registry::testing::programTestHome();
    wav_ = home_ + "/spoken.wav";
    // Set before any program is started, because a child process receives its environment when it
    // starts.
    setenv("QUOREL_SPEECH_WAV", wav_.c_str(), 1);
    ASSERT_EQ(RunProgram(ZORVTTS_PROGRAM, "/RegServer"), 0);
  }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RegisterTtsInterface();
  }
  // The tests keep their interface pointers in locals, which are released before this closes the
  // apartment.
  void TearDown() override { CoUninitialize(); }

  static inline std::string home_, wav_;
};

TEST_F(TtsProcess, SpeaksATextIntoTheWaveFileAndStopsAndEnds) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(kTtsProgIdW, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ZorvTTSCom);
  ComPtr<ITTSCom> speech;
  ASSERT_EQ(
      CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ITTSCom::iid, reinterpret_cast<void**>(speech.put())),
      S_OK);
  LONG status = -1;
  ASSERT_EQ(speech->TTSInitialize(&status), S_OK);
  if (status != 1) GTEST_SKIP() << "the speech engine cannot start here";
  // A file left by an earlier run would satisfy the checks below without anything being spoken.
  fs::remove(wav_);
  platform::text::Bstr text(u"Thank you for waiting.");
  ASSERT_EQ(speech->TTSSpeak(text.Get()), S_OK);
  LONG speaking = 1;
  // qWaitFor keeps processing events between polls, for up to 60 seconds. A failed call counts as
  // still speaking, so it ends in a timeout and not in a pass.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return SUCCEEDED(speech->TTSIsSpeak(&speaking)) && speaking == 0; }, 60000));
  ASSERT_TRUE(fs::exists(wav_));
  EXPECT_GT(fs::file_size(wav_), 1000u);
  EXPECT_EQ(speech->TTSStop(), S_OK);
  EXPECT_EQ(speech->TTSTerminate(), S_OK);
  EXPECT_EQ(speech->TTSSpeak(nullptr), S_OK);  // an empty text is no call for the engine
}

TEST_F(TtsProcess, UnregServerRemovesTheClass) {
  ASSERT_EQ(RunProgram(ZORVTTS_PROGRAM, "-unregserver"), 0);
  CLSID clsid{};
  EXPECT_NE(CLSIDFromProgID(kTtsProgIdW, &clsid), S_OK);
  // SetUpTestSuite registers only once, so the class is put back for whichever test runs next.
  ASSERT_EQ(RunProgram(ZORVTTS_PROGRAM, "/RegServer"), 0);
}

}  // namespace
}  // namespace tts

// The J-to-E clients against the real engine server: tzcore in its own process, started by COM;
// the J-to-E settings (tzsettings) loaded into this one. The test thread is the GUI thread: the
// server's completion message reaches the frame through the Qt loop.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "clients/tzclient/tirun_combinations.h"
#include "clients/tzclient/tirun_frames.h"
#include "clients/tzclient/tirun_properties.h"
#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/tests/fakes.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace tzclient::testing {
namespace {

using namespace platform::com;
namespace fs = std::filesystem;
namespace tzt = tzcore::testing;
using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

std::vector<std::string> Labels(const platform::ui::ScriptedMessageBoxes& boxes) {
  std::vector<std::string> labels;
  for (const auto& b : boxes.Boxes()) {
    QString t = b.text;
    if (t.endsWith('\n')) t.chop(1);
    labels.push_back(t.section('\n', -1).toStdString());
  }
  return labels;
}

// Run first: once a good server runs, it answers every activation whatever the registry says.
TEST(TzclientServerMissing, ACombinationShowsTheTranslationPartsBoxOnceAndTriesNoOtherPart) {
  const std::string home = platform::registry::testing::programTestHome();
  // A registered server that cannot start: its engine library is missing.
  const std::string folder = home + "/broken";
  fs::create_directories(folder);
  fs::copy_file(tzt::tzcoreProgram(), folder + "/tzcore", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(tzt::registerTzcore(folder + "/tzcore"));
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    platform::ui::ScriptedMessageBoxes boxes;
    CTirunEx tirun;
    EXPECT_EQ(tirun.tzInitialize(), 0);
    EXPECT_EQ(Labels(boxes), std::vector<std::string>{"CoCreateInstance CTirunTranslation Error"});
    tirun.tzTerminate();
  }
  CoUninitialize();
}

class TzclientProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string home = platform::registry::testing::programTestHome();
    if (!tzt::engineDataBuilt()) return;
    ASSERT_TRUE(tzt::usePrivateDictionaries(home + "/dictionaries"));
    ASSERT_TRUE(tzt::registerTzcore());
    ASSERT_EQ(vzclient::testing::RunProgram({REGSVR_PROGRAM, TZSETTINGS_LIBRARY}), 0);
  }
  void SetUp() override {
    if (!tzt::engineDataBuilt()) GTEST_SKIP() << "the engine's grammar or morphology dictionary is not built";
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  }
  void TearDown() override { CoUninitialize(); }

  platform::ui::ScriptedMessageBoxes boxes;
};

TEST_F(TzclientProcess, TranslatesAndTellsAnAbnormalEndByItsStatus) {
  CTirunTranslationEx tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  std::string source = Utf8ToCp932("私は本を読む。");
  const char* english = tirun.tzTranslate(source);
  ASSERT_NE(english, nullptr);
  EXPECT_STREQ(english, "I read a book.");
  EXPECT_EQ(tirun.tzGetErrorID(), 1);
  std::string activeSource, activeTarget;
  tirun.tzGetActiveText(activeSource, activeTarget);
  EXPECT_EQ(Cp932ToUtf8(activeSource), "私は本を読む。");
  // Too long: 0 with the status, and the one-argument form gives null.
  std::string tooLong;
  for (int i = 0; i < 121; ++i) tooLong += Utf8ToCp932("本");
  std::string target;
  short id = 0;
  EXPECT_EQ(tirun.tzTranslate(tooLong, target, id), 0);
  EXPECT_EQ(id, -4);
  EXPECT_EQ(tirun.tzTranslate(tooLong), nullptr);
  EXPECT_EQ(Cp932ToUtf8(tirun.tzGetErrorMessageFromID(id)), "日本語が長すぎます。（１２０文字以下）");
  EXPECT_EQ(Cp932ToUtf8(tirun.tzGetErrorMessage()), "日本語が長すぎます。（１２０文字以下）");
  // The preferences part of the same combination.
  ASSERT_EQ(tirun.tzSetPreferences(2, 1, 1), 1);
  int syugo = -1, kansi = -1, ukemi = -1;
  ASSERT_EQ(tirun.tzGetPreferences(syugo, kansi, ukemi), 1);
  EXPECT_EQ(syugo, 2);
  EXPECT_EQ(kansi, 1);
  EXPECT_EQ(ukemi, 1);
  tirun.tzSetPreferences(0, 0, 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  tirun.tzTerminate();
}

TEST_F(TzclientProcess, PairsWordsAndListsAlternativesOfTheLastTranslation) {
  CTirun tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  std::string source = Utf8ToCp932("私は本を読む。");
  ASSERT_NE(tirun.tzTranslate(source), nullptr);
  // "book" in "I read a book." and its Japanese counterpart.
  int eStart = -1, eEnd = -1, jStart = -1, jEnd = -1;
  ASSERT_EQ(tirun.tzFindPairEtoJ(9, eStart, eEnd, jStart, jEnd), 1);
  EXPECT_LE(eStart, 9);
  EXPECT_GT(eEnd, 9);
  EXPECT_GE(jStart, 0);
  // Past the text: no pair, no box, outputs untouched.
  int a = 77, b = 77, c = 77, d = 77;
  EXPECT_EQ(tirun.tzFindPairEtoJ(30000, a, b, c, d), 0);
  EXPECT_EQ(a + b + c + d, 4 * 77);
  // A lookup through the dictionaries part.
  ASSERT_EQ(tirun.tzFindEntry(Utf8ToCp932("本").c_str(), 0), 1);
  std::string headword, dictionary, part, english;
  int hits = 0;
  while (hits < 50 && tirun.tzNextEntry(headword, dictionary, part, english) == 1) ++hits;
  EXPECT_GT(hits, 0);
  EXPECT_TRUE(boxes.Boxes().empty()) << Labels(boxes).front();
  tirun.tzTerminate();
}

// A front end's frame: what its hook saw.
class ResultFrame : public CTirunFrameWnd {
 public:
  void FinishTranslate() override {
    ++finished;
    tzGetActiveText(source, target);
    status = tzGetErrorID();
  }
  int finished = 0;
  short status = 0;
  std::string source, target;
};

TEST_F(TzclientProcess, TheServerPostsToTheFrameInThisProcessAndFinishTranslateReadsTheResult) {
  ResultFrame frame;
  frame.show();
  ASSERT_EQ(frame.tzInitialize(), 1);
  std::string text = Utf8ToCp932("彼は学生です。");
  ASSERT_EQ(frame.AsyncTranslate(text), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.finished == 1; }, 60000));
  EXPECT_EQ(Cp932ToUtf8(frame.source), "彼は学生です。");
  EXPECT_EQ(frame.target, "He is a student.");
  EXPECT_EQ(frame.status, 1);
  // An empty text starts nothing, and no message comes.
  std::string empty;
  EXPECT_EQ(frame.AsyncTranslate(empty), 0);
  QTest::qWait(300);
  EXPECT_EQ(frame.finished, 1);
  EXPECT_TRUE(boxes.Boxes().empty());
  frame.tzTerminate();
}

TEST_F(TzclientProcess, TheSettingsPropertyFrameShowsBothJapaneseToEnglishPages) {
  CTirunProperties properties;
  ASSERT_EQ(properties.tzInitialize(), 1);
  vzclient::testing::PropertyFrameCloser closer;
  properties.tzShowPropertyPage(nullptr, QPoint(20, 30), Utf8ToCp932("和英翻訳").c_str());
  EXPECT_EQ(closer.frames, 1);
  EXPECT_EQ(closer.title, QString::fromUtf8("和英翻訳"));
  EXPECT_EQ(closer.tabs,
            (std::vector<QString>{QString::fromUtf8("和英翻訳"), QString::fromUtf8("和英専門辞書")}));
  properties.tzTerminate();
  // Without a settings object the frame's call throws, without a box.
  long thrown = 0;
  try {
    properties.tzShowPropertyPage(nullptr, QPoint(0, 0), "");
  } catch (long hr) {
    thrown = hr;
  }
  EXPECT_EQ(thrown, static_cast<long>(E_NOINTERFACE));
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace tzclient::testing

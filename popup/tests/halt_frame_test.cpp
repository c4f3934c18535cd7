// The macro helper's window against the real engines: the bar creeps while the engine works,
// the stop button ends the call, the generate modes join the pieces.
#include "popup/halt/halt_frame.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "platform/com/apartment.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "popup/core/pieces.h"
#include "popup/tests/real_engines.h"

namespace popup {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

// Tests here run against registered engine servers, inside a COM initialization of their own.
// Without the E-to-J servers a test is skipped, not failed.
class HaltWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engines_ = testing::RegisterRealEngines();
    if (!engines_.e2j) GTEST_SKIP() << "the E-to-J servers could not be registered";
    ASSERT_TRUE(platform::com::SUCCEEDED(platform::com::CoInitialize(nullptr)));
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped, and then CoInitialize was not reached. Testing the
    // same flag as SetUp keeps the two calls in balance.
    if (engines_.e2j) platform::com::CoUninitialize();
  }
  // Converts to code page 932 first and passes the length in characters, not bytes: a two-byte
  // kana or kanji counts once.
  long Execute(HaltFrameCommon& frame, const std::string& utf8) {
    const std::string cp932 = Utf8ToCp932(utf8);
    return frame.Run().ExecuteTranslation(cp932, CharCount(cp932));
  }

  testing::RealEngines engines_;
  platform::ui::ScriptedMessageBoxes boxes_;
};

TEST_F(HaltWindow, LooksAsAToolWindowWithTheProgramsTitle) {
  VzhaltFrame frame;
  ASSERT_TRUE(frame.Create());
  frame.show();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("英和翻訳マクロ ヘルパープログラム"));
  EXPECT_EQ(frame.size(), QSize(300, 50));
  EXPECT_TRUE(frame.windowFlags() & Qt::WindowStaysOnTopHint);
  // Across the 300 pixels the button takes 0 to 30, then comes a gap of 5, then the bar from 35 to
  // 295, which leaves 5 at the right. The bar's height of 10 sits 20 from the top and 20 from the
  // bottom.
  EXPECT_EQ(frame.View()->StopButton()->geometry(), QRect(0, 0, 30, 50));
  EXPECT_EQ(frame.View()->ProgressBar()->geometry(), QRect(35, 20, 260, 10));
  frame.SetTitle(Utf8ToCp932("マクロ"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("マクロ"));
  // While a run is open the window will not close; afterwards it only hides.
  frame.Run().StartTranslation(10);
  EXPECT_FALSE(frame.close());
  EXPECT_TRUE(frame.isVisible());
  frame.Run().StopTranslation();
  EXPECT_FALSE(frame.isVisible());
}

TEST_F(HaltWindow, ThePiecesOfEachModeAndTheCreepingBar) {
  VzhaltFrame frame;
  ASSERT_TRUE(frame.Create());
  frame.show();
  std::set<int> seen;
  // The test body runs no event loop of its own and blocks in the calls below, so this timer can
  // fire only if the frame handles events while it waits for the engine.
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] { seen.insert(frame.View()->Progress()); });
  sampler.start(1);
  const std::string pieces[] = {"The cat sat on the mat. He is a student.", "I read a book.",
                                "We visited an old temple in Kyoto last summer."};
  int64_t total = 0;
  // The texts are plain ASCII, so bytes equal characters here: 40 + 14 + 46 = 100.
  for (const std::string& p : pieces) total += static_cast<int64_t>(p.size());
  for (uint32_t mode : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(mode);
    frame.Run().SetGenerateMode(mode);
    frame.Run().StartTranslation(static_cast<long>(total));
    std::vector<std::string> results;
    for (const std::string& p : pieces) {
      ASSERT_EQ(Execute(frame, p), kHaltDone);
      // Converted and kept at once, because the next call puts its own text in Result.
      results.push_back(Cp932ToUtf8(frame.Run().Result()));
    }
    frame.Run().StopTranslation();
    EXPECT_EQ(frame.View()->Progress(), 100);
    // The first text's two sentences: one blank between (0), source before each (1, 3), a line
    // each (2, 3).
    const std::string& two = results[0];
    EXPECT_EQ(two.find("###"), std::string::npos) << two;
    EXPECT_EQ(two.find("The cat sat on the mat.") != std::string::npos, (mode & 1) != 0) << two;
    const size_t lineEnds = [&] {
      size_t n = 0;
      for (size_t at = two.find("\r\n"); at != std::string::npos; at = two.find("\r\n", at + 2)) ++n;
      return n;
    }();
    // Two sentences give 2 line ends when only translations are written and 4 when the sources get
    // lines too; modes 0 and 1 write none.
    EXPECT_EQ(lineEnds, mode == 2 ? 2u : mode == 3 ? 4u : 0u) << two;
    if (mode == 0) {
      EXPECT_NE(two.find("。 "), std::string::npos) << two;
    }
    EXPECT_NE(results[1].find("本"), std::string::npos) << results[1];
  }
  sampler.stop();
  // The bar was seen between its ends while the engine worked.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; }));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(HaltWindow, TheStopButtonEndsTheCallUntilTheNextStart) {
  VzhaltFrame frame;
  ASSERT_TRUE(frame.Create());
  frame.show();
  std::string text;
  // One sentence repeated: whichever of them is running when the stop lands, the expected text
  // below is the same. Together they must outlast the 5 ms of the timer.
  for (int i = 0; i < 20; ++i) text += "The dog ran to the park with the children and the old man. ";
  frame.Run().StartTranslation(static_cast<long>(text.size()));
  QTimer clicker;
  clicker.setSingleShot(true);
  QObject::connect(&clicker, &QTimer::timeout, [&] { frame.View()->StopButton()->click(); });
  // Started before the blocking call and delivered from inside it.
  clicker.start(5);
  EXPECT_EQ(Execute(frame, text), kHaltStopped);
  const std::string stopped = Cp932ToUtf8(frame.Run().Result());
  EXPECT_EQ(stopped, "### 中止されました。 << The dog ran to the park with the children and the old man.");
  EXPECT_EQ(Execute(frame, "I read a book."), kHaltStopped);
  frame.Run().StartTranslation(14);
  EXPECT_EQ(Execute(frame, "I read a book."), kHaltDone);
  EXPECT_EQ(Cp932ToUtf8(frame.Run().Result()).find("###"), std::string::npos);
}

TEST_F(HaltWindow, J2EHelperGivesSourceAndTranslationLines) {
  if (!engines_.j2e) GTEST_SKIP() << "the J-to-E engine's data is not built";
  TzhaltFrame frame;
  ASSERT_TRUE(frame.Create());
  frame.show();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("和英翻訳マクロ ヘルパープログラム"));
  frame.Run().SetGenerateMode(3);
  // Seven characters in each of the two sentences; the 28 bytes they take in code page 932 are not
  // what is announced.
  frame.Run().StartTranslation(14);
  EXPECT_EQ(Execute(frame, "彼は学生です。私は本を読む。"), kHaltDone);
  EXPECT_EQ(Cp932ToUtf8(frame.Run().Result()),
            "彼は学生です。\r\nHe is a student.\r\n私は本を読む。\r\nI read a book.\r\n");
  frame.Run().StopTranslation();
}

}  // namespace
}  // namespace popup

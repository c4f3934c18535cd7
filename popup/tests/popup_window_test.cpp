// The pop-up translator's window against the real engines: the text handed over comes back
// translated line by line in the view; stopping, closing during a run and the J-to-E build.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/com/apartment.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"
#include "popup/core/pieces.h"
#include "popup/popup/main_frame.h"
#include "popup/tests/real_engines.h"

namespace popup {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

std::vector<std::string> Lines(const std::string& cp932) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = cp932.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(Cp932ToUtf8(cp932.substr(start, end - start)));
  return lines;
}

class PopupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    engines_ = testing::RegisterRealEngines();
    if (!engines_.e2j) GTEST_SKIP() << "the E-to-J servers could not be registered";
    ASSERT_TRUE(platform::com::SUCCEEDED(platform::com::CoInitialize(nullptr)));
  }
  void TearDown() override {
    frame_.reset();
    if (engines_.e2j) platform::com::CoUninitialize();
  }
  CMainFrame& Make(const PopupBuild& build) {
    profile_ = std::make_unique<platform::ui::Profile>(build.program);
    frame_ = std::make_unique<CMainFrame>(build, *profile_);
    EXPECT_TRUE(frame_->Create());
    frame_->show();
    return *frame_;
  }
  // Command: the text and the build's direction, command 102, and the idle steps to the end.
  void Command(CMainFrame& frame, const std::string& utf8, int direction) {
    frame.Run().SetText(Utf8ToCp932(utf8));
    frame.Run().SetDirection(direction);
    ASSERT_TRUE(frame.Commands().Execute(ID_TRANSLATE));
    ASSERT_TRUE(testing::WaitFor([&] {
      if (!frame.Run().Step()) return frame.Run().GetStatus() == RunState::kIdle;
      return false;
    }));
  }

  testing::RealEngines engines_;
  platform::ui::ScriptedMessageBoxes boxes_;
  std::unique_ptr<platform::ui::Profile> profile_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(PopupWindow, TranslatesEachSentenceIntoTheView) {
  CMainFrame& frame = Make(kVzpopupBuild);
  Command(frame, "The cat sat on the mat.  He is a student.", kDirectionE2J);
  const std::vector<std::string> lines = Lines(frame.Text().Text());
  ASSERT_EQ(lines.size(), 2u) << Cp932ToUtf8(frame.Text().Text());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("###", 0), std::string::npos) << line;
    EXPECT_FALSE(IsAscii(Utf8ToCp932(line))) << line;
  }
  EXPECT_NE(lines[1].find("学生"), std::string::npos) << lines[1];
  EXPECT_TRUE(boxes_.Boxes().empty());
  // The run is over: the progress control is gone and a new run may start.
  EXPECT_EQ(frame.Run().GetPercent(), 0);
  Command(frame, "I read a book.", kDirectionE2J);
  EXPECT_EQ(Lines(frame.Text().Text()).size(), 1u);
}

TEST_F(PopupWindow, EmptyTextLeavesTheWindowIdle) {
  CMainFrame& frame = Make(kVzpopupBuild);
  Command(frame, "", kDirectionE2J);
  EXPECT_EQ(frame.Text().Text(), "");
  EXPECT_TRUE(frame.isVisible());
}

TEST_F(PopupWindow, StopKeepsTheSentencesDoneBefore) {
  CMainFrame& frame = Make(kVzpopupBuild);
  std::string text;
  for (int i = 0; i < 12; ++i) text += "The dog ran to the park with the children and the old man. ";
  // Ctrl+K as soon as the first line is in the view.
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (!frame.Text().Text().empty()) {
      frame.Commands().Execute(ID_STOP);
      stopper.stop();
    }
  });
  stopper.start(1);
  Command(frame, text, kDirectionE2J);
  const std::vector<std::string> lines = Lines(frame.Text().Text());
  ASSERT_GE(lines.size(), 1u);
  EXPECT_LT(lines.size(), 12u);
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("###", 0), std::string::npos) << line;
}

TEST_F(PopupWindow, CloseDuringARunClosesAfterIt) {
  CMainFrame& frame = Make(kVzpopupBuild);
  QTimer closer;
  closer.setSingleShot(true);
  QObject::connect(&closer, &QTimer::timeout, [&] { EXPECT_FALSE(frame.close()); });
  closer.start(0);
  frame.Run().SetText("The cat sat on the mat. The dog ran to the park. I like green tea.");
  frame.OnTranslate();
  ASSERT_TRUE(testing::WaitFor([&] {
    frame.Run().Step();
    return !frame.isVisible();
  }));
  EXPECT_TRUE(frame.Run().QuitRequested());
}

TEST_F(PopupWindow, J2EBuildSendsEvenAsciiToTheJ2EEngine) {
  if (!engines_.j2e) GTEST_SKIP() << "the J-to-E engine's data is not built";
  CMainFrame& frame = Make(kTzpopupBuild);
  Command(frame, "彼は学生です。私は本を読む。", kDirectionJ2E);
  EXPECT_EQ(Lines(frame.Text().Text()), (std::vector<std::string>{"He is a student.", "I read a book."}));
  // Command fixes the direction: a text of ASCII only still goes to the J-to-E engine, which
  // gives it back (with an end mark) rather than a "no engine" box.
  Command(frame, "Hello", kDirectionJ2E);
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(Lines(frame.Text().Text()).size(), 1u);
}

}  // namespace
}  // namespace popup

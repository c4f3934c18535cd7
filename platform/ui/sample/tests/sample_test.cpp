// The sample program driven as a user and its peers drive it: commands posted from another
// thread and another process, menu items greyed by their update functions, message boxes
// answered by a script, a property page's Apply, a refused edit of protected text, and the
// frame's placement kept across two runs of the program and clamped when it is off the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/property_frame.h"
#include "platform/ui/rich_text_view.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/sample/sample_frame.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/testing/wait.h"
#include "platform/ui/text.h"
#include "platform/win/handles.h"
#include "platform/win/messages.h"

namespace ui = platform::ui;
namespace win = platform::win;
namespace sample = platform::ui::sample;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Runs a program to its end; its exit code, and what it printed when `out` is given.
int RunProgram(std::vector<std::string> args, std::string* out = nullptr) {
  std::string command;
  // The quotes keep the shell from splitting or expanding an argument, so an argument must not
  // hold a single quote itself.
  for (const auto& a : args) command += "'" + a + "' ";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  std::string text;
  while (size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  // The output is read to its end before this wait; a program that fills the pipe would otherwise
  // block and never exit.
  int status = pclose(p);
  if (out) *out = text;
  // pclose gives a wait status, not the exit code, which has to be unpacked; -1 also stands for a
  // failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An empty selection puts the caret at `pos`, and the key goes to the view, so the edit takes the
// path of real typing.
void TypeAt(sample::SampleFrame& f, int pos, const QString& key) {
  f.Text().SetSel(pos, pos);
  QTest::keyClicks(f.View(), key);
}

class SampleTest : public ::testing::Test {
 protected:
  // A frame restores what the profile holds, so the section is deleted first and no test sees the
  // greeting, size or placement left by the one before.
  void SetUp() override {
    ASSERT_TRUE(ui::Application::Instance()->InitializeCom());
    ui::Application::Instance()->GetProfile().DeleteSection(sample::kSettingsSection);
  }
};

TEST_F(SampleTest, PostedCommandsRunOnceOnTheGuiThreadFromAnotherThreadAndAnotherProcess) {
  sample::SampleFrame f;
  f.show();
  // The caret at 0 puts the greeting in front of the first text, where the range check below looks
  // for it.
  f.Text().SetSel(0, 0);
  // The length used below is that of the CP932 bytes with the two bytes of the line end, not the
  // number of characters in the QString.
  std::string greeting = ui::ToCp932(f.Greeting()) + "\r\n";
  win::ThreadId ranOn = 0;
  QObject::connect(&f.Text(), &ui::RichText::Changed, &f, [&] { ranOn = win::GetCurrentThreadId(); });

  // The thread is joined before the wait, so the command has to outlive the thread that posted it.
  std::thread([&] { f.Commands().Post(sample::ID_INSERT_GREETING); }).join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.GreetingsInserted() == 1; }, kEventDeadlineMs));
  EXPECT_EQ(ranOn, win::GetCurrentThreadId());
  EXPECT_EQ(f.Text().TextRange(0, static_cast<int>(greeting.size())), greeting);

  // WM_COMMAND from another process reaches the frame's window while the loop pumps.
  ASSERT_EQ(RunProgram({UI_TEST_PEER, "post", std::to_string(win::toLong(f.GetSafeHwnd())),
                        std::to_string(ui::WM_COMMAND), std::to_string(sample::ID_INSERT_GREETING), "0"}),
            0);
  // RunProgram blocks this thread until the peer has ended, so the message is handled once this
  // wait runs the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.GreetingsInserted() == 2; }, kEventDeadlineMs));
  // The wait ends as soon as the count is 2; one more pass of the loop gives a doubled delivery
  // the chance to make it 3.
  QCoreApplication::processEvents();
  EXPECT_EQ(f.GreetingsInserted(), 2) << "each post runs once";
  EXPECT_EQ(f.Text().TextRange(0, 2 * static_cast<int>(greeting.size())), greeting + greeting);
}

TEST_F(SampleTest, UpdateFunctionsGreyAndCheckMenuItemsBeforeTheMenuShows) {
  sample::SampleFrame f;
  f.show();
  QMenu* edit = f.EditMenu();
  ASSERT_NE(edit, nullptr);
  QAction* clear = ui::FindMenuItem(edit, sample::ID_CLEAR_TEXT);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), "すべて消去(&C)");

  f.Text().SetText("");
  // Emitting the signal runs the update functions without putting the menu on the screen.
  emit edit->aboutToShow();
  EXPECT_FALSE(clear->isEnabled()) << "nothing to clear";
  f.Text().SetText("a");
  emit edit->aboutToShow();
  EXPECT_TRUE(clear->isEnabled());

  QAction* wrap = f.Commands().FindAction(sample::ID_WRAP);
  ASSERT_NE(wrap, nullptr);
  // The starting state is read, not assumed, so the check holds whichever way wrapping begins.
  bool wrapped = f.View()->WordWrap();
  f.Commands().Execute(sample::ID_WRAP);
  f.Commands().UpdateAll();
  EXPECT_EQ(wrap->isChecked(), !wrapped);
}

TEST_F(SampleTest, ScriptedMessageBoxesAnswerTheClearQuestion) {
  sample::SampleFrame f;
  ui::ScriptedMessageBoxes boxes;
  std::string text = f.Text().Text();
  // The answer is queued before the command, because Execute returns only after the question has
  // been answered.
  boxes.Answer(ui::IDNO);
  f.Commands().Execute(sample::ID_CLEAR_TEXT);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf16(sample::kClearQuestion));
  EXPECT_EQ(boxes.Boxes()[0].caption, QString::fromUtf16(sample::kCaption));
  EXPECT_EQ(boxes.Boxes()[0].type, ui::MB_YESNO | ui::MB_ICONQUESTION);
  EXPECT_EQ(f.Text().Text(), text) << "No keeps the text";

  boxes.Answer(ui::IDYES);
  f.Commands().Execute(sample::ID_CLEAR_TEXT);
  // The list keeps the box of the first run, so 2 means that this run asked once.
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(f.Text().Length(), 0);
}

TEST_F(SampleTest, TheGreetingDialogTakesItsControlsByIdAndRefusesAnEmptyGreeting) {
  sample::SampleFrame f;
  ui::ScriptedMessageBoxes boxes;
  // OpenGreetingOptions blocks in the dialog's own event loop, so these steps are queued
  // beforehand and run from inside that loop, while the dialog is open.
  QTimer::singleShot(0, [&] {
    auto* d = f.findChild<sample::SampleDialog*>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ui::ControlText(d, sample::IDC_GREETING), QString::fromUtf16(sample::kDefaultGreeting));
    // Blanks alone count as an empty greeting: OK beeps once and the dialog stays.
    ui::SetControlText(d, sample::IDC_GREETING, "  ");
    ui::FindControlAs<QPushButton>(d, ui::IDOK)->click();
    EXPECT_TRUE(d->isVisible()) << "an empty greeting keeps the dialog open";
    EXPECT_EQ(boxes.Beeps().size(), 1u);
    ui::SetControlText(d, sample::IDC_GREETING, "おはよう。");
    ui::FindControlAs<QCheckBox>(d, sample::IDC_NEW_LINE)->setChecked(false);
    ui::FindControlAs<QPushButton>(d, ui::IDOK)->click();
  });
  EXPECT_EQ(f.OpenGreetingOptions(), ui::IDOK);
  EXPECT_EQ(f.Greeting(), "おはよう。");
  f.Text().SetText("");
  f.Commands().Execute(sample::ID_INSERT_GREETING);
  EXPECT_EQ(f.Text().Text(), ui::ToCp932(QStringLiteral("おはよう。"))) << "no line end after it";

  // The greeting is kept in the profile for the next frame.
  sample::SampleFrame next;
  // The first frame is still open here, so the greeting must have been stored without waiting for
  // that frame to close.
  EXPECT_EQ(next.Greeting(), "おはよう。");
}

TEST_F(SampleTest, ThePropertyPagesApplyReachesTheSettingsObjectAndTheFrame) {
  sample::SampleFrame f;
  f.show();
  // Modeless, so the call returns with the property frame open and the test can work its controls.
  f.OpenProperties(false);
  ui::PropertyFrame* p = f.Properties();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->PageCount(), 1);
  EXPECT_EQ(p->Tabs()->tabText(0), "表示");
  EXPECT_EQ(p->windowTitle(), QString::fromUtf16(sample::kPropertiesCaption));
  auto* size = p->findChild<QSpinBox*>("textSize");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->value(), f.Settings().textSize);
  EXPECT_FALSE(p->ApplyButton()->isEnabled());
  // 18 lies inside the box's range of 6 to 48, so it is not clamped, and as a new value it makes
  // the box emit valueChanged, which marks the page dirty.
  size->setValue(18);
  EXPECT_TRUE(p->ApplyButton()->isEnabled()) << "a change marks the page";
  // One click has to reach two places: the object's field through put_TextSize, and the view's
  // font, which the page itself never touches.
  p->ApplyButton()->click();
  EXPECT_EQ(f.Settings().textSize, 18);
  EXPECT_EQ(f.View()->font().pointSize(), 18);
  EXPECT_FALSE(p->ApplyButton()->isEnabled());
  f.Commands().UpdateAll();
  EXPECT_FALSE(f.Commands().FindAction(sample::ID_PROPERTIES)->isEnabled()) << "one property frame at a time";
  p->close();
  // The pointer is waited for, since it may be cleared by a later event and not inside close.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.Properties() == nullptr; }, kEventDeadlineMs));
  // The fallback is 0, so 18 can only come from a stored entry.
  EXPECT_EQ(
      ui::Application::Instance()->GetProfile().GetInt(sample::kSettingsSection, sample::kTextSizeEntry, 0),
      18);
}

TEST_F(SampleTest, AnEditInsideProtectedTextIsRefusedAndReported) {
  sample::SampleFrame f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, kEventDeadlineMs));
  std::string text = f.Text().Text();
  // Lines count from 0, so this is the start of the second line, where the protected run begins.
  int protectedLine = f.Text().LineIndex(1);
  EXPECT_TRUE(f.Text().FormatAt(protectedLine).effects & ui::CFE_PROTECTED);

  struct Case {
    const char* what;
    int pos;
    std::function<void()> edit;
  };
  // The positions lie inside the run, not at its start: backspace takes what stands before the
  // caret and delete what follows it, and both must meet protected text.
  std::vector<Case> cases = {
      {"a key typed inside", protectedLine + 4, [&] { QTest::keyClicks(f.View(), "x"); }},
      {"backspace inside", protectedLine + 6, [&] { QTest::keyClick(f.View(), Qt::Key_Backspace); }},
      {"delete inside", protectedLine + 2, [&] { QTest::keyClick(f.View(), Qt::Key_Delete); }},
  };
  int refusals = 0;
  for (const Case& c : cases) {
    f.Text().SetSel(c.pos, c.pos);
    // Emptied for each case, so a refusal found in the pane belongs to this edit and not to the
    // one before.
    f.Status()->SetMessage("");
    c.edit();
    EXPECT_EQ(f.Text().Text(), text) << c.what;
    // The expected count goes up by one per case, 1, 2, 3, so a key that is refused twice fails
    // too.
    EXPECT_EQ(f.Refusals(), ++refusals) << c.what;
    EXPECT_EQ(f.Status()->PaneText(0), QString::fromUtf16(sample::kProtectedRefusal)) << c.what;
  }
  // The free line still takes typing.
  TypeAt(f, 0, "A");
  EXPECT_EQ(f.Text().Text(), "A" + text);
  EXPECT_EQ(f.Refusals(), refusals);
}

// The placement of one run is where the next run opens, and a placement off the screen comes
// back onto it. Both runs are the real program against this test's QUOREL_HOME.
TEST_F(SampleTest, ThePlacementIsKeptAcrossTwoRunsAndClampedOntoTheWorkArea) {
  ui::Profile program("ui_sample");  // the program's profile, not this test's
  // Without this, a placement from an earlier run could pass for the one that the program is about
  // to save.
  program.DeleteSection(sample::kSettingsSection);
  ASSERT_EQ(RunProgram({UI_SAMPLE, "--scenario", "move"}), 0);
  std::string saved = program.GetString(sample::kSettingsSection, sample::kPlacementEntry, "");
  auto first = ui::ParsePlacement(saved);
  ASSERT_TRUE(first) << saved;
  // The four numbers are left, top, right and bottom, so the window is 720 - 120 = 600 wide and
  // 490 - 90 = 400 high.
  EXPECT_EQ(first->normal, (ui::WindowRect{120, 90, 720, 490}));

  std::string out;
  ASSERT_EQ(RunProgram({UI_SAMPLE, "--scenario", "report"}, &out), 0);
  // The placement is the first line of the output; if there is no line end, find gives npos and
  // substr takes the whole text.
  auto second = ui::ParsePlacement(out.substr(0, out.find('\n')));
  ASSERT_TRUE(second) << out;
  EXPECT_EQ(second->normal, first->normal);

  ui::WindowPlacement away = *first;
  // The size is kept, 5600 - 5000 = 600 by -2600 + 3000 = 400, but the window lies far to the
  // right and above the top, so both directions need correcting.
  away.normal = {5000, -3000, 5600, -2600};
  program.WriteString(sample::kSettingsSection, sample::kPlacementEntry, ui::FormatPlacement(away));
  ASSERT_EQ(RunProgram({UI_SAMPLE, "--scenario", "report"}, &out), 0);
  auto clamped = ui::ParsePlacement(out.substr(0, out.find('\n')));
  ASSERT_TRUE(clamped) << out;
  // Measured in this process, so the bounds hold for the program as long as both run on the same
  // screen.
  ui::WindowRect work = ui::WorkArea();
  // Clamping must move the window without shrinking it, so the size is checked as well as the
  // edges.
  EXPECT_EQ(clamped->normal.Width(), 600);
  EXPECT_EQ(clamped->normal.Height(), 400);
  EXPECT_GE(clamped->normal.left, work.left);
  EXPECT_GE(clamped->normal.top, work.top);
  EXPECT_LE(clamped->normal.right, work.right);
  EXPECT_LE(clamped->normal.bottom, work.bottom);
}

}  // namespace

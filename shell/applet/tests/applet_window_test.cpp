// The main window's placement in the profile and the main tool bar: the labels the customise
// dialog shows, and the E-to-J editor's adjustments to the components it finds.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>

#include "platform/ui/command_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"
#include "shell/applet/main_tool_bar.h"
#include "shell/applet/window_placement.h"

namespace shell {
namespace {

namespace ui = platform::ui;

ui::ToolButton Button(int id, const char* label = "") {
  ui::ToolButton b;
  b.id = id;
  b.label = QString::fromUtf8(label);
  return b;
}

TEST(WindowPlacement, StoredInMainFrameWithTheFlagsOfAMaximisedWindow) {
  ui::Profile profile("placementtest");
  EXPECT_FALSE(LoadWindowPlacement(profile)) << "nothing stored yet";
  QMainWindow w;
  w.setGeometry(40, 50, 320, 240);
  w.show();
  // The placement is read after the window is exposed, since show() alone does not mean the
  // platform has put it on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(SaveWindowPlacement(profile, &w));
  std::optional<ui::WindowPlacement> p = LoadWindowPlacement(profile);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->flags, 0u);
  // Compared with what the window itself reports and not with 320 by 240, so the check is about
  // storing and loading without loss.
  EXPECT_EQ(p->normal, ui::GetWindowPlacement(&w).normal);

  w.showMaximized();
  // Lets the event loop run, so the change to the maximised state has arrived before the placement
  // is saved.
  QTest::qWait(50);
  ASSERT_TRUE(SaveWindowPlacement(profile, &w));
  EXPECT_EQ(LoadWindowPlacement(profile)->flags, ui::WPF_RESTORETOMAXIMIZED);

  profile.WriteString("MainFrame", "WindowPlacement", "1,2,3");
  EXPECT_FALSE(LoadWindowPlacement(profile)) << "not ten numbers";
}

TEST(MainToolBar, LabelsComeFromTheProgramsTable) {
  EXPECT_EQ(ToolBarLabelOf(kPopupToolBarLabels, 32771), QStringLiteral("中止"));
  EXPECT_EQ(ToolBarLabelOf(kPopupToolBarLabels, 32774), QStringLiteral("CB出力"));
  EXPECT_EQ(ToolBarLabelOf(kPopupToolBarLabels, 57667), QStringLiteral(" ヘルプ "));
  EXPECT_EQ(ToolBarLabelOf(kPopupToolBarLabels, 32772), QString()) << "not in the table";
  // Without a table the answer is an empty label, so a caller need not test for null first.
  EXPECT_EQ(ToolBarLabelOf(nullptr, 32771), QString());

  ui::CommandTable commands;
  MainToolBar bar(QStringLiteral("bar"), commands, kPopupToolBarLabels);
  // The lists are the buttons, the default row by command, and the commands with a drop-down. The
  // labels "x", "y" and "z" must not survive: the table replaces them, with an empty label where
  // it has no entry.
  bar.LoadToolBar({Button(32771, "x"), Button(0), Button(32774, "y"), Button(32772, "z")},
                  {32771, 0, 32774, 32772}, {32774});
  ASSERT_EQ(bar.Buttons().size(), 4u);
  EXPECT_EQ(bar.Buttons()[0].label, QStringLiteral("中止"));
  EXPECT_EQ(bar.Buttons()[3].label, QString());
  // Index 2 is command 32774, the one named in the last list.
  EXPECT_TRUE(bar.Buttons()[2].dropDown);
  EXPECT_FALSE(bar.Buttons()[0].dropDown);
  EXPECT_TRUE(MainToolBar::HelpFile().endsWith("/toolbar.hlp"));
}

// In each set the first two flags are the dictionary browsers, then come the user dictionary and
// speech. A reset is due when a button that was missing becomes available, so a second browser
// causes none, as the first already brought the button; it does turn on the drop-down, which needs
// both. Losing components removes buttons without a reset.
TEST(MainToolBar, TheEditorsButtonsFollowItsComponents) {
  const ToolBarComponents none, all{true, true, true, true}, japanese{true, false, false, false};
  const struct {
    const char* what;
    ToolBarComponents last, now;
    std::vector<int> removed;
    bool reset, dropDown;
  } cases[] = {
      {"nothing, as before",
       none,
       none,
       {kDictionaryCommand, kUserDictionaryCommand, kReadAloudCommand},
       false,
       false},
      {"everything, as before", all, all, {}, false, true},
      {"everything has come", none, all, {}, true, true},
      {"one browser has come", none, japanese, {kUserDictionaryCommand, kReadAloudCommand}, true, false},
      {"the second browser is no news",
       japanese,
       {true, true, false, false},
       {kUserDictionaryCommand, kReadAloudCommand},
       false,
       true},
      {"speech has come",
       {true, false, false, false},
       {true, false, false, true},
       {kUserDictionaryCommand},
       true,
       false},
      {"components went away",
       all,
       none,
       {kDictionaryCommand, kUserDictionaryCommand, kReadAloudCommand},
       false,
       false},
  };
  for (const auto& c : cases) {
    ToolBarAdjustment a = AdjustEditorToolBar(c.last, c.now);
    // Compares the order too, so the removed commands have to come as dictionary, user dictionary,
    // read aloud.
    EXPECT_EQ(a.removed, c.removed) << c.what;
    EXPECT_EQ(a.reset, c.reset) << c.what;
    EXPECT_EQ(a.dictionaryDropDown, c.dropDown) << c.what;
  }
}

TEST(MainToolBar, AComponentThatCameResetsTheBarAfterTellingTheUser) {
  ui::ScriptedMessageBoxes boxes;
  ui::CommandTable commands;
  MainToolBar bar(QStringLiteral("bar"), commands, nullptr);
  bar.LoadToolBar({Button(100, "a"), Button(kDictionaryCommand, "d"), Button(kUserDictionaryCommand, "u"),
                   Button(kReadAloudCommand, "r")},
                  {100, kDictionaryCommand, kUserDictionaryCommand, kReadAloudCommand});
  // Differs from the default row in order and content, so the checks below can tell an edited row
  // from a reset one.
  bar.SetRow({kReadAloudCommand, kDictionaryCommand});  // the user's own row

  // The empty braces are a set with no components, so the one browser counts as newly come: a
  // reset is due, and the user dictionary and read-aloud buttons go.
  bar.ApplyComponents(AdjustEditorToolBar({}, {true, false, false, false}), nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf8(kToolBarResetMessage));
  EXPECT_EQ(bar.Buttons().size(), 2u) << "the missing components' buttons are gone";
  // The user's row of two has lost the read-aloud button but is not yet the default row.
  EXPECT_EQ(bar.Row(), (std::vector<int>{kDictionaryCommand})) << "the reset comes after the box";
  // The reset waits for the event loop. Once it has run, the default row of four appears without
  // the two removed commands, leaving 100 and the dictionary.
  QTest::qWait(20);
  EXPECT_EQ(bar.Row(), (std::vector<int>{100, kDictionaryCommand})) << "reset to the default row";

  boxes.Clear();
  // The same set before and now brings no reset and so no box, although buttons are still missing.
  bar.ApplyComponents(AdjustEditorToolBar({true, false, false, false}, {true, false, false, false}), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace shell

// The J-to-E editor's main window over the real engine (tzcore in its own process): its menus by
// the companions found (the check translation by the pop-up translator it starts, which it starts
// in its own process with the selection), the phrase collection and the pairs its items insert,
// and the auto-save file of this build.
#include <gtest/gtest.h>
#include <signal.h>

#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "clients/vzclient/testing/real_servers.h"
#include "editor/base/pad_file.h"
#include "editor/tzdesk/main_frame.h"
#include "editor/tzdesk/re_veva_doc.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/desktop/virtual/virtual_desktop.h"
#include "platform/desktop/window_list.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"
#include "platform/win/messages.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace editor::tzdesk {
namespace {

namespace ui = platform::ui;
using platform::text::Utf8ToCp932;

// Servers are registered once for the suite, while each test builds its own window with Make. The
// document is declared before the frame and so outlives it, which matters because the frame holds
// a pointer to it.
class TzdeskFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string home = platform::registry::testing::programTestHome();
    const std::string desktop = home + "/desktop";
    std::filesystem::create_directories(desktop);
    // Points this process and the programs it starts at a desktop inside the test home.
    setenv("QUOREL_VIRTUAL_DESKTOP", desktop.c_str(), 1);
    ASSERT_TRUE(tzcore::testing::usePrivateDictionaries(home + "/dictionaries"));
    ASSERT_TRUE(tzcore::testing::registerTzcore());
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, TZSETTINGS_LIBRARY, false));
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, VTVANTEL_LIBRARY, false));
  }
  void SetUp() override {
    // Settings and auto-saved text left by an earlier test would otherwise reach the new window.
    ui::Application::Instance()->GetProfile().DeleteSection("MainFrame");
    std::remove(document.PadFilePath(0).c_str());
    ASSERT_TRUE(dir.isValid());
    // Only the path is set. Until a test writes the file there is no phrase menu, which the menu
    // counts rely on.
    phrases = dir.filePath(QStringLiteral("phrases")).toStdString();
  }
  void TearDown() override {
    // Closing comes before destruction because it is the close that writes the auto-save file.
    if (frame) frame->close();
    frame.reset();
  }
  // Builds the window in the order CreateMainWindow uses. The phrase path has to be set before
  // CreateFrame, since the collection is read while the menus are built. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  CMainFrame* Make(CompanionPresence now = {}) {
    frame = std::make_unique<CMainFrame>(CompanionProbe{now, now});
    frame->SetPhraseCollectionPath(phrases);
    frame->SetDocument(&document);
    document.SetView(frame->MainView());
    EXPECT_TRUE(frame->CreateFrame());
    EXPECT_TRUE(document.OnNewDocument());
    frame->show();
    return frame.get();
  }
  std::vector<QString> MenuTitles() {
    std::vector<QString> titles;
    for (QAction* a : frame->menuBar()->actions()) titles.push_back(a->text());
    return titles;
  }
  // The index counts from 0 along the menu bar and is not checked, so tests establish the number
  // of titles first where it can vary.
  QMenu* Menu(int index) { return frame->menuBar()->actions()[index]->menu(); }

  ui::ScriptedMessageBoxes boxes;
  QTemporaryDir dir;
  std::string phrases;
  CREVevaDoc document;
  std::unique_ptr<CMainFrame> frame;
};

// The flags are given by position: the fourth brings the check translation, the fifth the
// ambiguity item and the sixth the composition help. Either of the last two is enough for the
// writing menu.
TEST_F(TzdeskFrame, TheCheckTranslationFollowsThePopUpItStartsAndTheWritingToolsTheirOwn) {
  const struct {
    CompanionPresence now;
    bool check, writing, ambiguity, grammar;
  } cases[] = {
      {{}, false, false, false, false},
      {{false, false, false, true}, true, false, false, false},
      {{false, false, false, false, true}, false, true, true, false},
      {{false, false, false, true, false, true}, true, true, false, true},
  };
  for (const auto& c : cases) {
    // Gives each case its own number in a failure message: 0, 4, 2 and 5 in table order.
    SCOPED_TRACE(c.check * 4 + c.ambiguity * 2 + c.grammar);
    Make(c.now);
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Tirun！翻訳エディタ"));
    EXPECT_EQ(ui::FindMenuItem(Menu(3), ID_CHECK_TRANSLATION_JE) != nullptr, c.check);
    const std::vector<QString> titles = MenuTitles();
    // The writing menu is the optional sixth one and stands at index 4.
    EXPECT_EQ(titles.size(), c.writing ? 6u : 5u);
    if (c.writing) {
      QMenu* writing = Menu(4);
      EXPECT_EQ(ui::FindMenuItem(writing, ID_AMBIGUITY_JE) != nullptr, c.ambiguity);
      EXPECT_EQ(ui::FindMenuItem(writing, ID_COMPOSITION_HELP) != nullptr, c.grammar);
    }
    // The next round builds a new frame on the same document, so the old one is closed and
    // destroyed first.
    frame->close();
    frame.reset();
  }
}

TEST_F(TzdeskFrame, ThePhraseCollectionMakesAMenuWhoseItemsInsertThePair) {
  // The line starting with "#" is not a record. The three others fall under two headings, with 挨拶
  // used twice and not in succession, so the test covers grouping as well as reading.
  std::ofstream(phrases, std::ios::binary) << Utf8ToCp932(
      "# 見出し\t和文\t英文\n挨拶\tはじめまして。\tNice to meet you.\n手紙\tお返事をお待ちしております。\tI "
      "look forward "
      "to hearing from you.\n挨拶\tお元気ですか。\tHow are you?\n");
  // The file has to exist by now, because later changes would not reach menus already built.
  Make();
  ASSERT_EQ(frame->Phrases().size(), 3u);
  const std::vector<QString> titles = MenuTitles();
  ASSERT_EQ(titles.size(), 6u);
  EXPECT_EQ(titles[4], QString::fromUtf8("対訳フレーズ集(&N)"));
  QMenu* collection = Menu(4);
  // Two submenus for three records, in the order in which their headings first appear.
  ASSERT_EQ(collection->actions().size(), 2);
  EXPECT_EQ(collection->actions()[0]->text(), QString::fromUtf8("挨拶(&0)"));
  EXPECT_EQ(collection->actions()[1]->text(), QString::fromUtf8("手紙(&1)"));
  QMenu* greetings = collection->actions()[0]->menu();
  ASSERT_EQ(greetings->actions().size(), 2);
  EXPECT_EQ(greetings->actions()[1]->text(), QString::fromUtf8("お元気ですか。(&1)"));

  CREVevaView* view = frame->MainView();
  view->SetWindowText("");
  // Command numbers follow the order of records in the file, not the place in a submenu: offset 2
  // is the third record, though it is the second item under 挨拶.
  ASSERT_TRUE(view->Commands().Execute(kPhraseFirstCommand + 2));
  // Inserted at the caret on lines of its own.
  EXPECT_EQ(view->GetWindowText(), Utf8ToCp932("\r\n和文：お元気ですか。\r\n英文：How are you?\r\n\r\n"));
  // Not while only one language shows.
  view->Commands().Execute(ID_DISPLAY_TARGET);
  EXPECT_FALSE(view->Commands().State(kPhraseFirstCommand).Enabled());
}

TEST_F(TzdeskFrame, ItsTextIsKeptInItsOwnAutoSaveFile) {
  EXPECT_EQ(QFileInfo(QString::fromStdString(document.PadFilePath(0))).fileName(),
            QStringLiteral("JEAuto01.txt"));
  Make();
  const std::string text = Utf8ToCp932("和文：はい。\r\n英文：Yes.\r\n");
  frame->MainView()->SetWindowText(text);
  // With only the Japanese showing, the saved file must still hold both languages, so the
  // comparison below fails if just the visible text is written.
  frame->MainView()->Commands().Execute(ID_DISPLAY_SOURCE);
  frame->close();
  frame.reset();
  std::string saved;
  ASSERT_EQ(ReadPadFile(document.PadFilePath(0), saved), PadRead::kRead);
  EXPECT_EQ(saved, text);
  // Without the pop-up translator the check translation beeps.
  Make();
  EXPECT_FALSE(frame->CheckTranslation(1, ""));
}

TEST_F(TzdeskFrame, TranslateAllThroughTheEngine) {
  Make();
  CREVevaView* view = frame->MainView();
  view->SetWindowText(Utf8ToCp932("私は駅へ行きます。\r\n"));
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_ALL_JE));
  // No applet idle loop runs here, so the condition itself advances the translation at each poll.
  // It ends only when no work is left, the view is idle and the marks are there.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return frame->ContinueTranslation() == 0 && view->IsIdle() && view->HasMarks(); }, 120000));
  // Looks for one word that the sentence must yield, leaving the rest of the wording to the
  // engine.
  EXPECT_NE(view->GetWindowText().find("station"), std::string::npos)
      << platform::text::Cp932ToUtf8(view->GetWindowText());
}

// The check translation hands the English selection to the E-to-J pop-up translator in its own
// process, which puts its Japanese on the clipboard; with nothing selected it only shows it.
TEST_F(TzdeskFrame, TheCheckTranslationStartsTheEToJPopUpWithTheSelection) {
  ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                     VZLEXICON_LIBRARY));
  ASSERT_EQ(vzclient::testing::RunProgram({VZPOPUP_PROGRAM, "/RegServer"}), 0);
  auto desktop = platform::desktop::VirtualDesktop::FromEnvironment();
  ASSERT_TRUE(desktop);
  // A known text without Japanese goes on the clipboard first, so that the Japanese found later
  // can only come from the pop-up.
  ASSERT_TRUE(desktop->CopyFromOtherProgram({{"text/plain;charset=utf-8", "-"}}));
  const auto popups = [] {
    std::vector<platform::desktop::WindowInfo> found;
    for (const platform::desktop::WindowInfo& w : platform::desktop::OpenWindowList()->TopLevel())
      if (w.title == "Velza！ポップアップ翻訳") found.push_back(w);
    return found;
  };
  // A pop-up already open would make the counts below meaningless.
  ASSERT_TRUE(popups().empty());

  CompanionPresence now;
  now.popupTranslator = true;
  Make(now);
  CREVevaView* view = frame->MainView();
  view->SetWindowText(Utf8ToCp932("和文：私は本を読む。\r\n英文：I read a book.\r\n"));
  // Without text (the command itself wants a selection) the pop-up is only shown.
  ASSERT_TRUE(frame->CheckTranslation(1, ""));
  ASSERT_TRUE(QTest::qWaitFor([&] { return popups().size() == 1; }, 60000)) << "the pop-up did not show";

  const int english = static_cast<int>(view->GetWindowText().find("I read"));
  view->SetSel(english, english + 14);
  // Brings the command states up to date with the new selection, as idle time would in the
  // program.
  view->Commands().UpdateAll();
  ASSERT_TRUE(view->Commands().Execute(ID_CHECK_TRANSLATION_JE));
  std::optional<std::string> result;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        result = desktop->PasteInOtherProgram("text/plain;charset=utf-8");
        // The byte E3 begins every hiragana and katakana character in UTF-8, and the "-" placed
        // earlier does not contain it.
        return result && result->find("\xe3") != std::string::npos;  // Japanese on the clipboard
      },
      60000));
  EXPECT_NE(result->find("本"), std::string::npos) << *result;
  EXPECT_TRUE(boxes.Boxes().empty());

  // One pop-up served both; the user closes it and it ends.
  const std::vector<platform::desktop::WindowInfo> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(platform::win::PostMessage(shown[0].handle, platform::win::WM_CLOSE, 0, 0), 0);
  // Signal 0 delivers nothing and only asks whether the process exists; the call fails once it has
  // gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return kill(static_cast<pid_t>(shown[0].pid), 0) != 0; }, 20000));
}

}  // namespace
}  // namespace editor::tzdesk

// The E-to-J editor's main window over the real engine (vzcore in its own process): its bars and
// menus by the companions found, its settings in the profile, reading a file, and the document
// that keeps the text in its auto-save file.
#include "editor/vzdesk/main_frame.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "clients/vzclient/testing/real_servers.h"
#include "editor/base/pad_file.h"
#include "editor/vzdesk/da_zada_doc.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"

namespace editor {
namespace {

namespace ui = platform::ui;
using platform::text::Utf8ToCp932;

// Each test builds its window through Make over one document owned by the fixture. The frame is
// declared after the document and so is destroyed before it.
class VzdeskFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Speech and the clipboard are the virtual desktop's: nothing reaches the sound device.
    const std::string desktop = platform::registry::testing::programTestHome() + "/desktop";
    std::filesystem::create_directories(desktop);
    // Set before the servers are registered, so that server processes started later inherit it.
    setenv("QUOREL_VIRTUAL_DESKTOP", desktop.c_str(), 1);
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, VTVANTEL_LIBRARY, false));
  }
  // The profile and the auto-save file outlast a single window, so whatever an earlier test left
  // is removed. Each test then begins like a first start; an auto-save file that does not exist is
  // no error.
  void SetUp() override {
    ui::Profile& p = Profile();
    p.DeleteSection("MainFrame");
    p.DeleteSection("DAZadaView");
    p.DeleteSection("Recent File List");
    std::remove(document.PadFilePath(0).c_str());
  }
  void TearDown() override {
    // Closing comes before destruction because the settings are written on close. Tests that have
    // already reset the frame leave it null.
    if (frame) frame->close();
    frame.reset();
  }
  static ui::Profile& Profile() { return ui::Application::Instance()->GetProfile(); }
  // The window made as the application makes it, with the companions given.
  CMainFrame* Make(CompanionPresence now = {}, CompanionPresence previous = {}) {
    // The probe takes the previous state first, the reverse of this function's parameters.
    frame = std::make_unique<CMainFrame>(CompanionProbe{previous, now});
    frame->SetDocument(&document);
    document.SetView(frame->MainView());
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(frame->CreateFrame());
    EXPECT_TRUE(document.OnNewDocument());
    frame->show();
    return frame.get();
  }
  // Menus are found by place: 0 is File and 3 is translation. An index past the end gives null.
  QMenu* Menu(int index) {
    const QList<QAction*> menus = frame->menuBar()->actions();
    return index < menus.size() ? menus[index]->menu() : nullptr;
  }
  std::vector<QString> MenuTitles() {
    std::vector<QString> titles;
    for (QAction* a : frame->menuBar()->actions()) titles.push_back(a->text());
    return titles;
  }

  ui::ScriptedMessageBoxes boxes;
  CDAZadaDoc document;
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(VzdeskFrame, TheWindowHasItsCaptionBarsAndSmallestSize) {
  Make();
  EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("Velza！翻訳エディタ"));
  EXPECT_TRUE(frame->IsReady());
  ASSERT_NE(frame->MainStatusBar(), nullptr);
  EXPECT_EQ(frame->MainStatusBar()->PaneCount(), 3);
  ASSERT_NE(frame->MainToolBar(), nullptr);
  EXPECT_EQ(frame->minimumSize(), QSize(360, 200));
  // No companions were given, so there is no speech menu among the five.
  EXPECT_EQ(frame->menuBar()->actions().size(), 5);
  // Without a saved placement: (0, 100), 500 by 350.
  EXPECT_EQ(frame->geometry().size(), QSize(500, 350));
}

TEST_F(VzdeskFrame, MenusAndButtonsFollowTheCompanionsFound) {
  // The first three presence flags are the two dictionary browsers and the user dictionary editor;
  // the last is speech. The four rows cover nothing installed, the second browser alone, the first
  // browser with the dictionary editor, and both browsers with speech.
  const struct {
    CompanionPresence now;
    bool lookupItem, browserSubmenu, registerItem, speechMenu;
    int defaultBrowser;
  } cases[] = {
      {{}, false, false, false, false, ID_BROWSER_VTLEXVIEW_EJ},
      {{false, true}, true, false, false, false, ID_BROWSER_SCRIVEL_EJ},
      {{true, false, true}, true, false, true, false, ID_BROWSER_VTLEXVIEW_EJ},
      {{true, true, false, false, false, false, true}, true, true, false, true, ID_BROWSER_VTLEXVIEW_EJ},
  };
  for (const auto& c : cases) {
    // The trace number tells the rows apart: 0, 2, 5 and 6.
    SCOPED_TRACE(c.now.dictionaryBrowser * 4 + c.now.scrivelDictionaryBrowser * 2 +
                 c.now.userDictionaryEditor);
    Profile().WriteInt("MainFrame", "DefaultBrowser", 5);  // neither browser: read as the first
    Make(c.now, c.now);
    QMenu* translation = Menu(3);
    ASSERT_NE(translation, nullptr);
    QAction* lookup = ui::FindMenuItem(translation, ID_DICTIONARY_LOOKUP);
    QAction* lexview = ui::FindMenuItem(translation, ID_BROWSER_VTLEXVIEW_EJ);
    // Either form counts as look-up: the plain item when one browser is there, or the submenu with
    // an item for each when both are.
    EXPECT_EQ(lookup != nullptr || lexview != nullptr, c.lookupItem);
    EXPECT_EQ(lexview != nullptr, c.browserSubmenu);
    EXPECT_EQ(ui::FindMenuItem(translation, ID_USER_DICTIONARY) != nullptr, c.registerItem);
    EXPECT_EQ(frame->GetDefaultBrowser(), c.defaultBrowser);
    const std::vector<QString> titles = MenuTitles();
    EXPECT_EQ(titles.size(), c.speechMenu ? 6u : 5u);
    if (c.speechMenu) {
      // The speech menu goes in before Help, which moves from index 4 to 5.
      EXPECT_EQ(titles[4], QString::fromUtf8("読み上げ(&R)"));
      EXPECT_EQ(titles[5], QString::fromUtf8("ヘルプ(&H)"));
    }
    std::vector<int> buttons;
    for (const ui::ToolButton& b : frame->MainToolBar()->Buttons()) buttons.push_back(b.id);
    auto has = [&](int id) { return std::find(buttons.begin(), buttons.end(), id) != buttons.end(); };
    EXPECT_EQ(has(ID_DICTIONARY_LOOKUP), c.lookupItem);
    EXPECT_EQ(has(ID_USER_DICTIONARY), c.registerItem);
    frame->close();
    frame.reset();
  }
  // The last row also began with 5 in the profile, so finding a real browser id here proves that
  // closing the window wrote the corrected value.
  EXPECT_EQ(Profile().GetInt("MainFrame", "DefaultBrowser", -1), ID_BROWSER_VTLEXVIEW_EJ);
}

TEST_F(VzdeskFrame, ReadingAFileAsksFirstAndKeepsTheBoxesStates) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("in.txt"));
  {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "The dog runs. The cat sleeps.";
  }
  ui::ScriptedCommonDialogs dialogs;
  Make();
  CDAZadaView* view = frame->MainView();
  view->SetWindowText("Keep me.\r\n");
  document.SetPathName("kept.txt");
  // No: nothing happens, the path stays.
  boxes.Answer(ui::IDNO);
  frame->FrameCommands().Execute(ID_FILE_OPEN);
  EXPECT_EQ(view->GetWindowText(), "Keep me.\r\n");
  EXPECT_EQ(document.GetPathName(), "kept.txt");
  // The question comes before the file dialog, so after No the dialog was never asked for.
  EXPECT_TRUE(dialogs.FileRequests().empty());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(
      boxes.Boxes()[0].text,
      QString::fromUtf8("ファイルを読み込むと現在のテキストは失われます。\r\n読み込んでよろしいですか？"));
  // Yes, then Cancel after unticking the sentence-end box: the box's state is kept.
  boxes.Answer(ui::IDYES);
  ui::FileDialogResult cancelled;
  // The first box is sentence-end marking and the second is translation, as the two getters below
  // show.
  cancelled.checks = {false, true};
  dialogs.AnswerFile(cancelled);
  frame->FrameCommands().Execute(ID_FILE_OPEN);
  EXPECT_FALSE(frame->GetAutoVantel());
  EXPECT_TRUE(frame->GetAutoTrans());
  // Yes already gives up the old path, even though the dialog was then cancelled. The text itself
  // stays until a file is read.
  EXPECT_EQ(document.GetPathName(), "Untitled");
  EXPECT_EQ(view->GetWindowText(), "Keep me.\r\n");
  // Yes and OK with sentence ends marked: the file is read and split into sentences.
  boxes.Answer(ui::IDYES);
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {path};
  chosen.checks = {true, false};
  dialogs.AnswerFile(chosen);
  frame->FrameCommands().Execute(ID_FILE_OPEN);
  // The file had both sentences on one line and no line end; each now has its own line with CR LF.
  EXPECT_EQ(view->GetWindowText(), "The dog runs.\r\nThe cat sleeps.\r\n");
  frame->close();
  // These are the boxes of the last dialog, {true, false}, written when the window closed.
  EXPECT_EQ(Profile().GetInt("MainFrame", "AutoVantel", -1), 1);
  EXPECT_EQ(Profile().GetInt("MainFrame", "AutoTrans", -1), 0);
  EXPECT_TRUE(Profile().Has("MainFrame", "WindowPlacement"));
}

// The File menu's texts of the recent files, in menu order, and whether they all stand just
// above the separator before the exit item.
std::vector<QString> RecentItems(QMenu* file, bool* aboveExit) {
  std::vector<QString> texts;
  const QList<QAction*> items = file->actions();
  // Stays -1 when no recent file is listed, and the place check then passes. Otherwise the last
  // match decides: at index 4, a separator has to follow at 5 and the exit item at 6.
  int last = -1;
  for (int i = 0; i < items.size(); ++i) {
    const int id = ui::CommandIdOf(items[i]);
    // The ids form a half-open range of kRecentFileCount values; other items are skipped.
    if (id < ID_FILE_MRU_FILE1 || id >= ID_FILE_MRU_FILE1 + kRecentFileCount) continue;
    texts.push_back(items[i]->text());
    last = i;
  }
  *aboveExit = last < 0 || (last + 2 < items.size() && items[last + 1]->isSeparator() &&
                            ui::CommandIdOf(items[last + 2]) == ID_APP_EXIT);
  return texts;
}

TEST_F(VzdeskFrame, TheRecentFilesAreKeptOpenedAndDroppedWhenGone) {
  QTemporaryDir dir;
  auto file = [&](const char* name, const char* text) {
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const std::string a = file("a.txt", "Alpha.\r\n"), b = file("b.txt", "Beta.\r\n"),
                    c = file("c.txt", "C.\r\n"), d = file("d.txt", "D.\r\n"), e = file("e.txt", "E.\r\n");
  Make();
  bool aboveExit = false;
  EXPECT_TRUE(RecentItems(Menu(0), &aboveExit).empty());
  // Five files, then the first again: four stay, newest first, with no repeat.
  for (const std::string& path : {a, b, c, d, e, a}) frame->AddRecentFile(path);
  // After five files the list is e, d, c, b, as the first one fell off. Adding a again puts it in
  // front and pushes b out.
  EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{a, e, d, c}));
  const std::vector<QString> shown = RecentItems(Menu(0), &aboveExit);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_TRUE(aboveExit);
  // Each text starts with its number as the access key, 1 for the newest.
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("&1 "))) << shown[0].toStdString();
  EXPECT_TRUE(shown[3].startsWith(QStringLiteral("&4 ")) && shown[3].endsWith(QStringLiteral("c.txt")));
  // Saving under a name puts that file first too.
  ui::ScriptedCommonDialogs dialogs;
  ui::FileDialogResult saveAs;
  saveAs.ok = true;
  saveAs.paths = {QString::fromStdString(b)};
  dialogs.AnswerFile(saveAs);
  frame->MainView()->SetWindowText("Saved.\r\n");
  frame->FrameCommands().Execute(ID_FILE_SAVE_AS);
  // b had dropped out, so it comes in as new at the front, and c, the oldest, makes room.
  EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{b, a, e, d}));
  frame->close();
  frame.reset();
  // The profile numbers its keys from 1 in list order, so File1 is the newest.
  EXPECT_EQ(Profile().GetString("Recent File List", "File1", ""), b);
  EXPECT_EQ(Profile().GetString("Recent File List", "File4", ""), d);

  // The next window has the list; an item reads its file after the usual question.
  Make();
  EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{b, a, e, d}));
  EXPECT_EQ(RecentItems(Menu(0), &aboveExit).size(), 4u);
  boxes.Answer(ui::IDYES);
  // The second item is a. Opening it moves it to the front, and the list becomes a, b, e, d.
  frame->MainView()->Commands().Execute(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(frame->MainView()->GetWindowText(), "Alpha.\r\n");
  EXPECT_EQ(frame->RecentFiles().Files().front(), a);
  // A file that is gone is told and leaves the list and the menu.
  std::filesystem::remove(e);
  boxes.Answer(ui::IDYES);
  // After that move e is the third item, hence the offset of 2. The question is still asked,
  // because the missing file shows only when it is read.
  frame->MainView()->Commands().Execute(ID_FILE_MRU_FILE1 + 2);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes().back().text,
            QString::fromStdString(e) + QString::fromUtf8(" を読み込めませんでした。"));
  EXPECT_EQ(frame->RecentFiles().Files(), (std::vector<std::string>{a, b, d}));
  EXPECT_EQ(RecentItems(Menu(0), &aboveExit).size(), 3u);
  EXPECT_TRUE(aboveExit);
  // The failed read leaves the earlier text in place.
  EXPECT_EQ(frame->MainView()->GetWindowText(), "Alpha.\r\n");
}

TEST_F(VzdeskFrame, TheEndOfTheSessionClosesTheWindowAndKeepsTheText) {
  Make();
  const std::string text = "Unsaved work.\r\n";
  frame->MainView()->SetWindowText(text);
  // Marked as changed, so that the absence of a question below means something.
  document.SetModifiedFlag(true);
  // The auto-save file keeps the text, so the end needs no question and goes on.
  EXPECT_TRUE(frame->QueryEndSession(true));
  EXPECT_TRUE(boxes.Boxes().empty());
  QPointer<QWidget> window = frame.get();
  // The window closes through the event loop after the query has returned, so the test waits up to
  // five seconds for it. The fixture still owns the frame, which is hidden here and not deleted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
  std::string saved;
  ASSERT_EQ(ReadPadFile(document.PadFilePath(0), saved), PadRead::kRead);
  EXPECT_EQ(saved, text);
}

TEST_F(VzdeskFrame, TheWholeTextIsKeptInTheAutoSaveFileAndComesBack) {
  EXPECT_EQ(QFileInfo(QString::fromStdString(document.PadFilePath(0))).fileName(),
            QStringLiteral("EJAuto01.txt"));
  // Searching backwards from position 0 tests whether the path begins with the user data folder.
  EXPECT_EQ(document.PadFilePath(0).rfind(UserDataFolder(), 0), 0u);
  Make();
  const std::string text = Utf8ToCp932("英文：I see.\r\n和文：分かります。\r\n");
  frame->MainView()->SetWindowText(text);
  // Ending while only the target lines show still keeps the whole text.
  frame->MainView()->Commands().Execute(ID_DISPLAY_TARGET);
  // Makes sure the display mode really hid something; otherwise the check on the saved file would
  // prove nothing.
  EXPECT_NE(frame->MainView()->GetWindowText(), text);
  frame->close();
  frame.reset();
  std::string saved;
  ASSERT_EQ(ReadPadFile(document.PadFilePath(0), saved), PadRead::kRead);
  EXPECT_EQ(saved, text);
  // A new document holds nothing from the first window, so the text can come only from the file.
  // Make is not used because it ties the frame to the fixture's document.
  CDAZadaDoc next;
  frame = std::make_unique<CMainFrame>(CompanionProbe{});
  frame->SetDocument(&next);
  next.SetView(frame->MainView());
  ASSERT_TRUE(frame->CreateFrame());
  ASSERT_TRUE(next.OnNewDocument());
  EXPECT_EQ(frame->MainView()->GetWindowText(), text);
  // The frame points to the local document, which is gone before TearDown runs, so it is closed
  // and destroyed here.
  frame->close();
  frame.reset();
}

TEST_F(VzdeskFrame, TranslateAllThenTheLinkAndTheReplacement) {
  Make();
  CDAZadaView* view = frame->MainView();
  view->SetWindowText("The bank is near the river.\r\n");
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_ALL));
  // The condition does the work as well: each check calls ContinueTranslation, which moves the run
  // on and gives 0 once nothing is left. Only then do the idle state and the marks count, within
  // two minutes.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return frame->ContinueTranslation() == 0 && view->IsIdle() && view->HasMarks(); }, 120000));
  const std::string translated = view->GetWindowText();
  EXPECT_NE(translated.find(Utf8ToCp932("銀行")), std::string::npos)
      << platform::text::Cp932ToUtf8(translated);
  view->SetSel(5, 5);  // in "bank"
  view->Commands().Execute(ID_SHOW_LINK);
  EXPECT_EQ(view->SourceWordText(), "bank");
  EXPECT_EQ(view->TargetWordText(), Utf8ToCp932("銀行"));
  // The alternatives of "bank", and the other one chosen from the menu.
  view->SetSel(5, 5);
  // Also serves as a guard: once it is set, no further alternative is triggered.
  int chosen = 0;
  std::string picked;
  // The tracker stands in for the popup menu, so the test does not wait for a user. It triggers
  // the first alternative and returns its id; ID_ALTERNATIVE_FIRST itself is left out by the
  // strict comparison.
  view->SetMenuTracker([&](QMenu* menu, const QPoint&) {
    for (QAction* a : menu->actions())
      if (ui::CommandIdOf(a) > ID_ALTERNATIVE_FIRST && ui::CommandIdOf(a) <= ID_ALTERNATIVE_LAST && !chosen) {
        chosen = ui::CommandIdOf(a);
        picked = ui::ToCp932(a->text());
        a->trigger();
      }
    return chosen;
  });
  view->Commands().Execute(ID_REPLACE_WORD);
  ASSERT_NE(chosen, 0);
  EXPECT_EQ(picked, Utf8ToCp932("土手"));
  // The new word has to stand in the translated sentence itself, followed by the rest of it, and
  // not merely somewhere in the text.
  EXPECT_NE(view->GetWindowText().find(Utf8ToCp932("土手は川の近く")), std::string::npos)
      << platform::text::Cp932ToUtf8(view->GetWindowText());
}

}  // namespace
}  // namespace editor

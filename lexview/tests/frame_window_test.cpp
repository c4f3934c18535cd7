// The main window offscreen over dictionaries, speech and a clipboard of the test's own: the
// lookup request from every source, the automatic lookup, the layout and its settings, the
// edit routing, the focus cycle, speech, the row menu's copy and the shutdown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <map>
#include <set>

#include "lexview/app/double_list.h"
#include "lexview/app/main_frame.h"
#include "lexview/app/plain_view.h"
#include "lexview/app/word_tool_bar.h"
#include "lexview/ej_dictionary.h"
#include "lexview/tests/fake_dictionaries.h"
#include "lexview/tts_kernel.h"
#include "platform/com/apartment.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/testing/wait.h"

namespace lexview::testing {
namespace {

namespace ui = platform::ui;
using platform::desktop::ClipboardBlock;
using platform::desktop::ClipboardFormat;

// Listeners are accepted but not notified, so a test sees the effect of a clipboard change when
// the frame next reads it.
class MemoryClipboard final : public platform::desktop::Clipboard {
 public:
  bool Write(const std::vector<ClipboardBlock>& blocks) override {
    // A write replaces all formats, as on the system clipboard. Text written by another program
    // thereby also removes the browser's private format.
    content.clear();
    for (const auto& b : blocks) content[b.format] = b.bytes;
    return true;
  }
  std::optional<std::string> Read(ClipboardFormat f) override {
    auto it = content.find(f);
    return it == content.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Has(ClipboardFormat f) override { return content.count(f) != 0; }
  bool AddListener(platform::win::HWND) override { return true; }
  bool RemoveListener(platform::win::HWND) override { return true; }
  std::map<ClipboardFormat, std::string> content;
};

// Records into a list that the fixture owns, so the spoken texts can still be read after the frame
// has released its speech object.
class QuietSpeech final : public platform::desktop::Speech {
 public:
  explicit QuietSpeech(std::vector<std::u16string>& spoken) : spoken_(spoken) {}
  int Initialize() override { return 1; }
  bool Speak(std::u16string_view t) override { return spoken_.emplace_back(t), true; }
  bool IsSpeaking() override { return false; }
  bool Stop() override { return true; }
  bool Terminate() override { return true; }
  platform::desktop::SpeechSettings Settings() override { return {}; }
  bool SetSettings(const platform::desktop::SpeechSettings&) override { return true; }

 private:
  std::vector<std::u16string>& spoken_;
};

// "translation" stands in both a system and a user dictionary, so one lookup has two rows and two
// dictionary titles to show. The prefix "translat" adds "translator" and makes three.
std::vector<EjHit> Entries() {
  return {{"translation", 0, "/d/System.VLZs", "translation: " + J("翻訳") + "\r\n"},
          {"translation", 1, "/d/User.VLZu", "translation: " + J("訳") + "\r\n"},
          {"translator", 0, "/d/System.VLZs", "translator: " + J("翻訳者") + "\r\n"},
          {"apple", 0, "/d/System.VLZs", "apple: " + J("りんご") + "\r\n"}};
}

std::vector<JeEntry> JeEntries() {
  // Each translation ends with the byte 1, the last one too. A hex escape in C++ runs on over
  // further hex digits; "\x01version" works because v is not one, but a translation beginning with
  // a to f would need the literal split. "version" has no E-to-J entry, which brings out the
  // not-found text in the detail pane.
  return {{J("翻訳"), J("基本辞書"), J("名詞"), "translation\x01version\x01"}};
}

// Every test gets its own fixture, but a test may open the frame twice to play a restart: the
// profile, clipboard and message boxes stay while the frame is replaced.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::com::SUCCEEDED(platform::com::CoInitialize(nullptr)));
    profile.DeleteSection("");
  }
  void TearDown() override {
    // The frame goes first, so that whatever COM objects it holds are released while the apartment
    // is still open.
    frame.reset();
    platform::com::CoUninitialize();
  }
  // The flags tell the frame which engines are installed; the factories are set in either case.
  // They capture the fixture, so it has to outlive the frame.
  BrowserSetup Setup(bool ej = true, bool je = true) {
    BrowserSetup s;
    s.ejEnginePresent = ej;
    s.jeEnginePresent = je;
    s.makeEjDictionary = [] {
      return std::make_unique<CEJDictionary>([] { return std::make_unique<FakeVelza>(Entries()); });
    };
    s.makeJeDictionary = [] { return std::make_unique<FakeTirun>(JeEntries()); };
    s.makeSpeech = [this] {
      return std::make_unique<CTTSKernel>([this] { return std::make_unique<QuietSpeech>(spoken); });
    };
    s.clipboard = &clipboard;
    s.privateFormat = platform::desktop::RegisterClipboardFormat("ZorvVtlexview");
    // Looks into the set at the time of the call, so a test can install a component after the
    // window is open.
    s.componentPresent = [this](const char* progId) { return present.count(progId) != 0; };
    // Counts the launch and reports 1 without starting a program.
    s.launchApplet = [this](const char16_t*) { return ++launches, 1; };
    return s;
  }
  // A failed assertion in here leaves this helper alone, not the calling test. For a restart the
  // test resets the old frame first, because the assignment would otherwise build the new one
  // while the old still exists.
  void Open(bool ej = true, bool je = true) {
    frame = CMainFrame::Create(Setup(ej, je), profile);
    ASSERT_TRUE(frame);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  }
  // Runs the event loop briefly, so that posted work is done, or a lookup that should not happen
  // gets its chance to show up.
  void Settle() { QTest::qWait(20); }
  std::vector<std::string> Headwords() const {
    std::vector<std::string> out;
    for (const auto& r : frame->HitList()->List().Rows()) out.push_back(r[0]);
    return out;
  }
  std::string Detail() const { return U(frame->DetailPane()->Text()); }

  ui::Profile profile{"vtlexview"};
  MemoryClipboard clipboard;
  std::vector<std::u16string> spoken;
  std::set<std::string> present;
  int launches = 0;
  ui::ScriptedMessageBoxes boxes;
  // Declared last and so destroyed first: it works with the clipboard, speech list and component
  // set above.
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameTest, LooksUpBothDirectionsAndShowsTheDetails) {
  Open();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("翻訳辞書"));
  ASSERT_TRUE(frame->DetailPane());
  EXPECT_EQ(frame->HitList()->columnCount(), 0);  // both engines: no columns yet
  // The blanks at both ends are trimmed, and the trimmed word goes to the box and the history. The
  // search is by prefix, which brings three rows.
  frame->LookupText("  translat ");
  EXPECT_EQ(Headwords(), (std::vector<std::string>{"translation", "translation", "translator"}));
  EXPECT_EQ(frame->HitList()->headerItem()->text(1), QStringLiteral("辞書名"));
  EXPECT_EQ(frame->ToolBar()->WordBox()->Text(), "translat");
  // The rows are there when LookupText returns, but the details arrive through the event loop and
  // have to be waited for.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !frame->DetailPane()->IsEmpty(); }, ui::testing::kEventDeadlineMs));
  // Both rows of the first headword are shown together, each under a title chosen by its kind: 0
  // gives the system dictionary's, 1 the user dictionary's.
  EXPECT_EQ(Detail(), "英和基本辞書\r\ntranslation: 翻訳\r\n英和ユーザ辞書\r\ntranslation: 訳\r\n");
  // A click on the third row shows its entry.
  QTreeWidgetItem* third = frame->HitList()->topLevelItem(2);
  const QRect r = frame->HitList()->visualItemRect(third);
  // A tree widget takes its mouse events on the viewport, and visualItemRect gives the rectangle
  // in viewport coordinates, so the click is sent there.
  QTest::mouseClick(frame->HitList()->viewport(), Qt::LeftButton, {}, r.center());
  // Waits for the exact text, since the pane still holds the previous entry and a test for "not
  // empty" would pass at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Detail() == "英和基本辞書\r\ntranslator: 翻訳者\r\n"; },
                              ui::testing::kEventDeadlineMs))
      << Detail();
  // Japanese: the J-to-E columns and the E-to-J entries of each translation.
  frame->LookupText(J("翻訳"));
  EXPECT_EQ(frame->HitList()->columnCount(), 4);
  // Each ending byte 1 becomes a Japanese comma in the list, the last included; the detail text
  // below drops the final one.
  EXPECT_EQ(frame->HitList()->topLevelItem(0)->text(2), QStringLiteral("translation、version、"));
  // The not-found line belongs to the last translation, so once it is there the whole text is
  // complete.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Detail().find("《英和辞書にありません》") != std::string::npos; },
                              ui::testing::kEventDeadlineMs));
  EXPECT_EQ(
      Detail(),
      "和英基本辞書\r\n翻訳【名詞】\r\n    translation、version\r\n\r\n英和基本辞書\r\ntranslation: 翻訳\r\n"
      "英和ユーザ辞書\r\ntranslation: 訳\r\nversion\r\n    《英和辞書にありません》\r\n\r\n");
  // Newest first, with the first word stored as trimmed.
  EXPECT_EQ(frame->ToolBar()->History().Words(), (std::vector<std::string>{J("翻訳"), "translat"}));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FrameTest, TheLengthLimitAndBlanks) {
  Open();
  // 63 bytes is the longest text taken. Nothing is found for it, but that raises no message; 64
  // bytes is refused before the word box changes.
  frame->LookupText(std::string(63, 'a'));
  EXPECT_TRUE(boxes.Boxes().empty());
  frame->ToolBar()->WordBox()->SetText("typed");
  frame->LookupText(std::string(64, 'a'));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("辞書引きする文字列が長すぎます。"));
  EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("辞書引き失敗"));
  EXPECT_EQ(frame->ToolBar()->WordBox()->Text(), "typed");  // the box keeps what was typed
  // Gives the list a row first, so that the blank text has something to clear.
  frame->LookupText("apple");
  ASSERT_EQ(Headwords().size(), 1u);
  // Full-width blanks around an ordinary one: all are trimmed, and the empty remainder clears the
  // rows, the details and the word box.
  frame->LookupText(J("　 　"));
  EXPECT_TRUE(Headwords().empty());
  EXPECT_TRUE(frame->DetailPane()->IsEmpty());
  EXPECT_EQ(frame->ToolBar()->WordBox()->Text(), "");
}

TEST_F(FrameTest, TypingLooksUpOnceASecondAfterTheLastKey) {
  Open();
  uint64_t now = 1000;
  // The test moves the time itself. "app" is typed at 1000 and "le" at 1900, so the lookup is due
  // at 2900. The check at 2800 comes 1800 after the first keys but just 900 after the last, and
  // must still wait.
  frame->ToolBar()->clock = [&] { return now; };
  QLineEdit* edit = frame->ToolBar()->WordBox()->lineEdit();
  edit->setFocus();
  QTest::keyClicks(edit, "app");
  now += 900;
  // True means a lookup is still pending and the check wants to be called again.
  EXPECT_TRUE(frame->IdleCheck());
  QTest::keyClicks(edit, "le");  // typing on postpones it
  now += 900;
  EXPECT_TRUE(frame->IdleCheck());
  Settle();
  EXPECT_TRUE(Headwords().empty());
  now += 100;
  // At 2900 the full second has passed: the lookup is handed to the event loop and nothing is
  // pending any more.
  EXPECT_FALSE(frame->IdleCheck());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Headwords().size() == 1; }, ui::testing::kEventDeadlineMs));
  EXPECT_EQ(Headwords()[0], "apple");
  // One entry, without "app": the pause after the first three letters was too short to look them
  // up.
  EXPECT_EQ(frame->ToolBar()->History().Words(), std::vector<std::string>{"apple"});
}

// Without the E-to-J engine there are no details to show, so the list stands alone. It has its
// four J-to-E columns from the start, as no other layout can be needed.
TEST_F(FrameTest, OnlyTheJtoEEngineGivesTheListAlone) {
  Open(false, true);
  EXPECT_EQ(frame->DetailPane(), nullptr);
  EXPECT_EQ(frame->HitList()->columnCount(), 4);
  QMenu* dictionaries = nullptr;
  for (QAction* a : frame->menuBar()->actions())
    if (a->text() == QStringLiteral("辞書(&D)")) dictionaries = a->menu();
  ASSERT_TRUE(dictionaries);
  EXPECT_EQ(ui::MenuString(dictionaries, 32804), QStringLiteral("和英翻訳ユーザ辞書登録(J)..."));
  // The E-to-J dictionary's menu item is taken out, not just disabled.
  EXPECT_EQ(ui::FindMenuItem(dictionaries, 32803), nullptr);
  EXPECT_EQ(frame->ToolBar()->Row(), std::vector<int>{32835});  // no lookup button
  frame->Shutdown();
  // Stores the absence as 1. The next start compares with it, and that is what makes the engine's
  // arrival known.
  EXPECT_EQ(profile.GetString("Settings", "EJEngineStatus", ""), "1");
  frame.reset();
  // The E-to-J engine arrives: the check says so once and resets the bar.
  Open(true, true);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("辞書引きボタン追加"));
  // The reset goes through the event loop: the row changes from the speech button alone to lookup
  // and speech.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return frame->ToolBar()->Row() == std::vector<int>{32772, 32835};
      },
      ui::testing::kEventDeadlineMs));
}

TEST_F(FrameTest, ASplitDirectionTakesEffectAtTheNextStart) {
  // Written before Open because the frame takes its layout from the profile when it is created. Of
  // the pair, the width of 300 applies to the left-right split.
  profile.WriteString("Settings", "PaneInfo", "300,200");
  Open();
  EXPECT_EQ(frame->Splitter()->orientation(), Qt::Horizontal);
  EXPECT_EQ(frame->Splitter()->sizes()[0], 300);
  frame->Commands().Execute(32793);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("分割方向は次回起動時から変更されます。"));
  EXPECT_EQ(frame->Splitter()->orientation(), Qt::Horizontal);  // the layout stays
  // Taken before closing, since the stored height is derived from the splitter as it stands then.
  const int height = frame->Splitter()->height();
  frame->close();
  EXPECT_EQ(profile.GetString("Settings", "SplitterDirection", ""), "0");
  // The width is kept as it was. The height is halved for the coming top-bottom split, so the two
  // panes share the window at the next start.
  EXPECT_EQ(profile.GetString("Settings", "PaneInfo", ""), "300," + std::to_string(height / 2));
  frame.reset();
  Open();
  EXPECT_EQ(frame->Splitter()->orientation(), Qt::Vertical);
  EXPECT_EQ(frame->Splitter()->widget(0), frame->DetailPane());  // the detail pane on top
  EXPECT_EQ(frame->Splitter()->sizes()[0], height / 2);
}

TEST_F(FrameTest, HistoryAndPlacementSurviveARestart) {
  Open();
  frame->LookupText("apple");
  frame->LookupText(J("翻訳"));
  frame->move(frame->x() + 10, frame->y() + 10);
  Settle();
  frame->close();
  EXPECT_EQ(profile.GetString("Settings", "ComboHistoryCount", ""), "2");
  // The first two numbers are enough here; the coordinates further on depend on the screen and on
  // the move above.
  EXPECT_TRUE(profile.GetString("Settings", "WindowPos", "").rfind("0,1,", 0) == 0)
      << profile.GetString("Settings", "WindowPos", "");
  // Closing and then the session's end store the settings once.
  profile.DeleteEntry("Settings", "ComboHistoryCount");
  // With the entry deleted, a second store would bring it back, so its absence shows that Shutdown
  // after a close writes nothing.
  frame->Shutdown();
  EXPECT_FALSE(profile.Has("Settings", "ComboHistoryCount"));
  // Puts back the count removed for the check above. The history strings themselves were not
  // deleted, so the restart can read both words.
  profile.WriteString("Settings", "ComboHistoryCount", "2");
  frame.reset();
  Open();
  EXPECT_EQ(frame->ToolBar()->History().Words(), (std::vector<std::string>{J("翻訳"), "apple"}));
  EXPECT_EQ(frame->ToolBar()->WordBox()->count(), 2);
}

TEST_F(FrameTest, AfterTheSessionsEndNothingIsLookedUp) {
  Open();
  // Gives up the dictionary and the speech object while the window still exists, so commands and
  // lookups can still arrive and must find nothing to do.
  frame->Shutdown();
  EXPECT_EQ(frame->EjDictionary(), nullptr);
  EXPECT_EQ(frame->Speech(), nullptr);
  frame->LookupText("apple");
  EXPECT_TRUE(Headwords().empty());
  frame->Commands().Execute(32835);  // speech is gone too: nothing happens
  EXPECT_TRUE(spoken.empty());
}

TEST_F(FrameTest, CopiesWithThePrivateFormatAndRefusesItsOwnDrops) {
  Open();
  // Registering the same name again gives the same format number, so this matches the one handed
  // to the frame in Setup.
  const ClipboardFormat own = platform::desktop::RegisterClipboardFormat("ZorvVtlexview");
  frame->LookupText(J("翻訳"));
  // The last argument picks the menu entry: 0 is the headword, 1 "translation", 2 "version".
  frame->HitList()->OpenRowMenu(0, QPoint(), 2);  // the second translation
  EXPECT_EQ(frame->HitList()->MenuTexts(), (std::vector<std::string>{J("翻訳"), "translation", "version"}));
  EXPECT_EQ(clipboard.content[platform::desktop::CF_TEXT], "version");
  // 14 bytes are the 13 letters and the closing zero. This block beside the text is how the
  // browser knows its own copies again.
  EXPECT_EQ(clipboard.content[own], std::string("ZorvVtlexview", 14));
  EXPECT_TRUE(frame->ClipboardHoldsOwnText());
  // Another program's text: a drop is taken and looked up, the window brought up.
  clipboard.Write({{platform::desktop::CF_TEXT, "other"}});
  EXPECT_FALSE(frame->ClipboardHoldsOwnText());
  // Minimized first, so that the drop has to bring the window back.
  frame->showMinimized();
  frame->LookupDropped("apple");
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(Headwords(), std::vector<std::string>{"apple"});
  // The dropped word is left selected, so that typing replaces it.
  EXPECT_TRUE(frame->ToolBar()->WordBox()->HasSelection());
}

TEST_F(FrameTest, EditCommandsFollowTheFocusedPane) {
  Open();
  // Focus takes hold in an active window; without this the waits for a focused pane could time
  // out.
  frame->activateWindow();
  QLineEdit* edit = frame->ToolBar()->WordBox()->lineEdit();
  edit->setFocus();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneWordBox; }, ui::testing::kEventDeadlineMs));
  edit->setText("apple pie");
  edit->setSelection(0, 5);
  ASSERT_TRUE(frame->Commands().Execute(32784));  // cut
  EXPECT_EQ(clipboard.content[platform::desktop::CF_TEXT], "apple");
  EXPECT_EQ(edit->text(), QStringLiteral(" pie"));
  // A cut counts as typing and starts the wait for the automatic lookup.
  EXPECT_TRUE(frame->ToolBar()->Debounce().EditPending());
  // The detail pane: copy its selection, look it up.
  frame->LookupText("translation");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !frame->DetailPane()->IsEmpty(); }, ui::testing::kEventDeadlineMs));
  frame->FocusPane(kPaneDetail);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneDetail; }, ui::testing::kEventDeadlineMs));
  // A command that is switched off is not run, and Execute returns false.
  EXPECT_FALSE(frame->Commands().Execute(32785));  // nothing selected: copy is off
  QTextCursor c = frame->DetailPane()->textCursor();
  // The title has six characters and the line break counts as one, so the entry begins at 7.
  // "translation" is 11 long, which puts the end of the selection at 18.
  c.setPosition(7);  // after "英和基本辞書\n"
  c.setPosition(7 + 11, QTextCursor::KeepAnchor);
  frame->DetailPane()->setTextCursor(c);
  EXPECT_EQ(frame->DetailPane()->SelectedText(), "translation");
  ASSERT_TRUE(frame->Commands().Execute(32785));
  EXPECT_EQ(clipboard.content[platform::desktop::CF_TEXT], "translation");
  // With the detail pane focused, the lookup command takes the selected text and not what is in
  // the word box.
  ASSERT_TRUE(frame->Commands().Execute(32772));
  EXPECT_EQ(frame->ToolBar()->WordBox()->Text(), "translation");
  EXPECT_EQ(Headwords().size(), 2u);
}

TEST_F(FrameTest, TabCyclesThePanesAndSpeechReadsTheFocusedOne) {
  Open();
  frame->activateWindow();
  frame->LookupText(J("翻訳"));
  QLineEdit* edit = frame->ToolBar()->WordBox()->lineEdit();
  edit->setFocus();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneWordBox; }, ui::testing::kEventDeadlineMs));
  // The key goes to the combo box itself, not to the line edit inside it.
  QTest::keyClick(frame->ToolBar()->WordBox(), Qt::Key_Tab);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneDetail; }, ui::testing::kEventDeadlineMs));
  QTest::keyClick(frame->DetailPane(), Qt::Key_Tab);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneHitList; }, ui::testing::kEventDeadlineMs));
  // For the hit list, the translations of the current row are read, each ending byte 1 turned into
  // a comma.
  ASSERT_TRUE(frame->Commands().Execute(32835));
  EXPECT_EQ(spoken, std::vector<std::u16string>{u"translation,version,"});
  // Qt reports Shift+Tab as Key_Backtab, so this is the way backwards from the list to the
  // details.
  QTest::keyClick(frame->HitList(), Qt::Key_Backtab);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return frame->FocusedPane() == kPaneDetail; }, ui::testing::kEventDeadlineMs));
}

TEST_F(FrameTest, TheDictionaryTools) {
  Open();
  // The editor component is not in the set yet, so the command shows a message and starts nothing.
  frame->Commands().Execute(32803);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("英和翻訳ユーザ辞書エディタが見つかりません。"));
  EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("翻訳辞書"));
  // Presence is asked at each command, so the editor is found without reopening the window. It is
  // launched once, and the box count stays at one.
  present.insert("ZorvVzwordbook.Application");
  frame->Commands().Execute(32803);
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
}  // namespace lexview::testing

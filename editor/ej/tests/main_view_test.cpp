// The E-to-J editor's main view in its main window: text brought in (inserted, marked through
// the real sentence splitter, loaded, dropped, handed over), the availability of its commands,
// and translate, translate all and stop with the progress in the status bar, with the real
// engine in its own process.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "editor/base/sentence_splitter.h"
#include "editor/ej/da_zada_view.h"
#include "editor/ej/ej_frame.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/status_bar.h"

namespace editor {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

// The main window as the view sees it: a status bar, the splitter, the settings and the tool
// bar's indeterminate buttons.
class TestMainFrame : public CEJFrame, public CMainViewHost {
 public:
  // The bar is a child of the frame, so Qt deletes it with the window and the raw pointer is not
  // deleted here.
  TestMainFrame() {
    bar = new platform::ui::StatusBar(this);
    bar->SetPanes({QStringLiteral("CAP"), QStringLiteral("NUM")});
    setStatusBar(bar);
  }
  platform::ui::StatusBar* MainStatusBar() override { return bar; }
  std::string SplitSentences(std::string_view text) override { return splitter.Split(text); }
  std::string PendingCommandText() const override { return pending; }
  bool AutoVantel() const override { return autoVantel; }
  bool AutoTrans() const override { return autoTrans; }
  void BringEditorToFront() override { ++broughtToFront; }
  // Keeps the last state given for each button. Tests read it with at(), which throws if the view
  // has not reported that button.
  void SetToolButtonIndeterminate(int id, bool on) override { indeterminate[id] = on; }

  platform::ui::StatusBar* bar;
  CSentenceSplitter splitter;
  std::string pending;
  // Off by default, so a loaded text stays as it was in its file until a test turns these on.
  bool autoVantel = false, autoTrans = false;
  int broughtToFront = 0;
  std::map<int, bool> indeterminate;
};

class MainView : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share the registrations while SetUp gives each its own
  // window.
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, VTVANTEL_LIBRARY, false));
  }
  // The engine is not connected here. Tests that need real translations call frame->Create()
  // themselves; the others at most start a run and abort it.
  void SetUp() override {
    frame = std::make_unique<TestMainFrame>();
    view = new CDAZadaView;
    // The frame takes ownership of the view and finds it again as its central widget, which is how
    // ContinueTranslation reaches it.
    frame->setCentralWidget(view);
    frame->resize(640, 480);
    frame->show();
    ASSERT_TRUE(frame->splitter.Create());
    ASSERT_TRUE(dir.isValid());
  }
  // Asks the command table, so a test can compare its answer with the view's own Can... methods.
  bool Enabled(int id) { return view->Commands().State(id).Enabled(); }
  // Drives the run as the main frame's idle processing does, until it ends.
  bool RunToTheEnd(int limitMs = 300000) {
    // The order matters: ContinueTranslation must be called at every poll because it carries the
    // run on. With IsIdle tested first, a busy view would cut the condition short and the run
    // would get no idle turns. A run that fails also ends idle, so true does not mean that
    // anything was translated.
    return QTest::qWaitFor([&] { return frame->ContinueTranslation() == 0 && view->IsIdle(); }, limitMs);
  }
  std::string WriteFile(const char* name, const std::string& bytes) {
    const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
    // Binary mode keeps line ends and UTF-16 bytes exactly as given. The stream is a temporary, so
    // the file is flushed and closed before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A widget counts as visible only while its window is shown too, so this depends on the show()
  // in SetUp.
  bool ProgressShown() const { return frame->bar->Progress()->isVisible(); }
  // With EDITOR_SHOTS set, the main window's picture goes there as 48-<name>.png.
  void Shot(const char* name) {
    const char* shots = std::getenv("EDITOR_SHOTS");
    if (!shots) return;
    QCoreApplication::processEvents();
    frame->grab().save(QString::fromUtf8(shots) + "/48-" + name + ".png");
  }

  // Declared before frame and therefore destroyed after it, so it is still there while the window
  // is torn down.
  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<TestMainFrame> frame;
  CDAZadaView* view = nullptr;
  QTemporaryDir dir;
};

TEST_F(MainView, TheCommandsAreAvailableAsTheViewsStateAllows) {
  struct Expect {
    bool translate, mark, clear, accept, stop, copy, colours;
  };
  // Checks one row of the table against the current state. The trace names the row in a failure,
  // since all rows share these lines.
  auto check = [&](const char* what, Expect e) {
    SCOPED_TRACE(what);
    EXPECT_EQ(view->CanTranslate(), e.translate);
    EXPECT_EQ(Enabled(ID_TRANSLATE), e.translate);
    EXPECT_EQ(Enabled(ID_TRANSLATE_ALL), e.translate);
    EXPECT_EQ(view->CanMarkSentences(), e.mark);
    EXPECT_EQ(Enabled(ID_MARK_SENTENCES), e.mark);
    // The tool bar's button shows the opposite as indeterminate.
    EXPECT_EQ(frame->indeterminate.at(ID_MARK_SENTENCES), !e.mark);
    // With a true expectation all three must be available; with a false one it is enough that one
    // is not.
    EXPECT_EQ(view->CanClearSource() && view->CanClearTarget() && view->CanClearAll(), e.clear);
    EXPECT_EQ(view->CanAcceptText(), e.accept);
    EXPECT_EQ(view->CanStop(), e.stop);
    EXPECT_EQ(Enabled(ID_TRANSLATE_STOP), e.stop);
    EXPECT_EQ(view->CanCopySource() && view->CanCopyTarget(), e.copy);
    EXPECT_EQ(view->CanChangeColours() && view->CanToggleWordWrap(), e.colours);
    EXPECT_FALSE(view->CanPairWords());  // no marked block here
  };
  // Even without text, the view accepts handed-over text and lets colours and word wrap change.
  check("empty", {false, false, false, true, false, false, true});
  view->SetWindowText("One.\r\nTwo.\r\n");
  view->SetSel(0, 0);
  check("text", {true, true, true, true, false, false, true});
  // Offsets 0 to 4 cover "One."; a real selection is what turns copying on, while the bare caret
  // of the row before left it off.
  view->SetSel(0, 4);
  check("selection", {true, true, true, true, false, true, true});
  view->EnterExtractMode(kExtractSource);
  check("extract mode", {false, false, false, false, false, false, true});
  view->LeaveExtractMode();
  // During a run only stop (and the frame's exit) remain.
  ASSERT_TRUE(view->StartRun());
  // The one row where stop is available, and the one where colours and word wrap are not.
  check("run", {false, false, false, false, true, false, false});
  EXPECT_FALSE(view->CanEditCopy());
  ASSERT_TRUE(view->AbortRun());
  EXPECT_FALSE(ProgressShown());
}

TEST_F(MainView, InsertTextPutsTheTextAtEachPlaceAndReportsWhatItInserted) {
  const std::string text = "One.\r\nTwo.\r\nThree.\r\n";
  struct Case {
    int place;
    std::string want;
    // Where the inserted stretch begins, counting its own leading line break. "One.\r\n" is 6
    // characters, so the unit holding the selection starts at 6; the whole text is 6 + 6 + 8 = 20,
    // so an insertion at the end starts at 20.
    int start;
  } cases[] = {
      {kInsertAtStart, "New.\r\nOne.\r\nTwo.\r\nThree.\r\n", 0},
      {kInsertAtSelection, "One.\r\nTw\r\nNew.\r\no.\r\nThree.\r\n", 8},
      {kInsertAtUnit, "One.\r\n\r\nNew.\r\nTwo.\r\nThree.\r\n", 6},
      {kInsertAtEnd, "One.\r\nTwo.\r\nThree.\r\n\r\nNew.", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    view->SetWindowText(text);
    view->SetSel(8, 9);  // inside "Two."
    CTextRange range;
    EXPECT_EQ(view->InsertText("New.", c.place, range), 1);
    EXPECT_EQ(view->GetWindowText(), c.want);
    EXPECT_EQ(range.GetStart(), c.start);
    // The range covers the added line breaks as well: 8 characters at the selection (2 + 4 + 2),
    // but 6 at the start, where only a trailing break is added.
    EXPECT_EQ(range.GetEnd() - range.GetStart(), static_cast<int>(InsertionText("New.", c.place).size()));
    int s = 0, e = 0;
    view->GetSel(s, e);
    // The offsets are restored, not the characters they covered: after an insertion at the start,
    // 8 to 9 is the "e" of "One." instead of the "o" of "Two.".
    EXPECT_EQ(s, 8);  // the selection is put back where it was
    EXPECT_EQ(e, 9);
    // Hiding and showing the caret must balance, or it would stay hidden after the insertion.
    EXPECT_EQ(view->CaretHideCount(), 0);
    // One undo takes it out again.
    view->Text().Undo();
    EXPECT_EQ(view->GetWindowText(), text);
  }
}

TEST_F(MainView, MarkingSentenceEndsSplitsTheSelectedParagraphsThroughTheSplitter) {
  // A paragraph with this label holds two sentences but must stay in one piece, even when the
  // selection includes it.
  const std::string labelled = Utf8ToCp932("英文：Kept. As it is.\r\n");
  view->SetWindowText("Hello there. How are you? Pi is 3.14 today.\r\n" + labelled + "Last one. Done.\r\n");
  view->SetSel(3, 3);  // the caret's paragraph only
  ASSERT_TRUE(view->Commands().Execute(ID_MARK_SENTENCES));
  EXPECT_EQ(view->GetWindowText(),
            "Hello there.\r\nHow are you?\r\nPi is 3.14 today.\r\n" + labelled + "Last one. Done.\r\n");
  // The second pass covers everything: lines already split must not gain further breaks, and the
  // last paragraph is now split too. The point in 3.14 ends no sentence in either pass.
  view->SetSel(0, -1);
  ASSERT_TRUE(view->Commands().Execute(ID_MARK_SENTENCES));
  EXPECT_EQ(view->GetWindowText(),
            "Hello there.\r\nHow are you?\r\nPi is 3.14 today.\r\n" + labelled + "Last one.\r\nDone.\r\n");
}

TEST_F(MainView, LoadFileReadsPlainUtf16AndRtfFilesAndRefusesWhatItCannotRead) {
  // The byte order mark for little-endian UTF-16. The loop below therefore writes the low byte
  // first: 猫 is U+732B and becomes 2B 73.
  std::string utf16("\xFF\xFE", 2);
  for (char16_t u : std::u16string(u"猫が好き。\r\n")) {
    utf16 += static_cast<char>(u & 0xFF);
    utf16 += static_cast<char>(u >> 8);
  }
  const std::string rtf = R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0 Arial;}}\f0 Rich \b text\b0.\par})";
  // Without its mark the same UTF-16 text is taken as plain bytes, so the expected text is those
  // bytes unchanged, zero bytes included.
  struct Case {
    const char* name;
    std::string bytes, want;
  } cases[] = {
      {"plain.txt", "Plain text.\r\n", "Plain text.\r\n"},
      {"wide.txt", utf16, Utf8ToCp932("猫が好き。\r\n")},
      {"no-mark.txt", utf16.substr(2), utf16.substr(2)},
      {"rich.rtf", rtf, "Rich text.\r\n"},
      // An extension in capitals is a rich-text file too, not its markup shown as text.
      {"RICH.RTF", rtf, "Rich text.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetWindowText("old");
    EXPECT_EQ(view->LoadFile(WriteFile(c.name, c.bytes)), 1);
    EXPECT_EQ(view->GetWindowText(), c.want);
    int s = -1, e = -1;
    view->GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(view->UpdateLockCount(), 0);
  }
  view->SetWindowText("kept");
  // Content that is not rich text is refused by the return value, whereas a missing file throws.
  // Either way the old text stays.
  EXPECT_EQ(view->LoadFile(WriteFile("not.rtf", "no markup at all")), 0);
  EXPECT_EQ(view->GetWindowText(), "kept");
  EXPECT_THROW(view->LoadFile(dir.filePath("missing.txt").toStdString()), CFileException);
  EXPECT_EQ(view->GetWindowText(), "kept");
  // The update lock must be released on the throwing path too, or the view would stay locked.
  EXPECT_EQ(view->UpdateLockCount(), 0);

  // AutoVantel splits what was loaded; AutoTrans selects it all and translates.
  frame->autoVantel = true;
  frame->autoTrans = true;
  int translated = 0;
  QObject::connect(&view->Commands(), &platform::ui::CommandTable::Executed, [&](int id) {
    if (id == ID_TRANSLATE) ++translated;
  });
  EXPECT_EQ(view->LoadFile(WriteFile("two.txt", "First one. Second one.\r\n")), 1);
  // The split is done when LoadFile returns, but the translation comes later through the event
  // loop. So the text can be compared here, and the command is waited for below.
  EXPECT_EQ(view->GetWindowText(), "First one.\r\nSecond one.\r\n");
  QTRY_COMPARE_WITH_TIMEOUT(translated, 1, 60000);
  view->AbortRun();
}

TEST_F(MainView, DroppedFilesAreLoadedOneAtATimeAfterAsking) {
  const std::string a = WriteFile("a.txt", "From a.\r\n");
  const std::string b = WriteFile("b.txt", "From b.\r\n");
  view->SetWindowText("Mine.\r\n");
  view->OnDropFiles({QString::fromStdString(a), QString::fromStdString(b)});
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf8("複数ファイルのドロップはできません。"));
  EXPECT_EQ(view->GetWindowText(), "Mine.\r\n");

  // The answer is set before the drop because the question is asked and answered within
  // OnDropFiles.
  boxes.Answer(platform::ui::IDNO);
  view->OnDropFiles({QString::fromStdString(a)});
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(
      boxes.Boxes()[1].text,
      QString::fromUtf8("ファイルを読み込むと現在のテキストは失われます。\r\n読み込んでよろしいですか？"));
  EXPECT_EQ(boxes.Boxes()[1].type, platform::ui::MB_YESNO | platform::ui::MB_ICONEXCLAMATION);
  EXPECT_EQ(view->GetWindowText(), "Mine.\r\n");

  boxes.Answer(platform::ui::IDYES);
  view->OnDropFiles({QString::fromStdString(a)});
  EXPECT_EQ(view->GetWindowText(), "From a.\r\n");

  // An empty view loads without asking; a run refuses the drop with a beep.
  view->SetWindowText("");
  view->OnDropFiles({QString::fromStdString(b)});
  EXPECT_EQ(view->GetWindowText(), "From b.\r\n");
  // The count runs over the whole test: one refusal and two questions. Loading into the empty view
  // added none.
  EXPECT_EQ(boxes.Boxes().size(), 3u);
  ASSERT_TRUE(view->StartRun());
  view->OnDropFiles({QString::fromStdString(a)});
  EXPECT_EQ(view->GetWindowText(), "From b.\r\n");
  EXPECT_EQ(boxes.Beeps().size(), 1u);
  view->AbortRun();
}

TEST_F(MainView, TextHandedOverIsAppendedSelectedAndTranslatedOnlyWhenTheViewCanTakeIt) {
  int translated = 0;
  QObject::connect(&view->Commands(), &platform::ui::CommandTable::Executed, [&](int id) {
    if (id == ID_TRANSLATE) ++translated;
  });
  view->SetWindowText("Mine.\r\n");
  frame->pending = "";
  ASSERT_TRUE(view->Commands().Execute(ID_ACCEPT_COMMAND_TEXT));
  // The window comes to the front even when there is no text to take.
  EXPECT_EQ(frame->broughtToFront, 1);
  EXPECT_EQ(view->GetWindowText(), "Mine.\r\n");  // nothing handed over: nothing happens

  frame->pending = "Handed over. Two of them.";
  ASSERT_TRUE(view->Commands().Execute(ID_ACCEPT_COMMAND_TEXT));
  // The text is split into sentences and translated although autoVantel and autoTrans are both off
  // here, so this command does not depend on them.
  const std::string added = "\r\nHanded over.\r\nTwo of them.\r\n";
  EXPECT_EQ(view->GetWindowText(), "Mine.\r\n" + added);
  int s = 0, e = 0;
  view->GetSel(s, e);
  // "Mine.\r\n" is 7 characters, so the selection starts at the added line break and runs over the
  // 30 added characters to 37.
  EXPECT_EQ(s, 7);
  EXPECT_EQ(e, 7 + static_cast<int>(added.size()));
  QTRY_COMPARE_WITH_TIMEOUT(translated, 1, 60000);
  view->AbortRun();

  // While a run is active the text is refused with a beep.
  ASSERT_TRUE(view->StartRun());
  // Earlier steps may have beeped, so only the increase is checked.
  const size_t beeps = boxes.Beeps().size();
  view->Commands().Execute(ID_ACCEPT_COMMAND_TEXT);
  EXPECT_EQ(boxes.Beeps().size(), beeps + 1);
  EXPECT_EQ(view->GetWindowText(), "Mine.\r\n" + added);
  view->AbortRun();
}

// Repeats five sentences in turn, one to a line and with no blank lines, so a blank line found
// later shows a finished pair. When n is a multiple of five, the last sentence is the one with
// "station".
std::string SentencesOf(int n) {
  const char* kinds[] = {"The cat sat on the mat.", "I like green tea.", "The dog ran to the park.",
                         "She reads a book every night.", "We will meet at the station tomorrow."};
  std::string text;
  for (int i = 0; i < n; ++i) text += std::string(kinds[i % 5]) + "\r\n";
  return text;
}

TEST_F(MainView, TranslateAllShowsItsProgressAndStopEndsItAtOnce) {
  ASSERT_TRUE(frame->Create());
  view->SetWindowText(SentencesOf(30));
  // A bare caret, so the 30 pairs can come only from the command taking in the whole text by
  // itself.
  view->SetSel(0, 0);
  // The highest position the progress reached while it was shown.
  int highest = -1;
  QObject::connect(frame->bar->Progress(), &QProgressBar::valueChanged, [&](int v) {
    if (ProgressShown()) highest = std::max(highest, v);
  });
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_ALL));
  // Without this wait RunToTheEnd could find the view still idle and report the end before the run
  // had begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->IsIdle(); }, 60000));  // the posted translate
  ASSERT_TRUE(RunToTheEnd());
  const std::string out = view->GetWindowText();
  int pairs = 0;
  for (size_t at = out.find("\r\n\r\n"); at != std::string::npos; at = out.find("\r\n\r\n", at + 4)) ++pairs;
  EXPECT_EQ(pairs, 30);
  EXPECT_GT(highest, 90);
  EXPECT_FALSE(ProgressShown()) << "hidden when the run ends";
  EXPECT_EQ(boxes.Beeps().size(), 1u);  // the end of a run beeps once
  // The last pair is marked and its words are linked.
  const int last = static_cast<int>(out.rfind("station"));
  // Two characters into the word, so the caret is inside "station" and not at its edge.
  view->SetSel(last + 2, last + 2);
  EXPECT_TRUE(view->ShowWordPairLocked());
  Shot("translate-all-link");

  // Stop in the middle of a second run.
  view->SetWindowText(SentencesOf(200));
  view->SetSel(0, -1);
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // This wait has to drive the run itself. It ends at the first blank line, when one pair of
        // the 200 is in place and the rest is still to come.
        frame->ContinueTranslation();
        return view->GetWindowText().find("\r\n\r\n") != std::string::npos;
      },
      60000));
  EXPECT_TRUE(ProgressShown());
  Shot("run-progress");
  EXPECT_FALSE(Enabled(ID_TRANSLATE));
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_STOP));
  // Checked with no event handled in between: the stop command itself must leave the view idle,
  // the progress hidden and the text editable.
  EXPECT_TRUE(view->IsIdle());
  EXPECT_FALSE(ProgressShown());
  EXPECT_EQ(view->ReadOnlyCount(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainView, AFailedStartBeepsAndLeavesTheText) {
  ASSERT_TRUE(frame->Create());
  // Connecting and then letting go leaves a frame whose next start fails.
  frame->vzTerminate();
  const std::string mine = "My own sentence.\r\n";
  view->SetWindowText(mine);
  view->SetSel(0, -1);
  // The command still counts as executed; the failure shows in the box, the beep and the unchanged
  // text.
  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE));
  ASSERT_TRUE(RunToTheEnd());
  EXPECT_EQ(view->GetWindowText(), mine);
  EXPECT_EQ(boxes.Boxes().size(), 1u);  // the client's box
  ASSERT_FALSE(boxes.Beeps().empty());
  // Only the first beep is checked, as others may follow when the run ends.
  EXPECT_EQ(boxes.Beeps().front(), 0xFFFFFFFFu);
  EXPECT_FALSE(ProgressShown());
}

}  // namespace
}  // namespace editor

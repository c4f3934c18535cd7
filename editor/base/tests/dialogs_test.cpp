/*
 * Drives the editor's about, alternatives and open dialogs as a user would and checks their texts,
 * results and posted commands. DoModal blocks until its dialog closes, so a test first arms
 * WhenShown, whose timer fires inside the modal event loop and clicks or types there. The open
 * dialog is not shown at all: scripted answers stand in for the user, and the requests it made are
 * examined afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "editor/base/about_dialog.h"
#include "editor/base/alternatives_dialog.h"
#include "editor/base/open_dialog.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/command_table.h"
#include "platform/ui/common_dialogs.h"

namespace editor {
namespace {

namespace ui = platform::ui;

// Runs `act` on the modal dialog of type D once it shows.
template <class D>
void WhenShown(std::function<void(D&)> act) {
  // Polls every 10 ms from the event loop, so it must be armed before the blocking call that opens
  // the dialog.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    // A modal dialog of another type, or none yet, leaves the timer running for the next tick.
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
      // Stopped before act runs, since act may process events and a further tick would run it
      // again; deleteLater is used because the timer is still inside its own signal.
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start();
}

TEST(AboutBox, NamesTheBuild) {
  // Each direction has its own product name and release: R1 for English to Japanese, R2 for
  // Japanese to English.
  for (Direction build : {Direction::kEToJ, Direction::kJToE}) {
    CAboutDlg about(build);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(about.TitleText(), build == Direction::kEToJ ? QStringLiteral("Velza！翻訳エディタ")
                                                           : QStringLiteral("Tirun！翻訳エディタ"));
    EXPECT_EQ(about.VersionText(), build == Direction::kEToJ ? QStringLiteral("Version.2.0 R1")
                                                             : QStringLiteral("Version.2.0 R2"));
    WhenShown<CAboutDlg>([](CAboutDlg& d) { QTest::mouseClick(d.Control(ui::IDOK), Qt::LeftButton); });
    EXPECT_EQ(about.DoModal(), ui::IDOK);
  }
}

// Stands in for the view: a command table that notes in posted_ the id of each alternative command
// it receives.
class Alternatives : public testing::Test {
 protected:
  void SetUp() override {
    view_.OnCommandRange(kFirstAlternativeCommand, kFirstAlternativeCommand + 20,
                         [this](int id) { posted_.push_back(id); });
  }
  ui::CommandTable view_;
  std::vector<int> posted_;
};

TEST_F(Alternatives, EmptyListOffersNothingToReplace) {
  const std::vector<std::string> none;
  CAlternativesDlg dialog(&none);
  WhenShown<CAlternativesDlg>([](CAlternativesDlg& d) {
    EXPECT_EQ(d.List()->count(), 0);
    EXPECT_FALSE(d.ReplaceButton()->isEnabled());
    QTest::mouseClick(d.Control(ui::IDCANCEL), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  // With nothing chosen the index is -1, which cannot be mistaken for the first entry, 0.
  EXPECT_EQ(dialog.Chosen(), -1);

  WhenShown<CAlternativesDlg>([](CAlternativesDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_FALSE(CAlternativesDlg::ChooseAndPost(none, view_));
  // A command would arrive through the event loop and not during the call, so the loop runs for 50
  // ms before the list is checked to be empty.
  QTest::qWait(50);
  EXPECT_TRUE(posted_.empty()) << "cancel posts nothing";
}

TEST_F(Alternatives, ThirdDoubleClickedPostsItsCommand) {
  const std::vector<std::string> words = {Sjis("ペン"), Sjis("筆記具"), Sjis("万年筆"), Sjis("鉛筆")};
  WhenShown<CAlternativesDlg>([&words](CAlternativesDlg& d) {
    QListWidget* list = d.List();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("万年筆"));
    EXPECT_EQ(list->currentRow(), 0) << "the first entry is selected";
    EXPECT_TRUE(d.ReplaceButton()->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("別訳語"));
    EXPECT_EQ(d.ReplaceButton()->text(), QStringLiteral("置換"));
    EXPECT_EQ(ui::ControlText(&d, ui::IDCANCEL), QStringLiteral("ｷｬﾝｾﾙ"));
    list->clearSelection();
    EXPECT_FALSE(d.ReplaceButton()->isEnabled()) << "no selection, no replacement";
    // The item's rectangle is in viewport coordinates, so the clicks below go to the viewport and
    // not to the list widget itself.
    const QPoint third = list->visualItemRect(list->item(2)).center();
    // A single click only selects, which enables the button again; the double click after it is
    // what accepts the entry and closes the dialog.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_TRUE(d.ReplaceButton()->isEnabled());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
  });
  ASSERT_TRUE(CAlternativesDlg::ChooseAndPost(words, view_));
  // ChooseAndPost returns before the command is delivered, so the event loop has to run until it
  // arrives; row 2, the third entry, must give the single id 110.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !posted_.empty(); }, 5000));
  EXPECT_EQ(posted_, std::vector<int>{110});
}

TEST_F(Alternatives, ReplaceButtonTakesTheSelectedOne) {
  const std::vector<std::string> words = {"pen", "pencil"};
  CAlternativesDlg dialog(&words);
  WhenShown<CAlternativesDlg>([](CAlternativesDlg& d) {
    // Moves off the preselected first row, so that a result of 1 can only come from the selection.
    d.List()->setCurrentRow(1);
    QTest::mouseClick(d.ReplaceButton(), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_EQ(dialog.Chosen(), 1);
}

TEST(OpenDialog, AsksWithItsTextsAndKeepsTheBoxes) {
  // Answers the common file dialog in place of a user, and keeps each request for the checks
  // below.
  ui::ScriptedCommonDialogs dialogs;
  COpenDialog open;
  EXPECT_EQ(open.markSentences, 0);
  EXPECT_EQ(open.translate, 0);
  open.markSentences = 1;
  open.translate = 1;

  // The user unticks "翻訳する" and cancels: the box keeps the user's last choice.
  ui::FileDialogResult cancelled;
  // The boxes come in the order markSentences, translate, so this leaves the first ticked and
  // clears the second. Both are taken over although the dialog is cancelled; only the path stays
  // empty.
  cancelled.checks = {true, false};
  dialogs.AnswerFile(cancelled);
  EXPECT_EQ(open.DoModal(), ui::IDCANCEL);
  EXPECT_EQ(open.translate, 0);
  EXPECT_EQ(open.markSentences, 1);
  EXPECT_TRUE(open.GetPathName().isEmpty());

  const ui::FileDialogRequest& asked = dialogs.FileRequests().at(0);
  EXPECT_TRUE(asked.open);
  EXPECT_EQ(asked.title, QStringLiteral("どのファイルを読み込みますか？"));
  EXPECT_EQ(asked.filter,
            QStringLiteral("テキストファイル (*.txt;*.rtf)|*.txt; *.rtf|すべてのファイル (*.*)|*.*||"));
  EXPECT_EQ(asked.defaultExtension, QStringLiteral("txt"));
  EXPECT_EQ(asked.flags, ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST);
  EXPECT_EQ(asked.checkGroup, QStringLiteral("読み込んだ後に"));
  EXPECT_EQ(asked.checkTexts,
            (std::vector<QString>{QStringLiteral("文末判定する"), QStringLiteral("翻訳する")}));
  // The request holds the state before the answer, so it shows both boxes ticked although
  // translate is 0 by now.
  EXPECT_EQ(asked.checks, (std::vector<bool>{true, true})) << "the boxes start from the members";

  // The next time the boxes show the kept state; a chosen file is the answer.
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {QStringLiteral("/tmp/text.txt")};
  chosen.checks = {false, false};
  dialogs.AnswerFile(chosen);
  EXPECT_EQ(open.DoModal(), ui::IDOK);
  // The second request starts from {true, false}, what the cancelled round left; the answer
  // {false, false} then clears markSentences as well.
  EXPECT_EQ(dialogs.FileRequests().at(1).checks, (std::vector<bool>{true, false}));
  EXPECT_EQ(open.GetPathName(), QStringLiteral("/tmp/text.txt"));
  EXPECT_EQ(open.markSentences, 0);
}

}  // namespace
}  // namespace editor

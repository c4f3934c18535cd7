// The dialog without engines or sibling components (a fresh home): what a failed engine start
// leaves, the phrase books and the log entries they write, the sizes, the keys, the settings
// kept at the end and the save prompt.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "interp/interpreter/app_services.h"
#include "interp/interpreter/conversation_text.h"
#include "interp/interpreter/input_edit.h"
#include "interp/interpreter/phrase_book.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"

namespace interp {
namespace {

namespace ui = platform::ui;
using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class InterpDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = platform::registry::testing::programTestHome();
    ui::Profile(kProfileName).DeleteSection(kMainOptions);
    Flags() = ProgramFlags{};
    boxes.Clear();
  }
  // Makes and shows the dialog; the start's boxes are recorded and then cleared.
  std::unique_ptr<CTallupsDlg> Open() {
    auto dialog = std::make_unique<CTallupsDlg>();
    EXPECT_TRUE(dialog->Create());
    startBoxes = boxes.Boxes();
    boxes.Clear();
    return dialog;
  }
  // Closes it, answering the save prompt (if one comes) with `answer`.
  void Close(std::unique_ptr<CTallupsDlg>& dialog, int answer = ui::IDNO) {
    boxes.Answer(answer);
    dialog->OnCommand(kCmdClose);
    dialog.reset();
  }

  std::string home_;
  ui::ScriptedMessageBoxes boxes;
  ui::ScriptedCommonDialogs dialogs;
  std::vector<ui::ScriptedMessageBoxes::Shown> startBoxes;
};

TEST_F(InterpDialog, AFailedEToJStartShowsItsCodeAndStartsNoJToEEngine) {
  auto dialog = Open();
  ASSERT_FALSE(startBoxes.empty());
  EXPECT_TRUE(startBoxes.back().text.startsWith("Error! HRESULT = 0x"))
      << startBoxes.back().text.toStdString();
  EXPECT_FALSE(dialog->EjReady());
  EXPECT_FALSE(dialog->JeReady());
  EXPECT_FALSE(dialog->Button(kIdTranslate)->isEnabled());
  EXPECT_FALSE(dialog->Button(kIdSettings)->isEnabled());
  // Translate only gives the focus back; Ctrl+E opens nothing.
  dialog->Input()->setText("Hello.");
  dialog->Translate();
  EXPECT_EQ(dialog->Input()->text(), "Hello.");
  dialog->OnCommand(kCmdSettings);
  EXPECT_TRUE(boxes.Boxes().empty());
  // Nothing installed: one dictionary, no choice of browser, no quick reference, speech hidden.
  EXPECT_EQ(dialog->Log()->SingleDictionary(), 1);
  EXPECT_EQ(dialog->AcceleratorTableId(), 287);
  EXPECT_TRUE(dialog->Button(kIdChooseBrowser)->isHidden());
  EXPECT_FALSE(dialog->Button(kIdLookup)->isEnabled());
  EXPECT_FALSE(dialog->Button(kIdQuickRefProgram)->isEnabled());
  EXPECT_TRUE(dialog->Button(kIdSpeak)->isHidden());
  Close(dialog);
  EXPECT_TRUE(boxes.Boxes().empty());  // nothing was logged: no save prompt
}

TEST_F(InterpDialog, PhrasesGoOnTopOfTheLogColouredByDirection) {
  auto dialog = Open();
  ui::RichText& log = dialog->Log()->Text();
  EXPECT_NE(log.Text().find("A translation result is indicated in this part."), std::string::npos);
  dialog->OnCommand(32805);  // "私もです。【肯定の時】"
  const std::string first = Utf8ToCp932("Me too.\r\n【私もです。】\r\n\r\n");
  EXPECT_EQ(log.Text(), first);                 // the placeholder is gone
  EXPECT_EQ(log.FormatAt(0).color, 0xFF0000u);  // blue: J-to-E
  EXPECT_FALSE(log.FormatAt(0).effects & ui::CFE_AUTOCOLOR);
  EXPECT_TRUE(log.FormatAt(10).effects & ui::CFE_AUTOCOLOR);
  dialog->OnCommand(32806);  // "Me too."
  const std::string second = Utf8ToCp932("私もです。\r\n【Me too.】\r\n\r\n");
  EXPECT_EQ(log.Text(), second + first);
  EXPECT_EQ(log.FormatAt(0).color, 0x0000FFu);  // red: E-to-J
  dialog->OnCommand(32998);                     // "【乗り物の】料金はいくらですか？"
  EXPECT_EQ(log.Text().rfind(Utf8ToCp932("What is the fare?\r\n【料金はいくらですか？】"), 0), 0u);
  // An unassigned id of the book's range writes nothing; the direction stays.
  const std::string before = log.Text();
  dialog->OnCommand(32790);
  EXPECT_EQ(log.Text(), before);
  EXPECT_EQ(dialog->Direction(), kEnglishToJapanese);
  Close(dialog);
}

TEST_F(InterpDialog, ThePhraseMenusHoldEveryCategoryAndPair) {
  auto dialog = Open();
  std::unique_ptr<QMenu> reply(dialog->MakePhraseMenu(kQuickReplyMenu));
  std::unique_ptr<QMenu> reference(dialog->MakePhraseMenu(kQuickReferenceMenu));
  EXPECT_EQ(reply->title(), "QuickReply");
  EXPECT_EQ(reply->actions().size(), 10);
  EXPECT_EQ(reference->actions().size(), 16);
  QMenu* replies = reply->actions().at(0)->menu();
  ASSERT_NE(replies, nullptr);
  EXPECT_EQ(reply->actions().at(0)->text(), QString::fromUtf8("返答"));
  // 8 pairs with a separator between two pairs.
  ASSERT_EQ(replies->actions().size(), 8 * 2 + 7);
  EXPECT_EQ(replies->actions().at(0)->text(), QString::fromUtf8("どういたしまして。"));
  EXPECT_EQ(replies->actions().at(1)->text(), "You are welcome.");
  EXPECT_TRUE(replies->actions().at(2)->isSeparator());
  EXPECT_EQ(replies->actions().at(3)->data().toInt(), 32774);
  reply.reset();  // the menus are the dialog's children
  reference.reset();
  Close(dialog);
}

TEST_F(InterpDialog, SizesMoveTheCloseButtonAndTheLogAndAreKept) {
  auto dialog = Open();
  EXPECT_EQ(dialog->height(), 420);
  EXPECT_TRUE(dialog->Button(kIdSmall)->isChecked());
  struct Case {
    int command, size, height, closeTop, logBottom;
  } cases[] = {
      {kCmdStandard, 2, 560, 508, 490}, {kCmdLarge, 3, 700, 648, 630}, {kCmdSmall, 1, 420, 368, 350}};
  for (const Case& c : cases) {
    dialog->OnCommand(c.command);
    EXPECT_EQ(dialog->Size(), c.size);
    EXPECT_EQ(dialog->height(), c.height);
    EXPECT_EQ(dialog->Button(kIdClose)->y(), c.closeTop);
    EXPECT_EQ(dialog->Log()->geometry(), QRect(QPoint(14, 96), QPoint(443, c.logBottom - 1)));
    for (int id : {kIdSmall, kIdStandard, kIdLarge})
      EXPECT_EQ(dialog->Button(id)->isChecked(), id == kIdSmall + c.size - 1);
  }
  // The system command maximize chooses the large size.
  dialog->OnSysCommand(CTallupsDlg::kScMaximize);
  EXPECT_EQ(dialog->Size(), 3);
  Close(dialog);
  EXPECT_EQ(ui::Profile(kProfileName).GetInt(kMainOptions, "Size", 0), 3);
  auto again = Open();
  EXPECT_EQ(again->Size(), 3);
  EXPECT_EQ(again->height(), 700);
  Close(again);
}

TEST_F(InterpDialog, EscapeDoesNotCloseAndCtrlBFlipsSpeakWithoutSpeech) {
  auto dialog = Open();
  QTest::keyClick(dialog->Input(), Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Speak(), 0);
  dialog->OnCommand(kCmdSpeak);  // the button is hidden: the key still flips it
  EXPECT_EQ(dialog->Speak(), 1);
  dialog->OnCommand(32772);  // a J-to-E phrase: nothing to speak with, nothing fails
  Close(dialog);
  EXPECT_EQ(ui::Profile(kProfileName).GetInt(kMainOptions, "Speak", -1), 1);
  // The next start clears it: there is no speech.
  auto again = Open();
  EXPECT_EQ(again->Speak(), 0);
  Close(again);
}

TEST_F(InterpDialog, TheLogIsOfferedForSavingAndSavedAsPlainText) {
  auto dialog = Open();
  dialog->OnCommand(32806);  // "Me too."
  const std::string path = home_ + "/Log.txt";
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {QString::fromStdString(path)};
  dialogs.AnswerFile(chosen);
  Close(dialog, ui::IDYES);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf8("ログを保存しますか？"));
  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  const ui::FileDialogRequest& request = dialogs.FileRequests()[0];
  EXPECT_FALSE(request.open);
  EXPECT_EQ(request.fileName, "Log.txt");
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
  EXPECT_EQ(ReadFile(path), Utf8ToCp932("私もです。\r\n【Me too.】\r\n\r\n"));
}

TEST_F(InterpDialog, ASaveThatFailsIsSaidAndABlankLogIsNotOffered) {
  auto dialog = Open();
  dialog->OnCommand(32806);
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {QString::fromStdString(home_ + "/no/such/folder/Log.txt")};
  dialogs.AnswerFile(chosen);
  boxes.Answer(ui::IDYES);
  boxes.Answer(ui::IDOK);
  dialog->OnCommand(kCmdClose);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(QString::fromUtf8("ログを保存できませんでした。")));
  dialog.reset();

  // A log with no printable single-byte character: nothing to offer.
  boxes.Clear();
  auto blank = Open();
  blank->AppendLog(kJapaneseToEnglish, Utf8ToCp932("猫です。"), "");
  Close(blank);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(InterpDialog, ALogLineGoesBackToTheInputAndTheMenuFollowsTheLog) {
  auto dialog = Open();
  dialog->OnCommand(32806);  // "私もです。\r\n【Me too.】\r\n\r\n"
  CLogView* log = dialog->Log();
  const int sourceLine = static_cast<int>(Utf8ToCp932("私もです。\r\n").size()) + 2;
  log->SetSel(sourceLine, sourceLine);
  EXPECT_EQ(log->HasTextAtCaret(), 1);
  log->OnLogCommand(kLogToInput);
  EXPECT_EQ(dialog->Input()->text(), "Me too.");
  log->SetSel(0, 0);
  log->SelectionToInput();
  EXPECT_EQ(dialog->Input()->text(), QString::fromUtf8("私もです。"));

  const int blankLine = static_cast<int>(log->Text().Text().size()) - 2;
  log->SetSel(blankLine, blankLine);
  std::unique_ptr<QMenu> menu(log->MakeContextMenu());
  std::map<int, QAction*> items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items[a->data().toInt()] = a;
  EXPECT_EQ(items.count(kLogLookupScrivel), 0u);  // menu 148: one dictionary
  EXPECT_EQ(items[kLogLookup]->text(), QString::fromUtf8("辞書引き(&D)...\tCtrl+D"));
  EXPECT_FALSE(items[kLogCopy]->isEnabled());
  EXPECT_FALSE(items[kLogToInput]->isEnabled());
  EXPECT_TRUE(items[kLogSelectAll]->isEnabled());
  log->SetSel(0, 4);
  menu.reset(log->MakeContextMenu());
  for (QAction* a : menu->actions()) {
    if (a->data().toInt() == kLogCopy) {
      EXPECT_TRUE(a->isEnabled());
    }
  }
  // A lookup without a browser only beeps.
  log->OnLogCommand(kLogLookup);
  EXPECT_EQ(boxes.Beeps().size(), 1u);
  menu.reset();
  Close(dialog);
}

TEST_F(InterpDialog, TheBrowserChoiceTurnsTheLookupToScrivel) {
  auto dialog = Open();
  std::unique_ptr<QMenu> menu(dialog->MakeBrowserMenu());
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_TRUE(menu->actions().at(0)->isChecked());
  EXPECT_EQ(menu->actions().at(1)->text(), QString::fromUtf8("Scrivel辞書(&G)...."));
  dialog->OnCommand(kCmdBrowserScrivel);
  EXPECT_EQ(dialog->Browser(), 0);
  EXPECT_EQ(boxes.Beeps().size(), 1u);  // the lookup ran at once: no browser to start
  menu.reset();
  Close(dialog);
}

TEST_F(InterpDialog, AStartNotInTheNormalShowCommandIsToldOnce) {
  CTallupsDlg::SetStartShowCommand(ui::SW_SHOWMINIMIZED);
  auto dialog = Open();
  ASSERT_FALSE(startBoxes.empty());
  EXPECT_EQ(startBoxes.back().text, QString::fromUtf8("標準サイズでご使用ください"));
  Close(dialog);
  auto again = Open();
  for (const auto& b : startBoxes) EXPECT_NE(b.text, QString::fromUtf8("標準サイズでご使用ください"));
  Close(again);
}

}  // namespace
}  // namespace interp

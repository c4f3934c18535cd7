// The J-to-E editor on a real X server, used as a user would: a Japanese text file opened,
// translated whole through tzcore in its own process, an English word clicked and its Japanese
// link seen, the word replaced from the alternatives menu, the pair copied and read by another
// program (xclip), the text saved, the window closed, and the text back from the auto-save file
// in the next window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/base/pad_file.h"
#include "editor/tzdesk/main_frame.h"
#include "editor/tzdesk/re_veva_doc.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/testing/x11.h"
#include "platform/ui/text.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace editor::tzdesk {
namespace {

namespace ui = platform::ui;
using platform::text::Cp932ToUtf8;
using platform::text::Utf8ToCp932;

struct Window {
  CREVevaDoc document;
  std::unique_ptr<CMainFrame> frame;
  bool Open() {
    frame = std::make_unique<CMainFrame>(CompanionProbe{});
    frame->SetPhraseCollectionPath({});
    frame->SetDocument(&document);
    document.SetView(frame->MainView());
    if (!frame->CreateFrame() || !document.OnNewDocument()) return false;
    frame->show();
    return QTest::qWaitForWindowExposed(frame.get());
  }
};

// The text another program reads from the clipboard (xclip, while this one serves it).
QString ReadByXclip() {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
  if (!xclip.waitForStarted(10000)) return QStringLiteral("<xclip did not start>");
  if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 30000))
    return QStringLiteral("<xclip did not end>");
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

TEST(TzdeskOnX11, OpenTranslateLinkReplaceCopySaveAndComeBack) {
  QUOREL_REQUIRE_X11();
  const std::string home = platform::registry::testing::programTestHome();
  ASSERT_TRUE(tzcore::testing::usePrivateDictionaries(home + "/dictionaries"));
  ASSERT_TRUE(tzcore::testing::registerTzcore());
  ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, TZSETTINGS_LIBRARY, false));
  ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PROGRAM, VTVANTEL_LIBRARY, false));
  ui::ScriptedMessageBoxes boxes;
  ui::ScriptedCommonDialogs dialogs;
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("story.txt"));
  std::ofstream(input.toStdString(), std::ios::binary) << Utf8ToCp932("私は本を読む。");
  std::remove((UserDataFolder() + "JEAuto01.txt").c_str());

  Window first;
  ASSERT_TRUE(first.Open());
  CREVevaView* view = first.frame->MainView();
  ui::FileDialogResult open;
  open.ok = true;
  open.paths = {input};
  open.checks = {true, false};
  dialogs.AnswerFile(open);
  first.frame->FrameCommands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(view->GetWindowText(), Utf8ToCp932("私は本を読む。\r\n"));

  ASSERT_TRUE(view->Commands().Execute(ID_TRANSLATE_ALL_JE));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return first.frame->ContinueTranslation() == 0 && view->IsIdle() && view->HasMarks(); }, 120000));
  const std::string translated = view->GetWindowText();
  SCOPED_TRACE(Cp932ToUtf8(translated));

  // A click on "book" shows the word it is linked to.
  const int book = static_cast<int>(translated.find("book"));
  ASSERT_GE(book, 0);
  QTextCursor at(view->document());
  at.setPosition(view->Text().DocPosOf(book + 1));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(at).center() + QPoint(2, 0));
  EXPECT_EQ(view->TargetWordText(), "book");
  EXPECT_EQ(Cp932ToUtf8(view->SourceWordText()), "本");
  ASSERT_FALSE(view->SourceWordRange().IsEmpty());
  EXPECT_EQ(view->Text().FormatAt(view->SourceWordRange().GetStart()).color, view->GetWordColor());

  // The engine's alternatives of "book", asked at its place in the English line.
  std::vector<std::string> ofBook;
  ASSERT_GT(view->GetAlternatives(book - static_cast<int>(translated.find("I read")), ofBook), 0);

  // Ctrl+R opens the alternatives under the word; the last one is chosen in the open menu.
  std::string chosen;
  // The menu is looked for until it is up: on a loaded machine it may take a while to show.
  QTimer pick;
  int tries = 0;
  QObject::connect(&pick, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      if (++tries > 200) pick.stop();
      return;
    }
    pick.stop();
    QAction* last = nullptr;
    for (QAction* a : menu->actions())
      if (ui::CommandIdOf(a) >= ID_ALTERNATIVE_FIRST && ui::CommandIdOf(a) <= ID_ALTERNATIVE_LAST) last = a;
    if (last) chosen = ui::ToCp932(last->text());
    if (last) last->trigger();
    menu->close();
  });
  pick.start(50);
  view->SetSel(book + 1, book + 1);
  view->Commands().UpdateAll();  // as the program's idle time does
  QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
  ASSERT_FALSE(chosen.empty())
      << "no alternatives menu for \"book\" (alternatives: " << view->Alternatives().size()
      << ", active: " << first.frame->isActiveWindow()
      << ", shortcut: " << view->Commands().FindAction(ID_REPLACE_WORD)->shortcut().toString().toStdString()
      << ", enabled: " << view->Commands().FindAction(ID_REPLACE_WORD)->isEnabled() << ", state "
      << view->Commands().State(ID_REPLACE_WORD).Enabled() << ")";
  // The menu offered the alternatives of "book" itself, and the chosen one took its place.
  EXPECT_NE(std::find(ofBook.begin(), ofBook.end(), chosen), ofBook.end()) << chosen;
  const std::string replaced = view->GetWindowText();
  EXPECT_NE(replaced.find("I read a " + chosen), std::string::npos) << Cp932ToUtf8(replaced);

  // The pair copied with Ctrl+C reaches another program as plain text.
  view->SetSel(0, -1);
  view->Commands().UpdateAll();
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QString pasted = ReadByXclip();
  EXPECT_TRUE(pasted.startsWith(QString::fromUtf8("私は本を読む。\n"))) << pasted.toStdString();
  EXPECT_TRUE(pasted.contains(ui::FromCp932(chosen))) << pasted.toStdString();

  // Saved to a file, then the window closes.
  const QString saved = dir.filePath(QStringLiteral("saved.txt"));
  ui::FileDialogResult save;
  save.ok = true;
  save.paths = {saved};
  dialogs.AnswerFile(save);
  first.frame->FrameCommands().Execute(ID_FILE_SAVE_AS);
  std::string inFile;
  ASSERT_EQ(ReadPadFile(saved.toStdString(), inFile), PadRead::kRead);
  EXPECT_EQ(inFile, replaced);
  first.frame->close();
  first.frame.reset();

  Window next;
  ASSERT_TRUE(next.Open());
  EXPECT_EQ(next.frame->MainView()->GetWindowText(), replaced);
  next.frame->close();
}

}  // namespace
}  // namespace editor::tzdesk

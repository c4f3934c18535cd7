// Report lists over the program's rows; message boxes, common dialogs, help and printing, as
// programs use them and as tests script them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeView>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/printing.h"
#include "platform/ui/report_model.h"
#include "platform/ui/testing/wait.h"

namespace ui = platform::ui;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Runs `step` on the modal dialog of type T once it shows (polling, as dialogs come up at their
// own pace); after five seconds without one, fails and closes whatever modal window there is.
template <class T>
void WhenModal(std::function<void(T*)> step, int triesLeft = 100) {
  // The timer only starts here, and the step runs later, inside the event loop that the modal
  // dialog spins. So a test calls this before the call that opens the dialog, which blocks until
  // the step answers it. The lambda holds copies because this function has returned by then.
  QTimer::singleShot(50, [step, triesLeft] {
    // The cast gives null both when no modal window is up and when the active one is of another
    // type, so either counts as a miss and is tried again.
    if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
      step(d);
    } else if (triesLeft > 0) {
      WhenModal<T>(step, triesLeft - 1);
    } else {
      ADD_FAILURE() << "no modal dialog of the expected type";
      // Closing the stray window lets the blocked call that opened it return, so the test fails
      // instead of hanging.
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    }
  });
}

struct Word {
  QString text;
  int count;
};

TEST(ReportModel, ColumnsTextAndSortingByTheProgramsComparison) {
  ui::ReportModel<Word> model(
      {{"名称", 208}, {"状態", 36, Qt::AlignRight | Qt::AlignVCenter}},
      [](const Word& w, int column) { return column == 0 ? w.text : QString::number(w.count); },
      [](const Word& a, const Word& b, int column) {
        // The result is three-way, as from QString::compare: for "c" against "a" by count, 1 - 3 =
        // -2 puts "c" first.
        return column == 0 ? QString::compare(a.text, b.text) : a.count - b.count;
      });
  // The counts run against the letters, so ascending by text gives "abc" and ascending by count
  // gives "cba". The starting order "bac" matches neither, so no case passes unless the rows
  // really were sorted.
  model.SetRows({{"b", 2}, {"a", 3}, {"c", 1}});
  QTreeView view;
  ui::SetUpReportView(&view, &model);
  EXPECT_EQ(view.columnWidth(0), 208);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "名称");
  EXPECT_EQ(model.Rows()[0].text, "b") << "rows stay in the program's order until a header is clicked";
  // The current row is set before any sorting, so that the loop can check that it still names "a"
  // wherever that row has moved.
  view.setCurrentIndex(model.index(1, 0));  // "a"

  struct Case {
    int column;
    Qt::SortOrder order;
    const char* texts;
  } cases[] = {{0, Qt::AscendingOrder, "abc"},
               {0, Qt::DescendingOrder, "cba"},
               {1, Qt::AscendingOrder, "cba"},
               {1, Qt::DescendingOrder, "abc"}};
  for (const auto& c : cases) {
    // Moving the sort indicator is all the test does to sort; the view and model must react to it
    // as they would to a header click.
    view.header()->setSortIndicator(c.column, c.order);
    QString texts;
    for (const Word& w : model.Rows()) texts += w.text;
    EXPECT_EQ(texts, c.texts) << c.column << " " << c.order;
    EXPECT_EQ(model.At(view.currentIndex().row()).text, "a") << "the selection follows its row";
  }
  // Position 99 is past the three rows, and "d" must land last: row 3 then shows its count, 0.
  model.Insert(99, {"d", 0});
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.data(model.index(3, 1), Qt::DisplayRole).toString(), "0");
  model.Remove(0);
  // There is no row 17, so this must change nothing: four rows less the one removed above leaves
  // three.
  model.Remove(17);
  EXPECT_EQ(model.rowCount(), 3);
}

TEST(MessageBoxes, ScriptedAnswersAndTheRecordOfEveryBox) {
  struct Case {
    uint32_t type;
    std::vector<int> buttons;
    // The answer expected when nothing is queued: the button the type marks as default, or the
    // first one if it marks none. With MB_YESNO and MB_DEFBUTTON2 that is the second button, IDNO.
    int byDefault;
  } cases[] = {
      {ui::MB_OK, {ui::IDOK}, ui::IDOK},
      {ui::MB_YESNO | ui::MB_ICONQUESTION, {ui::IDYES, ui::IDNO}, ui::IDYES},
      {ui::MB_YESNO | ui::MB_DEFBUTTON2, {ui::IDYES, ui::IDNO}, ui::IDNO},
      {ui::MB_YESNOCANCEL | ui::MB_DEFBUTTON3, {ui::IDYES, ui::IDNO, ui::IDCANCEL}, ui::IDCANCEL},
      {ui::MB_RETRYCANCEL, {ui::IDRETRY, ui::IDCANCEL}, ui::IDRETRY},
      {ui::MB_ABORTRETRYIGNORE, {ui::IDABORT, ui::IDRETRY, ui::IDIGNORE}, ui::IDABORT},
  };
  // While this object lives, the free functions below are answered and recorded by it, so no real
  // box comes up to block the test.
  ui::ScriptedMessageBoxes boxes;
  for (const auto& c : cases) {
    EXPECT_EQ(ui::ButtonsOf(c.type), c.buttons) << c.type;
    EXPECT_EQ(ui::MessageBox(nullptr, "x", "y", c.type), c.byDefault) << c.type;
  }
  // Drops the records of the loop's boxes, so that the count of one below is the AfxMessageBox
  // alone.
  boxes.Clear();
  boxes.Answer(ui::IDNO);
  EXPECT_EQ(ui::AfxMessageBox("保存しますか?", ui::MB_YESNO), ui::IDNO);
  ui::MessageBeep(0xFFFFFFFF);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "保存しますか?");
  // AfxMessageBox is given no caption, so the application's name stands in for it.
  EXPECT_EQ(boxes.Boxes()[0].caption, QCoreApplication::applicationName());
  EXPECT_EQ(boxes.Beeps(), std::vector<uint32_t>{0xFFFFFFFF});
}

TEST(MessageBoxes, TheQtBoxShowsTheProgramsButtonsAndAnswersTheClickedOne) {
  ui::QtMessageBoxes qt;
  WhenModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), "続けますか?");
    EXPECT_EQ(box->windowTitle(), "確認");
    QStringList texts;
    QPushButton* no = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      texts << b->text();
      // The button is found by the id it carries as a property, which is also the value Show
      // returns, and not by its translated text.
      if (b->property("controlId").toInt() == ui::IDNO) no = qobject_cast<QPushButton*>(b);
    }
    EXPECT_TRUE(texts.contains("はい(&Y)"));
    EXPECT_TRUE(texts.contains("いいえ(&N)"));
    EXPECT_TRUE(texts.contains("キャンセル"));
    EXPECT_NE(no, nullptr);
    // A failed EXPECT does not stop the step, so a missing button still has to end in a closed
    // box, or Show would never return.
    if (no)
      no->click();
    else
      box->close();
  });
  EXPECT_EQ(qt.Show(nullptr, "続けますか?", "確認", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION), ui::IDNO);
  // Escape must count as Cancel in a box that has a Cancel button.
  WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
  EXPECT_EQ(qt.Show(nullptr, "x", "", ui::MB_OKCANCEL), ui::IDCANCEL);
}

TEST(CommonDialogs, FiltersInTheProgramsFormAndScriptedChoices) {
  struct Case {
    const char* filter;
    QStringList qt;
  } cases[] = {
      {"専門語辞書(.VLZo)|*.VLZo||", {"専門語辞書(.VLZo) (*.VLZo)"}},
      {"テキスト|*.txt;*.text|すべて|*.*||", {"テキスト (*.txt *.text)", "すべて (*.*)"}},
      {"", {}},
      {"unterminated|*.a|odd", {"unterminated (*.a)"}},
  };
  // Descriptions and patterns alternate between bars, and semicolons between patterns become
  // spaces. A description left without a pattern, like "odd", is dropped.
  for (const auto& c : cases) EXPECT_EQ(ui::QtNameFilters(c.filter), c.qt) << c.filter;
  EXPECT_EQ(ui::WithDefaultExtension("/tmp/a", "txt"), "/tmp/a.txt");
  EXPECT_EQ(ui::WithDefaultExtension("/tmp/a.dic", "txt"), "/tmp/a.dic");

  ui::ScriptedCommonDialogs dialogs;
  std::vector<std::pair<int, bool>> clicks;
  ui::FileDialogRequest request;
  request.open = false;
  request.defaultExtension = "txt";
  request.checkTexts = {"訳文のみ", "原文も"};
  request.checks = {false, true};
  request.onCheck = [&](int i, bool on) { clicks.emplace_back(i, on); };
  ui::FileDialogResult answer;
  answer.ok = true;
  answer.paths = {"/tmp/out"};
  // The request starts with {false, true}, so only box 0 differs, and onCheck must be called once,
  // with (0, true).
  answer.checks = {true, true};
  dialogs.AnswerFile(answer);
  ui::FileDialogResult r = ui::CommonDialogs::Current().ChooseFile(nullptr, request);
  EXPECT_TRUE(r.ok);
  // The scripted path "/tmp/out" has no extension, so it gets the request's default one.
  EXPECT_EQ(r.Path(), "/tmp/out.txt");
  EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_FALSE(ui::CommonDialogs::Current().ChooseFile(nullptr, request).ok) << "an empty queue cancels";
  // The cancelled request is recorded as well as the answered one.
  EXPECT_EQ(dialogs.FileRequests().size(), 2u);
  QFont font;
  dialogs.AnswerFont(QFont("Noto Sans CJK JP", 12));
  EXPECT_TRUE(ui::CommonDialogs::Current().ChooseFont(nullptr, "フォント", &font));
  EXPECT_EQ(font.pointSize(), 12);
  QColor color(Qt::black);
  EXPECT_FALSE(ui::CommonDialogs::Current().ChooseColor(nullptr, "", &color));
  dialogs.AnswerColor(QColor(0x80, 0x30, 0x30));
  EXPECT_TRUE(ui::CommonDialogs::Current().ChooseColor(nullptr, "", &color));
  EXPECT_EQ(color, QColor(0x80, 0x30, 0x30));
}

TEST(CommonDialogs, TheQtFileDialogCarriesTheExtraCheckBoxes) {
  QTemporaryDir dir;
  QFile(dir.filePath("one.VLZo")).open(QIODevice::WriteOnly);
  std::vector<std::pair<int, bool>> clicks;
  ui::FileDialogRequest request;
  request.directory = dir.path();
  request.filter = "専門語辞書(.VLZo)|*.VLZo||";
  request.flags = ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY;
  request.checkTexts = {"上書きする"};
  request.checks = {false};
  request.onCheck = [&](int i, bool on) { clicks.emplace_back(i, on); };
  WhenModal<QFileDialog>([&](QFileDialog* d) {
    auto boxes = d->findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 1);
    if (boxes.size() == 1) {
      EXPECT_EQ(boxes[0]->text(), "上書きする");
      boxes[0]->click();
    }
    // "fileNameEdit" is the object name Qt's own file dialog gives its name field.
    if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText("one.VLZo");
    // Accepted as the user's OK would be; the dialog's own check waits for its file list.
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  ui::QtCommonDialogs qt;
  ui::FileDialogResult r = qt.ChooseFile(nullptr, request);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(QFileInfo(r.Path()).fileName(), "one.VLZo");
  // Filters count from 1, so the only one is 1, not 0.
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.checks, std::vector<bool>{true});
  EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST(Help, APageOpensInTheHelpWindowAndAMissingOneGivesTheMessage) {
  QTemporaryDir dir;
  QFile page(dir.filePath("vtinterp.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><head><title>通訳のヘルプ</title></head><body><a name=\"topic7\">x</a></body></html>");
  // Closing flushes the page to disk before the help code reads it.
  page.close();
  qputenv("QUOREL_HELP_DIR", dir.path().toUtf8());
  ui::ScriptedMessageBoxes boxes;
  // Only the file name of the Windows path matters: the directory is ignored, VTINTERP matches the
  // lower-case page, and .HLP becomes .html.
  EXPECT_EQ(ui::HelpPagePath("C:\\Program Files\\Quorel\\VTINTERP.HLP"), QFileInfo(page).canonicalFilePath());
  // Context number 7 leads to the anchor "topic7" in the page, checked below as the source's
  // fragment.
  EXPECT_TRUE(ui::WinHelp(nullptr, "C:\\Quorel\\vtinterp.hlp", ui::HELP_CONTEXT, 7));
  ASSERT_NE(ui::HelpWindow(), nullptr);
  EXPECT_TRUE(ui::HelpWindow()->isVisible());
  EXPECT_EQ(ui::HelpWindow()->windowTitle(), "通訳のヘルプ");
  EXPECT_EQ(ui::HelpWindow()->source().fragment(), "topic7");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_FALSE(ui::WinHelp(nullptr, "zorvkeys.hlp", ui::HELP_FINDER));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, QString::fromUtf16(ui::kHelpFailed));
  ui::WinHelp(nullptr, "", ui::HELP_QUIT);
  EXPECT_TRUE(
      QTest::qWaitFor([] { return !ui::HelpWindow() || !ui::HelpWindow()->isVisible(); }, kEventDeadlineMs));
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_QUIT);
  // The environment belongs to the whole process, and the temporary directory is gone after this
  // test, so later tests must not find the variable set.
  qunsetenv("QUOREL_HELP_DIR");
}

TEST(Printing, ALongDocumentPrintsToAPdfPageByPage) {
  QTemporaryDir dir;
  QString path = dir.filePath("out.pdf");
  QTextDocument doc;
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("%1行目: これは印刷の試験です。\n").arg(i);
  doc.setPlainText(text);
  QPrinter printer(QPrinter::HighResolution);
  ui::ScriptedCommonDialogs dialogs;
  // The queued answer makes ChoosePrinter point the printer at this PDF, with no dialog and no
  // real printer.
  dialogs.AnswerPrinterPdf(path);
  ASSERT_TRUE(ui::CommonDialogs::Current().ChoosePrinter(nullptr, &printer));
  int pages = ui::PrintDocument(doc, &printer);
  EXPECT_GT(pages, 1);
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The line end after "/Page" keeps the "/Type /Pages" node of the page tree out of the count,
  // which must equal the number PrintDocument returned.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), pages);
}

}  // namespace

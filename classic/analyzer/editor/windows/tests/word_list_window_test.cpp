/*
 * Drives the word list window through its command numbers and checks the table, the list, the
 * saved files and the profile afterwards. The fixture gives each test its own folder, table,
 * settings and profile, with scripted message boxes and file choosers in place of real ones. A
 * command that opens a dialog blocks until that dialog closes, so the answers have to be prepared
 * first: a DialogScript works through the dialogs from a timer, and box or file answers are queued
 * before the command. One test goes further and starts the analyzer as a separate process to see
 * that the registered words are used.
 */
#include "classic/analyzer/editor/windows/word_list_window.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>

#include "classic/analyzer/editor/windows/adverb_position_strip.h"
#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/windows/word_list_print.h"
#include "classic/common/conversation_message.h"
#include "classic/common/conversation_transport.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_boxes.h"
#include "platform/win/messages.h"

// POSIX leaves it to the program to declare this; posix_spawn below hands it to the analyzer as
// its environment.
extern char** environ;

namespace {

using namespace classic;
namespace ui = platform::ui;
namespace fs = std::filesystem;
namespace win = platform::win;

// Fills each modal dialog as it comes up, one step per dialog, in order.
class DialogScript {
 public:
  using Step = std::function<void(QDialog*)>;
  // The timer looks every 10 ms for an active modal dialog. It fires only while an event loop
  // runs, which the dialog's own loop provides.
  explicit DialogScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Null both when nothing modal is up and when the modal widget is not a QDialog; either way
      // the next tick tries again.
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A dialog is marked once handled (a later one may reuse its address).
      if (!d || d->property("scripted").toBool() || steps_.empty()) return;
      d->setProperty("scripted", true);
      // Copied before the pop, which destroys the queued element; the copy then travels into the
      // delayed call.
      Step step = steps_.front();
      steps_.pop_front();
      // Out of this timer's slot: a dialog the step opens runs its own loop, where this timer
      // must go on firing.
      QTimer::singleShot(0, d, [step, d] { step(d); });
    });
    timer_.start();
  }
  // True as soon as the last step has been taken from the queue, even if it has yet to run. The
  // tests ask after the command has returned, when the dialogs are closed.
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QTimer timer_;
};

// setText emits textChanged but not textEdited, so the followers of the English run while the byte
// limit on typed text does not. A missing control ends this helper alone; the calling step goes
// on.
void Type(QDialog* d, int id, const char* utf8) {
  auto* e = ui::FindControlAs<QLineEdit>(d, id);
  ASSERT_NE(e, nullptr) << id;
  e->setText(QString::fromUtf8(utf8));
}
// click() acts like a user's click and so emits idClicked on a button group, unlike setChecked. On
// a disabled button it does nothing.
void Click(QDialog* d, int id) {
  auto* b = qobject_cast<QAbstractButton*>(ui::FindControl(d, id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

// Headwords are looked up in EUC, while the tests write them in UTF-8; the way leads through
// CP932.
std::string Euc(const char* utf8) { return SjisToEucKeepSingle(platform::text::Utf8ToCp932(utf8)); }

class WordWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so files left by one test cannot be taken for those of
    // another.
    dir_ = platform::registry::testing::programTestHome() + "/words-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    fs::create_directories(dir_);
    // The callback stores the settings in the profile, where the tests and the analyzer process
    // read them.
    window_ = std::make_unique<WordListWindow>(WordListContext{
        table_, settings_, profile_, dir_, [this] { WriteUserDictionarySettings(profile_, settings_); }});
    window_->Open();
  }
  void TearDown() override {
    // The window goes first, while its folder and the fixture's members still exist.
    window_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Gives the table slot of a word, not its line in the list. The tests expect 2 or more for a
  // registered word.
  int Slot(const char* headword, int wordClass) const {
    return window_->Registrar().FindWord(Euc(headword), wordClass);
  }

  std::string dir_;
  UserWordDictionary table_;
  UserDictionarySettings settings_;
  EngineProfile profile_;
  ui::ScriptedMessageBoxes boxes_;
  ui::ScriptedCommonDialogs files_;
  // Declared last and so destroyed first, before the table, settings and profile it was opened on.
  std::unique_ptr<WordListWindow> window_;
};

TEST_F(WordWindow, TheDialogsRegisterANounAVerbAndAnAdjective) {
  DialogScript script({
      [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ユーザー単語辞書（名詞）"));
        Type(d, 1050, "都");
        Type(d, 1051, "old capital");
        // The main-noun list follows the English.
        auto* list = ui::FindControlAs<QListWidget>(d, 1450);
        // "old capital" splits into two words, one line each.
        EXPECT_EQ(list->count(), 2);
        // The box clicked here is found again as semantics[16] in the record decoded at the end.
        Click(d, 1117);
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ユーザー単語辞書（動詞）"));
        Type(d, 1050, "泳ぐ");
        Type(d, 1051, "paddle");
        // Nothing was clicked in this list: the ending ぐ of the typed verb has to select the
        // conjugation by itself.
        EXPECT_EQ(ui::FindControlAs<QListWidget>(d, 1451)->currentItem()->text(),
                  QString::fromUtf8("ガ行五段"));
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {
        Type(d, 1050, "素早い");
        Type(d, 1051, "nimble");
        // The first sound follows the English.
        Type(d, 1051, "agile");
        // The first letter went from n to a, so the choice must have moved from consonant (1215)
        // to vowel (1216).
        EXPECT_TRUE(ui::FindControlAs<QRadioButton>(d, 1216)->isChecked());
        Click(d, ui::IDOK);
      },
  });
  window_->OnCommand(130);
  window_->OnCommand(131);
  window_->OnCommand(132);
  EXPECT_TRUE(script.Done());
  // The text after << is evaluated only on a failure, so front() is not called on an empty list.
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text.toStdString();
  ASSERT_GE(Slot("都", kNoun), 2);
  ASSERT_GE(Slot("泳ぐ", kVerb), 2);
  ASSERT_GE(Slot("素早い", kAdjective), 2);
  EXPECT_EQ(table_[Slot("都", kNoun)].english, "old capital");
  EXPECT_EQ(window_->View().Count(), 3);
  EXPECT_EQ(ui::ControlText(window_.get(), 1501), "3");
  // The record is decoded again to see what was really stored. Head position 2 is "capital", the
  // second of the two words counted from 1, though no line was picked in the dialog.
  const WordEntry noun = DecodeRecord(kNoun, Euc("都"), "old capital", table_[Slot("都", kNoun)].record);
  EXPECT_EQ(noun.headPositions, (std::vector<std::int16_t>{2}));
  EXPECT_TRUE(noun.semantics[16]);
}

TEST_F(WordWindow, RegisteredWordsAreUsedByTheNextAnalysis) {
  // Set by the build. File names are appended directly, so it must end with a slash.
  const std::string built = CLASSIC_DICTIONARY_DIR;
  if (!fs::exists(built + "moadict.dat")) GTEST_SKIP() << "the classic dictionary folder is not built";
  DialogScript script({
      [](QDialog* d) {
        Type(d, 1050, "都");
        Type(d, 1051, "Miyako");
        Click(d, 1117);
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {
        Type(d, 1050, "泳ぐ");
        Type(d, 1051, "paddle");
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {
        Type(d, 1050, "素早い");
        Type(d, 1051, "nimble");
        Click(d, ui::IDOK);
      },
  });
  for (int command : {130, 131, 132}) window_->OnCommand(command);
  ASSERT_TRUE(script.Done());
  const std::string path = dir_ + "mine.usd";
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {QString::fromStdString(path)};
  // Queued before command 144, which asks for the file to save to.
  files_.AnswerFile(chosen);
  window_->OnCommand(144);
  ASSERT_TRUE(fs::exists(path));
  // The path must reach the profile, since that is how the analyzer finds the saved words.
  EXPECT_EQ(profile_.Get("USER_DICT", "USD", "-"), path);

  // The analyzer, in its own process, reads the dictionary at its start.
  const std::string run = dir_ + "run";
  fs::create_directories(run);
  ::chmod(run.c_str(), 0700);
  profile_.Set("DICP", "dir", built);
  // Reset before the start, so that the later wait for ACTIVE cannot be met by an old value.
  profile_.Set("COND", "PEXO", "DEACTIVE");
  // Static because the window procedure is a lambda without captures and cannot reach a local.
  // Cleared because a repeated run in the same process would find the old answers.
  static std::vector<std::string> answers;
  answers.clear();
  // A static initializer runs once per process, so a repeated run does not register the class a
  // second time.
  static const bool registered =
      win::RegisterClass("WordWindowTranslator",
                         [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) -> win::LRESULT {
                           if (m == classic::kProcessMessage) {
                             if (auto text = classic::ReceiveText(wp, lp)) answers.push_back(*text);
                             return 0;
                           }
                           return win::DefWindowProc(w, m, wp, lp);
                         }) != 0;
  ASSERT_TRUE(registered);
  const win::HWND own = win::CreateWindowEx("WordWindowTranslator", "translator");
  // Written before the child starts, so the analyzer can learn from the profile which window gets
  // its answers.
  profile_.Set("MESS", "CHWND", std::to_string(win::toLong(own)));
  // argv needs writable characters, so the arguments are held in named strings that live through
  // the call; the null pointer ends the list.
  std::string prog = VZOLDBOOK, flag = "--run-folder", folder = run;
  char* argv[] = {prog.data(), flag.data(), folder.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, prog.c_str(), nullptr, nullptr, argv, environ), 0);
  // One deadline for both waits: if the start takes 100 seconds, 20 are left for the answer.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  // Serves the Qt events and the window messages in turn, since the answer arrives as a window
  // message. The condition is asked once more at the end, so a timeout returns false.
  const auto pump = [&](const std::function<bool()>& done) {
    while (!done() && std::chrono::steady_clock::now() < until) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      win::MSG m;
      while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
    }
    return done();
  };
  ASSERT_TRUE(pump([&] { return profile_.Get("COND", "PEXO", "") == "ACTIVE"; }));
  // Read only after the profile says ACTIVE; the handle is stored as a decimal number.
  const win::HWND analyzer{static_cast<std::uint32_t>(std::stoul(profile_.Get("MESS", "KHWND", "0")))};
  // The sentence uses all three new words, so a single translation checks every one of them.
  ASSERT_TRUE(PostTranslatorText(analyzer, "\x01" + platform::text::Utf8ToCp932("素早い都で泳ぐ。")));
  ASSERT_TRUE(pump([&] { return !answers.empty(); }));
  // waitpid blocks until the child exits, so this message has to go out first. Waiting for the
  // exit also means the tree file is complete when it is opened.
  PostTranslatorText(analyzer, "\x04");
  int status = 0;
  waitpid(child, &status, 0);
  win::DestroyWindow(own);
  QFile tree(QString::fromStdString(run + "/trans.tre"));
  ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
  // The tree is in EUC and is converted through Shift-JIS to UTF-8 for the comparison.
  const std::string text = platform::text::Cp932ToUtf8(EucToSjis(tree.readAll().toStdString()));
  // English stands in the tree in full-width letters, so the plain spelling would not be found.
  for (const char* english : {"Ｍｉｙａｋｏ", "ｐａｄｄｌｅ", "ｎｉｍｂｌｅ"})
    EXPECT_NE(text.find(english), std::string::npos) << english << " in\n" << text;
}

TEST_F(WordWindow, ModifyAndDeleteFromTheWindowKeepSahenPairsTogether) {
  // Four steps serve two commands: registering opens the noun and then its verb, and modifying
  // opens both again.
  DialogScript script({
      [](QDialog* d) {
        Type(d, 1050, "勉強");
        Type(d, 1051, "study");
        EXPECT_TRUE(ui::FindControlAs<QCheckBox>(d, 1100)->isChecked());
        Click(d, 1112);
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {
        // The partner verb: its Japanese is fixed, its English to fill.
        EXPECT_FALSE(ui::FindControlAs<QLineEdit>(d, 1050)->isEnabled());
        EXPECT_EQ(ui::ControlText(d, 1050), QString::fromUtf8("勉強する"));
        Type(d, 1051, "study");
        Click(d, ui::IDOK);
      },
      [](QDialog* d) {  // modify the noun: a new English
        Type(d, 1051, "learning");
        Click(d, ui::IDOK);
      },
      [](QDialog* d) { Click(d, ui::IDOK); },  // its verb as it was
  });
  window_->OnCommand(139);
  ASSERT_GE(Slot("勉強", kSahenNoun), 2);
  ASSERT_GE(Slot("勉強する", kSahenVerb), 2);
  // Select takes a line of the list, so the table slot is translated first.
  window_->View().Select(window_->View().LineOf(Slot("勉強", kSahenNoun)));
  window_->OnCommand(1300);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(table_[Slot("勉強", kSahenNoun)].english, "learning");
  ASSERT_GE(Slot("勉強する", kSahenVerb), 2);
  // Delete with OK: both go.
  boxes_.Answer(ui::IDOK);
  window_->View().Select(window_->View().LineOf(Slot("勉強する", kSahenVerb)));
  window_->OnCommand(1301);
  // Only the verb was selected, yet the list is empty: the noun went with it.
  EXPECT_EQ(window_->View().Count(), 0);
  EXPECT_EQ(boxes_.Boxes().back().text,
            QString::fromUtf8("「勉強する」を削除します。\n「勉強」も同時に削除します。"));
}

TEST_F(WordWindow, SearchSelectsTheNextMatchAndBeepsWithoutOne) {
  for (const char* w : {"机", "椅子", "窓"}) {
    WordEntry e;
    e.headword = platform::text::Utf8ToCp932(w);
    e.english = std::string(w) == "机" ? "desk" : std::string(w) == "窓" ? "window" : "chair";
    e.semantics.set(3);
    // Registered directly, without dialogs, so the search is tested on its own.
    ASSERT_TRUE(window_->Registrar().AddEntry(e, kNoun));
  }
  // Finds "window" from capitals and from its first three letters alone, as the default method
  // allows.
  window_->SearchField()->setText("WIN");
  window_->OnCommand(1302);
  EXPECT_EQ(window_->View().Word(window_->View().Selection()).english, "window");
  window_->SearchField()->setText("sofa");
  window_->OnCommand(1302);
  EXPECT_EQ(boxes_.Beeps().size(), 1u);
  // The method dialog: exact matches find nothing for a prefix.
  DialogScript script({[](QDialog* d) {
    EXPECT_TRUE(ui::FindControlAs<QRadioButton>(d, 1202)->isChecked());
    Click(d, 1200);
    Click(d, ui::IDOK);
  }});
  window_->OnCommand(1303);
  EXPECT_EQ(window_->Method(), SearchMethod::kExact);
  window_->SearchField()->setText("win");
  window_->OnCommand(1302);
  EXPECT_EQ(boxes_.Beeps().size(), 2u);
}

TEST_F(WordWindow, ThePrintedListHasTheExpectedPages) {
  for (int i = 0; i < 150; ++i) {
    WordEntry e;
    // Makes 150 different headwords, so none is taken for a duplicate. The second character has 80
    // values and the third changes after each round: i = 79 ends with bytes 0xee and 0x40, i = 80
    // starts again with 0x9f and 0x41.
    e.headword = platform::text::Utf8ToCp932("語") + std::string("\x82") + static_cast<char>(0x9f + i % 80) +
                 std::string("\x83") + static_cast<char>(0x40 + i / 80);
    e.english = "word " + std::to_string(i);
    e.semantics.set(0);
    ASSERT_TRUE(window_->Registrar().AddEntry(e, kNoun));
  }
  // Counts page objects in the raw PDF. "/Type /Page" is 11 bytes long, so the byte at offset 11
  // tells a page from a "/Type /Pages" node, which is skipped. A file that cannot be opened gives
  // -1, which matches no expected count.
  const auto pdfPages = [](const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    int pages = 0;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1))
      if (data.mid(at + 11, 1) != "s") ++pages;
    return pages;
  };
  const std::string pdf = dir_ + "list.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  int printed = 0;
  ASSERT_EQ(PrintWordList(window_->View(), &printer, "mine.usd", {}, &printed), PrintResult::kPrinted);
  // The expected count is worked out from the printer's own page and font sizes, so it holds
  // whatever font and resolution the machine offers.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
  font.setPointSize(9);
  const QFontMetrics m(font, &printer);
  const PrintPageLayout layout{page.width(), page.height(), m.height() + m.leading()};
  const int expected = layout.Pages(150);
  // With a single page the count would prove little, and the range of page 2 below would be empty.
  ASSERT_GT(expected, 1);
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(pdfPages(pdf), expected);

  // Two copies of pages 2 to 2, collated; and through the window's command, with print.set kept.
  QPrinter again(QPrinter::HighResolution);
  again.setOutputFormat(QPrinter::PdfFormat);
  again.setOutputFileName(QString::fromStdString(pdf));
  again.setCopyCount(2);
  again.setCollateCopies(true);
  again.setFromTo(2, 2);
  ASSERT_EQ(PrintWordList(window_->View(), &again, "mine.usd", {}, &printed), PrintResult::kPrinted);
  // One page in two copies: the count takes in every printed sheet, not just the different pages.
  EXPECT_EQ(printed, 2);
  EXPECT_EQ(pdfPages(pdf), 2);
  files_.AnswerPrinterPdf(QString::fromStdString(dir_ + "window.pdf"));
  window_->OnCommand(104);
  EXPECT_EQ(pdfPages(dir_ + "window.pdf"), expected);
  EXPECT_TRUE(fs::exists(dir_ + "print.set"));
}

TEST_F(WordWindow, ClosingWithoutSavingRestoresTheSavedFile) {
  const std::string path = dir_ + "kept.usd";
  WordEntry e;
  e.headword = platform::text::Utf8ToCp932("机");
  e.english = "desk";
  e.semantics.set(3);
  ASSERT_TRUE(window_->Registrar().AddEntry(e, kNoun));
  std::string why;
  ASSERT_TRUE(table_.Save(path, &why));
  // Names the file from which closing without saving brings the table back.
  settings_.userDictionary = path;
  e.headword = platform::text::Utf8ToCp932("窓");
  ASSERT_TRUE(window_->Registrar().AddEntry(e, kNoun));
  // Answers the question about saving with No, ahead of the call that asks it.
  boxes_.Answer(ui::IDNO);
  EXPECT_EQ(window_->Close(true), 1);
  // The table counts two more than the words in it: 3 means one word, so 窓 is gone and 机 is back.
  EXPECT_EQ(table_.Count(), 3);
  EXPECT_EQ(profile_.Get("COND", "USER_DIC", ""), "DEACTIVE");
  // From the analyzer's shutdown the changed table stays.
  window_->Open();
  // The same entry can be added again because the reload removed it.
  ASSERT_TRUE(window_->Registrar().AddEntry(e, kNoun));
  boxes_.Answer(ui::IDNO);
  EXPECT_TRUE(window_->ShutDown());
  // Two words and the two extra make 4: the unsaved word is still there although the answer was No
  // again.
  EXPECT_EQ(table_.Count(), 4);
}

TEST_F(WordWindow, TheAdverbStripFramesTheChosenColumnAndAClickInAColumnChoosesIt) {
  DialogScript script({[](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("ユーザー単語辞書（副詞）"));
    auto* strip = d->findChild<AdverbPositionStrip*>();
    ASSERT_NE(strip, nullptr);
    d->activateWindow();
    // The frame depends on the window being active, and activation arrives through events, so the
    // test waits for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    const int chosen = strip->Buttons()->checkedId();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(strip->FramedColumn(), chosen);
    // A click on a name (場所の終点, the fifth column) or between a button and its name.
    QWidget* name = ui::FindControl(d, 1511 + 4);
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() / 2, name->height() - 2));
    EXPECT_TRUE(ui::FindControlAs<QRadioButton>(d, 1207 + 4)->isChecked());
    EXPECT_EQ(strip->FramedColumn(), 4);
    QWidget* button = ui::FindControl(d, 1207 + 9);
    // One pixel below the button, given in the coordinates of its parent.
    const QPoint between((button->geometry().center().x()), button->geometry().bottom() + 1);
    // Checked before the click, so a layout in which the point misses the tenth column stops the
    // step here.
    ASSERT_EQ(strip->ColumnAt(between), 9);
    QTest::mouseClick(strip, Qt::LeftButton, {}, between);
    EXPECT_EQ(strip->Buttons()->checkedId(), 9);
    // Another window active: no frame.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    // -1 stands for no frame; the chosen button itself stays checked.
    EXPECT_EQ(strip->FramedColumn(), -1);
    other.close();
    Type(d, 1050, "素早く");
    Type(d, 1051, "swiftly");
    Click(d, ui::IDOK);
  }});
  window_->OnCommand(134);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text.toStdString();
  const int slot = Slot("素早く", kAdverb);
  ASSERT_GE(slot, 2);
  // The column index clicked last, counted from 0, has to come through Read and the packed record
  // unchanged.
  EXPECT_EQ(DecodeRecord(kAdverb, Euc("素早く"), "swiftly", table_[slot].record).deepCase, 9);
}

}  // namespace

// The editor's windows offscreen over a dictionary of the test's own: the list's commands with a
// scripted entry dialog, the handed-over word, the imports and export through scripted file
// dialogs, and the entry dialog's widgets following its model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"
#include "shell/applet/main_tool_bar.h"
#include "wordbook/app/entry_dialog.h"
#include "wordbook/app/entry_list_view.h"
#include "wordbook/app/main_frame.h"
#include "wordbook/editor/entry_list_model.h"
#include "wordbook/entry_group.h"
#include "wordbook/tests/wordbook_fixture.h"

namespace wordbook {
namespace {

namespace ui = platform::ui;
namespace lc = list_command;

// Kind 3 is the noun. The UTF-8 Japanese is converted to the CP932 that the records hold; the
// other fields keep their defaults.
ej::UDEntryGroupInfo_EX Noun(const std::string& word, const char* japanese) {
  ej::UDEntryGroupInfo_EX g;
  g.kind = 3;
  g.forms[0] = word;
  g.japanese = Sjis(japanese);
  return g;
}

// Each test has its own dictionary file, cache and message box script. Views and frames are locals
// of the test bodies, so they go before the cache and profile they were given. folder_ comes first
// because path_ is built from it and members are destroyed in reverse order.
class Widgets : public ::testing::Test {
 protected:
  // The file must be a user dictionary before the cache opens it. The profile has a fixed name, so
  // clearing its section keeps a window place saved by one test out of the next.
  void SetUp() override {
    testing::NewUserDictionary(path_);
    ASSERT_TRUE(cache_.Open(path_));
    profile_.DeleteSection("Settings");
  }
  // A view whose dialog answers from `answers` (nothing: cancel) and records the models it got.
  std::unique_ptr<CVZUserDictEditorView> MakeView() {
    auto view = std::make_unique<CVZUserDictEditorView>(cache_, "", profile_);
    // The model is recorded before the answer is looked up, so a cancelled dialog counts in
    // models_ too. The lambda captures the fixture, which must outlive the view.
    view->SetDialogRunner([this](EntryDialogModel model) -> std::optional<ej::UDEntryGroupInfo_EX> {
      models_.push_back(model);
      if (answers_.empty()) return std::nullopt;
      auto a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    });
    view->OnInitialUpdate();
    return view;
  }
  std::vector<std::string> Headwords(const CVZUserDictEditorView& view) {
    std::vector<std::string> out;
    for (const auto* r : view.Rows()) out.push_back(HeadwordOf(*r));
    return out;
  }

  testing::TempFolder folder_{"wordbook-widgets"};
  std::string path_ = folder_.File("user.VLZu");
  UserDictEntryCache cache_;
  ui::Profile profile_{"vzwordbook-test"};
  ui::ScriptedMessageBoxes boxes_;
  std::vector<std::optional<ej::UDEntryGroupInfo_EX>> answers_;
  std::vector<EntryDialogModel> models_;
};

TEST_F(Widgets, NewChangeAndDeleteActOnTheRowsAndTheDictionary) {
  auto view = MakeView();
  EXPECT_FALSE(view->Commands().State(lc::kChange).Enabled());
  EXPECT_FALSE(view->Commands().State(lc::kExport).Enabled());
  answers_ = {Noun("dog", "犬"), Noun("cat", "猫"), Noun("bird", "鳥")};
  view->OnNew();
  view->OnNew();  // "dog" is selected: "cat" goes before it
  EXPECT_EQ(Headwords(*view), (std::vector<std::string>{"cat", "dog"}));
  // Row 1 is "dog", so "bird" goes in at row 1 and pushes "dog" to row 2; the new row is then the
  // selected one.
  view->SelectOnly(1);
  view->OnNew();
  EXPECT_EQ(Headwords(*view), (std::vector<std::string>{"cat", "bird", "dog"}));
  EXPECT_EQ(view->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(cache_.Count(), 3u);

  // A duplicate is refused by the dictionary and said so.
  answers_ = {Noun("dog", "犬")};
  view->OnNew();
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, QString::fromUtf8("ユーザ辞書データの新規登録に失敗しました。"));

  // The refused entry left the rows as they were, so row 2 is still "dog". The answer keeps the
  // headword and alters the Japanese, which a change must accept although New refused the same
  // word.
  view->SelectOnly(2);
  answers_ = {Noun("dog", "犬ころ")};
  view->OnChange();
  EXPECT_EQ(models_.back().Headword(), "dog");
  EXPECT_FALSE(models_.back().IsNew());
  EXPECT_EQ(view->topLevelItem(2)->text(2), QString::fromUtf8("犬ころ"));

  // Answering No must leave the dictionary alone. Row 0 stays selected, so adding row 2 to the
  // selection below makes one Yes delete "cat" and "dog" together.
  boxes_.Answer(ui::IDNO);
  view->SelectOnly(0);
  view->OnDelete();
  EXPECT_EQ(cache_.Count(), 3u);
  boxes_.Answer(ui::IDYES);
  view->topLevelItem(2)->setSelected(true);
  view->OnDelete();
  EXPECT_EQ(Headwords(*view), std::vector<std::string>{"bird"});
  EXPECT_EQ(cache_.Count(), 1u);
  // A second cache on the same file shows that the deletion reached the disk, not just the rows
  // and cache_.
  UserDictEntryCache reread;
  ASSERT_TRUE(reread.Open(path_));
  EXPECT_EQ(reread.Count(), 1u);
}

TEST_F(Widgets, AHandedOverWordIsSelectedOrOfferedAsANewEntry) {
  ASSERT_TRUE(cache_.Add(Noun("Apple", "りんご")));
  auto view = MakeView();
  view->SetPendingWord(" apple ");
  // The view takes the word in through the event loop, so the test has to run events until " apple
  // " has become the trimmed "apple".
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->PendingWord() == "apple"; }, 5000));
  // Further events run here so that a dialog opened by mistake would show up in models_. "apple"
  // matches "Apple" because the lookup ignores case.
  QTest::qWait(50);
  EXPECT_TRUE(models_.empty());  // found: no dialog
  EXPECT_EQ(view->SelectedRows(), std::vector<int>{0});
  // It stays pending: the next New takes it.
  view->OnNew();
  ASSERT_EQ(models_.size(), 1u);
  EXPECT_EQ(models_[0].Headword(), "apple");
  EXPECT_EQ(view->PendingWord(), "");

  view->SetPendingWord("pear");
  ASSERT_TRUE(QTest::qWaitFor([&] { return models_.size() == 2; }, 5000));
  EXPECT_EQ(models_[1].Headword(), "pear");
  EXPECT_EQ(models_[1].Kind(), 3);
}

TEST_F(Widgets, ImportAndExportGoThroughTheFileDialogs) {
  auto view = MakeView();
  ui::ScriptedCommonDialogs dialogs;
  const std::string text = folder_.File("in.txt");
  // The stream is a temporary, closed at the end of the statement, so the import finds the whole
  // file. After the first line the fields are split by tabs: word, Japanese, part of speech,
  // plural.
  std::ofstream(text, std::ios::binary) << Sjis(";;\nzebra\tシマウマ\tNOUN\tzebras\n");
  ui::FileDialogResult chosen;
  chosen.ok = true;
  chosen.paths = {QString::fromStdString(text)};
  dialogs.AnswerFile(chosen);
  boxes_.Answer(ui::IDOK);
  view->OnImport();
  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_EQ(dialogs.FileRequests()[0].defaultExtension, "txt");
  EXPECT_TRUE(dialogs.FileRequests()[0].flags & ui::OFN_FILEMUSTEXIST);
  ASSERT_GE(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, QString::fromUtf8("1 エントリをインポートしました。"));
  EXPECT_EQ(Headwords(*view), std::vector<std::string>{"zebra"});

  const std::string out = folder_.File("out.txt");
  chosen.paths = {QString::fromStdString(out)};
  dialogs.AnswerFile(chosen);
  view->OnExport();
  EXPECT_TRUE(dialogs.FileRequests()[1].flags & ui::OFN_OVERWRITEPROMPT);
  std::ifstream in(out, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  EXPECT_EQ(platform::text::Cp932ToUtf8(line).substr(0, 5), "zebra");
}

TEST_F(Widgets, TheEntryDialogShowsTheFieldsOfItsKind) {
  // The model asks for the past form with code 5, so this inflector turns "go" into "went" there
  // and gives the word back unchanged for the other forms.
  CUDEditorDialog dialog(EntryDialogModel::ForNew("go"),
                         [](const std::string& w, int code) { return code == 5 ? std::string("went") : w; });
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Velza！ユーザ辞書の編集"));
  auto* kind = dialog.ControlAs<QComboBox>(entry_control::kKind);
  ASSERT_TRUE(kind);
  // isVisibleTo asks whether the control would be seen if the dialog were, so the check does not
  // depend on the dialog being on screen. A noun has just the plural, in form 1.
  EXPECT_FALSE(dialog.Control(entry_control::kForm2)->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.Control(entry_control::kForm1)->isVisibleTo(&dialog));
  kind->setCurrentIndex(1);  // verb
  EXPECT_TRUE(dialog.Control(entry_control::kForm4)->isVisibleTo(&dialog));
  EXPECT_EQ(ui::ControlText(&dialog, entry_control::kFormLabel4), QString::fromUtf8("～ｉｎｇ形"));
  EXPECT_TRUE(dialog.Control(entry_control::kParticle)->isVisibleTo(&dialog));
  qobject_cast<QPushButton*>(dialog.Control(entry_control::kInflect))->click();
  EXPECT_EQ(ui::ControlText(&dialog, entry_control::kForm1), "went");
  auto* japanese = dialog.ControlAs<QLineEdit>(entry_control::kJapanese);
  japanese->setFocus();
  // Typed through an input method: the edit reports the text as the user's.
  japanese->setText(QString::fromUtf8("かえる"));
  // setText alone does not emit textEdited, so without this line the model would not get the
  // Japanese.
  emit japanese->textEdited(japanese->text());
  // "かえる" can be two verbs, with the pasts "かえた" and "かえった". No choice is made here, so the first
  // stays selected and ends up in caseFrame below.
  EXPECT_EQ(dialog.ControlAs<QComboBox>(entry_control::kPast)->count(), 2);
  EXPECT_TRUE(dialog.Control(entry_control::kPast)->isEnabled());
  qobject_cast<QPushButton*>(dialog.Control(ui::IDOK))->click();
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(dialog.GetEntry().forms[1], "went");
  EXPECT_EQ(platform::text::Cp932ToUtf8(dialog.GetEntry().caseFrame), "かえた");
}

TEST_F(Widgets, TheFrameKeepsItsPlaceAndOffersTheOldImportOnlyWithTheExporter) {
  // The four numbers are left, top, right and bottom. Moving the frame to 40, 50 with a size of
  // 300 by 200 therefore saves 40+300=340 and 50+200=250 as the last two.
  profile_.WriteString("Settings", "WindowPos", "20:30:420:330");
  {
    CMainFrame frame(cache_, "", profile_, false);
    frame.PlaceWindow();
    EXPECT_EQ(frame.geometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8("Velza！ユーザ辞書エディタ"));
    EXPECT_EQ(frame.View()->Commands().FindAction(lc::kImport)->text(),
              QString::fromUtf8("インポート(&I)..."));
    frame.setGeometry(40, 50, 300, 200);
  }
  EXPECT_EQ(profile_.GetString("Settings", "WindowPos", ""), "40:50:340:250");
  CMainFrame split(cache_, "", profile_, true);
  EXPECT_EQ(split.View()->Commands().FindAction(lc::kImport)->text(),
            QString::fromUtf8("テキストファイル(&I)..."));
}

TEST_F(Widgets, TheFrameOpensItsHelpAndItsToolBarCustomisesWithTheToolBarHelp) {
  CMainFrame frame(cache_, "", profile_, false);
  std::vector<QString> labels;
  for (const ui::ToolButton& b : frame.ToolBar()->Buttons()) labels.push_back(b.label);
  EXPECT_EQ(labels, (std::vector<QString>{QString::fromUtf8("新規登録"), QString::fromUtf8("変更"),
                                          QString::fromUtf8("削除")}));
  // The request list outlives a single frame, so the counts are taken relative to what is already
  // in it.
  const size_t before = ui::HelpRequests().size();
  frame.Commands().Execute(57670);
  ASSERT_EQ(ui::HelpRequests().size(), before + 1);
  EXPECT_EQ(ui::HelpRequests().back().file, QStringLiteral("vzwordbook.hlp"));
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_FINDER);
  EXPECT_TRUE(boxes_.Boxes().empty()) << "the help page is there";

  // A double click on the bar opens the customise dialog, whose help is the tool bars' own.
  bool helped = false;
  // The double click does not return while the modal dialog is open, so the work on the dialog is
  // queued first and runs in the dialog's own event loop. If no dialog opens, helped stays false
  // and the check below fails.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8("ヘルプ(&H)")) {
        b->click();
        helped = true;
      }
    static_cast<QDialog*>(dialog)->reject();
  });
  QTest::mouseDClick(frame.ToolBar(), Qt::LeftButton, {}, QPoint(frame.ToolBar()->width() - 2, 2));
  EXPECT_TRUE(helped);
  ASSERT_EQ(ui::HelpRequests().size(), before + 2);
  EXPECT_TRUE(ui::HelpRequests().back().file.endsWith("/toolbar.hlp"));
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_FORCEFILE);
  // The help window does not belong to this frame, so it is closed here to keep it from staying
  // open over later tests.
  if (QTextBrowser* help = ui::HelpWindow()) help->close();
}

}  // namespace
}  // namespace wordbook

namespace wordbook {
namespace {

// The window as the user sees it: every label of the dialog whole. With WORDBOOK_SHOTS set to a
// folder, pictures of both are kept there (and the windows stay up a while for a screen grab).
TEST_F(Widgets, TheListAndTheDialogShowTheirTextsWhole) {
  for (const auto& g : {Noun("apple", "りんご"), Noun("dictionary", "辞書"), Noun("translation", "翻訳")})
    ASSERT_TRUE(cache_.Add(g));
  // Kind 4 is a verb, and verbType 2 is both transitive and intransitive, which keeps the particle
  // in use.
  ej::UDEntryGroupInfo_EX verb;
  verb.kind = 4;
  verb.verbType = 2;
  verb.forms = {"return", "returned", "returned", "returns", "returning"};
  verb.japanese = Sjis("かえる");
  verb.caseFrame = Sjis("かえった");
  verb.particle = Sjis("に");
  ASSERT_TRUE(cache_.Add(verb));
  CMainFrame frame(cache_, "", profile_, true);
  frame.PlaceWindow();
  frame.resize(420, 300);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  EXPECT_EQ(frame.View()->topLevelItemCount(), 4);
  EXPECT_EQ(frame.View()->headerItem()->text(1), QString::fromUtf8("品詞"));
  CUDEditorDialog dialog(
      EntryDialogModel::ForChange(verb), [](const std::string& w, int) { return w; }, &frame);
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisible()) {
      // A label narrower than its size hint cuts its text off. Hidden labels are left out, as the
      // user does not see them.
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
  if (const char* shots = std::getenv("WORDBOOK_SHOTS")) {
    frame.grab().save(QString::fromUtf8(shots) + "/55-list.png");
    dialog.grab().save(QString::fromUtf8(shots) + "/55-entry-dialog.png");
    QTest::qWait(4000);
  }
}

}  // namespace
}  // namespace wordbook

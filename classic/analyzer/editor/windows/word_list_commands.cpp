// The word list window's commands that work on whole files: merging, the CSV import and its
// defaults, and printing.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <memory>

#include "classic/analyzer/editor/dictionary_merge.h"
#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/windows/word_list_dialogs.h"
#include "classic/analyzer/editor/windows/word_list_print.h"
#include "classic/analyzer/editor/windows/word_list_window.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"

namespace classic {

namespace ui = platform::ui;

namespace {

// Turns the UTF-8 literals of this code into Qt strings.
QString Str(const char* utf8) { return QString::fromUtf8(utf8); }

// Shows the wait cursor while it lives.
struct WaitCursor {
  // Qt stacks override cursors, so each one set needs its own restore. The destructor gives it on
  // the early returns too.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The merge works on files, not on the table in memory: MergeDictionaryFiles gets the path of the
// current file. Unsaved edits are therefore settled first by AskSave, where 0 means cancelled or
// not saved and 2 means the user gives them up.
void WordListWindow::Merge() {
  const int asked = AskSave();
  if (asked == 0) return;
  if (asked == 2)
    Tell("辞書結合を実行すると、前回保存した以降に\n登録、修正されたユーザー単語辞書は破棄されます。");
  const std::string current = CurrentPath();
  MergeDialog dialog(current, this);
  // Runs inside DoModal, so the references to current and dialog stay valid. It returns 0 to keep
  // the dialog open; 1 after a merge and -1 after a failure both close it.
  dialog.merge = [&]() -> int {
    WaitCursor wait;
    UserWordDictionary merged;
    const MergeOutcome out =
        MergeDictionaryFiles(current, dialog.Added(), dialog.Output(), dialog.PreferAdded(), &merged);
    if (out.result == MergeResult::kStay) {
      Tell(out.message);
      return 0;
    }
    if (out.result == MergeResult::kFailed) {
      ui::MessageBox(this, QString::fromStdString(out.message), Str("ユーザー単語辞書の結合"),
                     ui::MB_OK | (out.tooMany ? ui::MB_ICONINFORMATION : ui::MB_ICONEXCLAMATION));
      // The current file comes back as it was saved.
      std::string why;
      // An untitled dictionary has no file to come back from, so like one that does not load it
      // ends as an empty table.
      if (current.empty() || context_.table.Load(current, &why) != UserWordDictionary::LoadResult::kLoaded)
        context_.table.Clear();
      Reload();
      return -1;
    }
    // The output file becomes the current dictionary, so table and path change together; a later
    // Save(0) writes to this path.
    context_.table = std::move(merged);
    context_.settings.userDictionary = dialog.Output();
    if (context_.writeSettings) context_.writeSettings();
    Reload();
    return 1;
  };
  dialog.DoModal();
}

// The words go into the table in memory. Edits are saved before the import because a stopped
// import is undone by loading the file again, which would lose them too.
void WordListWindow::ImportCsv() {
  const NounDefaults defaults = ReadNounDefaults(context_.profile);
  if (!defaults.set &&
      ui::MessageBox(
          this,
          Str("名詞のデフォルト値の設定が行われていません。\n登録するファイルに意味情報が記入されていないとエ"
              "ラーになります。\nこのまま一括登録を続けますか？"),
          Str("ユーザー単語辞書"), ui::MB_OKCANCEL | ui::MB_ICONINFORMATION) != ui::IDOK)
    return;
  if (context_.table.Dirty()) {
    if (ui::MessageBox(this,
                       Str("ユーザー単語辞書が変更されています。\n変更内容をファイルに保存してから、一括登録"
                           "を行います。"),
                       Str("ユーザー単語辞書"), ui::MB_OKCANCEL | ui::MB_ICONINFORMATION) != ui::IDOK)
      return;
    // Save gives 0 when the file dialog is cancelled and -1 when writing fails; both end the
    // import before a file is chosen.
    if (Save(0) != 1) return;
  }
  ui::FileDialogRequest request;
  request.filter = Str("CSV ﾌｧｲﾙ(*.CSV)|*.CSV|すべてのﾌｧｲﾙ(*.*)|*.*||");
  request.flags = ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
  const auto chosen = ui::CommonDialogs::Current().ChooseFile(this, request);
  if (!chosen.ok) return;
  QFile file(chosen.Path());
  if (!file.open(QIODevice::ReadOnly)) {
    Tell("ファイルが開けません。", true);
    return;
  }
  const QByteArray data = file.readAll();
  CsvImportResult result;
  {
    WaitCursor wait;
    // The string_view points into data, which has to outlive this call. The callback answers true
    // only for OK.
    result =
        ImportNounCsv(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), defaults,
                      context_.table, registrar_, [this](const std::string& text) {
                        return ui::MessageBox(this, QString::fromStdString(text), Str("ユーザー単語辞書"),
                                              ui::MB_OKCANCEL | ui::MB_ICONEXCLAMATION) == ui::IDOK;
                      });
  }
  if (result.stopped) {
    // Everything this import added goes: the saved file comes back.
    std::string why;
    const std::string path = CurrentPath();
    if (path.empty() || context_.table.Load(path, &why) != UserWordDictionary::LoadResult::kLoaded)
      context_.table.Clear();
  }
  Reload();
}

// Edits the defaults through the noun dialog on a scratch form. With a null registrar, OK takes
// the form as it is. Nothing is written unless the dialog ends with OK.
void WordListWindow::SetNounDefaults() {
  NounDefaults d = ReadNounDefaults(context_.profile);
  WordEntry form;
  form.wordClass = kNoun;
  if (d.set) {
    form.semantics = d.semantics;
    form.article = d.article;
    form.numberType = d.numberType;
    form.plural = d.plural;
  }
  form.pronunciation = d.pronunciation;
  RegistrationSession session;
  session.state.defaults = true;
  std::unique_ptr<WordFormDialog> dialog(WordFormDialog::Make(form, session, nullptr, this));
  if (dialog->DoModal() != ui::IDOK) return;
  // From here on ImportCsv no longer warns that the defaults are missing.
  d.set = true;
  d.subcategory = 0;
  d.lastWordIsMain = true;
  d.semantics = form.semantics;
  d.article = form.article;
  d.numberType = form.numberType;
  d.plural = form.plural;
  d.pronunciation = form.pronunciation;
  WriteNounDefaults(context_.profile, d);
}

void WordListWindow::Print(bool setupOnly) {
  std::string settingsPath = context_.directory;
  // The directory "/home/a" gives "/home/a/print.set"; an empty one gives "print.set" in the
  // working directory.
  if (!settingsPath.empty() && settingsPath.back() != '/') settingsPath += '/';
  settingsPath += "print.set";
  PrintSettings settings;
  LoadPrintSettings(settingsPath, &settings);
  QPrinter printer(QPrinter::HighResolution);
  ApplyPrinterSettings(settings, &printer);
  // Zero for both ends is how Qt says that no page range is set.
  printer.setFromTo(0, 0);
  const bool chosen = ui::CommonDialogs::Current().ChoosePrinter(this, &printer);
  // A print job stores the printer only after it is chosen; the setup command stores it in either
  // case.
  if (chosen || setupOnly) SavePrintSettings(settingsPath, PrinterSettings(printer));
  if (!chosen || setupOnly) return;
  std::string name = QFileInfo(QString::fromStdString(CurrentPath())).fileName().toStdString();
  name = MergeShownName(name).toStdString();
  PrintAbortDialog abort(QString::fromStdString(name), this);
  abort.show();
  // PrintWordList handles events between pages, so the window must not take commands that change
  // the list while it is being read.
  setEnabled(false);
  const PrintResult r = PrintWordList(view_, &printer, name, [&abort] { return abort.Aborted(); });
  setEnabled(true);
  abort.hide();
  if (r == PrintResult::kCannotStart) Tell("印刷を開始できません。", true);
  if (r == PrintResult::kPageFailed) Tell("印刷中にエラーが発生しました。", true);
}

}  // namespace classic

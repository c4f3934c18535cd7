/*
 * Shows the file, font, colour and printer dialogs through Qt, or answers them from queues filled
 * by a test. Callers reach either kind through CommonDialogs::Current, which uses one global
 * pointer and falls back to the Qt version when it is null. Both kinds take the same request,
 * report check box changes through onCheck and return the final states in the result.
 */
#include "platform/ui/common_dialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform::ui {

namespace {
// Not owned; whoever sets it must reset it before the object goes away.
CommonDialogs* gCurrentDialogs = nullptr;
}

QStringList QtNameFilters(const QString& filter) {
  QStringList parts = filter.split('|');
  QStringList out;
  // Takes name and pattern in pairs and stops at the first empty name, which the closing "||"
  // yields. "Text|*.txt;*.log||" splits into four parts and gives the one filter "Text (*.txt
  // *.log)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
  }
  return out;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
  // Anything after the last dot counts as an extension: with "txt", "report" becomes "report.txt"
  // but "v1.2" stays as it is.
  if (extension.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + '.' + extension;
}

CommonDialogs& CommonDialogs::Current() {
  static QtCommonDialogs qt;
  return gCurrentDialogs ? *gCurrentDialogs : qt;
}

void CommonDialogs::SetCurrent(CommonDialogs* dialogs) { gCurrentDialogs = dialogs; }

FileDialogResult QtCommonDialogs::ChooseFile(QWidget* owner, const FileDialogRequest& r) {
  QFileDialog dialog(owner, r.title, r.directory);
  // Qt's own dialog, so that the extra check boxes can sit in it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Multiple selection is tested first and wins when both flags are set; Qt's ExistingFiles mode
  // asks for existing files as well.
  if (r.open)
    dialog.setFileMode((r.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                       : (r.flags & OFN_FILEMUSTEXIST)  ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  if (!r.open && !(r.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters = QtNameFilters(r.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // Turns the 1-based index into a list position; 0 and 1 both select the first filter.
    dialog.selectNameFilter(filters.value(std::max(0, r.filterIndex - 1)));
  }
  if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
  if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
  std::vector<QCheckBox*> boxes;
  // The boxes are added as a new bottom row of the dialog's grid. If the layout is not a grid they
  // are left out, and result.checks stays empty.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    auto* row = new QHBoxLayout;
    for (size_t i = 0; i < r.checkTexts.size(); ++i) {
      auto* box = new QCheckBox(r.checkTexts[i]);
      box->setChecked(i < r.checks.size() && r.checks[i]);
      int index = static_cast<int>(i);
      // Connected after setChecked, so the initial state is not reported as a click. Holding the
      // request by reference works because exec returns before the caller's request can go away.
      QObject::connect(box, &QCheckBox::toggled, &dialog, [&r, index](bool on) {
        if (r.onCheck) r.onCheck(index, on);
      });
      row->addWidget(box);
      boxes.push_back(box);
    }
    row->addStretch();
    if (r.checkGroup.isEmpty()) {
      grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    } else {
      auto* group = new QGroupBox(r.checkGroup);
      group->setLayout(row);
      // Adding to the grid hands the row and its boxes to the dialog, which deletes them with
      // itself.
      grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  FileDialogResult result;
  result.ok = dialog.exec() == QDialog::Accepted;
  // Read before the cancel test, so a cancelled dialog still returns the box states.
  for (QCheckBox* b : boxes) result.checks.push_back(b->isChecked());
  if (!result.ok) return result;
  result.paths = dialog.selectedFiles();
  // With the patterns hidden the dialog may name the filter without them.
  QString chosen = dialog.selectedNameFilter();
  // 0 stands for no match. Otherwise the position is 1-based again: a choice of "Text" matches
  // "Text (*.txt)" but not "Text files (*.txt)", because of the added " (".
  result.filterIndex = 0;
  for (int i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen || filters[i].startsWith(chosen + " (")) result.filterIndex = i + 1;
  return result;
}

bool QtCommonDialogs::ChooseFont(QWidget* owner, const QString& title, QFont* font) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, *font, owner, title, QFontDialog::DontUseNativeDialog);
  // On cancel the caller's font is left untouched.
  if (ok) *font = chosen;
  return ok;
}

bool QtCommonDialogs::ChooseColor(QWidget* owner, const QString& title, QColor* color) {
  QColor chosen = QColorDialog::getColor(*color, owner, title, QColorDialog::DontUseNativeDialog);
  // Cancelling yields an invalid colour, which is how it is told from a choice.
  if (!chosen.isValid()) return false;
  *color = chosen;
  return true;
}

bool QtCommonDialogs::ChoosePrinter(QWidget* owner, QPrinter* printer) {
  QPrintDialog dialog(printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  return dialog.exec() == QDialog::Accepted;
}

// The previous dialogs are saved before this object takes their place. Nested instances must
// therefore end in reverse order, or a finished one could become current again.
ScriptedCommonDialogs::ScriptedCommonDialogs() : previous_(gCurrentDialogs) { SetCurrent(this); }
ScriptedCommonDialogs::~ScriptedCommonDialogs() { SetCurrent(previous_); }

// The request is recorded even when no answer is queued. Only boxes whose answer differs from the
// request are reported: asked with {true, false} and answered {true, true}, onCheck gets (1,
// true). A box without a requested state counts as changed.
FileDialogResult ScriptedCommonDialogs::ChooseFile(QWidget*, const FileDialogRequest& request) {
  fileRequests_.push_back(request);
  if (files_.empty()) return {};
  FileDialogResult r = files_.front();
  files_.pop_front();
  // Only a confirmed save gets the default extension; names for opening are returned as queued.
  if (r.ok && !request.open)
    for (QString& p : r.paths) p = WithDefaultExtension(p, request.defaultExtension);
  // The user's clicks on the extra boxes reach the program as they happen.
  for (size_t i = 0; i < r.checks.size() && request.onCheck; ++i)
    if (i >= request.checks.size() || request.checks[i] != r.checks[i])
      request.onCheck(static_cast<int>(i), r.checks[i]);
  return r;
}

bool ScriptedCommonDialogs::ChooseFont(QWidget*, const QString&, QFont* font) {
  if (fonts_.empty()) return false;
  *font = fonts_.front();
  fonts_.pop_front();
  return true;
}

bool ScriptedCommonDialogs::ChooseColor(QWidget*, const QString&, QColor* color) {
  if (colors_.empty()) return false;
  *color = colors_.front();
  colors_.pop_front();
  return true;
}

bool ScriptedCommonDialogs::ChoosePrinter(QWidget*, QPrinter* printer) {
  if (printers_.empty()) return false;
  // Set explicitly, so the queued path need not end in ".pdf" to give a PDF.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(printers_.front());
  printers_.pop_front();
  return true;
}

}  // namespace platform::ui

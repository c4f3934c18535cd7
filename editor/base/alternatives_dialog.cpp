/*
 * Shows the alternatives as a list and reports the choice as a row index. The list is filled when
 * the dialog initialises, the Replace button follows the selection, and OK or a double click
 * records the row and closes. ChooseAndPost runs the whole exchange and turns the row into a
 * command.
 */
#include "editor/base/alternatives_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/ui/text.h"
#include "ui_alternatives_dialog.h"

namespace editor {

namespace ui = platform::ui;

// Keeps only the pointer, so the vector must live until the list has been filled.
CAlternativesDlg::CAlternativesDlg(const std::vector<std::string>* alternatives, QWidget* parent)
    : ui::Dialog(parent), alternatives_(alternatives), ui_(std::make_unique<Ui::AlternativesDialog>()) {
  ui_->setupUi(this);
  WireControls();
  connect(ui_->list, &QListWidget::itemSelectionChanged, this, [this] { UpdateReplace(); });
  connect(ui_->list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

CAlternativesDlg::~CAlternativesDlg() = default;

QListWidget* CAlternativesDlg::List() const { return ui_->list; }
QPushButton* CAlternativesDlg::ReplaceButton() const { return ui_->replace; }

bool CAlternativesDlg::OnInitDialog() {
  ui_->list->clear();
  if (alternatives_) {
    for (const std::string& word : *alternatives_) ui_->list->addItem(ui::FromCp932(word));
  }
  if (ui_->list->count() > 0) ui_->list->setCurrentRow(0);
  UpdateReplace();
  return true;
}

void CAlternativesDlg::UpdateReplace() { ui_->replace->setEnabled(!ui_->list->selectedItems().isEmpty()); }

void CAlternativesDlg::OnOK() {
  const QList<QListWidgetItem*> selected = ui_->list->selectedItems();
  // Nothing chosen, nothing to replace with: the dialog stays.
  if (selected.isEmpty()) return;
  // Rows are added in vector order, so the row is also the index into the alternatives.
  chosen_ = ui_->list->row(selected.front());
  EndDialog(ui::IDOK);
}

bool CAlternativesDlg::ChooseAndPost(const std::vector<std::string>& alternatives, ui::CommandTable& view) {
  CAlternativesDlg dialog(&alternatives);
  if (dialog.DoModal() != ui::IDOK || dialog.Chosen() < 0) return false;
  // The third entry is row 2 and posts 108 + 2 = 110.
  view.Post(kFirstAlternativeCommand + dialog.Chosen());
  return true;
}

}  // namespace editor

/*
 * Edits a tool bar's row through two lists and keeps no row of its own. Adding, removing and
 * moving take a copy of the bar's row, change it at the selected list position, hand it to SetRow
 * and call Fill, which rebuilds both lists and sets the new selection. List position and row index
 * have to agree, which holds because Fill adds one item for each id, in order. UpdateButtons then
 * enables what the selection allows.
 */
#include "platform/ui/tool_bar_customize_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <set>

#include "platform/ui/icons.h"
#include "platform/ui/tool_bar.h"

namespace platform::ui {

namespace {

constexpr int kIdRole = Qt::UserRole;

QListWidgetItem* ItemFor(const ToolBar& bar, int id) {
  auto* item = new QListWidgetItem;
  // The id travels with the item, so Add can get it back without going by the text.
  item->setData(kIdRole, id);
  if (id == 0) {
    item->setText(QStringLiteral("区切り"));
    return item;
  }
  for (const auto& b : bar.Buttons()) {
    if (b.id != id) continue;
    QString text = b.label.isEmpty() ? b.toolTip : b.label;
    // text is a copy, so removing the mnemonic mark leaves the bar's label as it was.
    item->setText(text.remove('&'));
    if (!b.icon.isEmpty()) item->setIcon(Icon(b.icon));
  }
  return item;
}

}  // namespace

ToolBarCustomizeDialog::ToolBarCustomizeDialog(ToolBar& bar, std::function<void()> help, QWidget* parent)
    : QDialog(parent), bar_(bar) {
  setWindowTitle(QStringLiteral("ツール バーのカスタマイズ"));
  available_ = new QListWidget;
  current_ = new QListWidget;
  available_->setObjectName("available");
  current_->setObjectName("current");
  add_ = new QPushButton(QStringLiteral("追加(&A) ->"));
  remove_ = new QPushButton(QStringLiteral("<- 削除(&R)"));
  up_ = new QPushButton(QStringLiteral("上へ移動(&U)"));
  down_ = new QPushButton(QStringLiteral("下へ移動(&D)"));
  auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
  auto* reset = new QPushButton(QStringLiteral("リセット(&E)"));
  auto* helpButton = new QPushButton(QStringLiteral("ヘルプ(&H)"));
  helpButton->setVisible(static_cast<bool>(help));

  auto* left = new QVBoxLayout;
  auto* availableLabel = new QLabel(QStringLiteral("利用できるボタン(&V):"));
  availableLabel->setBuddy(available_);
  left->addWidget(availableLabel);
  left->addWidget(available_);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch();
  auto* right = new QVBoxLayout;
  auto* currentLabel = new QLabel(QStringLiteral("現在のボタン(&T):"));
  currentLabel->setBuddy(current_);
  right->addWidget(currentLabel);
  right->addWidget(current_);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {close, reset, helpButton}) side->addWidget(b);
  side->addStretch();
  side->addWidget(up_);
  side->addWidget(down_);
  // Nesting the layouts here makes the dialog the parent of the widgets, which were created
  // without one and are deleted with it.
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(middle);
  top->addLayout(right);
  top->addLayout(side);

  connect(add_, &QPushButton::clicked, this, &ToolBarCustomizeDialog::Add);
  connect(remove_, &QPushButton::clicked, this, &ToolBarCustomizeDialog::Remove);
  connect(up_, &QPushButton::clicked, this, &ToolBarCustomizeDialog::MoveUp);
  connect(down_, &QPushButton::clicked, this, &ToolBarCustomizeDialog::MoveDown);
  connect(reset, &QPushButton::clicked, this, &ToolBarCustomizeDialog::ResetRow);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Connected only when set, as calling an empty std::function throws.
  if (help) connect(helpButton, &QPushButton::clicked, this, [help] { help(); });
  connect(available_, &QListWidget::itemDoubleClicked, this, &ToolBarCustomizeDialog::Add);
  connect(current_, &QListWidget::itemDoubleClicked, this, &ToolBarCustomizeDialog::Remove);
  connect(available_, &QListWidget::currentRowChanged, this, &ToolBarCustomizeDialog::UpdateButtons);
  connect(current_, &QListWidget::currentRowChanged, this, &ToolBarCustomizeDialog::UpdateButtons);
  Fill(0);
}

// Refilling the lists can change their current row and so run UpdateButtons midway; the call at
// the end settles the state.
void ToolBarCustomizeDialog::Fill(int currentRow) {
  available_->clear();
  current_->clear();
  std::vector<int> row = bar_.Row();
  std::set<int> shown(row.begin(), row.end());
  available_->addItem(ItemFor(bar_, 0));
  for (const auto& b : bar_.Buttons())
    if (b.id != 0 && !shown.count(b.id)) available_->addItem(ItemFor(bar_, b.id));
  for (int id : row) current_->addItem(ItemFor(bar_, id));
  available_->setCurrentRow(0);
  // The clamp covers a position past the end: removing index 2 of three leaves two items and
  // selects index 1. An empty row gives -1, which selects nothing.
  current_->setCurrentRow(std::min(currentRow, current_->count() - 1));
  UpdateButtons();
}

void ToolBarCustomizeDialog::UpdateButtons() {
  int at = current_->currentRow();
  add_->setEnabled(available_->currentItem() != nullptr);
  remove_->setEnabled(at >= 0);
  up_->setEnabled(at > 0);
  down_->setEnabled(at >= 0 && at + 1 < current_->count());
}

void ToolBarCustomizeDialog::Add() {
  QListWidgetItem* item = available_->currentItem();
  if (!item) return;
  std::vector<int> row = bar_.Row();
  // Inserted before the selected button of the bar, as the bar's own dialog does.
  int at = current_->currentRow() < 0 ? static_cast<int>(row.size()) : current_->currentRow();
  row.insert(row.begin() + at, item->data(kIdRole).toInt());
  bar_.SetRow(row);
  // Selecting at + 1 keeps the same button selected, so repeated additions stay in order: with B
  // selected in A B, adding C and then D gives A C D B.
  Fill(at + 1);
}

void ToolBarCustomizeDialog::Remove() {
  int at = current_->currentRow();
  std::vector<int> row = bar_.Row();
  // The index comes from the list and the row from the bar, so it is checked against the row
  // before use.
  if (at < 0 || at >= static_cast<int>(row.size())) return;
  row.erase(row.begin() + at);
  bar_.SetRow(row);
  // The same index now names the button that followed the removed one.
  Fill(at);
}

void ToolBarCustomizeDialog::MoveUp() {
  int at = current_->currentRow();
  std::vector<int> row = bar_.Row();
  if (at <= 0 || at >= static_cast<int>(row.size())) return;
  std::swap(row[at - 1], row[at]);
  bar_.SetRow(row);
  // The selection follows the moved button: index 2 of 10 20 30 gives 10 30 20 with index 1
  // selected.
  Fill(at - 1);
}

void ToolBarCustomizeDialog::MoveDown() {
  int at = current_->currentRow();
  std::vector<int> row = bar_.Row();
  if (at < 0 || at + 1 >= static_cast<int>(row.size())) return;
  std::swap(row[at], row[at + 1]);
  bar_.SetRow(row);
  Fill(at + 1);
}

void ToolBarCustomizeDialog::ResetRow() {
  bar_.Reset();
  Fill(0);
}

}  // namespace platform::ui

/*
 * Shows the hits that HitList holds and reports the user's actions back to it. HitList calls the
 * view through the HitListHost methods when columns or rows change, and the view rebuilds its tree
 * items from that data. A change of the current row goes the other way: it is stored with Select,
 * and the detail text follows as a queued call. The rebuilding_ flag keeps the view's own changes
 * from being taken for the user's. What concerns the main window passes through the owner's
 * callbacks, each of which may be unset.
 */
#include "lexview/app/double_list.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "lexview/app/command_ids.h"
#include "lexview/app/cp932_qt.h"
#include "platform/ui/message_boxes.h"

namespace lexview {

namespace {

// Serves both as the limit that is tested and as the width a column springs back to.
constexpr int kNarrowestColumn = 16;

// Draws every row: highlight for the selected one, texts cut at a character with "...".
class RowDelegate final : public QStyledItemDelegate {
 public:
  // The view is also the delegate's parent, so Qt deletes the delegate with it and view_ stays
  // valid.
  explicit RowDelegate(CDoubleList& view) : QStyledItemDelegate(&view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    const int column = index.column();
    const auto& rows = view_.List().Rows();
    std::string text;
    // A row that the hit list does not hold is painted empty instead of being read past the end.
    if (index.row() < static_cast<int>(rows.size())) {
      const RowData& data = rows[static_cast<size_t>(index.row())];
      // The data follows the J-to-E column order; an E-to-J row has its label in column 1.
      text = column < 4 ? data[static_cast<size_t>(column)] : std::string();
      if (view_.List().Mode() == kModeJtoE && column == 2) text = WithoutTrailingComma(text);
    }
    const int inset = column == 0 ? 2 : 4;
    // The margin is the same on both sides, 2 pixels in column 0 and 4 in the others: a column 100
    // pixels wide leaves 96 or 92 for the text.
    const int room = option.rect.width() - (column == 0 ? 4 : 8);
    const QFontMetrics metrics(option.font);
    // Shortening works on the code page 932 bytes, but each trial is measured as the Qt text that
    // will be drawn, so the width fits the actual font.
    const std::string shown =
        ShortenToFit(text, room, [&](const std::string& t) { return metrics.horizontalAdvance(ToQt(t)); });
    painter->drawText(option.rect.adjusted(inset, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQt(shown));
    if ((option.state & QStyle::State_HasFocus) && view_.hasFocus() && column == 0) {
      QStyleOptionFocusRect focus;
      focus.rect =
          QRect(option.rect.left(), option.rect.top(), view_.viewport()->width(), option.rect.height());
      focus.palette = palette;
      view_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &view_);
    }
    painter->restore();
  }

 private:
  CDoubleList& view_;
};

}  // namespace

// HitList receives this view as its host and calls back through it; the view in turn owns the
// list.
CDoubleList::CDoubleList(DoubleListOwner owner, QWidget* parent)
    : QTreeWidget(parent), owner_(std::move(owner)), list_(*this) {
  setObjectName(QStringLiteral("hitList"));
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setItemDelegate(new RowDelegate(*this));
  setColumnCount(0);
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::Interactive);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { list_.SortBy(column); });
  connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    // A column never narrower than 16 pixels: it springs back.
    if (width < kNarrowestColumn)
      QTimer::singleShot(0, this, [this, column] {
        // Checked again because the call is delayed: by now the column may be gone or already wide
        // enough.
        if (column < header()->count() && header()->sectionSize(column) < kNarrowestColumn)
          header()->resizeSection(column, kNarrowestColumn);
      });
  });
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentChanged(current); });
}

std::vector<int> CDoubleList::ShownColumnWidths() const {
  std::vector<int> widths;
  for (int i = 0; i < columnCount(); ++i) widths.push_back(header()->sectionSize(i));
  return widths;
}

// Widths come from HitList's column definitions. Setting them also raises sectionResized, so a
// definition of 10 pixels ends up as 16 once the timer has run.
void CDoubleList::ColumnsChanged() {
  // Clearing the tree changes the current item; without the flag CurrentChanged would take that
  // for the user's doing and reset the selection in HitList.
  rebuilding_ = true;
  clear();
  const std::vector<ColumnDef> columns = list_.Columns();
  setColumnCount(static_cast<int>(columns.size()));
  QStringList labels;
  for (const ColumnDef& c : columns) labels << ToQt(c.text);
  setHeaderLabels(labels);
  header()->setVisible(!columns.empty());
  for (size_t i = 0; i < columns.size(); ++i) header()->resizeSection(static_cast<int>(i), columns[i].width);
  rebuilding_ = false;
}

// Rebuilds all items from HitList's rows and then restores its selection, which therefore survives
// sorting or a new set of rows as far as HitList keeps it.
void CDoubleList::RowsChanged() {
  rebuilding_ = true;
  clear();
  const auto& rows = list_.Rows();
  const int columns = columnCount();
  QList<QTreeWidgetItem*> items;
  for (const RowData& data : rows) {
    auto* item = new QTreeWidgetItem;
    const bool jToE = list_.Mode() == kModeJtoE;
    // A row has four texts, so further columns get none. In E-to-J mode columns 2 and 3 stay empty
    // as well.
    for (int c = 0; c < columns && c < 4; ++c)
      item->setText(c, ToQt(jToE || c < 2 ? data[static_cast<size_t>(c)] : ""));
    items << item;
  }
  addTopLevelItems(items);
  if (list_.Selected() >= 0 && list_.Selected() < items.size()) {
    setCurrentItem(items[list_.Selected()]);
    scrollToItem(items[list_.Selected()]);
  }
  rebuilding_ = false;
}

void CDoubleList::CurrentChanged(QTreeWidgetItem* current) {
  if (rebuilding_) return;
  const int row = current ? indexOfTopLevelItem(current) : -1;
  // Nothing is posted when HitList already has this row, which avoids rendering the same detail
  // twice.
  if (row == list_.Selected()) return;
  list_.Select(row);
  if (row >= 0) PostDetail(list_.ModeDetail(), row);
}

// The view is the context object of the queued call, so Qt drops the call if the view is destroyed
// first. Kind and row are captured by value and keep what was current at posting.
void CDoubleList::PostDetail(DetailKind kind, int row) {
  // As a posted message: handled once the current event is done.
  QMetaObject::invokeMethod(
      this, [this, kind, row] { list_.ShowDetail(kind, row); }, Qt::QueuedConnection);
}

bool CDoubleList::HasDetailPane() const { return owner_.hasDetailPane && owner_.hasDetailPane(); }

void CDoubleList::SetDetailText(const std::string& text) {
  if (owner_.setDetailText) owner_.setDetailText(text);
}

void CDoubleList::AddToHistory(const std::string& word) {
  if (owner_.addToHistory) owner_.addToHistory(word);
}

// Without an owner, as after DropOwner, the limit is 40.
int CDoubleList::MaxCount() const { return owner_.maxCount ? owner_.maxCount() : 40; }

// Qt keeps override cursors on a stack, so each call with true needs one with false.
void CDoubleList::ShowWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void CDoubleList::Beep() { platform::ui::MessageBeep(0xFFFFFFFF); }

void CDoubleList::ApplyFont(const QFont& font) {
  setFont(font);
  // Row heights follow the font once the layout is redone.
  doItemsLayout();
}

void CDoubleList::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  if (owner_.notify) owner_.notify(ID_LIST_FOCUS);
  // On gaining the focus with nothing selected, the first row is chosen. If it is already the
  // current item, Qt sends no change signal, so Select and PostDetail are called directly; the
  // flag prevents a second posting when the signal does come.
  if (topLevelItemCount() > 0 && list_.Selected() < 0) {
    rebuilding_ = true;
    setCurrentItem(topLevelItem(0));
    rebuilding_ = false;
    list_.Select(0);
    PostDetail(list_.ModeDetail(), 0);
  }
}

void CDoubleList::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  // Opening a popup menu takes the focus only for a while and does not count as leaving the list.
  if (owner_.notify && event->reason() != Qt::PopupFocusReason) owner_.notify(ID_LIST_BLUR);
}

bool CDoubleList::event(QEvent* event) {
  // Tab and Shift+Tab move through the frame's cycle, not between this view's children.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !key->isAutoRepeat()) {
      // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; both mean
      // backwards.
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      if (owner_.notify) owner_.notify(back ? ID_FOCUS_PREVIOUS : ID_FOCUS_NEXT);
      return true;
    }
  }
  return QTreeWidget::event(event);
}

void CDoubleList::contextMenuEvent(QContextMenuEvent* event) {
  int row = -1;
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Mouse) {
    QTreeWidgetItem* item = itemAt(event->pos());
    row = item ? indexOfTopLevelItem(item) : -1;
  } else if (QTreeWidgetItem* item = currentItem()) {
    // The context-menu key: at the focused row, within the client area.
    row = indexOfTopLevelItem(item);
    QRect r = visualItemRect(item);
    QPoint p = r.center();
    // A row can be wider than the visible area: with a viewport of 300 pixels, a centre at 430 is
    // moved to 299.
    p.setX(std::clamp(p.x(), 0, viewport()->width() - 1));
    p.setY(std::clamp(p.y(), 0, viewport()->height() - 1));
    at = viewport()->mapToGlobal(p);
  }
  // A click below the last row, or the menu key without a current item, opens no menu.
  if (row < 0) return;
  OpenRowMenu(row, at);
}

void CDoubleList::OpenRowMenu(int row, const QPoint& globalPosition, int choose) {
  menuTexts_ = list_.MenuItems(row);
  if (menuTexts_.empty()) return;
  list_.ShowDetail(list_.ModeDetail(), row);  // the row's detail before the menu
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("rowMenu"));
  std::vector<QAction*> actions;
  for (size_t i = 0; i < menuTexts_.size(); ++i) {
    // The line separates the headword, entry 0, from its translations.
    if (i == 1) menu.addSeparator();
    QString text = ToQt(menuTexts_[i]);
    // Qt reads a single & as a shortcut mark, so "R&D" is passed as "R&&D" and shown as written.
    text.replace('&', QStringLiteral("&&"));
    QAction* a = menu.addAction(text);
    a->setData(ID_LIST_MENU_FIRST + static_cast<int>(i));
    actions.push_back(a);
  }
  QAction* chosen = nullptr;
  if (choose >= 0) {
    // A number past the last entry picks nothing, as if the user had dismissed the menu.
    chosen = choose < static_cast<int>(actions.size()) ? actions[static_cast<size_t>(choose)] : nullptr;
  } else {
    chosen = menu.exec(globalPosition);
  }
  if (!chosen) return;
  // The id leads back to the entry, 32702 to index 2. The copied text comes from menuTexts_, not
  // from the action, whose & signs are doubled.
  const size_t index = static_cast<size_t>(chosen->data().toInt() - ID_LIST_MENU_FIRST);
  if (index < menuTexts_.size() && owner_.copyText) owner_.copyText(menuTexts_[index]);
}

}  // namespace lexview

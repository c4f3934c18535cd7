/*
 * Shows the entries of the user dictionary as a sortable list and carries out the commands on
 * them. A row holds its texts and a pointer to the cache's record, so a command finds the records
 * through the selected rows, changes the cache first and then brings the rows into line. The
 * commands share one table that ties each id to its handler and to the rule that enables it.
 * OnInitialUpdate has to run before the list is used, since it makes the columns and the first
 * rows. A word passed to SetPendingWord is looked up by a posted command, and if no row matches,
 * it opens the dialog for a new entry.
 */
#include "wordbook/app/entry_list_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"
#include "wordbook/app/app_texts.h"
#include "wordbook/app/entry_dialog.h"
#include "wordbook/app/log_dialog.h"
#include "wordbook/editor/entry_list_model.h"
#include "wordbook/editor/import_export.h"
#include "wordbook/entry_group.h"
#include "wordbook/inflection.h"

namespace wordbook {

namespace ui = platform::ui;
namespace lc = list_command;

namespace {

// Column 0 keeps the record's address under this role. Roles from Qt::UserRole upwards are free
// for applications, so it does not clash with Qt's own.
constexpr int kRecordRole = Qt::UserRole + 1;

// Cells cut to fit with "..." after whole characters, 2 pixels of margin in the first column and
// 4 in the others.
class CellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws in two passes: the style paints the background and selection of an item without text,
  // then the shortened text is drawn over it.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // Without this the style would draw the text as well, below the one drawn here.
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    const int margin = index.column() == 0 ? 2 : 4;
    const QRect r = o.rect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(o.font);
    QString shown = text;
    if (metrics.horizontalAdvance(shown) > r.width()) {
      shown.clear();
      int i = 0;
      while (i < text.size()) {
        // A character outside the basic plane takes two UTF-16 units. Stepping over both keeps the
        // cut from leaving half a character.
        const int step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Finds the longest beginning that still fits together with the dots. At 8 pixels a
        // character and 60 pixels of room, ten characters (80) are too wide; four and the dots
        // take 56, five would take 64, so four stay. If not even one fits, only the dots are
        // drawn.
        if (metrics.horizontalAdvance(text.left(i + step) + QLatin1String("...")) > r.width()) break;
        i += step;
      }
      shown = text.left(i) + QLatin1String("...");
    }
    painter->save();
    painter->setPen(
        o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(r, static_cast<int>(Qt::AlignVCenter | Qt::AlignLeft) | Qt::TextSingleLine, shown);
    painter->restore();
  }
};

}  // namespace

// Sets up the commands and their rules but makes no columns or rows; OnInitialUpdate does that.
CVZUserDictEditorView::CVZUserDictEditorView(UserDictEntryCache& cache, std::string systemDictionaryPath,
                                             ui::Profile& profile, QWidget* parent)
    : QTreeWidget(parent),
      cache_(cache),
      systemDictionaryPath_(std::move(systemDictionaryPath)),
      profile_(profile) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAllColumnsShowFocus(true);
  setItemDelegate(new CellDelegate(this));
  ui::SetCommandsOf(this, &commands_);
  commands_.Action(lc::kNew, QString::fromUtf8("新規登録(&R)...\tIns"));
  commands_.Action(lc::kChange, QString::fromUtf8("変更(&C)...\tEnter"));
  commands_.Action(lc::kDelete, QString::fromUtf8("削除(&D)\tDel"));
  commands_.Action(lc::kImport, QString::fromUtf8("インポート(&I)..."));
  commands_.Action(lc::kImportOld, QString::fromUtf8("Velza95！以前のユーザ辞書(&K)..."));
  commands_.Action(lc::kExport, QString::fromUtf8("エクスポート(&E)..."));
  commands_.Action(lc::kFont, QString::fromUtf8("フォントの変更(F)..."));
  // Each command listed here gets both its handler and its enabling rule from the loop below. The
  // lookup of the pending word has no menu text, as it is only posted by the code.
  const struct {
    int id;
    void (CVZUserDictEditorView::*run)();
  } handlers[] = {{lc::kNew, &CVZUserDictEditorView::OnNew},
                  {lc::kChange, &CVZUserDictEditorView::OnChange},
                  {lc::kDelete, &CVZUserDictEditorView::OnDelete},
                  {lc::kImport, &CVZUserDictEditorView::OnImport},
                  {lc::kImportOld, &CVZUserDictEditorView::OnImportOld},
                  {lc::kExport, &CVZUserDictEditorView::OnExport},
                  {lc::kFont, &CVZUserDictEditorView::OnFont},
                  {lc::kLookUpPendingWord, &CVZUserDictEditorView::OnLookUpPendingWord}};
  for (const auto& h : handlers) {
    // The handler and the id are captured by value, because the table is gone once the constructor
    // returns.
    commands_.OnCommand(h.id, [this, run = h.run] { (this->*run)(); });
    commands_.OnUpdate(h.id, [this, id = h.id](ui::CommandUi& cmd) {
      // The rule depends on the number of selected rows and of all rows, so UpdateAll must follow
      // whenever either changes.
      cmd.Enable(ListCommandEnabled(id, static_cast<int>(SelectedRows().size()), topLevelItemCount()));
    });
  }
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { commands_.UpdateAll(); });
  // The dialog is run through a function object, and no value means that the user cancelled.
  runDialog_ = [this](EntryDialogModel model) -> std::optional<ej::UDEntryGroupInfo_EX> {
    const std::string system = systemDictionaryPath_;
    CUDEditorDialog dialog(
        std::move(model), [system](const std::string& w, int code) { return Inflect(w, code, system); },
        this);
    if (dialog.DoModal() != ui::IDOK) return std::nullopt;
    // GetEntry refers to the record inside the dialog. It is copied into the result before the
    // dialog is destroyed.
    return dialog.GetEntry();
  };
  ApplyFont();
}

// Saves the column widths. The tree widget's own part is still alive while this body runs, so
// columnWidth can be asked.
CVZUserDictEditorView::~CVZUserDictEditorView() {
  const std::vector<ListColumn>& columns = ListColumns();
  for (size_t c = 0; c < columns.size(); ++c)
    profile_.WriteInt(kSettingsSection, columns[c].profileValue, columnWidth(static_cast<int>(c)));
}

// The order matters: the header labels create the columns, which must exist before their widths
// are set, and the rows must be there before they are sorted and the first is selected.
void CVZUserDictEditorView::OnInitialUpdate() {
  const std::vector<ListColumn>& columns = ListColumns();
  QStringList headers;
  for (const ListColumn& c : columns) headers << QString::fromUtf8(c.header);
  setHeaderLabels(headers);
  // A stored width passes through ClampColumnWidth before use, as does the default that stands in
  // for a missing one.
  for (size_t c = 0; c < columns.size(); ++c)
    setColumnWidth(static_cast<int>(c),
                   ClampColumnWidth(
                       profile_.GetInt(kSettingsSection, columns[c].profileValue, columns[c].defaultWidth)));
  Fill();
  SortBy(0);
  SelectOnly(0);
}

// The item does not own the record. Its address must stay valid for as long as the row refers to
// it, so a row is replaced when its record changes. The caller owns the item until it is inserted.
QTreeWidgetItem* CVZUserDictEditorView::MakeItem(const ej::UDEntryGroupInfo_EX* record) const {
  auto* item = new QTreeWidgetItem;
  for (int c = 0; c < 3; ++c) item->setText(c, Q(ColumnText(*record, c)));
  item->setData(0, kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
  return item;
}

// Rebuilds the rows in the cache's order and loses the sorting and the selection, so callers
// follow it with SortBy and SelectOnly.
void CVZUserDictEditorView::Fill() {
  clear();
  for (size_t i = 0; i < cache_.Count(); ++i) {
    const ej::UDEntryGroupInfo_EX* record = cache_.At(i);
    if (!record) break;
    addTopLevelItem(MakeItem(record));
  }
  commands_.UpdateAll();
}

// Lists the records in the order shown, so that an index into the result is the row number until
// the next insertion, removal or sort.
std::vector<const ej::UDEntryGroupInfo_EX*> CVZUserDictEditorView::Rows() const {
  std::vector<const ej::UDEntryGroupInfo_EX*> rows;
  for (int i = 0; i < topLevelItemCount(); ++i)
    rows.push_back(reinterpret_cast<const ej::UDEntryGroupInfo_EX*>(
        topLevelItem(i)->data(0, kRecordRole).value<quintptr>()));
  return rows;
}

// The numbers come in ascending order. OnChange relies on this to take the topmost row and
// OnDelete to work from the bottom up.
std::vector<int> CVZUserDictEditorView::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

// A row out of range only clears the selection, so SelectOnly(0) also works on an empty list.
void CVZUserDictEditorView::SelectOnly(int row) {
  clearSelection();
  if (QTreeWidgetItem* item = topLevelItem(row)) {
    item->setSelected(true);
    // NoUpdate moves the keyboard position without touching the selection just made.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(item);
  }
}

// The sort is stable and always ascending: rows equal in this column keep their present order.
// Sorting by column 1 and then by column 0 leaves equal entries of column 0 ordered by column 1.
void CVZUserDictEditorView::SortBy(int column) {
  std::vector<const ej::UDEntryGroupInfo_EX*> rows = Rows();
  std::stable_sort(rows.begin(), rows.end(),
                   [column](const auto* a, const auto* b) { return CompareRows(*a, *b, column) < 0; });
  const std::vector<int> selected = SelectedRows();
  // The selection is remembered as records, since row numbers change with the sort. It must be
  // collected before clear deletes the items.
  std::vector<const ej::UDEntryGroupInfo_EX*> selectedRecords;
  const std::vector<const ej::UDEntryGroupInfo_EX*> before = Rows();
  for (int i : selected) selectedRecords.push_back(before[static_cast<size_t>(i)]);
  clear();
  for (const auto* r : rows) {
    QTreeWidgetItem* item = MakeItem(r);
    addTopLevelItem(item);
    // An item can be selected only once it belongs to the tree, so this comes after it is added.
    item->setSelected(std::find(selectedRecords.begin(), selectedRecords.end(), r) != selectedRecords.end());
  }
}

// Replaces the selection with the matching rows and brings the first of them into view. If there
// is none, the selection ends up empty and the answer is false.
bool CVZUserDictEditorView::SelectMatching(const std::string& word) {
  const std::vector<int> rows = MatchingRows(Rows(), word);
  clearSelection();
  for (int r : rows) topLevelItem(r)->setSelected(true);
  if (!rows.empty()) scrollToItem(topLevelItem(rows.front()));
  return !rows.empty();
}

void CVZUserDictEditorView::SetPendingWord(const std::string& word) {
  pending_ = word;
  commands_.Post(lc::kLookUpPendingWord);
}

void CVZUserDictEditorView::OnLookUpPendingWord() {
  pending_ = NormalizePendingWord(pending_);
  if (pending_.empty() || !PassesWordTest(pending_)) return;
  // With no match, pending_ keeps the word, and OnNew takes it from there as the headword to start
  // with.
  if (!SelectMatching(pending_)) commands_.Post(lc::kNew);
}

std::optional<ej::UDEntryGroupInfo_EX> CVZUserDictEditorView::RunDialog(EntryDialogModel model) {
  // An unset function counts as a cancelled dialog.
  return runDialog_ ? runDialog_(std::move(model)) : std::nullopt;
}

void CVZUserDictEditorView::OnNew() {
  const std::vector<int> selected = SelectedRows();
  const int first = selected.empty() ? -1 : selected.front();
  // Taking the word empties pending_, so it is offered in one dialog only, even if the user
  // cancels that one.
  const std::string word = std::exchange(pending_, std::string());
  const std::optional<ej::UDEntryGroupInfo_EX> entry = RunDialog(EntryDialogModel::ForNew(word));
  if (!entry) return;
  const ej::UDEntryGroupInfo_EX* added = cache_.Add(*entry);
  if (!added) {
    ui::MessageBox(this, QString::fromUtf8("ユーザ辞書データの新規登録に失敗しました。"), QString(),
                   ui::MB_ICONEXCLAMATION);
    return;
  }
  // The new row is placed relative to the row selected before the dialog, with -1 for none. The
  // list is not sorted again.
  const int row = NewRowPosition(first, topLevelItemCount());
  insertTopLevelItem(row, MakeItem(added));
  SelectOnly(row);
  commands_.UpdateAll();
}

// With several rows selected, only the topmost is changed.
void CVZUserDictEditorView::OnChange() {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) return;
  const int row = selected.front();
  const ej::UDEntryGroupInfo_EX* record = Rows()[static_cast<size_t>(row)];
  const std::optional<ej::UDEntryGroupInfo_EX> entry = RunDialog(EntryDialogModel::ForChange(*record));
  if (!entry) return;
  const ej::UDEntryGroupInfo_EX* changed = cache_.Change(record, *entry);
  if (!changed) {
    ui::MessageBox(this, QString::fromUtf8("ユーザ辞書データの更新に失敗しました。"), QString(),
                   ui::MB_ICONEXCLAMATION);
    return;
  }
  // takeTopLevelItem hands the item over to the caller, hence the delete. The new row is made from
  // the pointer that Change returned, not from the old one, and keeps its place even if its sort
  // text has changed.
  delete takeTopLevelItem(row);
  insertTopLevelItem(row, MakeItem(changed));
  SelectOnly(row);
}

void CVZUserDictEditorView::OnDelete() {
  if (ui::MessageBox(this, QString::fromUtf8("ユーザ辞書データを削除します。\nよろしいですか？"), QString(),
                     ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  std::vector<int> selected = SelectedRows();
  // Rows are removed from the bottom up so that the remaining numbers stay right. For rows 2 and
  // 5, removing 5 leaves 2 in place; removing 2 first would move 5 to 4.
  std::reverse(selected.begin(), selected.end());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool failed = false;
  for (int row : selected) {
    const ej::UDEntryGroupInfo_EX* record = Rows()[static_cast<size_t>(row)];
    // The first failure ends the loop. Entries deleted before it stay deleted, and a row goes only
    // after its record has.
    if (!cache_.Delete(record)) {
      failed = true;
      break;
    }
    delete takeTopLevelItem(row);
  }
  // Restored before the message box, which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (failed)
    ui::MessageBox(this, QString::fromUtf8("ユーザ辞書データの削除に失敗しました。"), QString(),
                   ui::MB_ICONEXCLAMATION);
  commands_.UpdateAll();
}

// The import changes the cache and not the rows, so the whole list is rebuilt, sorted by the first
// column and set to the first row. This also happens when the count is 0.
void CVZUserDictEditorView::AfterImport(int count, const std::string& log) {
  ui::MessageBox(this, QString::fromUtf8("%1 エントリをインポートしました。").arg(count), QString(),
                 ui::MB_ICONINFORMATION);
  if (!log.empty()) {
    CLogDialog dialog(log, this);
    dialog.DoModal();
  }
  Fill();
  SortBy(0);
  SelectOnly(0);
}

void CVZUserDictEditorView::OnImport() {
  ui::FileDialogRequest request;
  request.open = true;
  request.defaultExtension = QStringLiteral("txt");
  // The filter is made of pairs of a description and a pattern separated by bars, with a double
  // bar at the end.
  request.filter = QString::fromUtf8("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*||");
  request.flags = ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY;
  const ui::FileDialogResult chosen = ui::CommonDialogs::Current().ChooseFile(this, request);
  if (!chosen.ok) return;
  std::string log;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int count = ImportTextFile(cache_, chosen.Path().toStdString(), log);
  QApplication::restoreOverrideCursor();
  AfterImport(count, log);
}

void CVZUserDictEditorView::OnImportOld() {
  ui::FileDialogRequest request;
  request.open = true;
  request.defaultExtension = QStringLiteral("_op");
  request.filter = QString::fromUtf8("旧Velza！ユーザ辞書 (*._op)|*._op|全てのﾌｧｲﾙ (*.*)|*.*||");
  request.flags = ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY;
  const ui::FileDialogResult chosen = ui::CommonDialogs::Current().ChooseFile(this, request);
  if (!chosen.ok) return;
  // Passes the import's messages to message boxes. A local class cannot reach the enclosing this,
  // so the owner window is given to it. Any icon other than Exclamation gets a plain box.
  struct Boxes : EditorMessages {
    QWidget* owner;
    explicit Boxes(QWidget* o) : owner(o) {}
    void Show(const std::string& text, MessageIcon icon) override {
      ui::MessageBox(owner, Q(text), QString(),
                     icon == MessageIcon::Exclamation ? ui::MB_ICONEXCLAMATION : ui::MB_OK);
    }
  } boxes(this);
  std::string log;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int count = ImportOldDictionary(cache_, chosen.Path().toStdString(), log, boxes);
  QApplication::restoreOverrideCursor();
  AfterImport(count, log);
}

void CVZUserDictEditorView::OnExport() {
  ui::FileDialogRequest request;
  request.open = false;
  request.defaultExtension = QStringLiteral("txt");
  request.filter = QString::fromUtf8("ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|全てのﾌｧｲﾙ (*.*)|*.*||");
  request.flags = ui::OFN_OVERWRITEPROMPT | ui::OFN_PATHMUSTEXIST | ui::OFN_HIDEREADONLY;
  const ui::FileDialogResult chosen = ui::CommonDialogs::Current().ChooseFile(this, request);
  if (!chosen.ok) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The export is given the cache and not the rows, so the selection and the sorting of the list
  // play no part.
  ExportTextFile(cache_, chosen.Path().toStdString());
  QApplication::restoreOverrideCursor();
}

// An empty stored value, or one that QFont cannot parse, leaves the present font in use.
void CVZUserDictEditorView::ApplyFont() {
  const std::string stored = profile_.GetString(kSettingsSection, "Font", "");
  QFont f = font();
  if (!stored.empty() && f.fromString(QString::fromStdString(stored))) setFont(f);
}

void CVZUserDictEditorView::OnFont() {
  QFont f = font();
  if (!ui::CommonDialogs::Current().ChooseFont(this, QString(), &f)) return;
  // QFont::toString writes the form that fromString reads back in ApplyFont.
  profile_.WriteString(kSettingsSection, "Font", f.toString().toStdString());
  setFont(f);
  // The rows take the new font's height.
  doItemsLayout();
}

void CVZUserDictEditorView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(commands_.Action(lc::kNew));
  menu.addAction(commands_.Action(lc::kChange));
  menu.addAction(commands_.Action(lc::kDelete));
  commands_.Attach(&menu);
  // exec returns only when the menu is closed, so the menu can live on the stack.
  menu.exec(event->globalPos() + QPoint(10, 10));
}

// The base class handles the click first, so the selection counted here is the one after it. One
// row opens it for change, none starts a new entry, and several do nothing.
void CVZUserDictEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  const size_t selected = SelectedRows().size();
  if (selected == 1)
    OnChange();
  else if (selected == 0)
    OnNew();
}

}  // namespace wordbook

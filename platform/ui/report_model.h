// A report-style list (the programs' list controls in report view) as a Qt table model over rows
// of the program's own type: columns with titles, widths and alignment; the text of a cell from
// a function; sorting by a column with the program's comparison (a header click sorts). A view
// set up by SetUpReportView shows whole rows selected, keeps the selection visible when it loses
// the focus, and has no tree decoration.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

class QTreeView;

namespace platform::ui {

struct ReportColumn {
  QString title;
  int width = 100;  // pixels
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The part that does not depend on the row type.
class ReportModelBase : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ReportModelBase(std::vector<ReportColumn> columns, QObject* parent = nullptr);
  const std::vector<ReportColumn>& Columns() const { return columns_; }

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  virtual QString CellText(int row, int column) const = 0;
  virtual QVariant CellData(int, int, int) const { return {}; }

 private:
  std::vector<ReportColumn> columns_;
};

template <class Row>
class ReportModel : public ReportModelBase {
 public:
  using TextOf = std::function<QString(const Row&, int column)>;
  // Negative, zero or positive, as the programs' comparison callbacks answer.
  using Compare = std::function<int(const Row&, const Row&, int column)>;

  ReportModel(std::vector<ReportColumn> columns, TextOf text, Compare compare = {}, QObject* parent = nullptr)
      : ReportModelBase(std::move(columns), parent), text_(std::move(text)), compare_(std::move(compare)) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  const std::vector<Row>& Rows() const { return rows_; }
  const Row& At(int row) const { return rows_[static_cast<size_t>(row)]; }

  void SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void Insert(int at, Row row) {
    at = std::clamp(at, 0, rowCount());
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
  }
  void Remove(int at) {
    if (at < 0 || at >= rowCount()) return;
    beginRemoveRows({}, at, at);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
  }
  // Tells the views that a row changed in place.
  void Changed(int at) { emit dataChanged(index(at, 0), index(at, columnCount() - 1)); }
  Row& Edit(int at) { return rows_[static_cast<size_t>(at)]; }

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override {
    if (!compare_ || column < 0 || column >= columnCount()) return;
    emit layoutAboutToBeChanged();
    QModelIndexList before = persistentIndexList();
    std::vector<size_t> order_(rows_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      int c = compare_(rows_[a], rows_[b], column);
      return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    std::vector<int> newPlace(rows_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
      newPlace[order_[i]] = static_cast<int>(i);
      sorted.push_back(std::move(rows_[order_[i]]));
    }
    rows_ = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& i : before)
      after.push_back(index(newPlace[static_cast<size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
  }

 protected:
  QString CellText(int row, int column) const override {
    return text_(rows_[static_cast<size_t>(row)], column);
  }

 private:
  std::vector<Row> rows_;
  TextOf text_;
  Compare compare_;
};

// Sets `view` up as a report view of `model` (single selection unless `multiple`).
void SetUpReportView(QTreeView* view, ReportModelBase* model, bool multiple = false);

}  // namespace platform::ui

/*
 * Answers a Qt view's questions about a flat table from the column list and the cell hooks of a
 * derived model, and sets a tree view up to look like a report list. The view asks headerData and
 * data by role; text goes to CellText, alignment comes from the column, and the other roles go to
 * CellData. SetUpReportView applies the column widths once, from the model it is given.
 */
#include "platform/ui/report_model.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeView>

namespace platform::ui {

ReportModelBase::ReportModelBase(std::vector<ReportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int ReportModelBase::columnCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and the cells of a table have no children.
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const ReportColumn& c = columns_[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return c.title;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(c.alignment);
  return {};
}

QVariant ReportModelBase::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(columns_[static_cast<size_t>(index.column())].alignment);
  return CellData(index.row(), index.column(), role);
}

void SetUpReportView(QTreeView* view, ReportModelBase* model, bool multiple) {
  view->setModel(model);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
  // Rows stay in the program's order until a header is clicked.
  view->header()->setSortIndicator(-1, Qt::AscendingOrder);
  // This call sorts at once by the current indicator; the section -1 set before makes
  // ReportModel::sort return without touching the rows.
  view->setSortingEnabled(true);
  view->header()->setSortIndicatorShown(true);
  view->header()->setStretchLastSection(false);
  // Needs the model set above, since the header takes its sections from it.
  for (int i = 0; i < model->columnCount(); ++i)
    view->setColumnWidth(i, model->Columns()[static_cast<size_t>(i)].width);
  // The selection stays as visible without the focus.
  QPalette p = view->palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  view->setPalette(p);
}

}  // namespace platform::ui

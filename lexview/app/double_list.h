// CDoubleList: the hit list, a report list whose rows it draws itself (texts cut to their
// column with "...", the translations without their last "、"). The lookup, the rows and the
// detail texts are HitList's; this view shows them and passes the user's clicks, keys, header
// clicks and context menu on.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>

#include "lexview/hit_list.h"

namespace lexview {

// What the list needs of the main window.
struct DoubleListOwner {
  std::function<bool()> hasDetailPane;
  std::function<void(const std::string&)> setDetailText;
  std::function<void(const std::string&)> addToHistory;
  std::function<int()> maxCount;
  std::function<void(const std::string&)> copyText;  // with the browser's private format
  std::function<void(int command)> notify;           // the focus notices 32782 and 32783
};

class CDoubleList : public QTreeWidget, public HitListHost {
  Q_OBJECT

 public:
  explicit CDoubleList(DoubleListOwner owner, QWidget* parent = nullptr);

  HitList& List() { return list_; }
  // The owner is going: nothing more is told to it.
  void DropOwner() { owner_ = {}; }
  int Lookup(const std::string& word) { return list_.Lookup(word); }
  std::string GetSpeechText() const { return list_.SpeechText(); }
  bool HasSelectedRow() const { return list_.Selected() >= 0; }
  // The list font; after a change the rows take its height.
  void ApplyFont(const QFont& font);
  // The row context menu's texts: shown last, for the tests.
  const std::vector<std::string>& MenuTexts() const { return menuTexts_; }
  // The menu of a row as the context-menu key or the right button opens it; `choose` picks an
  // item in place of the user (tests), -1 leaves it open for the user.
  void OpenRowMenu(int row, const QPoint& globalPosition, int choose = -1);

  // HitListHost
  std::vector<int> ShownColumnWidths() const override;
  void ColumnsChanged() override;
  void RowsChanged() override;
  void PostDetail(DetailKind kind, int row) override;
  bool HasDetailPane() const override;
  void SetDetailText(const std::string& text) override;
  void AddToHistory(const std::string& word) override;
  int MaxCount() const override;
  void ShowWaitCursor(bool on) override;
  void Beep() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void CurrentChanged(QTreeWidgetItem* current);

  DoubleListOwner owner_;
  HitList list_;
  bool rebuilding_ = false;
  std::vector<std::string> menuTexts_;
};

}  // namespace lexview

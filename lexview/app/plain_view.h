// CPlainView: the detail pane, a read-only text without word wrap that shows the entries of the
// selected hit. Its selection can be copied (marked as the browser's own) or looked up; text
// dropped on it is looked up.
#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <string>

namespace lexview {

struct PlainViewOwner {
  std::function<void(int command)> notify;                // focus notices, Tab keys
  std::function<void(const QPoint& global)> openMenu;     // menu 131
  std::function<bool()> dropAllowed;                      // the drop target's three conditions
  std::function<void(const std::string& cp932)> dropped;  // WM_USER+3
};

class CPlainView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CPlainView(PlainViewOwner owner, QWidget* parent = nullptr);

  // Texts in code page 932 with CR LF line breaks.
  void SetText(const std::string& cp932);
  // The owner is going: nothing more is told to it.
  void DropOwner() { owner_ = {}; }
  std::string Text() const;
  std::string SelectedText() const;
  bool HasSelection() const { return textCursor().hasSelection(); }
  bool IsEmpty() const { return document()->isEmpty(); }
  // The whole text and its default format take the font; the selection goes to the start.
  void ApplyFont(const QFont& font);

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  PlainViewOwner owner_;
};

}  // namespace lexview

/*
 * Shows text the user can select but not edit, converting between code page 932 and Qt strings,
 * and leaves every decision to its owner. Tab keys and focus changes go out as command ids through
 * notify, menu requests through openMenu, and dropped text through dropped once dropAllowed
 * agrees. Each callback is tested before the call, because DropOwner empties them all while the
 * widget may still receive events.
 */
#include "lexview/app/plain_view.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTextBlock>

#include "lexview/app/command_ids.h"
#include "lexview/app/cp932_qt.h"

namespace lexview {

CPlainView::CPlainView(PlainViewOwner owner, QWidget* parent)
    : QPlainTextEdit(parent), owner_(std::move(owner)) {
  setObjectName(QStringLiteral("detailPane"));
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // setReadOnly replaces these flags itself, so this call has to come after it or keyboard
  // selection is lost.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

void CPlainView::SetText(const std::string& cp932) { setPlainText(ToQt(cp932)); }

std::string CPlainView::Text() const { return FromQt(toPlainText()); }

std::string CPlainView::SelectedText() const { return FromQt(textCursor().selectedText()); }

void CPlainView::ApplyFont(const QFont& font) {
  hide();
  setFont(font);
  document()->setDefaultFont(font);
  QTextCursor c = textCursor();
  // Without KeepAnchor the move also drops the selection.
  c.movePosition(QTextCursor::Start);
  setTextCursor(c);
  show();
}

bool CPlainView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Copy and select all are the frame's commands (the copy carries the browser's mark).
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt sends ShortcutOverride first; if it were accepted, the key would come here as a plain key
    // press and the frame's shortcut would not fire.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      event->ignore();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled here because QWidget::event would use Tab to move the focus before keyPressEvent saw
    // it. Shift+Tab may arrive as Backtab or as Tab with Shift, and both go back.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !key->isAutoRepeat()) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      if (owner_.notify) owner_.notify(back ? ID_FOCUS_PREVIOUS : ID_FOCUS_NEXT);
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

void CPlainView::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (owner_.notify) owner_.notify(ID_DETAIL_FOCUS);
}

void CPlainView::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (owner_.notify && event->reason() != Qt::PopupFocusReason) owner_.notify(ID_DETAIL_BLUR);
}

void CPlainView::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Mouse) {
    // The frame routes commands by the focused pane, so the focus must be here before the menu
    // opens.
    setFocus(Qt::MouseFocusReason);
  } else {
    // The context-menu key: at the caret, within the client area.
    QPoint p = cursorRect().bottomLeft();
    // The caret may be scrolled out of view: at x 450 in a viewport 300 wide, the menu opens at
    // 299.
    p.setX(std::clamp(p.x(), 0, viewport()->width() - 1));
    p.setY(std::clamp(p.y(), 0, viewport()->height() - 1));
    at = viewport()->mapToGlobal(p);
  }
  if (owner_.openMenu) owner_.openMenu(at);
}

void CPlainView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText() && owner_.dropAllowed && owner_.dropAllowed()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CPlainView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasText() && owner_.dropAllowed && owner_.dropAllowed()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CPlainView::dropEvent(QDropEvent* event) {
  // Asked again at the drop, since the answer given on enter or move may have changed.
  if (!event->mimeData()->hasText() || !owner_.dropAllowed || !owner_.dropAllowed()) {
    event->ignore();
    return;
  }
  const std::string text = FromQt(event->mimeData()->text());
  // Done, without effect on the source: the text is only read.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (owner_.dropped) owner_.dropped(text);
}

QMimeData* CPlainView::createMimeDataFromSelection() const {
  // Dragging the selection out: marked like every text the browser gives away, so that it is
  // not looked up when it is dropped back.
  QMimeData* data = QPlainTextEdit::createMimeDataFromSelection();
  // 14 bytes are the 13 letters and the closing zero.
  data->setData(QStringLiteral("application/x-quorel-ZorvVtlexview"), QByteArray("ZorvVtlexview", 14));
  return data;
}

}  // namespace lexview

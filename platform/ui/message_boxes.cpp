/*
 * Shows message boxes and beeps through one replaceable object. The free functions ask Current,
 * which gives the object set by SetCurrent or else a built-in Qt one. QtMessageBoxes turns the
 * type flags into buttons and an icon and maps the clicked button back to its id.
 * ScriptedMessageBoxes takes that place for its lifetime and answers without opening a window.
 */
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {

// Not owned: whoever sets it must keep the object alive until it is replaced.
MessageBoxes* gCurrent = nullptr;

QString ButtonText(int id) {
  switch (id) {
    case IDOK:
      return QStringLiteral("OK");
    case IDCANCEL:
      return QStringLiteral("キャンセル");
    case IDABORT:
      return QStringLiteral("中止(&A)");
    case IDRETRY:
      return QStringLiteral("再試行(&R)");
    case IDIGNORE:
      return QStringLiteral("無視(&I)");
    case IDYES:
      return QStringLiteral("はい(&Y)");
    case IDNO:
      return QStringLiteral("いいえ(&N)");
  }
  return {};
}

int DefaultButton(uint32_t type) {
  std::vector<int> buttons = ButtonsOf(type);
  size_t at = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
  // Clamped to the last button: MB_OK with MB_DEFBUTTON3 asks for index 2 and gets 0, IDOK.
  // ButtonsOf returns at least one id, so size() - 1 cannot wrap.
  return buttons[std::min(at, buttons.size() - 1)];
}

QString CaptionOr(const QString& caption) {
  return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

}  // namespace

std::vector<int> ButtonsOf(uint32_t type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

MessageBoxes& MessageBoxes::Current() {
  static QtMessageBoxes qt;
  return gCurrent ? *gCurrent : qt;
}

void MessageBoxes::SetCurrent(MessageBoxes* boxes) { gCurrent = boxes; }

int MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t type) {
  return MessageBoxes::Current().Show(owner, text, caption, type);
}

int AfxMessageBox(const QString& text, uint32_t type) {
  QWidget* owner = QApplication::activeWindow();
  return MessageBoxes::Current().Show(owner, text, QString(), type);
}

void MessageBeep(uint32_t type) { MessageBoxes::Current().Beep(type); }

int QtMessageBoxes::Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) {
  QMessageBox box(owner);
  box.setWindowTitle(CaptionOr(caption));
  box.setText(text);
  // The icon bits form one value, not separate flags: 0x30 contains the bits of 0x10 and 0x20, so
  // they are compared whole.
  switch (type & 0xF0) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
  }
  if (type & (MB_SYSTEMMODAL | MB_TASKMODAL) || !owner) box.setWindowModality(Qt::ApplicationModal);
  if (type & MB_SYSTEMMODAL) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  std::vector<int> ids = ButtonsOf(type);
  std::map<QAbstractButton*, int> idOf;
  for (int id : ids) {
    // Qt takes a single reject-role button as the escape button, so closing a Yes/No box answers
    // IDNO. Yes/No/Cancel has two of them, hence the explicit setEscapeButton for Cancel below.
    QMessageBox::ButtonRole role =
        id == IDCANCEL || id == IDNO ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    QPushButton* b = box.addButton(ButtonText(id), role);
    b->setProperty("controlId", id);
    idOf[b] = id;
    if (id == DefaultButton(type)) box.setDefaultButton(b);
    if (id == IDCANCEL || ids.size() == 1) box.setEscapeButton(b);
  }
  box.exec();
  auto it = idOf.find(box.clickedButton());
  if (it != idOf.end()) return it->second;
  std::vector<int> cancel = ButtonsOf(type);
  return std::find(cancel.begin(), cancel.end(), IDCANCEL) != cancel.end() ? IDCANCEL : ids.front();
}

void QtMessageBoxes::Beep(uint32_t) { QApplication::beep(); }

// previous_ is read before SetCurrent replaces the pointer. Nested instances must end in reverse
// order, as scopes do, or the pointer would go back to the wrong object.
ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(gCurrent) { SetCurrent(this); }
ScriptedMessageBoxes::~ScriptedMessageBoxes() { SetCurrent(previous_); }

int ScriptedMessageBoxes::Show(QWidget*, const QString& text, const QString& caption, uint32_t type) {
  shown_.push_back({text, CaptionOr(caption), type});
  if (answers_.empty()) return DefaultButton(type);
  // Queued answers are given as they are, without a check that the type has such a button.
  int id = answers_.front();
  answers_.pop_front();
  return id;
}

}  // namespace platform::ui

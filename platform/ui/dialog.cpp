/*
 * Finds widgets by an integer id kept in a dynamic property and drives a dialog through those ids.
 * DoModal and Create both wire the buttons first, then run OnInitDialog, and show the dialog if it
 * agrees. A click is routed by id to OnOK, OnCancel or OnCommand; the default OnOK and OnCancel
 * end in EndDialog, whose code DoModal returns.
 */
#include "platform/ui/dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/application.h"

namespace platform::ui {

namespace {
constexpr char kControlId[] = "controlId";
}

int ControlIdOf(const QWidget* widget) { return widget ? widget->property(kControlId).toInt() : 0; }
void SetControlId(QWidget* widget, int id) { widget->setProperty(kControlId, id); }

QWidget* FindControl(const QWidget* root, int id) {
  // A widget without the property reads as 0, so a search for 0 would return the first unnumbered
  // child.
  if (!root || id == 0) return nullptr;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (ControlIdOf(w) == id) return w;
  return nullptr;
}

QString ControlText(const QWidget* root, int id) {
  QWidget* w = FindControl(root, id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

bool SetControlText(QWidget* root, int id, const QString& text) {
  QWidget* w = FindControl(root, id);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(text);
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    t->setPlainText(text);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    p->setPlainText(text);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else if (auto* c = qobject_cast<QComboBox*>(w))
    c->setEditText(text);
  else
    return false;
  return true;
}

Dialog::Dialog(QWidget* parent) : QDialog(parent), commands_(this) {
  if (parent) {
    if (CommandTable* next = CommandsOf(parent)) commands_.SetNext(next);
  } else if (Application* app = Application::Instance()) {
    commands_.SetNext(&app->Commands());
  }
  SetCommandsOf(this, &commands_);
}

Dialog::~Dialog() = default;

win::HWND Dialog::GetSafeHwnd() {
  if (!native_) {
    native_ = std::make_unique<NativeWindow>(this, "");
    native_->SetCommands(&commands_);
  }
  return native_->Handle();
}

void Dialog::WireControls() {
  // A subclass may call this after setupUi, and DoModal or Create calls it again; a second
  // connection would run the handler twice per click. Buttons added after the first call stay
  // unconnected.
  if (wired_) return;
  wired_ = true;
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    int id = ControlIdOf(b);
    if (id == 0) continue;
    connect(b, &QAbstractButton::clicked, this, [this, id] {
      if (id == IDOK)
        OnOK();
      else if (id == IDCANCEL)
        OnCancel();
      else
        OnCommand(id);
    });
  }
}

void Dialog::Prepare() { WireControls(); }

void Dialog::EndDialog(int code) {
  // Stored before done, which ends the exec loop that DoModal waits in. done does not pass through
  // reject, so the default OnCancel does not come back to itself.
  code_ = code;
  done(code);
}

// Escape and the close box are the cancel button, as in the programs' dialogs.
void Dialog::reject() { OnCancel(); }

int Dialog::DoModal() {
  Prepare();
  if (!OnInitDialog()) return IDCANCEL;
  // Reset for each run: after a run that ended with 1, a dialog closed by a bare done call answers
  // 2, not the old code.
  code_ = IDCANCEL;
  exec();
  return code_;
}

bool Dialog::Create() {
  Prepare();
  if (!OnInitDialog()) return false;
  show();
  return true;
}

}  // namespace platform::ui

// Dialogs with control ids. A dialog's layout comes from a Qt Designer .ui file (setupUi), where
// each control the program addresses carries its id as the dynamic property "controlId"; the
// program and its tests find controls by those ids. Buttons with ids: 1 (IDOK) runs OnOK, 2
// (IDCANCEL) runs OnCancel, any other id goes to OnCommand (the dialog's command table, then the
// parent's chain). DoModal answers the code EndDialog gave (IDOK, IDCANCEL or the program's).
#pragma once

#include <QDialog>
#include <QString>

#include "platform/ui/command_table.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/native_window.h"

namespace platform::ui {

// The control id of a widget (0 when it has none), and the first descendant of `root` with `id`.
int ControlIdOf(const QWidget* widget);
QWidget* FindControl(const QWidget* root, int id);
template <class T>
T* FindControlAs(const QWidget* root, int id) {
  return qobject_cast<T*>(FindControl(root, id));
}
void SetControlId(QWidget* widget, int id);

// The text of a control (line edit, text edit, label, button, combo box's current text).
QString ControlText(const QWidget* root, int id);
bool SetControlText(QWidget* root, int id, const QString& text);

class Dialog : public QDialog {
  Q_OBJECT

 public:
  explicit Dialog(QWidget* parent = nullptr);
  ~Dialog() override;

  // Modal: shows the dialog, runs OnInitDialog, waits, and gives the end code.
  int DoModal();
  // Modeless: shows it and returns; false when OnInitDialog refused.
  bool Create();
  void EndDialog(int code);

  QWidget* Control(int id) const { return FindControl(this, id); }
  template <class T>
  T* ControlAs(int id) const {
    return FindControlAs<T>(this, id);
  }
  CommandTable& Commands() { return commands_; }
  win::HWND GetSafeHwnd();

 protected:
  // After setupUi: connects the buttons that have ids (DoModal and Create do it too).
  void WireControls();
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A button with another id; the default runs that command of the dialog's table.
  virtual void OnCommand(int id) { commands_.Execute(id); }
  void reject() override;

 private:
  void Prepare();

  CommandTable commands_;
  std::unique_ptr<NativeWindow> native_;
  bool wired_ = false;
  int code_ = IDCANCEL;
};

}  // namespace platform::ui

// The settings of one entry's hot key: whether it is on, and the combination, typed into a
// hot-key field. OK refuses an empty or a taken combination and keeps the dialog open.
#pragma once

#include <QLineEdit>

#include "platform/ui/dialog.h"
#include "shell/zorvkeys/hotkey_entry.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace shell::zorvkeys {

// A field that takes the key combination typed into it. A key without a modifier gets Ctrl+Alt
// in their place; Back Space alone clears the field.
class HotKeyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit HotKeyEdit(QWidget* parent = nullptr);
  void SetKey(int modKey, int verKey, int extKey);
  int ModKey() const { return mod_; }
  int VerKey() const { return vk_; }
  int ExtKey() const { return ext_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  int mod_ = 0, vk_ = 0, ext_ = 0;
};

// The virtual key of a Qt key (0 for none), and whether it is an extended key.
int VirtualKeyOf(int qtKey, bool keypad, bool* extended = nullptr);

class SettingsDialog : public platform::ui::Dialog {
  Q_OBJECT
 public:
  SettingsDialog(const HotkeyList& list, const HotkeyEntry& entry, QWidget* parent = nullptr);
  // The values when the dialog ended with OK.
  const KeySetting& Result() const { return result_; }
  HotKeyEdit* KeyField() const { return key_; }
  QCheckBox* OnBox() const { return on_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void Enable(bool on);

  const HotkeyList& list_;
  const HotkeyEntry& entry_;
  KeySetting stored_;
  KeySetting result_;
  QCheckBox* on_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLabel* prompt_ = nullptr;
  HotKeyEdit* key_ = nullptr;
};

}  // namespace shell::zorvkeys

/*
 * Turns key presses into modifier bits and a virtual key, and lets OK accept or refuse the result.
 * HotKeyEdit maps each press through VirtualKeyOf and keeps the combination; SettingsDialog reads
 * it back in OnOK and has CheckSettings judge it against the entry list. OnInitDialog has to run
 * before OnOK, as it takes the stored values which the check compares with and a refusal puts
 * back. The entry itself is not changed here: the caller applies Result().
 */
#include "shell/zorvkeys/settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/desktop/desktop_codes.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"

namespace shell::zorvkeys {

namespace ui = platform::ui;

// Letters, digits and function keys are computed from runs of consecutive codes, the others looked
// up. F5 gives 112 + 4 = 116, and 7 gives 55 on the main row but 96 + 7 = 103 on the keypad.
// `extended` may be null.
int VirtualKeyOf(int key, bool keypad, bool* extended) {
  bool ext = false;
  int vk = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    vk = 'A' + (key - Qt::Key_A);
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    vk = keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    vk = 112 + (key - Qt::Key_F1);
  } else {
    static const struct {
      int qt, vk;
      bool ext;
    } kKeys[] = {
        {Qt::Key_Backspace, 8, false},
        {Qt::Key_Tab, 9, false},
        {Qt::Key_Clear, 12, false},
        {Qt::Key_Return, 13, false},
        {Qt::Key_Enter, 13, true},
        {Qt::Key_Pause, 19, false},
        {Qt::Key_CapsLock, 20, false},
        {Qt::Key_Escape, 27, false},
        {Qt::Key_Henkan, 28, false},
        {Qt::Key_Muhenkan, 29, false},
        {Qt::Key_Space, 32, false},
        {Qt::Key_PageUp, 33, true},
        {Qt::Key_PageDown, 34, true},
        {Qt::Key_End, 35, true},
        {Qt::Key_Home, 36, true},
        {Qt::Key_Left, 37, true},
        {Qt::Key_Up, 38, true},
        {Qt::Key_Right, 39, true},
        {Qt::Key_Down, 40, true},
        {Qt::Key_Print, 44, true},
        {Qt::Key_Insert, 45, true},
        {Qt::Key_Delete, 46, true},
        {Qt::Key_Help, 47, false},
        {Qt::Key_Menu, 93, true},
        {Qt::Key_Asterisk, 106, false},
        {Qt::Key_Plus, 107, false},
        {Qt::Key_Minus, 109, false},
        {Qt::Key_Period, 190, false},
        {Qt::Key_Slash, 191, false},
        {Qt::Key_NumLock, 144, true},
        {Qt::Key_ScrollLock, 145, false},
        {Qt::Key_Colon, 186, false},
        {Qt::Key_Semicolon, 187, false},
        {Qt::Key_Comma, 188, false},
        {Qt::Key_At, 192, false},
        {Qt::Key_BracketLeft, 219, false},
        {Qt::Key_Backslash, 220, false},
        {Qt::Key_BracketRight, 221, false},
        {Qt::Key_AsciiCircum, 222, false},
    };
    // The scan does not stop at a match, so each Qt key must have only one row; a second would
    // win.
    for (const auto& k : kKeys)
      if (k.qt == key) {
        vk = k.vk;
        ext = k.ext;
      }
    // Qt reports the same key code for both blocks, so the keypad flag decides: period becomes 110
    // instead of 190, slash 111 instead of 191, and minus 109 instead of 189.
    if (keypad) {
      if (vk == 190) vk = 110;
      if (vk == 191) {
        vk = 111;
        ext = true;
      }
      if (vk == 189 || key == Qt::Key_Minus) vk = 109;
    } else if (key == Qt::Key_Minus) {
      vk = 189;
    }
  }
  if (extended) *extended = ext;
  return vk;
}

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
  // The text only pictures the kept combination, so the line edit must not let it be edited
  // directly.
  setReadOnly(true);
  setText(QString::fromStdString(KeyText(0, 0)));
}

void HotKeyEdit::SetKey(int modKey, int verKey, int extKey) {
  mod_ = modKey;
  vk_ = verKey;
  ext_ = extKey;
  setText(QString::fromStdString(KeyText(mod_, vk_)));
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers m = event->modifiers();
  int mod = (m & Qt::ControlModifier ? kModCtrl : 0) | (m & Qt::ShiftModifier ? kModShift : 0) |
            (m & Qt::AltModifier ? kModAlt : 0);
  // A modifier pressed alone is only previewed: the kept combination stays, and keyReleaseEvent
  // puts its text back. With Ctrl + K kept, holding Shift changes the text, and letting go shows
  // Ctrl + K again.
  if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta) {
    setText(QString::fromStdString(mod ? KeyText(mod, 0) : KeyText(mod_, vk_)));
    return;
  }
  // Only the bare key clears; with a modifier it goes on below and becomes a combination with
  // virtual key 8.
  if (key == Qt::Key_Backspace && mod == 0) {
    SetKey(0, 0, 0);
    return;
  }
  bool ext = false;
  const int vk = VirtualKeyOf(key, m & Qt::KeypadModifier, &ext);
  if (vk == 0) return;
  // Meta has no bit in `mod`, so a key typed with Meta alone counts as having no modifier.
  if (mod == 0) mod = kModCtrl | kModAlt;
  SetKey(mod, vk, ext ? 1 : 0);
}

void HotKeyEdit::keyReleaseEvent(QKeyEvent*) { setText(QString::fromStdString(KeyText(mod_, vk_))); }

// Both references are kept, so the list and the entry must outlive the dialog.
SettingsDialog::SettingsDialog(const HotkeyList& list, const HotkeyEntry& entry, QWidget* parent)
    : Dialog(parent), list_(list), entry_(entry) {
  setWindowTitle(
      QStringLiteral("「%1」の設定").arg(QString::fromStdString(platform::text::Cp932ToUtf8(entry.text))));
  auto* layout = new QVBoxLayout(this);
  on_ = new QCheckBox(QStringLiteral("ホットキーを有効にする(&U)"), this);
  ui::SetControlId(on_, 1008);
  layout->addWidget(on_);
  group_ = new QGroupBox(QStringLiteral("組み合わせ"), this);
  ui::SetControlId(group_, 1004);
  auto* inner = new QVBoxLayout(group_);
  prompt_ = new QLabel(QStringLiteral("ホットキーとして設定したいキーを押してください。"), group_);
  ui::SetControlId(prompt_, 1007);
  inner->addWidget(prompt_);
  key_ = new HotKeyEdit(group_);
  ui::SetControlId(key_, 1006);
  inner->addWidget(key_);
  layout->addWidget(group_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  ui::SetControlId(ok, ui::IDOK);
  ui::SetControlId(cancel, ui::IDCANCEL);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(on_, &QCheckBox::toggled, this, [this](bool on) { Enable(on); });
  resize(330, 170);
}

bool SettingsDialog::OnInitDialog() {
  // A wanted key that the desktop refused still opens as switched on.
  stored_ = {entry_.wanted || entry_.registered, entry_.modKey, entry_.verKey, entry_.extKey};
  on_->setChecked(stored_.on);
  // Called directly because setChecked emits toggled only on a change: an entry that is off leaves
  // the new box unchecked, and the group would stay enabled.
  Enable(stored_.on);
  key_->SetKey(stored_.modKey, stored_.verKey, stored_.extKey);
  return true;
}

void SettingsDialog::Enable(bool on) {
  group_->setEnabled(on);
  prompt_->setEnabled(on);
  key_->setEnabled(on);
  if (on) key_->setFocus();
}

void SettingsDialog::OnOK() {
  KeySetting given{on_->isChecked(), key_->ModKey(), key_->VerKey(), key_->ExtKey()};
  switch (CheckSettings(list_, entry_, stored_, given)) {
    case SettingsCheck::kNoKey:
      ui::AfxMessageBox(QStringLiteral("ホットキーが設定されていません。"));
      // Only the combination goes back to the stored one; the check box keeps what the user chose.
      key_->SetKey(stored_.modKey, stored_.verKey, stored_.extKey);
      return;
    case SettingsCheck::kTaken:
      ui::AfxMessageBox(QStringLiteral("入力されたキーの組み合わせはすでに登録済みです。"));
      key_->SetKey(stored_.modKey, stored_.verKey, stored_.extKey);
      return;
    case SettingsCheck::kUnchanged:
      EndDialog(ui::IDCANCEL);
      return;
    case SettingsCheck::kAccept:
      // Set before the dialog ends, so that Result() is ready when the caller sees IDOK.
      result_ = given;
      EndDialog(ui::IDOK);
      return;
  }
}

}  // namespace shell::zorvkeys

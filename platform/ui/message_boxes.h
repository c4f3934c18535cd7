// Message boxes and beeps behind an interface, so that tests script the answers and read every
// text: the programs ask `MessageBoxes::Current()`, which is a QMessageBox in programs and a
// ScriptedMessageBoxes in tests. The type flags and answers are the programs' (MB_*, ID*).
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

class QWidget;

namespace platform::ui {

// The answers of boxes and the ids of dialogs' standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 9;

inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr uint32_t MB_ICONHAND = 0x10;
inline constexpr uint32_t MB_ICONERROR = MB_ICONHAND;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr uint32_t MB_ICONASTERISK = 0x40;
inline constexpr uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr uint32_t MB_SYSTEMMODAL = 0x1000;
inline constexpr uint32_t MB_TASKMODAL = 0x2000;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows `text` under `caption` (empty: the program's name) with the buttons and icon of
  // `type`; the answer is the button's ID* (IDCANCEL when the box is closed without one that
  // has a cancel button, else the only button's).
  virtual int Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) = 0;
  // MessageBeep: the sound of a box of that icon type (0xFFFFFFFF: the plain beep).
  virtual void Beep(uint32_t type) = 0;

  // The process's boxes: the Qt ones unless a test set others (null: back to the Qt ones).
  static MessageBoxes& Current();
  static void SetCurrent(MessageBoxes* boxes);
};

// Shorthands on the current boxes; the caption is the program's name.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t type);
int AfxMessageBox(const QString& text, uint32_t type = MB_OK);
void MessageBeep(uint32_t type);

// The buttons of a type, in order, as ID* answers.
std::vector<int> ButtonsOf(uint32_t type);

class QtMessageBoxes : public MessageBoxes {
 public:
  int Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) override;
  void Beep(uint32_t type) override;
};

// For tests: records every box and beep, and answers from a queue (an empty queue gives the
// type's default button). Installs itself as the current boxes while it lives.
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    QString text, caption;
    uint32_t type;
  };
  ScriptedMessageBoxes();
  ~ScriptedMessageBoxes() override;

  void Answer(int id) { answers_.push_back(id); }
  const std::vector<Shown>& Boxes() const { return shown_; }
  const std::vector<uint32_t>& Beeps() const { return beeps_; }
  void Clear() {
    shown_.clear();
    beeps_.clear();
  }

  int Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) override;
  void Beep(uint32_t type) override { beeps_.push_back(type); }

 private:
  MessageBoxes* previous_;
  std::deque<int> answers_;
  std::vector<Shown> shown_;
  std::vector<uint32_t> beeps_;
};

}  // namespace platform::ui

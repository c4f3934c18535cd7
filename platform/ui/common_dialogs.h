// The common dialogs (file open and save, font, colour, printer) behind one interface, so that
// tests script what the user picks. Programs ask `CommonDialogs::Current()`: Qt's dialogs in
// programs, ScriptedCommonDialogs in tests. File filters are given in the programs' own form,
// "name|patterns|name|patterns||" (patterns separated by ";").
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace platform::ui {

inline constexpr uint32_t OFN_READONLY = 0x1;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr uint32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

struct FileDialogRequest {
  bool open = true;
  QString title;
  QString directory;
  QString fileName;
  QString filter;            // "a|*.x||"
  int filterIndex = 1;       // 1-based, as the programs count
  QString defaultExtension;  // without the dot; added to a name typed without one
  uint32_t flags = 0;
  // Check boxes under the dialog (the programs' extension templates): their texts and states;
  // a click is reported at once through onCheck(index, state).
  std::vector<QString> checkTexts;
  QString checkGroup;  // the title of a group box around them (none when empty)
  std::vector<bool> checks;
  std::function<void(int index, bool state)> onCheck;
};

struct FileDialogResult {
  bool ok = false;
  QStringList paths;  // one unless OFN_ALLOWMULTISELECT
  int filterIndex = 1;
  std::vector<bool> checks;
  QString Path() const { return paths.isEmpty() ? QString() : paths.front(); }
};

// "a|*.x;*.y|b|*.*||" as Qt name filters ("a (*.x *.y)"); the pattern part is kept out of sight
// when the dialog shows them.
QStringList QtNameFilters(const QString& filter);
// The name with the default extension added when it has none.
QString WithDefaultExtension(const QString& path, const QString& extension);

class CommonDialogs {
 public:
  virtual ~CommonDialogs() = default;
  virtual FileDialogResult ChooseFile(QWidget* owner, const FileDialogRequest& request) = 0;
  // The font (and colour, for dialogs that offer one) the user chose; false on cancel.
  virtual bool ChooseFont(QWidget* owner, const QString& title, QFont* font) = 0;
  virtual bool ChooseColor(QWidget* owner, const QString& title, QColor* color) = 0;
  // The print dialog: fills `printer`; false on cancel.
  virtual bool ChoosePrinter(QWidget* owner, QPrinter* printer) = 0;

  static CommonDialogs& Current();
  static void SetCurrent(CommonDialogs* dialogs);
};

class QtCommonDialogs : public CommonDialogs {
 public:
  FileDialogResult ChooseFile(QWidget* owner, const FileDialogRequest& request) override;
  bool ChooseFont(QWidget* owner, const QString& title, QFont* font) override;
  bool ChooseColor(QWidget* owner, const QString& title, QColor* color) override;
  bool ChoosePrinter(QWidget* owner, QPrinter* printer) override;
};

// For tests: answers from queues (an empty queue is a cancel) and records the requests. A
// scripted printer choice prints to the PDF file given. Current while it lives.
class ScriptedCommonDialogs : public CommonDialogs {
 public:
  ScriptedCommonDialogs();
  ~ScriptedCommonDialogs() override;

  void AnswerFile(FileDialogResult result) { files_.push_back(std::move(result)); }
  void AnswerFont(QFont font) { fonts_.push_back(std::move(font)); }
  void AnswerColor(QColor color) { colors_.push_back(color); }
  void AnswerPrinterPdf(QString path) { printers_.push_back(std::move(path)); }
  const std::vector<FileDialogRequest>& FileRequests() const { return fileRequests_; }

  FileDialogResult ChooseFile(QWidget* owner, const FileDialogRequest& request) override;
  bool ChooseFont(QWidget* owner, const QString& title, QFont* font) override;
  bool ChooseColor(QWidget* owner, const QString& title, QColor* color) override;
  bool ChoosePrinter(QWidget* owner, QPrinter* printer) override;

 private:
  CommonDialogs* previous_;
  std::deque<FileDialogResult> files_;
  std::deque<QFont> fonts_;
  std::deque<QColor> colors_;
  std::deque<QString> printers_;
  std::vector<FileDialogRequest> fileRequests_;
};

}  // namespace platform::ui

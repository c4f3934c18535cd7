// The quick reference's application object: its start (single instance with hand-over, the
// registration switches, the start for embedding or automation), the sheet it shows, and its
// end. The applet object (CTallkit) calls BringUp. The process's platform::ui::Application
// (the program's main) drives it: its parsed command line comes in, its loop runs between
// InitInstance and ExitInstance. Kept apart from the QApplication so that a test or the
// self-test can start it twice in one process.
#pragma once

#include <memory>

#include "interp/quickref/page_services.h"
#include "platform/ui/command_line.h"

class QTimer;

namespace quickref {

class CConverter;
class SingleInstance;

class CTallkitApp {
 public:
  explicit CTallkitApp(const PageServices& services);
  ~CTallkitApp();

  enum class Start { kRun, kExit };
  /// The start. kExit with *exitCode when the program ends at once (a switch was handled, or
  /// another instance took over); kRun when the event loop is to run.
  Start InitInstance(const platform::ui::CommandLineInfo& commandLine, int* exitCode);
  /// The end: the sheet is destroyed.
  int ExitInstance();

  /// Makes the sheet (the program's main window). False, after the message, when it fails.
  bool CreateSheet();
  /// Brings the sheet up, making it when there is none.
  void BringUp();

  CConverter* Sheet() const { return sheet_.get(); }
  bool UnderUserControl() const { return userControl_; }
  /// Applet objects hold the program while they live.
  void Lock() { ++locks_; }
  void Unlock();

  /// An embedding start that no client reaches within this time ends.
  static constexpr int kIdleEmbeddingMs = 30000;

 private:
  void SheetClosed();
  void QuitWhenUnused();

  PageServices services_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<CConverter> sheet_;
  bool userControl_ = false;
  int locks_ = 0;
};

}  // namespace quickref

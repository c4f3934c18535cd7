// What the editor's main window offers its main view: the status bar for the run's progress
// and the busy text, the sentence splitter, text handed over by another program, the
// AutoVantel and AutoTrans settings, and the main tool bar.
#pragma once

#include <string>
#include <string_view>

namespace platform::ui {
class StatusBar;
}

namespace editor {

class CMainViewHost {
 public:
  virtual ~CMainViewHost() = default;
  // The main window's status bar (null: none).
  virtual platform::ui::StatusBar* MainStatusBar() = 0;
  // Sentences each followed by CR LF; empty when the splitter refuses the text.
  virtual std::string SplitSentences(std::string_view text) = 0;
  // The text another program handed over last (code page 932); only read here.
  virtual std::string PendingCommandText() const = 0;
  // Loaded files are split into sentences (AutoVantel), and translated at once (AutoTrans).
  virtual bool AutoVantel() const = 0;
  virtual bool AutoTrans() const = 0;
  // Brings the editor to the front for text handed over.
  virtual void BringEditorToFront() = 0;
  // The main tool bar's button of `id` drawn indeterminate, or not.
  virtual void SetToolButtonIndeterminate(int id, bool on) = 0;
};

}  // namespace editor

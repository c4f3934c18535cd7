// What the editor's main window offers its main view: the status bar for the run's progress
// and the busy text, the sentence splitter, text handed over by another program, the
// AutoVantel and AutoTrans settings, the main tool bar, the companion programs found at
// start-up with the dictionary items and the word registration they bring, and the clipboard.
#pragma once

#include <string>
#include <string_view>

class QMenu;

namespace platform::desktop {
class Clipboard;
}
namespace platform::ui {
class StatusBar;
}

namespace editor {

// The companion programs the editor found at start-up that the main view offers items for.
struct EditorPresence {
  bool dictionaryBrowser = false;         // vtlexview
  bool englishDictionaryBrowser = false;  // the Scrivel dictionary browser
  bool userDictionaryEditor = false;      // vzwordbook (E-to-J)
};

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

  virtual EditorPresence Presence() const { return {}; }
  // Turns the dictionary item of `menu` into the submenu of both browsers.
  virtual void AddBrowserItems(QMenu* /*menu*/) {}
  // Starts the user dictionary editor with a word to register; false when it is not there.
  virtual bool RegisterWord(const std::string& /*word*/) { return false; }
  // The clipboard the program writes (null: the view opens the desktop's itself).
  virtual platform::desktop::Clipboard* MainClipboard() { return nullptr; }
};

}  // namespace editor

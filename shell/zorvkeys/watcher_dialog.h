// The hot-key watcher's window: the list of entries with their state and key, the resident box,
// and the settings of one entry. It receives the hot keys, grabs the selection of the window in
// front and launches the pressed entry; it sits in the notification area while hidden.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>

#include "platform/com/unknown.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/hot_keys.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/run_value.h"
#include "platform/desktop/tray.h"
#include "platform/ui/dialog.h"
#include "platform/ui/profile.h"
#include "shell/applet/grab_launch.h"
#include "shell/contract/selection_sniffer_interface.h"
#include "shell/zorvkeys/hotkey_entry.h"

class QCheckBox;
class QMenu;
class QTreeView;

namespace platform::ui {
class NativeWindow;
template <class Row>
class ReportModel;
}  // namespace platform::ui

namespace shell::zorvkeys {

inline constexpr int kRunFound = 13001;
inline constexpr int kLaunchFound = 5002;
inline constexpr int kShowWindow = 32771;
inline constexpr int kExit = 32772;
inline constexpr int kTrayMenu = 12000;
inline constexpr int kSettings = 3;
inline constexpr int kHelp = 4;
inline constexpr int kTopics = 17;
inline constexpr int kAbout = 16;

struct WatcherServices {
  platform::ui::Profile* profile = nullptr;
  platform::desktop::Clipboard* clipboard = nullptr;
  platform::desktop::HotKeys* hotKeys = nullptr;
  platform::desktop::Keyboard* keyboard = nullptr;
  platform::desktop::Tray* tray = nullptr;
  platform::desktop::RunValue* run = nullptr;
  std::string program;  // what the log-in entry starts
};

class WatcherDialog : public platform::ui::Dialog {
  Q_OBJECT
 public:
  WatcherDialog(WatcherServices services, platform::com::ComPtr<IZorvSSniffer> grabber);
  ~WatcherDialog() override;

  // Builds the list, registers the wanted keys and adds the notification icon.
  bool Start();
  // Fills the list, sets the resident box and shows the window in front.
  void ShowWatcher();
  // SetResident: the log-in entry as `on` says; off ends the watcher. Answers whether the entry
  // was there.
  bool SetResident(bool on);
  // Saves the list, gives the keys back, removes the icon and destroys the window.
  void Exit();

  platform::win::HWND Handle() const;
  platform::ui::CommandTable& WatcherCommands() { return Commands(); }
  const HotkeyList& Entries() const { return list_; }
  QTreeView* List() const { return view_; }
  QCheckBox* ResidentBox() const { return resident_; }
  const GrabLaunch& Launch() const { return grab_; }
  // Opens the settings of the selected row (modal).
  void OpenSettings();
  // Called once the window is gone (the program may end).
  std::function<void()> onExit;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  void OnCancel() override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Row {
    int index;
  };
  QString CellText(const Row& row, int column) const;
  void Fill();
  void RunFound();
  void LaunchFound();
  void ReleaseModifiers(const HotkeyEntry& entry);
  void OpenHelp();
  void About();
  void ShowTrayMenu();

  WatcherServices services_;
  platform::com::ComPtr<IZorvSSniffer> grabber_;
  std::unique_ptr<platform::ui::NativeWindow> native_;
  HotkeyList list_;
  int nextId_ = kFirstHotKeyId;
  QTreeView* view_ = nullptr;
  platform::ui::ReportModel<Row>* model_ = nullptr;
  QCheckBox* resident_ = nullptr;
  QMenu* systemMenu_ = nullptr;
  QTimer grabTimer_;
  GrabLaunch grab_;
  HotkeyEntry* found_ = nullptr;
  bool settingsOpen_ = false;
  bool aboutOpen_ = false;
  bool listening_ = false;
  bool iconShown_ = false;
  bool exited_ = false;
};

}  // namespace shell::zorvkeys

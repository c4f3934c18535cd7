// The operation panel's window: a small topmost frame with one tool bar button for every
// component entry, or an icon in the notification area instead. A click launches the entry,
// after grabbing the user's selection when the entry wants it.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/com/unknown.h"
#include "platform/desktop/clipboard.h"
#include "platform/desktop/tray.h"
#include "platform/ui/command_table.h"
#include "platform/ui/profile.h"
#include "shell/applet/grab_launch.h"
#include "shell/components/component_list.h"
#include "shell/contract/selection_sniffer_interface.h"

class QMenu;

namespace platform::ui {
class NativeWindow;
class ToolBar;
}  // namespace platform::ui

namespace shell::opdeck {

class PanelFrame : public QWidget {
  Q_OBJECT
 public:
  // `grabber` may be null (the selection is then never grabbed); `clipboard` and `tray` are the
  // program's. Nothing is made until Create.
  PanelFrame(platform::ui::Profile& profile, platform::desktop::Clipboard& clipboard,
             platform::desktop::Tray& tray, platform::com::ComPtr<IZorvSSniffer> grabber);
  ~PanelFrame() override;

  // Builds the list and the tool bar, restores the bar, joins the clipboard's listeners. False
  // when a component's server lacks the icon its entry names (the panel cannot start).
  bool Create();
  // Shown as the start says: into the notification area when it was there last time (and the
  // desktop has one), else on the screen at the saved position.
  void ShowAsSaved();
  // Show from another program: restored, or into the notification area again.
  void ShowFromCom();

  platform::ui::CommandTable& Commands() { return commands_; }
  platform::win::HWND Handle() const;
  const ComponentList& Entries() const { return list_; }
  platform::ui::ToolBar* Bar() const { return bar_; }
  bool InTray() const { return inTray_; }
  bool Small() const { return small_; }
  bool ListChanged() const { return changed_; }
  const GrabLaunch& Launch() const { return grab_; }

  // The system menu's items (a context menu of the frame here) and the menus built from the list.
  QMenu* SystemMenu() const { return systemMenu_; }
  QMenu* HelpMenu() const { return helpMenu_; }
  QMenu* BuildTrayMenu();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool MakeToolBar();
  void Wire();
  void Save();
  void LaunchEntry(int id);
  void LaunchFound();
  void OpenEntryHelp(int id);
  void ToggleSize();
  void IntoTray();
  void OutOfTray();
  void ShowTrayMenu();
  void About();
  void Relayout();

  platform::ui::Profile& profile_;
  platform::desktop::Clipboard& clipboard_;
  platform::desktop::Tray& tray_;
  platform::com::ComPtr<IZorvSSniffer> grabber_;
  platform::ui::CommandTable commands_;
  std::unique_ptr<platform::ui::NativeWindow> native_;
  ComponentList list_;
  platform::ui::ToolBar* bar_ = nullptr;
  QMenu* systemMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QMenu* clipboardMenu_ = nullptr;
  QTimer grabTimer_;
  GrabLaunch grab_;
  ComponentEntry* launching_ = nullptr;
  bool changed_ = false;
  bool inTray_ = false;
  bool small_ = false;
  bool aboutOpen_ = false;
  bool listening_ = false;
  bool saved_ = false;
};

}  // namespace shell::opdeck

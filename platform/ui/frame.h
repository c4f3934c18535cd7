// Frame windows: the main window of a program (normal), a small tool window (Qt::Tool, a
// caption and no task-bar entry), or a frame of several documents (a QMdiArea in the middle).
// Each has a native window (its handle for posts from anywhere), a command table chained to the
// application's, its placement in the profile, and a system menu: the window manager owns the
// real one under X11, so the frame's own opens with Alt+Space and carries the items a program
// adds; its commands go to OnSysCommand.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/command_table.h"
#include "platform/ui/native_window.h"
#include "platform/ui/placement.h"

class QMdiArea;

namespace platform::ui {

class Profile;

enum class FrameKind { kNormal, kTool, kMdi };

// System commands (WM_SYSCOMMAND ids) of the frame's own system menu.
inline constexpr int SC_SIZE = 0xF000;
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_MAXIMIZE = 0xF030;
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_RESTORE = 0xF120;

class Frame : public QMainWindow {
  Q_OBJECT

 public:
  explicit Frame(FrameKind kind = FrameKind::kNormal, QWidget* parent = nullptr);
  ~Frame() override;

  FrameKind Kind() const { return kind_; }
  // The platform/win handle of the frame, valid in every process.
  win::HWND GetSafeHwnd() const { return native_->Handle(); }
  NativeWindow& Native() { return *native_; }
  // The frame's commands; unhandled ones go on to the application's.
  CommandTable& Commands() { return commands_; }
  // The document area of an MDI frame (null for the others).
  QMdiArea* MdiArea() const { return mdi_; }

  // Placement under `section`\`entry` as the ten-number text: Restore applies a stored one
  // (clamped to the work area) and answers whether there was one; Save writes the current one
  // (flag WPF_RESTORETOMAXIMIZED when maximised).
  bool RestorePlacement(Profile& profile, std::string_view section, std::string_view entry);
  bool SavePlacement(Profile& profile, std::string_view section, std::string_view entry) const;

  // The system menu: restore, move, size, minimise, maximise, close, and what is added to it.
  QMenu* SystemMenu() { return &systemMenu_; }
  // Adds an item whose id goes to OnSysCommand (a separator for id 0).
  QAction* AddSystemMenuItem(int id, const QString& text);
  // The handler of system commands: true when it took the command; otherwise the frame does
  // the standard ones (minimise, maximise, restore, close).
  void OnSysCommand(std::function<bool(int id)> handler) { sysCommand_ = std::move(handler); }
  void SysCommand(int id);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FrameKind kind_;
  CommandTable commands_;
  std::unique_ptr<NativeWindow> native_;
  QMdiArea* mdi_ = nullptr;
  QMenu systemMenu_;
  std::function<bool(int)> sysCommand_;
};

}  // namespace platform::ui

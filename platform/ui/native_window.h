// The platform/win window of a Qt window: the handle the programs give to other processes and
// to their own posts ("GetSafeHwnd"), valid in every process of the user. Messages that reach
// it (posted, sent, registered, timers) go to the handlers set here, on the GUI thread, while the
// Qt loop pumps. Unhandled WM_COMMAND runs the command table's command (LOWORD(wParam)), and
// WM_CLOSE closes the widget.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string_view>

#include "platform/win/messages.h"

namespace platform::ui {

class CommandTable;

class NativeWindow {
 public:
  using Handler = std::function<win::LRESULT(win::WPARAM, win::LPARAM)>;

  // Makes the window on the calling thread (the widget's), titled `title`.
  NativeWindow(QWidget* widget, std::string_view title);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  win::HWND Handle() const { return hwnd_; }
  QWidget* Widget() const { return widget_; }

  // The handler of one message number (a registered one too); replaces an earlier one.
  void On(win::UINT message, Handler handler);
  // Where WM_COMMAND goes when no handler of WM_COMMAND is set.
  void SetCommands(CommandTable* commands) { commands_ = commands; }

  // The Qt widget whose window `hwnd` is, when it lives in this process; else null.
  static QWidget* WidgetOf(win::HWND hwnd);
  // The native window of a widget (or of the nearest ancestor that has one); else null.
  static NativeWindow* Of(const QWidget* widget);

 private:
  static win::LRESULT Proc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l);

  QPointer<QWidget> widget_;
  win::HWND hwnd_ = win::HWND_NULL;
  std::map<win::UINT, Handler> handlers_;
  CommandTable* commands_ = nullptr;
};

inline constexpr win::UINT WM_COMMAND = 0x0111;
inline constexpr win::UINT WM_SYSCOMMAND = 0x0112;
inline constexpr uint16_t LoWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
inline constexpr uint16_t HiWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }

}  // namespace platform::ui

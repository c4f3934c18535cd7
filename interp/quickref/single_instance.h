// One running quick reference per user session (the first step of the program's start). The first start
// creates the mutex "ZorvVtquickref" (platform/win: it lasts while its holder keeps it, and goes with the
// process however it ends) and makes a hand-over window: a platform/win window of its GUI
// thread titled like the mutex, whose handle it writes to "<session>/instances/ZorvVtquickref"
// (platform/win finds windows by title only within a process; handles hold in every process).
// A later start reads the handle and sends the window the registered message
// "ZorvVtquickref.Show", which brings the sheet up as the applet object's Show does, and ends. This stands in
// for the applet framework's ShowRunningInstance (which creates the running program's applet object and calls
// Show) until the applet framework exists; only this user's processes share the session in which the mutex,
// the window and the message live.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/win/handles.h"
#include "platform/win/messages.h"

namespace platform::ui {
class NativeWindow;
}

namespace quickref {

class SingleInstance {
 public:
  explicit SingleInstance(std::string name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  /// True when this is the first start: the mutex is now held (until this object goes). False
  /// when it already existed. When no mutex can be made (no usable session folder) there is
  /// nothing to compare with, and this start runs.
  bool Acquire();
  /// Makes the hand-over window: `onShow` runs on this (the GUI) thread for each later start.
  bool Listen(std::function<void()> onShow);
  /// From a later start: asks the running instance to show itself, waiting at most `timeoutMs`
  /// for its hand-over window (the first start may hold the mutex and not yet have made it).
  /// True when the running instance answered.
  static bool HandOver(const std::string& name, int timeoutMs);

  /// The hand-over message's registered name for the instance `name`.
  static std::string MessageName(const std::string& name) { return name + ".Show"; }
  /// The file that holds the running instance's hand-over window; empty without a session.
  static std::string WindowFile(const std::string& name);
  /// The handle written in such a file: its decimal value and a line end, nothing else.
  static platform::win::HWND ParseWindowFile(const std::string& text);

 private:
  std::string name_;
  platform::win::HANDLE mutex_ = nullptr;
  std::unique_ptr<platform::ui::NativeWindow> window_;
  std::string published_;  // the window file this instance wrote
};

}  // namespace quickref

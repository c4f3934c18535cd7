// The Qt event loop of the GUI thread pumps the thread's platform/win queue: messages posted and
// sent to the program's windows (from this process or another), registered messages, timers,
// and the calls made to the thread's single-threaded apartment. A WM_QUIT taken from the queue
// ends the Qt loop with its exit code.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>

#include "platform/win/messages.h"

namespace platform::ui {

class MessagePump : public QObject {
  Q_OBJECT

 public:
  // Pumps the queue of the calling thread (the GUI thread) from now on.
  explicit MessagePump(QObject* parent = nullptr);
  ~MessagePump() override;

  // Messages posted to the thread itself (no window), as PostThreadMessage sends them.
  void SetThreadMessageHandler(std::function<void(const win::MSG&)> handler) {
    threadHandler_ = std::move(handler);
  }
  // Handles what is queued now (the loop does this by itself; a long task may call it).
  void Pump();

 private:
  static void OnThreadMessage(const win::MSG& m, void* self);

  QSocketNotifier notifier_;
  QTimer timers_;
  std::function<void(const win::MSG&)> threadHandler_;
};

}  // namespace platform::ui

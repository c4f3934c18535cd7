// Idle processing as the programs expect it: once the event queue has drained, the handler is
// called with a count that starts at 0 and grows by one for each further call; while it answers
// true ("more idle work") it is called again after whatever events have arrived meanwhile;
// once it answers false it rests until the next event that is the program's or the user's (input,
// a timer, a posted call or command, a message from platform/win, a window shown or activated),
// and then starts again at 0. Painting and the hook's own timer do not wake it.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform::ui {

class IdleHook : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<bool(long count)>;

  explicit IdleHook(QObject* parent = nullptr);
  ~IdleHook() override;

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Starts idle processing again at count 0 after the queue drains (as a new event does).
  void Wake();
  bool Resting() const { return !timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  Handler handler_;
  QTimer timer_;
  long count_ = 0;
  bool running_ = false;
};

}  // namespace platform::ui

#include "platform/ui/idle_hook.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform::ui {

IdleHook::IdleHook(QObject* parent) : QObject(parent), timer_(this) {
  // A zero timer fires once the queue has no other events: Qt's form of "the queue is idle".
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &IdleHook::Run);
  if (auto* app = QCoreApplication::instance()) app->installEventFilter(this);
  timer_.start();
}

IdleHook::~IdleHook() {
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void IdleHook::Wake() {
  count_ = 0;
  if (!timer_.isActive()) timer_.start();
}

void IdleHook::Run() {
  if (running_) return;  // a handler that runs a nested loop is not re-entered
  running_ = true;
  bool more = handler_ ? handler_(count_) : false;
  running_ = false;
  if (more) {
    ++count_;
  } else {
    count_ = 0;
    timer_.stop();
  }
}

bool IdleHook::eventFilter(QObject* watched, QEvent* event) {
  if (timer_.isActive() || watched == &timer_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
      Wake();
      break;
    case QEvent::Timer:
      // The program's own timers; widgets' internal ones (a blinking caret) are not news, nor
      // is another hook's turn.
      if (watched->inherits("QTimer") && !qobject_cast<IdleHook*>(watched->parent())) Wake();
      break;
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Close:
    case QEvent::Drop:
      Wake();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace platform::ui

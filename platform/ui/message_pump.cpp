#include "platform/ui/message_pump.h"

#include <QCoreApplication>

namespace platform::ui {

namespace {
// Messages taken per turn, so that a flood of posts cannot starve painting and input.
constexpr size_t kBatch = 64;
}  // namespace

MessagePump::MessagePump(QObject* parent)
    : QObject(parent), notifier_(win::QueueWakeFd(), QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &MessagePump::Pump);
  timers_.setSingleShot(true);
  connect(&timers_, &QTimer::timeout, this, &MessagePump::Pump);
  // Whatever was queued before the loop started.
  QTimer::singleShot(0, this, &MessagePump::Pump);
}

MessagePump::~MessagePump() = default;

void MessagePump::OnThreadMessage(const win::MSG& m, void* self) {
  auto* pump = static_cast<MessagePump*>(self);
  if (pump->threadHandler_) pump->threadHandler_(m);
}

void MessagePump::Pump() {
  win::PumpResult r = win::PumpQueue(kBatch, &MessagePump::OnThreadMessage, this);
  if (r.quit) QCoreApplication::exit(r.exitCode);
  if (r.nextTimerMs >= 0)
    timers_.start(r.nextTimerMs);
  else
    timers_.stop();
}

}  // namespace platform::ui

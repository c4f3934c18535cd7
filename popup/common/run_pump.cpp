#include "popup/common/run_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace popup {

void PumpOneMessage() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WaitForMessage(int ms) {
  // The timer bounds the rest, so the progress bar still creeps while the engine works.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(ms);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace popup

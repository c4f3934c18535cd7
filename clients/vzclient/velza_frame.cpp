/*
 * Ties a Qt window to the translation logic: the end message arriving at the window's handle is
 * passed to that logic, and closing or deleting the window leads to one shared end.
 */
#include "clients/vzclient/velza_frame.h"

namespace vzclient {

namespace win = platform::win;

CVelzaFrame::CVelzaFrame(QWidget* parent)
    : QMainWindow(parent), native_(this, "CVelzaFrame"), logic_(*this, *this) {
  native_.On(EndTranslationMessage(), [this](win::WPARAM w, win::LPARAM l) -> win::LRESULT {
    try {
      return OnVelzaEndTranslation(w, l);
    } catch (...) {
      // Shown already; the loop goes on.
      return 0;
    }
  });
}

CVelzaFrame::~CVelzaFrame() { EndOnce(); }

bool CVelzaFrame::PostToFrame(win::UINT message) {
  return win::PostMessage(native_.Handle(), message, 0, 0) != 0;
}

void CVelzaFrame::OnDestroy() { logic_.OnDestroy(); }

void CVelzaFrame::EndOnce() {
  if (ended_) return;
  // Set before the call, so that a close during OnDestroy cannot start it again.
  ended_ = true;
  OnDestroy();
}

void CVelzaFrame::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // A close that was refused leaves the job running.
  if (event->isAccepted()) EndOnce();
}

}  // namespace vzclient

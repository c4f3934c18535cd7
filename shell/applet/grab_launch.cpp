/*
 * Runs the grab as a small state machine: Begin arms the timer, then either a clipboard text or
 * the timer ends the wait through Finish. Once waiting_ is false, late events launch nothing.
 */
#include "shell/applet/grab_launch.h"

namespace shell {

void GrabLaunch::Begin(bool grabber, bool sniffer) {
  text_.clear();
  if (grabber && sniffer) {
    waiting_ = true;
    readFailed_ = false;
    hooks_.sniff();
    hooks_.timer(true);
    return;
  }
  hooks_.launch();
}

void GrabLaunch::ClipboardChanged(bool textOnClipboard) {
  if (waiting_ && textOnClipboard) {
    std::optional<std::string> text = hooks_.readText();
    if (text && !text->empty())
      text_ = *text;
    else
      readFailed_ = true;
  }
  // After one failed or empty read the launch is left to the timer, which reads once more.
  if (!readFailed_ && !text_.empty() && waiting_) Finish();
}

void GrabLaunch::TimerElapsed() {
  if (!waiting_) {
    hooks_.timer(false);
    return;
  }
  if (readFailed_) {
    if (std::optional<std::string> text = hooks_.readText(); text) text_ = *text;
  }
  Finish();
  readFailed_ = false;
}

void GrabLaunch::Finish() {
  hooks_.timer(false);
  hooks_.launch();
  waiting_ = false;
}

}  // namespace shell

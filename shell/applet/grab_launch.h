// The launch of an entry that wants the user's selection: the grabber makes the window in front
// copy it, the clipboard's change brings the text, and the entry is launched with it, or after
// one second without it. The program supplies the grabber, the timer, the clipboard and the
// launch; this class keeps the state between them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shell {

class GrabLaunch {
 public:
  struct Hooks {
    // Makes the window in front copy its selection (the grabber's KeyboardEventCtrlC).
    std::function<void()> sniff;
    // Starts (true) or stops the one-second timer.
    std::function<void(bool start)> timer;
    // Posts the launch of the entry found before, with Text().
    std::function<void()> launch;
    // The clipboard's text (code page 932); nothing when it cannot be read.
    std::function<std::optional<std::string>()> readText;
  };
  explicit GrabLaunch(Hooks hooks) : hooks_(std::move(hooks)) {}

  // A launch begins: the text is cleared; with a grabber and an entry that wants the selection
  // the grab starts, otherwise the launch is posted at once. A second begin while waiting
  // replaces the first and restarts the timer.
  void Begin(bool grabber, bool sniffer);
  // The clipboard changed (textOnClipboard: it holds text now).
  void ClipboardChanged(bool textOnClipboard);
  // The timer ran out.
  void TimerElapsed();

  bool Waiting() const { return waiting_; }
  const std::string& Text() const { return text_; }

 private:
  void Finish();

  Hooks hooks_;
  bool waiting_ = false;
  bool readFailed_ = false;
  std::string text_;
};

}  // namespace shell

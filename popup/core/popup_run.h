// The pop-up translator's run: the text handed over is split into sentences, which go to the
// engine of the run's direction one after another while the window's messages are pumped; the
// formatted lines fill the view, and the whole result can go to the clipboard at the end. The
// run is driven from the application's idle time (Step). What the run needs of its window and
// of the engines is PopupHost, so the logic is tested without a display or engines.
#pragma once

#include <cstdint>
#include <string>

#include "popup/core/run_engines.h"

namespace popup {

// Direction of a run.
inline constexpr int kDirectionUnknown = 0;
inline constexpr int kDirectionE2J = 1;
inline constexpr int kDirectionJ2E = 2;

// States of a run.
enum class RunState { kIdle = 0, kBusy = 1, kTaken = 2, kTranslated = 3, kDone = 4 };

class PopupHost : public RunEngines {
 public:
  virtual bool ViewIsActive() = 0;
  virtual void SetViewText(const std::string& text) = 0;
  // The progress control: shown or hidden, its position 0..100.
  virtual void ShowProgress(bool show) = 0;
  virtual void SetProgress(int position) = 0;
  virtual int Progress() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void MessageBox(const std::string& text) = 0;
  virtual void Beep() = 0;
  // Puts `text` on the clipboard with the program's mark; false when nothing was written.
  virtual bool CopyToClipboard(const std::string& text) = 0;
  virtual void PostClose() = 0;

 protected:
  ~PopupHost() = default;
};

class PopupRun {
 public:
  explicit PopupRun(PopupHost& host) : host_(host) {}

  // What the window was given and which engines it has.
  void SetEngines(bool e2j, bool j2e) {
    e2jAvailable_ = e2j;
    j2eAvailable_ = j2e;
  }
  bool E2JAvailable() const { return e2jAvailable_; }
  bool J2EAvailable() const { return j2eAvailable_; }
  const std::string& GetText() const { return source_; }
  void SetText(std::string text) { source_ = std::move(text); }
  int GetDirection() const { return direction_; }
  void SetDirection(int direction) { direction_ = direction; }
  bool OutputCB() const { return outputCB_; }
  void SetOutputCB(bool on) { outputCB_ = on; }

  RunState GetStatus() const { return state_; }
  int GetE2JStatus() const { return e2jStatus_; }
  int GetPercent() const;
  const std::string& Result() const { return result_; }

  // The stop command; and closing during a run, which closes once the run has ended.
  void Cancel() { cancel_ = true; }
  void RequestQuit() {
    cancel_ = true;
    quitRequested_ = true;
  }
  bool QuitRequested() const { return quitRequested_; }

  // The engine's end of the current sentence (OnEndTranslation, FinishTranslate).
  void OnSentenceDone() { sentenceDone_ = true; }

  // Command 102: a run of the source text is taken when idle.
  void Begin();
  // One idle step; true while it wants more idle time.
  bool Step();
  // The whole run of the taken text (state 2), pumping messages while each sentence runs.
  void TranslateLoop();
  // Delivers the result (state 3).
  void Finish();

  bool TranslateSentence(const std::string& sentence);
  void StartE2J(const std::string& sentence);
  bool StartJ2E(const std::string& sentence);
  void StopTranslation();
  std::string GetResult();

 private:
  // A run that ends without Finish: the progress control goes, the counts are reset.
  void Abandon();

  PopupHost& host_;
  bool e2jAvailable_ = false, j2eAvailable_ = false;
  bool outputCB_ = true;
  int direction_ = kDirectionUnknown;
  std::string source_, runText_, result_;
  int64_t total_ = 0, done_ = 0;
  RunState state_ = RunState::kIdle;
  bool cancel_ = false, quitRequested_ = false, sentenceDone_ = false;
  int e2jStatus_ = 0;
  std::string current_;
};

}  // namespace popup

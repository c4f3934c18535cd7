// Scripted engines, splitter and window for the runs: sentences are the source's lines, an
// engine ends a sentence after a set number of pumps, and everything the run does is recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "popup/core/halt_run.h"
#include "popup/core/popup_run.h"

namespace popup::testing {

// What both hosts share: the engines and the splitter.
struct FakeEngines {
  std::deque<std::string> sentences;
  int pumps = 0, waits = 0;
  int pumpsPerSentence = 2;  // pumps until the engine's end arrives
  int untilDone = -1;        // pumps left for the running sentence (-1: none running)
  std::function<void()> done;
  std::function<void(int)> onPump;  // sees the pump's number
  std::vector<std::string> started;
  bool e2jThrows = false;
  std::vector<int> j2eAnswers;  // answers of J2ETranslate before 1
  int j2eStatus = 1;
  size_t busyAfter = SIZE_MAX;  // from this many started sentences on, the J-to-E engine is busy
  int stops = 0;
  std::string lastTranslation;

  bool SetSource(const std::string& text) {
    sentences.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, '\n');) sentences.push_back(line);
    return true;
  }
  bool NextSentence(std::string& s) {
    if (sentences.empty()) return false;
    s = sentences.front();
    sentences.pop_front();
    return true;
  }
  void Pump() {
    ++pumps;
    if (onPump) onPump(pumps);
    if (untilDone > 0 && --untilDone == 0) {
      untilDone = -1;
      done();
    }
  }
  void StartE2J(const std::string& s) {
    if (e2jThrows) throw long{-1};
    started.push_back(s);
    lastTranslation = "J(" + s + ")";
    untilDone = pumpsPerSentence;
  }
  int StartJ2E(const std::string& s) {
    if (!j2eAnswers.empty()) {
      int a = j2eAnswers.front();
      j2eAnswers.erase(j2eAnswers.begin());
      return a;
    }
    if (started.size() >= busyAfter) return 0;
    started.push_back(s);
    lastTranslation = "E(" + s + ")";
    untilDone = pumpsPerSentence;
    return 1;
  }
};

// The engine side of both hosts, over FakeEngines; `Run` is told when a sentence ends.
template <class Host, class Run>
class FakeRunEngines : public Host {
 public:
  FakeEngines e;
  Run* run = nullptr;

  FakeRunEngines() {
    e.done = [this] { run->OnSentenceDone(); };
  }
  void E2JTranslate(const std::string& s) override { e.StartE2J(s); }
  void E2JStop() override {
    ++e.stops;
    e.untilDone = -1;
  }
  std::string E2JTranslation() override { return e.lastTranslation; }
  int J2ETranslate(const std::string& s) override { return e.StartJ2E(s); }
  void J2EInterrupt() override {
    ++e.stops;
    e.untilDone = -1;
  }
  int J2EStatus() override { return e.j2eStatus; }
  void J2EActiveText(std::string& s, std::string& t) override {
    s = e.started.empty() ? "" : e.started.back();
    t = e.lastTranslation;
  }
  std::string J2EMessage(int status) override { return "M" + std::to_string(status); }
  bool SetSource(const std::string& t) override { return e.SetSource(t); }
  bool NextSentence(std::string& s) override { return e.NextSentence(s); }
  void PumpMessage() override { e.Pump(); }
  void WaitForMessage() override { ++e.waits; }
};

class FakePopupHost final : public FakeRunEngines<PopupHost, PopupRun> {
 public:
  bool viewActive = true;
  std::string view;
  bool progressShown = false;
  int progress = 0;
  std::string status;
  std::vector<std::string> boxes, clipboard;
  int beeps = 0, closes = 0;

  bool ViewIsActive() override { return viewActive; }
  void SetViewText(const std::string& t) override { view = t; }
  void ShowProgress(bool show) override { progressShown = show; }
  void SetProgress(int p) override { progress = p; }
  int Progress() override { return progress; }
  void SetStatusText(const std::string& t) override { status = t; }
  void MessageBox(const std::string& t) override { boxes.push_back(t); }
  void Beep() override { ++beeps; }
  bool CopyToClipboard(const std::string& t) override {
    clipboard.push_back(t);
    return true;
  }
  void PostClose() override { ++closes; }
};

class FakeHaltHost final : public FakeRunEngines<HaltHost, HaltRun> {
 public:
  int progress = 0;
  std::vector<int> progressSeen;
  std::string messageLine;
  bool messageShown = false;
  int hides = 0;

  void SetProgress(int p) override {
    progress = p;
    progressSeen.push_back(p);
    messageShown = false;
  }
  int Progress() override { return progress; }
  void ShowMessageLine(const std::string& t) override {
    messageLine = t;
    messageShown = true;
  }
  void HideWindow() override { ++hides; }
};

}  // namespace popup::testing

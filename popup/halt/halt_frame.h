// The macro helper's main window, one a process: a caption-only tool window, always on top,
// 300 by 50 pixels in the middle of the work area, over the run of HaltRun. The E-to-J build's
// frame is a CVelzaFrame (vzhalt), the J-to-E build's a CTirunFrameWnd (tzhalt); each makes its
// engine client and the sentence splitter as it is created (Create: false after the failure's
// box) and lets them go when it is destroyed.
#pragma once

#include <QCloseEvent>
#include <string>

#include "clients/tzclient/tirun_frames.h"
#include "clients/vzclient/velza_frame.h"
#include "popup/common/vantel_splitter.h"
#include "popup/core/halt_run.h"
#include "popup/halt/halt_view.h"

namespace popup {

// What both frames share: the view, the splitter, the waits and the run.
class HaltFrameCommon : public HaltHost {
 public:
  HaltRun& Run() { return run_; }
  HaltView* View() const { return view_; }
  // The caption: the title, or the program's own name when the title is empty.
  void SetTitle(const std::string& cp932);

  // HaltHost: everything but the engine.
  bool SetSource(const std::string& text) override { return splitter_.SetSourceObject(text); }
  bool NextSentence(std::string& sentence) override { return splitter_.GetDestinyObject(sentence); }
  void PumpMessage() override;
  void WaitForMessage() override;
  void SetProgress(int position) override { view_->SetProgress(position); }
  int Progress() override { return view_->Progress(); }
  void ShowMessageLine(const std::string& text) override { view_->ShowMessageLine(text); }
  void HideWindow() override { window_->hide(); }

  // The engine's parts the other direction has: unused.
  void E2JTranslate(const std::string&) override { throw long{-1}; }
  void E2JStop() override {}
  std::string E2JTranslation() override { return {}; }
  int J2ETranslate(const std::string&) override { return -1; }
  void J2EInterrupt() override {}
  int J2EStatus() override { return -1; }
  void J2EActiveText(std::string&, std::string&) override {}
  std::string J2EMessage(int) override { return {}; }

 protected:
  HaltFrameCommon(QMainWindow* window, bool j2e);
  ~HaltFrameCommon() = default;
  // The window's look and place, and the splitter.
  bool CreateCommon();
  // While a run is open the window stays (a beep); otherwise it only hides: the engine and the
  // splitter live as long as the process.
  void HandleClose(QCloseEvent* event);

  QMainWindow* window_;
  HaltView* view_;
  VantelSplitter splitter_;
  HaltRun run_;
  bool j2e_;
};

class VzhaltFrame final : public vzclient::CVelzaFrame, public HaltFrameCommon {
 public:
  VzhaltFrame();
  ~VzhaltFrame() override;
  bool Create();

  void E2JTranslate(const std::string& sentence) override { vzTranslateEx(sentence.c_str()); }
  void E2JStop() override { vzStopTranslation(); }
  std::string E2JTranslation() override;

 protected:
  void OnEndTranslation() override { run_.OnSentenceDone(); }
  void closeEvent(QCloseEvent* event) override { HandleClose(event); }
};

class TzhaltFrame final : public tzclient::CTirunFrameWnd, public HaltFrameCommon {
 public:
  TzhaltFrame();
  ~TzhaltFrame() override;
  bool Create();

  int J2ETranslate(const std::string& sentence) override;
  void J2EInterrupt() override { tzInterrupt(); }
  int J2EStatus() override { return tzGetErrorID(); }
  void J2EActiveText(std::string& source, std::string& translation) override {
    tzGetActiveText(source, translation);
  }
  std::string J2EMessage(int status) override;
  void FinishTranslate() override { run_.OnSentenceDone(); }

 protected:
  void closeEvent(QCloseEvent* event) override { HandleClose(event); }

 private:
  bool initialized_ = false;
};

}  // namespace popup

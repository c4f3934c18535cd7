// The pop-up translator's main window: a two-engine frame with a read-only view of the run's
// lines, the tool bar (stop, clipboard output), a status bar with the run's progress, and the
// run itself (PopupRun), which this window serves as its PopupHost. Created hidden by the
// applet when a text arrives; Create says whether the engines and the splitter are there.
#pragma once

#include <QCloseEvent>
#include <memory>
#include <string>

#include "clients/tzclient/tirun_properties.h"
#include "platform/ui/command_table.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rich_text_view.h"
#include "popup/common/vantel_splitter.h"
#include "popup/core/popup_run.h"
#include "popup/popup/popup_build.h"
#include "popup/popup/vt_frame.h"

namespace platform::ui {
class StatusBar;
class Profile;
}  // namespace platform::ui
namespace shell {
class MainToolBar;
}

namespace popup {

// Command ids of the window.
inline constexpr int ID_TRANSLATE = 102;
inline constexpr int ID_STOP = 32771;
inline constexpr int ID_SETTINGS = 32773;
inline constexpr int ID_OUTPUT_CB = 32774;
inline constexpr int ID_VIEW_FONT = 32779;
inline constexpr int ID_WORD_WRAP = 32781;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_HELP = 57667;

// The read-only view: no typing, no drops; the context menu copies or clears.
class CPopupView : public platform::ui::RichTextView {
 public:
  CPopupView(platform::ui::RichText& model, platform::ui::CommandTable& commands, QWidget* parent);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  platform::ui::CommandTable& commands_;
};
class CVzpopupView final : public CPopupView {
  using CPopupView::CPopupView;
};
class CTzpopupView final : public CPopupView {
  using CPopupView::CPopupView;
};

class CMainFrame final : public CVTFrameWnd, public PopupHost {
 public:
  CMainFrame(const PopupBuild& build, platform::ui::Profile& profile);
  ~CMainFrame() override;

  // The window's making (OnCreate): tool bar, status bar, the splitter and the engines; false
  // (after its box) when the splitter or every engine is missing.
  bool Create();

  PopupRun& Run() { return run_; }
  CPopupView* View() const { return view_; }
  platform::ui::RichText& Text() { return model_; }
  platform::ui::StatusBar* Status() const { return status_; }
  platform::ui::CommandTable& Commands() { return commands_; }

  // Command 102.
  void OnTranslate();

  // PopupHost.
  void E2JTranslate(const std::string& sentence) override { vzTranslateEx(sentence.c_str()); }
  void E2JStop() override { vzStopTranslation(); }
  std::string E2JTranslation() override;
  int J2ETranslate(const std::string& sentence) override;
  void J2EInterrupt() override { tirun_.tzInterrupt(); }
  int J2EStatus() override { return tirun_.tzGetErrorID(); }
  void J2EActiveText(std::string& source, std::string& translation) override {
    tirun_.tzGetActiveText(source, translation);
  }
  std::string J2EMessage(int status) override;
  bool SetSource(const std::string& text) override { return splitter_.SetSourceObject(text); }
  bool NextSentence(std::string& sentence) override { return splitter_.GetDestinyObject(sentence); }
  void PumpMessage() override;
  void WaitForMessage() override;
  bool ViewIsActive() override { return view_ != nullptr; }
  void SetViewText(const std::string& text) override;
  void ShowProgress(bool show) override;
  void SetProgress(int position) override;
  int Progress() override;
  void SetStatusText(const std::string& text) override;
  void MessageBox(const std::string& text) override;
  void Beep() override;
  bool CopyToClipboard(const std::string& text) override;
  void PostClose() override;

 protected:
  void OnEndTranslation() override { run_.OnSentenceDone(); }
  void FinishTranslate() override { run_.OnSentenceDone(); }
  void OnDestroy() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCommands();
  void ShowSettings();
  void ChooseFont();
  void CopySelection();
  void Cleanup();

  const PopupBuild& build_;
  platform::ui::Profile& profile_;
  PopupRun run_;
  VantelSplitter splitter_;
  tzclient::CTirunProperties tzSettings_;
  platform::ui::CommandTable commands_;
  platform::ui::RichText model_;
  CPopupView* view_ = nullptr;
  platform::ui::StatusBar* status_ = nullptr;
  shell::MainToolBar* toolBar_ = nullptr;
  bool wordWrap_ = true;
  bool cleaned_ = false;
};

}  // namespace popup

/*
 * Runs the pop-up translator as an applet for either direction. A command puts its text and
 * direction into the frame's run and posts the translate command; once that has begun the run,
 * OnIdle advances it step by step. The self-test and the sample scenario drive the same run
 * through TranslateNow, without waiting for idle time. The frame is missing when its splitter or
 * engine could not be started, so Frame() is tested before use. Definition derives the applet's
 * registration from the build.
 */
#include "popup/popup/popup_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "platform/text/cp932.h"
#include "popup/common/run_pump.h"
#include "popup/contract/popup_itf.h"
#include "popup/popup/main_frame.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/applet_object.h"

namespace popup {

using namespace platform::com;
namespace text = platform::text;

namespace {

class PopupApp final : public shell::AppletApplication {
 public:
  PopupApp(int& argc, char** argv, const shell::AppletDefinition& definition, const PopupBuild& build)
      : AppletApplication(argc, argv, definition), build_(build) {}

  // Null when there is no main window.
  CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(MainWindow()); }

  // Command and PanelCommand: the text and the build's direction, then command 102.
  HRESULT OnCommand(LONG, const std::string& cp932) override {
    EnsureMainWindow();
    if (CMainFrame* frame = Frame()) {
      frame->Run().SetText(cp932);
      frame->Run().SetDirection(build_.j2e ? kDirectionJ2E : kDirectionE2J);
      // Comes after the text and direction, because OnTranslate begins the run with what is set by
      // then.
      frame->Commands().Post(ID_TRANSLATE);
    }
    // Says only that the command was taken: the translation comes later, and without a frame
    // nothing is queued.
    return S_OK;
  }
  HRESULT OnPanelCommand(LONG command, const std::string& cp932) override {
    return OnCommand(command, cp932);
  }

 protected:
  bool OnAppletStart() override {
    AddScenario("translated", [this] {
      const char* sample = build_.j2e ? "猫がマットの上に座った。彼は学生です。私は本を読む。"
                                      : "The cat sat on the mat. He is a student. I read a book every day.";
      TranslateNow(text::Utf8ToCp932(sample));
    });
    return true;
  }
  QWidget* CreateMainWindow() override {
    auto* frame = new CMainFrame(build_, GetProfile());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (!frame->Create()) {
      // WA_DeleteOnClose acts only on a close, and this frame was never shown or closed, so it is
      // deleted by hand.
      delete frame;
      return nullptr;
    }
    platform::ui::SetCommandsOf(frame, &frame->Commands());
    return frame;
  }
  bool OnIdle(long count) override {
    const bool more = AppletApplication::OnIdle(count);
    CMainFrame* frame = Frame();
    // Step has its own statement so that it runs even when the base class wants more idle time;
    // inside the || it would be skipped whenever more is true.
    const bool step = frame && frame->Run().Step();
    return more || step;
  }
  int SelfTest() override {
    // The window is up; a short text through the engine must come back translated.
    CMainFrame* frame = Frame();
    if (!frame || !frame->isVisible()) return 1;
    const std::string source = text::Utf8ToCp932(build_.j2e ? "彼は学生です。" : "He is a student.");
    if (!TranslateNow(source)) return 1;
    const std::string shown = frame->Text().Text();
    std::fprintf(stderr, "%s\n", text::Cp932ToUtf8(shown).c_str());
    // Returns 0 only if the view has text, does not begin with "###" and does not contain the
    // source. An engine that echoes "He is a student." therefore fails with 1. The rfind from
    // position 0 looks at the start only.
    return !shown.empty() && shown.rfind("###", 0) != 0 && shown.find(source) == std::string::npos ? 0 : 1;
  }

 private:
  // A run to its end while the loop is served (self-test and pictures).
  bool TranslateNow(const std::string& cp932) {
    CMainFrame* frame = Frame();
    if (!frame) return false;
    frame->Run().SetText(cp932);
    // Called directly, not posted, so the run has already begun when the loop first tests its
    // status.
    frame->OnTranslate();
    QElapsedTimer clock;
    clock.start();
    // The limit is 60,000 ms, tested between rounds. A run still going by then is not stopped
    // here; the method just returns false.
    while (frame->Run().GetStatus() != RunState::kIdle && clock.elapsed() < 60000) {
      // Waits only when Step has nothing to do, so the loop does not spin; the pump then delivers
      // messages such as the one that ends a J-to-E sentence.
      if (!frame->Run().Step()) popup::WaitForMessage();
      PumpOneMessage();
    }
    return frame->Run().GetStatus() == RunState::kIdle;
  }

  // Held by reference: the build must outlive the application, as the two namespace constants do.
  const PopupBuild& build_;
};

class CVzpopup final : public shell::AppletObject<CVzpopup, IVzpopup> {};
class CTzpopup final : public shell::AppletObject<CTzpopup, ITzpopup> {};

const desc::Interface* const kVzpopupTypeLibrary[] = {&IVzpopup::descriptor(),
                                                      &shell::IAppletInterface::descriptor(),
                                                      &shell::version::IZorvVersion::descriptor()};
const desc::Interface* const kTzpopupTypeLibrary[] = {&ITzpopup::descriptor(),
                                                      &shell::IAppletInterface::descriptor(),
                                                      &shell::version::IZorvVersion::descriptor()};

shell::AppletDefinition Definition(const PopupBuild& build) {
  shell::AppletDefinition d;
  d.registration.ids = build.j2e ? shell::kTzpopupClass : shell::kVzpopupClass;
  d.registration.program = build.program;
  d.registration.classDescription = build.j2e ? "Tzpopup Class" : "Vzpopup Class";
  d.registration.libId = build.j2e ? kTzpopupLibId : kVzpopupLibId;
  d.registration.libName = build.j2e ? "TZPOPUPLib" : "VZPOPUPLib";
  d.registration.libHelp = build.j2e ? "tzpopup 1.0 Type Library" : "vzpopup 1.0 Type Library";
  if (build.j2e) {
    d.registration.interfaces = kTzpopupTypeLibrary;
  } else {
    d.registration.interfaces = kVzpopupTypeLibrary;
  }
  // Strings 57346 and 57347: the panel's name of the program.
  d.registration.displayName =
      text::Utf8ToCp932(build.j2e ? "Tirun！ポップアップ翻訳" : "Velza！ポップアップ翻訳");
  // Must match the class ids chosen above, so that the class registered for a direction creates
  // that direction's object.
  d.classObject =
      build.j2e ? &shell::MakeAppletClassObject<CTzpopup> : &shell::MakeAppletClassObject<CVzpopup>;
  d.registerInterfaces = &RegisterPopupInterfaces;
  d.panelStart = shell::PanelStart::kAfterShow;
  return d;
}

}  // namespace

int RunPopup(int argc, char** argv, const PopupBuild& build) {
  // PopupApp takes argc by reference, so it must not outlive this call.
  PopupApp app(argc, argv, Definition(build), build);
  return app.Run();
}

}  // namespace popup

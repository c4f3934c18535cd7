#include "popup/halt/halt_app.h"

#include <QTimer>

#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "popup/contract/halt_itf.h"
#include "popup/halt/halt_frame.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/applet_object.h"

namespace popup {

using namespace platform::com;
namespace text = platform::text;

namespace {

class HaltApp final : public shell::AppletApplication {
 public:
  HaltApp(int& argc, char** argv, const shell::AppletDefinition& definition, bool j2e)
      : AppletApplication(argc, argv, definition), j2e_(j2e) {}

  static HaltApp& Get() { return *static_cast<HaltApp*>(Current()); }

  // The main window, made (and shown, restored, raised) when there is none; null when it cannot
  // be made. The program stays its client's: it does not outlive the object.
  HaltFrameCommon* ShowFrame() {
    BringAppToFront();
    SetUserControl(false);
    return Frame();
  }
  HaltFrameCommon* Frame() const { return frame_; }

  HRESULT OnShow() override {
    ShowFrame();
    return S_OK;
  }
  HRESULT OnPanelCommand(LONG, const std::string&) override { return S_FALSE; }
  HRESULT OnCommand(LONG, const std::string&) override { return S_FALSE; }

  std::string title;
  uint32_t generateMode = 0;
  bool executing = false;

  // The helper lives for its client's objects: when the last one is released it ends, whatever
  // the engine and the splitter still hold of its own objects.
  void ObjectMade() { ++objects_; }
  void ObjectGone() {
    if (--objects_ == 0) QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
  }

 protected:
  QWidget* CreateMainWindow() override {
    QMainWindow* window = nullptr;
    HaltFrameCommon* frame = nullptr;
    bool made = false;
    if (j2e_) {
      auto* f = new TzhaltFrame;
      window = f;
      frame = f;
      made = f->Create();
    } else {
      auto* f = new VzhaltFrame;
      window = f;
      frame = f;
      made = f->Create();
    }
    if (!made) {
      delete window;
      return nullptr;
    }
    frame->SetTitle(title);
    frame_ = frame;
    return window;
  }
  void OnAppletExit() override {
    // The window goes first: the run's engine client and the splitter end with it.
    delete MainWindow();
    frame_ = nullptr;
  }
  int SelfTest() override {
    // The window as a client's Show makes it, then a text of blanks only, which needs no engine.
    HaltFrameCommon* frame = ShowFrame();
    if (!frame || !MainWindow()->isVisible()) return 1;
    frame->Run().StartTranslation(1);
    const long status = frame->Run().ExecuteTranslation(" ", 1);
    frame->Run().StopTranslation();
    return status == kHaltDone && frame->Run().Result().empty() ? 0 : 1;
  }

 private:
  bool j2e_;
  HaltFrameCommon* frame_ = nullptr;
  int objects_ = 0;
};

// The applet object of both builds; I is IVzhalt or ITzhalt.
template <class Derived, class I>
class HaltObject : public shell::AppletObject<Derived, I> {
 public:
  HaltObject() { HaltApp::Get().ObjectMade(); }
  ~HaltObject() override { HaltApp::Get().ObjectGone(); }

  HRESULT PanelCommand(LONG, BSTR) override { return S_FALSE; }
  HRESULT Command(LONG, BSTR) override { return S_FALSE; }

  HRESULT StartTranslation(LONG length) override {
    HaltFrameCommon* frame = HaltApp::Get().ShowFrame();
    if (!frame) return S_FALSE;
    frame->Run().StartTranslation(length);
    return S_OK;
  }
  HRESULT StopTranslation() override {
    if (HaltFrameCommon* frame = HaltApp::Get().Frame()) frame->Run().StopTranslation();
    return S_OK;
  }
  HRESULT ExecuteTranslation(BSTR source, LONG* status) override {
    if (!status) return E_POINTER;
    *status = kHaltStopped;
    HaltApp& app = HaltApp::Get();
    HaltFrameCommon* frame = app.ShowFrame();
    if (!frame) return S_FALSE;
    // One text at a time: a call that arrives while the helper waits for the engine is refused.
    if (app.executing) return S_FALSE;
    app.executing = true;
    const std::u16string_view units(source ? source : u"", text::SysStringLen(source));
    frame->Run().SetGenerateMode(app.generateMode);
    *status = frame->Run().ExecuteTranslation(text::Utf16ToCp932(units), static_cast<int64_t>(units.size()));
    app.executing = false;
    return S_OK;
  }
  HRESULT GetTranslatedText(BSTR* result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    HaltFrameCommon* frame = HaltApp::Get().Frame();
    if (!frame) return S_FALSE;
    *result = Bstr(text::Cp932ToUtf16(frame->Run().Result())).Detach();
    return S_OK;
  }
  HRESULT SetTitle(BSTR title) override {
    HaltApp& app = HaltApp::Get();
    app.title = text::Utf16ToCp932(std::u16string_view(title ? title : u"", text::SysStringLen(title)));
    if (HaltFrameCommon* frame = app.Frame()) frame->SetTitle(app.title);
    return S_OK;
  }
  HRESULT SetGenerateMode(LONG mode) override {
    HaltApp::Get().generateMode = static_cast<uint32_t>(mode);
    return S_OK;
  }
};

class CVzhalt final : public HaltObject<CVzhalt, IVzhalt> {};
class CTzhalt final : public HaltObject<CTzhalt, ITzhalt> {};

const desc::Interface* const kVzhaltTypeLibrary[] = {&IVzhalt::descriptor(),
                                                     &shell::IAppletInterface::descriptor(),
                                                     &shell::version::IZorvVersion::descriptor()};
const desc::Interface* const kTzhaltTypeLibrary[] = {&ITzhalt::descriptor(),
                                                     &shell::IAppletInterface::descriptor(),
                                                     &shell::version::IZorvVersion::descriptor()};

shell::AppletDefinition Definition(bool j2e) {
  shell::AppletDefinition d;
  d.registration.ids = j2e ? kTzhaltClass : kVzhaltClass;
  d.registration.program = j2e ? "tzhalt" : "vzhalt";
  d.registration.classDescription = j2e ? "Tzhalt Class" : "Vzhalt Class";
  d.registration.libId = j2e ? kTzhaltLibId : kVzhaltLibId;
  d.registration.libName = j2e ? "TzhaltLib" : "VzhaltLib";
  d.registration.libHelp = j2e ? "tzhalt 1.0 Type Library" : "vzhalt 1.0 Type Library";
  if (j2e) {
    d.registration.interfaces = kTzhaltTypeLibrary;
  } else {
    d.registration.interfaces = kVzhaltTypeLibrary;
  }
  d.classObject = j2e ? &shell::MakeAppletClassObject<CTzhalt> : &shell::MakeAppletClassObject<CVzhalt>;
  d.registerInterfaces = &RegisterHaltInterfaces;
  d.panelStart = shell::PanelStart::kNever;
  d.singleInstance = false;
  d.singleUse = true;
  d.comOnlyMessage = "このプログラムは単体では使用できません。";
  return d;
}

}  // namespace

int RunHalt(int argc, char** argv, bool j2e) {
  HaltApp app(argc, argv, Definition(j2e), j2e);
  return app.Run();
}

}  // namespace popup

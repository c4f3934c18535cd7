// zorvsample: the framework's sample applet.
#include "shell/applet/tests/sample_applet.h"

#include <unistd.h>

#include <QLabel>
#include <QMainWindow>

#include "shell/applet/applet_application.h"
#include "shell/applet/applet_clipboard.h"
#include "shell/applet/applet_object.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(zorvsampleVersionRecord, "041103a4", "1, 0, 0, 7", "見本アプレット", "zorvsample");

namespace sample {

using namespace platform::com;

namespace {

class SampleApp final : public shell::AppletApplication {
 public:
  using AppletApplication::AppletApplication;

  // Counts calls of OnShow, not visible windows, and get_State reports it as "shows=".
  int shows = 0;
  std::string lastCommand = "none";

  HRESULT OnShow() override {
    ++shows;
    return AppletApplication::OnShow();
  }
  // Records the call for get_State instead of passing it to the base class. Command 3 with text
  // "abc" is stored as "Command 3 abc", and OnPanelCommand stores "PanelCommand 3 abc", so a test
  // can tell which path was taken.
  HRESULT OnCommand(LONG command, const std::string& text) override {
    lastCommand = "Command " + std::to_string(command) + " " + text;
    EnsureMainWindow();
    return S_OK;
  }
  HRESULT OnPanelCommand(LONG command, const std::string& text) override {
    lastCommand = "PanelCommand " + std::to_string(command) + " " + text;
    EnsureMainWindow();
    return S_OK;
  }

 protected:
  QWidget* CreateMainWindow() override {
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("見本アプレット"));
    window->setCentralWidget(new QLabel(QStringLiteral("見本")));
    window->resize(320, 200);
    return window;
  }
};

// The cast is unchecked. It holds because main makes a SampleApp the process's application object,
// and it may be used only while that object lives.
SampleApp& App() { return *static_cast<SampleApp*>(shell::AppletApplication::Current()); }

class CSampleApplet final : public shell::AppletObject<CSampleApplet, ISampleApplet> {
 public:
  HRESULT get_State(BSTR* state) override {
    if (!state) return E_POINTER;
    QWidget* w = App().MainWindow();
    // The order matters: null is tested first, and minimized before visible, because Qt still
    // answers true to isVisible() for a minimized window.
    const char* window = !w ? "none" : w->isMinimized() ? "minimized" : w->isVisible() ? "shown" : "hidden";
    // The command goes last, so spaces in its text cannot blur the fields before it. The whole
    // line is treated as CP932, and Detach hands the string to the caller to free.
    std::string text = "pid=" + std::to_string(getpid()) +
                       " hwnd=" + std::to_string(platform::win::toLong(App().MainWindowHandle())) +
                       " window=" + window + " shows=" + std::to_string(App().shows) +
                       " command=" + App().lastCommand;
    *state = Bstr(platform::text::Cp932ToUtf16(text)).Detach();
    return S_OK;
  }
  // Having no window is not an error: nothing happens and the answer is still S_OK.
  HRESULT Minimize() override {
    if (QWidget* w = App().MainWindow()) w->showMinimized();
    return S_OK;
  }
  // A clipboard that cannot be opened is reported through `written` as -1, while the HRESULT stays
  // S_OK. Only a null `written` fails the call, before the clipboard is touched.
  HRESULT CopyText(BSTR text, LONG format, LONG* written) override {
    if (!written) return E_POINTER;
    if (!shell::OpenAndEmptyClipboard(App().MainWindowHandle())) {
      *written = -1;
      return S_OK;
    }
    // Blocks can be placed only between opening and closing. With format 0 this is the only one.
    shell::SetClipboardBlock(platform::desktop::CF_TEXT, TextOf(text));
    if (format) shell::SetClipboardBlock(static_cast<platform::desktop::ClipboardFormat>(format), "x");
    *written = shell::CloseClipboardWithMark();
    return S_OK;
  }
};

constexpr shell::ComponentInfo kSampleEntries[] = {{"", 0, "placeholder", "zorvsample.hlp", 50, 0, 1}};
constexpr shell::ShippedComponent kSampleComponent{"ZorvSample.Application", kSampleEntries, true};

// Filled during static initialization, before main. ISampleApplet::descriptor() builds its object
// on first use, so it can be called that early.
const platform::com::desc::Interface* const kSampleTypeLibrary[] = {
    &ISampleApplet::descriptor(), &shell::IAppletInterface::descriptor(),
    &shell::version::IZorvVersion::descriptor()};

shell::AppletDefinition SampleDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = {CLSID_SampleApplet, "ZorvSample.Application",
                        ISampleApplet::iid, guid("{5A3E1C20-7B41-4D7E-9C11-2A6F0B5D8E03}"),
                        "zorvsample",       "ZorvSample"};
  d.registration.program = "zorvsample";
  d.registration.classDescription = "ZorvSample Class";
  d.registration.libId = guid("{5A3E1C20-7B41-4D7E-9C11-2A6F0B5D8E04}");
  d.registration.libName = "ZORVSAMPLELib";
  d.registration.libHelp = "zorvsample 1.0 Type Library";
  d.registration.interfaces = kSampleTypeLibrary;
  d.registration.displayName = platform::text::Utf8ToCp932("見本アプレット");
  d.registration.component = &kSampleComponent;
  // The address of the function is stored here, not its result, so no class object is made while
  // the definition is built.
  d.classObject = &shell::MakeAppletClassObject<CSampleApplet>;
  d.registerInterfaces = &RegisterSampleInterfaces;
  d.panelStart = shell::PanelStart::kAfterShow;
  return d;
}

}  // namespace
}  // namespace sample

int main(int argc, char** argv) {
  sample::SampleApp app(argc, argv, sample::SampleDefinition());
  return app.Run();
}

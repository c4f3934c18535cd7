/*
 * Runs the dictionary browser as an applet: it defines the COM class and registration data, checks
 * which engines are present, creates the main window and passes incoming texts to it.
 * OnAppletStart must run before CreateMainWindow, which hands the engine flags and the clipboard
 * format on to the frame. From then on frame_ is the way to the window for commands, idle work,
 * the self test and the scenarios, and each of these checks it for null first.
 */
#include "lexview/app/lexview_app.h"

#include <QLineEdit>
#include <QTimer>

#include "lexview/app/cp932_qt.h"
#include "lexview/app/double_list.h"
#include "lexview/app/plain_view.h"
#include "lexview/app/word_tool_bar.h"
#include "lexview/contract/vtlexview_interface.h"
#include "lexview/settings_names.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/applet_object.h"
#include "shell/applet/launch_applet.h"
#include "shell/components/component_server.h"

namespace lexview {

using namespace platform::com;

namespace {

class CVtlexview final : public shell::AppletObject<CVtlexview, IVtlexview> {
 public:
  HRESULT SampleMethod() override {
    platform::ui::AfxMessageBox(QStringLiteral("SampleMethod"));
    platform::ui::MessageBeep(0xFFFFFFFF);
    return S_OK;
  }
};

// Static because the registration data refers to this table after BrowserDefinition has returned.
const desc::Interface* const kTypeLibrary[] = {&IVtlexview::descriptor(),
                                               &shell::IAppletInterface::descriptor(),
                                               &shell::version::IZorvVersion::descriptor()};

// Gathers what the applet base needs before the application object is built: the class identity,
// the type library, the class object and the start order of panel and window.
shell::AppletDefinition BrowserDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = kVtlexviewClass;
  d.registration.program = kProgram;
  d.registration.classDescription = "vtlexview Class";
  d.registration.libId = kVtlexviewLibId;
  d.registration.libName = "VtlexviewLib";
  d.registration.libHelp = "vtlexview 1.0 Type Library";
  d.registration.interfaces = kTypeLibrary;
  d.registration.displayName = platform::text::Utf8ToCp932("翻訳辞書");
  d.classObject = &shell::MakeAppletClassObject<CVtlexview>;
  d.registerInterfaces = &RegisterVtlexviewInterfaces;
  // The panel first; then the browser's window in front of it.
  d.panelStart = shell::PanelStart::kBeforeShow;
  return d;
}

// Only a result of exactly 1 counts as present; any other value is treated as absent.
bool Located(const char* progId) {
  shell::ComponentServer server;
  return server.Locate(progId) == 1;
}

}  // namespace

CLexel98App::CLexel98App(int& argc, char** argv) : AppletApplication(argc, argv, BrowserDefinition()) {}

// Valid only while the current applet application is a CLexel98App, since the cast is not checked
// at run time.
CLexel98App& CLexel98App::Instance() { return *static_cast<CLexel98App*>(AppletApplication::Current()); }

// One engine is enough to start. The flags are kept so that the frame knows which directions it
// can offer.
bool CLexel98App::OnAppletStart() {
  ejEnginePresent = Located("ZorvVzcore.TranslationEngine");
  jeEnginePresent = Located("ZorvTzcore.TranslationEngine");
  // Neither engine: nothing to look words up in; the program ends without a word.
  if (!ejEnginePresent && !jeEnginePresent) return false;
  privateFormat = platform::desktop::RegisterClipboardFormat("ZorvVtlexview");
  AddScenarios();
  return true;
}

QWidget* CLexel98App::CreateMainWindow() {
  BrowserSetup setup;
  setup.ejEnginePresent = ejEnginePresent;
  setup.jeEnginePresent = jeEnginePresent;
  setup.clipboard = &Clipboard();
  setup.privateFormat = privateFormat;
  setup.componentPresent = [](const char* progId) { return Located(progId); };
  setup.launchApplet = [](const char16_t* progId) { return shell::LaunchApplet(progId, ""); };
  // The setup is moved into the frame and must not be used afterwards.
  std::unique_ptr<CMainFrame> frame = CMainFrame::Create(std::move(setup), GetProfile());
  frame_ = frame.get();
  // Ownership passes to the caller; frame_ stays behind as a plain pointer that deletes nothing.
  return frame.release();
}

void CLexel98App::ShowMainWindow(QWidget* window) {
  window->show();
  BringAppToFront();
  // The focus goes to the word box, so the user can type a word at once.
  if (frame_) frame_->ToolBar()->WordBox()->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Comes to the front even for an empty text, but then leaves the word box and the hits as they
// are. Otherwise the box is filled first and the same text looked up. OnCommand and OnPanelCommand
// both end here and ignore their number.
HRESULT CLexel98App::OnAppletCommand(const std::string& cp932) {
  BringAppToFront();
  if (frame_ && !cp932.empty()) {
    frame_->SetWordBoxText(cp932);
    frame_->LookupText(cp932);
  }
  return S_OK;
}

HRESULT CLexel98App::OnCommand(LONG, const std::string& text) { return OnAppletCommand(text); }

HRESULT CLexel98App::OnPanelCommand(LONG, const std::string& text) { return OnAppletCommand(text); }

bool CLexel98App::OnIdle(long count) {
  // The base class goes first; while it returns true, the browser's own check waits.
  if (AppletApplication::OnIdle(count)) return true;
  // A due lookup brings itself back by its timer; the idle loop need not spin meanwhile.
  if (frame_) frame_->IdleCheck();
  return false;
}

// Returns 0 on success. A failure in the base test or a missing frame gives 1 at once; after that
// each available direction whose lookup finds no rows adds one, so two empty directions give 2. A
// direction without a dictionary is not tested.
int CLexel98App::SelfTest() {
  if (AppletApplication::SelfTest() != 0 || !frame_) return 1;
  int failures = 0;
  if (frame_->EjDictionary()) {
    frame_->LookupText("translation");
    if (frame_->HitList()->List().Rows().empty()) ++failures;
  }
  if (frame_->JeDictionary()) {
    frame_->LookupText(platform::text::Utf8ToCp932("翻訳"));
    if (frame_->HitList()->List().Rows().empty()) ++failures;
  }
  return failures;
}

// Registers one sample lookup for each direction. Each scenario keeps its own copy of lookUp,
// which reads frame_ when it runs, because the window does not exist yet at registration.
void CLexel98App::AddScenarios() {
  const auto lookUp = [this](const char* utf8) {
    if (!frame_) return;
    // Wide enough for every column of both directions.
    frame_->resize(860, 460);
    frame_->SetWordBoxText(platform::text::Utf8ToCp932(utf8));
    frame_->LookupText(platform::text::Utf8ToCp932(utf8));
  };
  AddScenario("etoj", [lookUp] { lookUp("translation"); });
  AddScenario("jtoe", [lookUp] { lookUp("翻訳"); });
}

}  // namespace lexview

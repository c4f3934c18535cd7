/*
 * Builds, shows and ends the editor, and lets other programs and a self-test drive it.
 * OnAppletStart probes the companions into companions_, which CreateMainWindow hands to the frame,
 * so it has to run first. Document and frame are then tied to each other; the application owns the
 * document, while the frame deletes itself when closed and is only watched. Text from outside goes
 * through OnCommand to the main view, and OnIdle moves a translation run along. OnAppletExit takes
 * the frame down before the document.
 */
#include "editor/vzdesk/da_zada_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "editor/base/pad_file.h"
#include "editor/vzdesk/da_zada_itf.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/applet_object.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vzdeskVersionRecord, "041103a4", "2, 0, 0, 1", "Velza！翻訳エディタ", "vzdesk");

namespace editor {

using namespace platform::com;

namespace {

// The applet object other programs reach. SampleMethod shows its box first and beeps once that
// call has returned, and it reports success either way.
class CDAZada final : public shell::AppletObject<CDAZada, IDAZada> {
 public:
  HRESULT SampleMethod() override {
    platform::ui::AfxMessageBox(QStringLiteral("SampleMethod"));
    platform::ui::MessageBeep(0xFFFFFFFF);
    return S_OK;
  }
};

const desc::Interface* const kVzdeskTypeLibrary[] = {&IDAZada::descriptor(),
                                                     &shell::IAppletInterface::descriptor(),
                                                     &shell::version::IZorvVersion::descriptor()};

}  // namespace

shell::AppletDefinition VzdeskDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = {CLSID_DAZada, "ZorvVzdesk.Application", IDAZada::iid, APPID_Vzdesk, "vzdesk",
                        "ZorvVzdesk"};
  d.registration.program = "vzdesk";
  d.registration.classDescription = "vzdesk Class";
  d.registration.libId = LIBID_DAZadaLib;
  d.registration.libName = "DAZadaLib";
  d.registration.libHelp = "vzdesk 1.0 Type Library";
  d.registration.interfaces = kVzdeskTypeLibrary;
  // The literal is UTF-8, so the name is converted to code page 932 before it goes into the
  // registration.
  d.registration.displayName = platform::text::Utf8ToCp932("Velza！翻訳エディタ");
  d.classObject = &shell::MakeAppletClassObject<CDAZada>;
  d.registerInterfaces = &RegisterDAZadaInterfaces;
  d.panelStart = shell::PanelStart::kBeforeShow;
  d.noCleanupFormat = true;
  return d;
}

CDAZadaApp::CDAZadaApp(int& argc, char** argv) : AppletApplication(argc, argv, VzdeskDefinition()) {}

// Inside the destructor the call runs this class's own OnAppletExit, while the members still
// exist. A second run does nothing: deleting a null pointer and resetting an empty one have no
// effect.
CDAZadaApp::~CDAZadaApp() { OnAppletExit(); }

namespace {

// Translates the text whole and waits for the end of the run (two minutes at most).
bool TranslateAll(CMainFrame* frame, const char* text) {
  CDAZadaView* view = frame->MainView();
  view->SetWindowText(text);
  if (!view->Commands().Execute(ID_TRANSLATE_ALL)) return false;
  QElapsedTimer waited;
  waited.start();
  // Both conditions count: marks can be there while the view is still busy, and an idle view
  // without marks has no result yet. Each pass handles pending events for up to 50 ms and then
  // moves the run on by hand.
  while ((!view->HasMarks() || !view->IsIdle()) && waited.elapsed() < 120000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    frame->ContinueTranslation();
  }
  // Running out of time is not a failure by itself; the answer depends only on whether marks exist
  // by then.
  return view->HasMarks();
}

constexpr char kPictureText[] = "Take the train to the station.\r\nThe bank is near the river.\r\n";

}  // namespace

bool CDAZadaApp::OnAppletStart() {
  companions_ = ProbeCompanions(Direction::kEToJ, GetProfile(), &ComponentInstalled, true);
  // Pictures: the text translated whole with a word's link shown, and the alternatives menu.
  AddScenario("translated", [this] {
    // The frame is looked up when the scenario runs, not when it is added, so a window that is
    // missing or closed ends it quietly.
    if (!frame_ || !TranslateAll(frame_, kPictureText)) return;
    CDAZadaView* view = frame_->MainView();
    // Searched after translating, because the translation changes the text and with it the
    // offsets. Adding 2 puts an empty selection between "ri" and "ver", inside the word.
    const int river = static_cast<int>(view->GetWindowText().find("river"));
    view->SetSel(river + 2, river + 2);
    view->ShowWordPairLocked();
  });
  AddScenario("alternatives", [this] {
    if (!frame_ || !TranslateAll(frame_, kPictureText)) return;
    CDAZadaView* view = frame_->MainView();
    const int bank = static_cast<int>(view->GetWindowText().find("bank"));
    view->SetSel(bank + 1, bank + 1);
    // Put off to the event loop so that the scenario returns before the command opens its menu.
    // With the view as context, the timer is dropped if the view goes first.
    QTimer::singleShot(0, view, [view] { view->Commands().Execute(ID_REPLACE_WORD); });
  });
  // The File menu open with four recent files.
  AddScenario("recent-files", [this] {
    if (!frame_) return;
    const std::string home = QDir::homePath().toStdString();
    // A file added later goes in front, so notes.txt heads the menu.
    for (const char* name : {"/report-2026.txt", "/letters/thanks.txt", "/manual/install.rtf", "/notes.txt"})
      frame_->AddRecentFile(home + name);
    QTimer::singleShot(0, frame_,
                       [this] { frame_->menuBar()->setActiveAction(frame_->menuBar()->actions().first()); });
  });
  return true;
}

QWidget* CDAZadaApp::CreateMainWindow() {
  // Both are held locally until everything has succeeded. On an early return the frame, declared
  // last, is destroyed before the document it points to.
  auto document = std::make_unique<CDAZadaDoc>();
  auto frame = std::make_unique<CMainFrame>(companions_);
  frame->SetDocument(document.get());
  document->SetView(frame->MainView());
  if (!frame->CreateFrame()) return nullptr;
  // The text of the last run comes back from the auto-save file.
  if (!document->OnNewDocument()) return nullptr;
  document_ = std::move(document);
  // From here the window belongs to itself: closing it deletes it, and frame_ turns null without
  // help.
  frame_ = frame.release();
  frame_->setAttribute(Qt::WA_DeleteOnClose);
  // The document outlives a closed window, so its view pointer is cleared here. OnAppletExit
  // relies on this too: it deletes the frame while document_ is still set.
  connect(frame_, &QObject::destroyed, this, [this] {
    if (document_) document_->SetView(nullptr);
  });
  return frame_;
}

void CDAZadaApp::ShowMainWindow(QWidget* window) {
  window->show();
  window->update();
  window->raise();
  window->activateWindow();
}

HRESULT CDAZadaApp::OnCommand(LONG, const std::string& text) {
  BringAppToFront();
  if (!frame_) return S_OK;
  // The posted command carries only its id, so the text has to be in the frame beforehand. Without
  // a window the text is dropped and the caller still gets S_OK.
  frame_->SetPendingText(text);
  frame_->MainView()->Commands().Post(ID_ACCEPT_COMMAND_TEXT);
  return S_OK;
}

bool CDAZadaApp::OnIdle(long count) {
  // The base class's wish for more idle time is kept. A run that has work left adds to it, but one
  // in kAwaiting does not, or the loop would spin until the result came.
  bool more = AppletApplication::OnIdle(count);
  // The run goes on at idle time; while a result is awaited its end notice wakes the loop.
  if (frame_ && frame_->ContinueTranslation() && frame_->MainView()->RunState() != CTranEditorView::kAwaiting)
    more = true;
  return more;
}

void CDAZadaApp::OnAppletExit() {
  // The frame goes first, since its destroyed handler still uses the document.
  delete frame_.data();
  document_.reset();
}

// The window of a start by hand: a sentence translated through the engine, its word link shown,
// the pair copied, and the text in the auto-save file once the window is closed.
int CDAZadaApp::SelfTest() {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "vzdesk self-test: %s\n", what);
    return 1;
  };
  if (!frame_ || !frame_->isVisible()) return fail("the main window did not show");
  if (frame_->windowTitle() != QString::fromUtf8("Velza！翻訳エディタ")) return fail("the caption is wrong");
  CDAZadaView* view = frame_->MainView();
  view->SetWindowText("This is a pen.\r\n");
  if (!view->Commands().Execute(ID_TRANSLATE_ALL)) return fail("translate all was refused");
  QElapsedTimer waited;
  waited.start();
  // Here the run is left to the event loop, where TranslateAll pushes it by hand.
  while ((!view->HasMarks() || !view->IsIdle()) && waited.elapsed() < 120000)
    processEvents(QEventLoop::AllEvents, 50);
  if (!view->HasMarks()) return fail("the sentence was not translated");
  // Kept for the comparison with the auto-save file at the end, when the view may be gone.
  const std::string text = view->GetWindowText();
  // Position 1 falls inside "This", the first word.
  view->SetSel(1, 1);
  if (!view->ShowWordPairLocked() || view->TargetWordRange().IsEmpty()) return fail("no word link was shown");
  // From 0 to -1 selects the whole text.
  view->SetSel(0, -1);
  view->Commands().Execute(ID_EDIT_COPY);
  const std::optional<std::string> copied = Clipboard().Read(platform::desktop::CF_TEXT);
  if (!copied || copied->find("This is a pen.") == std::string::npos) return fail("the pair was not copied");
  // The path is taken before close(), after which neither the frame nor the view is touched.
  const std::string autoSave = document_->PadFilePath(0);
  frame_->close();
  std::string saved;
  if (ReadPadFile(autoSave, saved) != PadRead::kRead || saved != text)
    return fail("the auto-save file is wrong");
  std::fprintf(stderr, "vzdesk self-test: translated \"%s\"\n", platform::text::Cp932ToUtf8(text).c_str());
  return 0;
}

}  // namespace editor

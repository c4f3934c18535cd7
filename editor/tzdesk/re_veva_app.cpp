/*
 * Runs the translation editor as an applet: it supplies the registration data, builds the document
 * and frame, and passes text from other programs to the view. Such text arrives in OnCommand,
 * waits in the frame as pending text and is taken up by a posted command; OnIdle then moves the
 * translation along in steps. The scenarios and the self-test drive the same frame through
 * TranslateAll, which runs its own event loop. The application owns the document, while the frame
 * deletes itself on closing, so frame_ can become null at any time between events.
 */
#include "editor/tzdesk/re_veva_app.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

#include "editor/base/pad_file.h"
#include "editor/tzdesk/re_veva_itf.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/applet_object.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(tzdeskVersionRecord, "041103a4", "2, 0, 0, 2", "Tirun！翻訳エディタ", "tzdesk");

namespace editor::tzdesk {

using namespace platform::com;

namespace {

class CREVeva final : public shell::AppletObject<CREVeva, IREVeva> {
 public:
  HRESULT SampleMethod() override {
    platform::ui::AfxMessageBox(QStringLiteral("SampleMethod"));
    platform::ui::MessageBeep(0xFFFFFFFF);
    return S_OK;
  }
};

const desc::Interface* const kTzdeskTypeLibrary[] = {&IREVeva::descriptor(),
                                                     &shell::IAppletInterface::descriptor(),
                                                     &shell::version::IZorvVersion::descriptor()};

// Translates the text whole and waits for the end of the run (two minutes at most).
bool TranslateAll(CMainFrame* frame, const std::string& text) {
  CREVevaView* view = frame->MainView();
  view->SetWindowText(text);
  // A command that does not execute ends the wait before it begins.
  if (!view->Commands().Execute(ID_TRANSLATE_ALL_JE)) return false;
  QElapsedTimer waited;
  waited.start();
  // Marks alone do not end the wait: the view must be idle as well. Each pass gives events up to
  // 50 ms, then advances the run as OnIdle does in normal operation.
  while ((!view->HasMarks() || !view->IsIdle()) && waited.elapsed() < 120000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    frame->ContinueTranslation();
  }
  return view->HasMarks();
}

// Converted once and kept, so callers may hold the reference. The second sentence comes last
// because its translation supplies the "book" that two scenarios look for.
const std::string& PictureText() {
  static const std::string text = platform::text::Utf8ToCp932("私は駅へ行きます。\r\n私は本を読む。\r\n");
  return text;
}

}  // namespace

shell::AppletDefinition TzdeskDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = {CLSID_REVeva, "ZorvTzdesk.Application", IREVeva::iid, APPID_Tzdesk, "tzdesk",
                        "ZorvTzdesk"};
  d.registration.program = "tzdesk";
  d.registration.classDescription = "tzdesk Class";
  d.registration.libId = LIBID_REVevaLib;
  d.registration.libName = "REVevaLib";
  d.registration.libHelp = "tzdesk 1.0 Type Library";
  d.registration.interfaces = kTzdeskTypeLibrary;
  d.registration.displayName = platform::text::Utf8ToCp932("Tirun！翻訳エディタ");
  d.classObject = &shell::MakeAppletClassObject<CREVeva>;
  d.registerInterfaces = &RegisterREVevaInterfaces;
  d.panelStart = shell::PanelStart::kBeforeShow;
  d.noCleanupFormat = true;
  return d;
}

CREVevaApp::CREVevaApp(int& argc, char** argv) : AppletApplication(argc, argv, TzdeskDefinition()) {}

// The call resolves to this class's own OnAppletExit and may follow an earlier one: by then the
// pointer and the document are empty, and both steps do nothing.
CREVevaApp::~CREVevaApp() { OnAppletExit(); }

bool CREVevaApp::OnAppletStart() {
  // The probe has to be complete before CreateMainWindow, which gives companions_ to the frame.
  companions_ = ProbeCompanions(Direction::kJToE, GetProfile(), &ComponentInstalled, true);
  // The engine links the words of its last translation only: the pictures use the last sentence.
  AddScenario("translated", [this] {
    if (!frame_ || !TranslateAll(frame_, PictureText())) return;
    CREVevaView* view = frame_->MainView();
    const int book = static_cast<int>(view->GetWindowText().find("book"));
    // One past the start puts the caret inside the word: with "book" at 20 it stands at 21. If the
    // word is absent, the cast yields -1 and the caret goes to 0.
    view->SetSel(book + 1, book + 1);
    view->ShowWordPairLocked();
  });
  AddScenario("alternatives", [this] {
    if (!frame_ || !TranslateAll(frame_, PictureText())) return;
    CREVevaView* view = frame_->MainView();
    const int book = static_cast<int>(view->GetWindowText().find("book"));
    view->SetSel(book + 1, book + 1);
    // The zero timer lets the scenario return before the command runs. With the view as context,
    // the call is dropped if the view goes first.
    QTimer::singleShot(0, view, [view] { view->Commands().Execute(ID_REPLACE_WORD); });
  });
  AddScenario("phrases", [this] { OpenMenu(QString::fromUtf8(kPhraseCollectionTitle), true); });
  AddScenario("translation-menu", [this] { OpenMenu(QString::fromUtf8("翻訳(&T)"), false); });
  return true;
}

// Opens the menu-bar menu whose title starts with `title` (for the pictures), with its first
// submenu open too when asked.
void CREVevaApp::OpenMenu(const QString& title, bool firstSubmenu) {
  if (!frame_) return;
  // A prefix is enough because the titles carry an access key: "対訳フレーズ集" finds "対訳フレーズ集(&N)".
  for (QAction* menu : frame_->menuBar()->actions())
    if (menu->text().startsWith(title)) {
      QTimer::singleShot(0, frame_, [this, menu, firstSubmenu] {
        frame_->menuBar()->setActiveAction(menu);
        // Making the first action active opens its submenu; an empty menu has no first action to
        // take.
        if (QMenu* open = menu->menu(); firstSubmenu && open && !open->actions().isEmpty())
          open->setActiveAction(open->actions().first());
      });
      return;
    }
}

QWidget* CREVevaApp::CreateMainWindow() {
  auto document = std::make_unique<CREVevaDoc>();
  auto frame = std::make_unique<CMainFrame>(companions_);
  // Document and view must know each other before CreateFrame and OnNewDocument run. On failure
  // the local pointers destroy the frame first, then the document, and the members keep their
  // former values.
  frame->SetDocument(document.get());
  document->SetView(frame->MainView());
  if (!frame->CreateFrame()) return nullptr;
  if (!document->OnNewDocument()) return nullptr;
  document_ = std::move(document);
  // Ownership passes to the window itself, which is deleted on close; the QPointer only observes
  // it.
  frame_ = frame.release();
  frame_->setAttribute(Qt::WA_DeleteOnClose);
  // The document outlives a closed window, so its view pointer is cleared here.
  connect(frame_, &QObject::destroyed, this, [this] {
    if (document_) document_->SetView(nullptr);
  });
  return frame_;
}

void CREVevaApp::ShowMainWindow(QWidget* window) {
  window->show();
  window->update();
  window->raise();
  window->activateWindow();
}

shell::HRESULT CREVevaApp::OnShow() {
  EnsureMainWindow();
  if (QWidget* window = MainWindow()) {
    window->showNormal();
    window->raise();
    window->activateWindow();
  }
  SetUserControl(true);
  return S_OK;
}

shell::HRESULT CREVevaApp::OnCommand(shell::LONG, const std::string& text) {
  OnShow();
  if (!frame_) return S_OK;
  // The text must be in place before the command that collects it is posted. Posting lets this
  // call return without waiting for the translation. The command number is not used.
  frame_->SetPendingText(text);
  frame_->MainView()->Commands().Post(ID_ACCEPT_COMMAND_TEXT);
  return S_OK;
}

bool CREVevaApp::OnIdle(long count) {
  bool more = AppletApplication::OnIdle(count);
  // A run that is awaiting asks for no further idle pass, so it does not keep the idle loop busy.
  if (frame_ && frame_->ContinueTranslation() && frame_->MainView()->RunState() != CTranEditorView::kAwaiting)
    more = true;
  return more;
}

void CREVevaApp::OnAppletExit() {
  // The frame goes first, while the document its destroyed handler uses still exists.
  delete frame_.data();
  document_.reset();
}

// The window of a start by hand: a sentence translated through the engine, its word link shown,
// the pair copied, and the text in the auto-save file once the window is closed.
int CREVevaApp::SelfTest() {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "tzdesk self-test: %s\n", what);
    return 1;
  };
  if (!frame_ || !frame_->isVisible()) return fail("the main window did not show");
  if (frame_->windowTitle() != QString::fromUtf8("Tirun！翻訳エディタ")) return fail("the caption is wrong");
  if (!TranslateAll(frame_, platform::text::Utf8ToCp932("私は駅へ行きます。\r\n")))
    return fail("the sentence was not translated");
  CREVevaView* view = frame_->MainView();
  // Taken before the window closes, as the reference for the byte-for-byte comparison with the
  // auto-save file.
  const std::string text = view->GetWindowText();
  view->SetSel(0, -1);
  view->Commands().Execute(ID_EDIT_COPY);
  const std::optional<std::string> copied = Clipboard().Read(platform::desktop::CF_TEXT);
  if (!copied || copied->find(platform::text::Utf8ToCp932("私は駅へ行きます。")) == std::string::npos)
    return fail("the pair was not copied");
  const std::string autoSave = document_->PadFilePath(0);
  frame_->close();
  std::string saved;
  if (ReadPadFile(autoSave, saved) != PadRead::kRead || saved != text)
    return fail("the auto-save file is wrong");
  std::fprintf(stderr, "tzdesk self-test: translated \"%s\"\n", platform::text::Cp932ToUtf8(text).c_str());
  return 0;
}

}  // namespace editor::tzdesk

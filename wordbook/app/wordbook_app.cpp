#include "wordbook/app/wordbook_app.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "clients/vzclient/preferences_as.h"
#include "platform/desktop/services.h"
#include "platform/desktop/window_list.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"
#include "shell/applet/applet_object.h"
#include "shell/version/zorv_version.h"
#include "wordbook/app/entry_dialog.h"
#include "wordbook/app/entry_list_view.h"
#include "wordbook/app/main_frame.h"
#include "wordbook/contract/vzwordbook_interface.h"
#include "wordbook/entry_group.h"
#include "wordbook/velza_preferences.h"

namespace wordbook {

namespace ui = platform::ui;
using namespace platform::com;

namespace {

class BoxMessages final : public EditorMessages {
 public:
  void Show(const std::string& text, MessageIcon icon) override {
    ui::AfxMessageBox(ui::FromCp932(text),
                      icon == MessageIcon::Exclamation ? ui::MB_ICONEXCLAMATION : ui::MB_OK);
  }
};

// The applet object: Show, Command and PanelCommand go to the application.
class CVzwordbook final : public shell::AppletObject<CVzwordbook, IVzwordbook> {};

const desc::Interface* const kTypeLibrary[] = {&IVzwordbook::descriptor(),
                                               &shell::IAppletInterface::descriptor(),
                                               &shell::version::IZorvVersion::descriptor()};

shell::AppletDefinition WordbookDefinition() {
  shell::AppletDefinition d;
  d.registration.ids = kVzwordbookClass;
  d.registration.program = "vzwordbook";
  d.registration.classDescription = "vzwordbook Application Class";
  d.registration.libId = kVzwordbookLibId;
  d.registration.libName = "VZWORDBOOKLib";
  d.registration.libHelp = "vzwordbook 1.0 Type Library";
  d.registration.interfaces = kTypeLibrary;
  // The suite's component key for the editor has no entries: the operation panel lists none.
  d.classObject = &shell::MakeAppletClassObject<CVzwordbook>;
  d.registerInterfaces = &RegisterVzwordbookInterfaces;
  // The editor is started from the other programs; it starts no panel of its own.
  d.panelStart = shell::PanelStart::kNever;
  return d;
}

}  // namespace

CVzwordbookApp::CVzwordbookApp(int& argc, char** argv) : AppletApplication(argc, argv, WordbookDefinition()) {
  CUDEditorDialog::SetShownHook(
      [this](CUDEditorDialog* dialog, bool shown) { AnnounceDialog(dialog, shown); });
}

CVzwordbookApp::~CVzwordbookApp() {
  CUDEditorDialog::SetShownHook(nullptr);
  // The window writes its place and columns into the profile while the dictionary is still open.
  frame_.reset();
  doc_.reset();
  selfTestCache_.reset();
  if (!selfTestFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(selfTestFolder_, ignored);
  }
}

CVzwordbookApp* CVzwordbookApp::Instance() {
  return qobject_cast<CVzwordbookApp*>(AppletApplication::Current());
}

bool CVzwordbookApp::OnAppletStart() {
  // The pictures of the window as a user meets it: the list, a word handed over from another
  // program, the help menu and its page.
  AddScenario("frame", [] {});
  AddScenario("entry", [this] { OnCommand(0, "zorblat"); });
  AddScenario("help-menu", [this] {
    if (!frame_) return;
    const QList<QAction*> menus = frame_->menuBar()->actions();
    if (!menus.isEmpty() && menus.back()->menu()) frame_->menuBar()->setActiveAction(menus.back());
  });
  AddScenario("help", [this] {
    if (frame_) frame_->OnHelpTopics();
  });
  return true;
}

QWidget* CVzwordbookApp::CreateMainWindow() {
  UserDictEntryCache* cache = nullptr;
  std::string systemDictionary;
  if (CommandLine().selfTest) {
    // The self-test works on a dictionary of its own, whatever the settings name.
    selfTestFolder_ =
        std::filesystem::temp_directory_path() / ("vzwordbook-self-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(selfTestFolder_);
    selfTestCache_ = std::make_unique<UserDictEntryCache>();
    if (!selfTestCache_->Open((selfTestFolder_ / "self-test.VLZu").string())) return nullptr;
    cache = selfTestCache_.get();
  } else {
    // The document finds and opens the dictionaries; when it cannot, it has said why and the
    // program ends.
    messages_ = std::make_unique<BoxMessages>();
    doc_ = std::make_unique<CVZUserDictEditorDoc>(
        [] { return std::make_unique<vzclient::PreferencesAs<VelzaPreferences>>(); }, *messages_);
    if (!doc_->OnNewDocument()) {
      doc_.reset();
      return nullptr;
    }
    cache = &doc_->Entries();
    systemDictionary = doc_->SystemDictionaryPath();
  }
  frame_ =
      std::make_unique<CMainFrame>(*cache, systemDictionary, GetProfile(), OldDictionaryExporterAvailable());
  frame_->PlaceWindow();
  return frame_.get();
}

void CVzwordbookApp::ShowMainWindow(QWidget* window) {
  AppletApplication::ShowMainWindow(window);
  // A word on the command line is handed over as another program's would be.
  if (!CommandLine().fileName.empty())
    OnCommand(0, ui::ToCp932(QString::fromStdString(CommandLine().fileName)));
}

HRESULT CVzwordbookApp::OnCommand(LONG, const std::string& word) {
  BringAppToFront();
  if (!word.empty() && frame_ && frame_->View()->isEnabled()) frame_->View()->SetPendingWord(word);
  return S_OK;
}

HRESULT CVzwordbookApp::OnPanelCommand(LONG, const std::string&) { return S_OK; }

void CVzwordbookApp::AnnounceDialog(QWidget* dialog, bool shown) {
  if (!dialogWindows_) dialogWindows_ = platform::desktop::OpenWindowList();
  if (announcedDialog_) {
    dialogWindows_->WithdrawOwnWindow(announcedDialog_);
    announcedDialog_ = 0;
  }
  if (!shown) return;
  auto* d = static_cast<CUDEditorDialog*>(dialog);
  announcedDialog_ =
      dialogWindows_->AnnounceOwnWindow(d->winId(), d->GetSafeHwnd(), d->windowTitle().toStdString());
}

// The window over a dictionary of its own: a word handed over as another program hands it,
// added through the dialog, found again without regard to case, and the window closed.
int CVzwordbookApp::SelfTest() {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "vzwordbook self-test: %s\n", what);
    return 1;
  };
  if (AppletApplication::SelfTest() != 0 || !frame_) return fail("the window did not show");
  CVZUserDictEditorView* view = frame_->View();
  view->SetDialogRunner([](EntryDialogModel model) -> std::optional<ej::UDEntryGroupInfo_EX> {
    CUDEditorDialog dialog(std::move(model), [](const std::string& w, int) { return w; });
    dialog.show();
    model = dialog.Model();
    model.SetJapanese(Sjis("犬"));
    if (model.Accept([](const std::string&, uint32_t) { return ui::IDOK; })) return std::nullopt;
    return model.Entry();
  });
  // Not in the list, so New opens with it.
  OnCommand(0, "dog");
  QElapsedTimer waited;
  waited.start();
  while (selfTestCache_->Count() == 0 && waited.elapsed() < 10000) processEvents(QEventLoop::AllEvents, 50);
  int result = 0;
  if (selfTestCache_->Count() != 1 || view->topLevelItemCount() != 1)
    result = fail("the word was not added");
  else if (!view->SelectMatching("DOG"))
    result = fail("the word was not found again");
  frame_->close();
  return result;
}

}  // namespace wordbook

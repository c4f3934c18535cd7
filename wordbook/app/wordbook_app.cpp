#include "wordbook/app/wordbook_app.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "clients/vzclient/preferences_as.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"
#include "wordbook/app/entry_dialog.h"
#include "wordbook/app/entry_list_view.h"
#include "wordbook/app/main_frame.h"
#include "wordbook/editor/entry_list_model.h"
#include "wordbook/entry_group.h"
#include "wordbook/velza_preferences.h"

namespace wordbook {

namespace ui = platform::ui;

namespace {

class BoxMessages final : public EditorMessages {
 public:
  void Show(const std::string& text, MessageIcon icon) override {
    ui::AfxMessageBox(ui::FromCp932(text),
                      icon == MessageIcon::Exclamation ? ui::MB_ICONEXCLAMATION : ui::MB_OK);
  }
};

}  // namespace

CVzwordbookApp::CVzwordbookApp(int& argc, char** argv) : ui::Application(argc, argv, "vzwordbook") {}

CVzwordbookApp::~CVzwordbookApp() = default;

CMainFrame* CVzwordbookApp::MakeFrame(UserDictEntryCache& cache, const std::string& systemDictionaryPath) {
  frame_ = std::make_unique<CMainFrame>(cache, systemDictionaryPath, GetProfile(),
                                        OldDictionaryExporterAvailable());
  SetMainWindow(frame_.get());
  frame_->PlaceWindow();
  return frame_.get();
}

void CVzwordbookApp::Command(const std::string& word) {
  if (!frame_) return;
  frame_->showNormal();
  frame_->raise();
  frame_->activateWindow();
  if (!word.empty() && frame_->View()->isEnabled()) frame_->View()->SetPendingWord(word);
}

bool CVzwordbookApp::InitInstance() {
  if (CommandLine().selfTest) {
    QTimer::singleShot(0, this, [this] { exit(SelfTest()); });
    return true;
  }
  // One instance per user: a second start leaves the first as it is.
  if (!TakeInstanceMutex("ZorvVzwordbook")) return false;
  if (!InitializeCom()) return false;
  messages_ = std::make_unique<BoxMessages>();
  doc_ = std::make_unique<CVZUserDictEditorDoc>(
      [] { return std::make_unique<vzclient::PreferencesAs<VelzaPreferences>>(); }, *messages_);
  if (!doc_->OnNewDocument()) return false;
  MakeFrame(doc_->Entries(), doc_->SystemDictionaryPath());
  frame_->show();
  // A word on the command line is handed over as another program's would be.
  if (!CommandLine().fileName.empty()) Command(ui::ToCp932(QString::fromStdString(CommandLine().fileName)));
  return true;
}

int CVzwordbookApp::ExitInstance(int code) {
  frame_.reset();
  doc_.reset();
  return selfTestResult_ >= 0 ? selfTestResult_ : code;
}

// The window over a dictionary of its own: a word added through the list and the dialog, the
// dialog shown for it, the word found again when handed over, and the window closed.
int CVzwordbookApp::SelfTest() {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "vzwordbook self-test: %s\n", what);
    return 1;
  };
  InitializeCom();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vzwordbook-self-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  int result = 0;
  {
    UserDictEntryCache cache;
    if (!cache.Open((folder / "self-test.VLZu").string())) return fail("the dictionary could not be made");
    CMainFrame* frame = MakeFrame(cache, "");
    frame->show();
    CVZUserDictEditorView* view = frame->View();
    view->SetDialogRunner([](EntryDialogModel model) -> std::optional<ej::UDEntryGroupInfo_EX> {
      CUDEditorDialog dialog(std::move(model), [](const std::string& w, int) { return w; });
      dialog.show();
      model = dialog.Model();
      model.SetJapanese(Sjis("犬"));
      if (model.Accept([](const std::string&, uint32_t) { return ui::IDOK; })) return std::nullopt;
      return model.Entry();
    });
    // Handed over as another program hands a word: not in the list, so New opens with it.
    view->SetPendingWord("dog");
    QElapsedTimer waited;
    waited.start();
    while (cache.Count() == 0 && waited.elapsed() < 10000) processEvents(QEventLoop::AllEvents, 50);
    if (cache.Count() != 1 || view->topLevelItemCount() != 1)
      result = fail("the word was not added");
    else if (!view->SelectMatching("DOG"))
      result = fail("the word was not found again");
    else if (!frame->isVisible())
      result = fail("the window did not show");
    frame->close();
    frame_.reset();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  selfTestResult_ = result;
  return result;
}

}  // namespace wordbook

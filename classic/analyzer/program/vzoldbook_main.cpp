// vzoldbook: the analyzer program of the classic translator. The translator starts it; it sets
// up the analyzer and the user's dictionaries, publishes its hidden window, and serves the
// conversation's requests until it is told to close.
//
//   vzoldbook --run-folder DIR
//   vzoldbook --self-test | --scenario NAME [--scenario-done FILE]
//
// DIR is the private folder of the translator that started it, where each sentence's tree file
// is handed over; it must be a folder of this user that nobody else may enter. The self-test and
// the scenarios (the word list and its dialogs, for pictures) run the user word editor alone over
// a dictionary of their own.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "classic/analyzer/analyzer_dictionaries.h"
#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/windows/word_list_window.h"
#include "classic/analyzer/program/analyzer_requests.h"
#include "classic/analyzer/program/analyzer_windows.h"
#include "classic/analyzer/program/editor_closed.h"
#include "classic/analyzer/sentence_analyzer.h"
#include "classic/common/conversation_message.h"
#include "classic/common/conversation_transport.h"
#include "classic/common/engine_profile.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/win/messages.h"

namespace {

namespace win = platform::win;
using classic::AnalyzerRequests;

constexpr win::UINT kWmCommand = 0x0111;
// While an analysis asks whether it was interrupted, this many messages are handled at most:
// requests that must wait go back to the queue, and would otherwise keep the check busy.
constexpr int kMessagesPerCheck = 16;

class Program final : public classic::AnalyzerRequestHost {
 public:
  Program() : analyzer_(profile_), dictionaries_(profile_, Report, [this] { NotifyTechnical(); }) {}

  int Run(const std::string& runFolder);

  void PostRepost() override { win::PostMessage(window_, classic::kBusyRepost, 0, 0); }
  void PostCommand(int id) override {
    win::PostMessage(window_, kWmCommand, static_cast<win::WPARAM>(id), 0);
  }
  void PostToTranslator(const std::string& text) override {
    if (translator_ != win::HWND_NULL) classic::PostAnalyzerText(translator_, text);
  }
  Outcome Analyse(const std::string& sjis, int mode) override {
    const auto result = analyzer_.AnalyzeSentence(sjis, static_cast<classic::AnalysisMode>(mode));
    return {static_cast<int>(result.status), result.english};
  }
  void ReadSettings() override { analyzer_.LoadSettings(); }
  void ReloadTechnical() override { dictionaries_.Technical().Reload(); }
  // Editor 1 is the user word list; the technical term and fixed-phrase editors are not part of
  // this program yet.
  void OpenEditor(int number) override {
    if (number == 1) WordList().Open();
  }
  void ShowEditors(bool shown) override {
    if (wordList_ && wordList_->isVisible() != shown) wordList_->setVisible(shown);
  }
  bool ShutDown() override { return !wordList_ || wordList_->ShutDown(); }
  classic::WordListWindow& WordList() {
    if (!wordList_) {
      wordList_ = std::make_unique<classic::WordListWindow>(classic::WordListContext{
          dictionaries_.UserWords(), dictionaries_.Settings(), profile_, analyzer_.Directory(),
          [this] { classic::WriteUserDictionarySettings(profile_, dictionaries_.Settings()); },
          [this] { classic::BroadcastEditorClosed(profile_, classic::kUserWordEditor); }});
    }
    return *wordList_;
  }
  void Close() override { win::DestroyWindow(window_); }

  AnalyzerRequests& Requests() { return requests_; }

 private:
  static void Report(const std::string& sjis) {
    std::cerr << "vzoldbook: " << platform::text::Cp932ToUtf8(sjis) << "\n";
  }
  void NotifyTechnical() {
    PostToTranslator(std::string(1, static_cast<char>(classic::TranslatorCommand::kTechnicalChanged)));
  }
  // True while the analysis may go on.
  bool MayGoOn() {
    win::MSG m;
    for (int i = 0; i < kMessagesPerCheck && win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE);
         ++i) {
      if (m.message == win::WM_QUIT) {
        win::PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      win::DispatchMessage(&m);
    }
    return !requests_.Interrupted();
  }

  classic::EngineProfile profile_;
  classic::SentenceAnalyzer analyzer_;
  classic::AnalyzerDictionaries dictionaries_;
  AnalyzerRequests requests_{*this};
  std::unique_ptr<classic::WordListWindow> wordList_;
  std::unique_ptr<classic::AnalyzerMainWindow> mainWindow_;
  win::HWND window_ = win::HWND_NULL;
  win::HWND translator_ = win::HWND_NULL;
};

Program* gProgram = nullptr;

win::LRESULT HandleEvent(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_DESTROY:
      win::PostQuitMessage(0);
      return 0;
    case win::WM_CLOSE:
      win::DestroyWindow(window);
      return 0;
    case kWmCommand:
      if (gProgram) gProgram->Requests().OnCommand(static_cast<int>(wParam & 0xFFFF));
      return 0;
    case classic::kProcessMessage:
      // The atoms are read and deleted even when the text is ignored.
      if (auto text = classic::ReceiveText(wParam, lParam); text && gProgram)
        gProgram->Requests().OnText(*text);
      return 0;
    case classic::kBusyRepost:
      if (gProgram) gProgram->Requests().OnRepost();
      return 0;
    default:
      return win::DefWindowProc(window, message, wParam, lParam);
  }
}

// A folder of this user with no rights for others: only there may the tree file go.
bool PrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

int Program::Run(const std::string& runFolder) {
  profile_.Set("COND", "PEXO", "DEACTIVE");
  if (!win::RegisterClass("PexoWClass", HandleEvent)) {
    std::cerr << "vzoldbook: the window class cannot be registered\n";
    return 1;
  }
  window_ = win::CreateWindowEx("PexoWClass", platform::text::Utf8ToCp932("Tirun！辞書ツール"));
  if (window_ == win::HWND_NULL) {
    std::cerr << "vzoldbook: the window cannot be made\n";
    return 1;
  }
  profile_.Set("MESS", "KHWND", std::to_string(win::toLong(window_)));
  // The main window carries the menu "MainMenu"; like the window above it stays hidden.
  mainWindow_ = std::make_unique<classic::AnalyzerMainWindow>([this](int id) { requests_.OnCommand(id); });
  std::string error;
  if (!analyzer_.Init(&error)) {
    // The translator sees PEXO stay "DEACTIVE" and gives up waiting.
    std::cerr << "vzoldbook: " << error << "\n";
    return 1;
  }
  dictionaries_.Start(analyzer_.Directory(), *analyzer_.Morphology());
  analyzer_.SetDictionaries(dictionaries_.ForAnalysis());
  analyzer_.SetTreeFolder(runFolder + "/");
  analyzer_.SetInterruptCheck([this] { return MayGoOn(); });
  profile_.Set("COND", "PEXO", "ACTIVE");

  // The translator writes its window before it waits for ours; a translator that has gone
  // does not keep this program waiting for ever.
  std::string chwnd;
  const bool found = profile_.WaitFor(
      "MESS", "CHWND", "-",
      [&](const std::string& v) {
        chwnd = v;
        return v != "-" && std::strtoul(v.c_str(), nullptr, 10) != 0;
      },
      std::chrono::seconds(60));
  int status = 1;
  if (!found) {
    std::cerr << "vzoldbook: no translator window was named\n";
  } else {
    translator_ = win::HWND{static_cast<std::uint32_t>(std::strtoul(chwnd.c_str(), nullptr, 10))};
    // The Qt loop pumps the thread's queue too; WM_QUIT ends it with its code.
    status = QApplication::exec();
    wordList_.reset();
    mainWindow_.reset();
  }
  dictionaries_.Finish();
  profile_.Set("COND", "PEXO", "DEACTIVE");
  win::UnregisterClass("PexoWClass");
  return status;
}

// The user word editor alone, over a dictionary of its own: the self-test and the pictures.
class EditorAlone {
 public:
  EditorAlone()
      : window_(classic::WordListContext{table_, settings_, profile_, dir_.path().toStdString() + "/", {}}) {}

  void AddSamples() {
    struct Sample {
      const char* headword;
      std::uint8_t wordClass;
      const char* english;
      int inflection;
    };
    const Sample samples[] = {
        {"京都", classic::kNoun, "Kyoto", 0},
        {"勉強", classic::kSahenNoun, "study", 0},
        {"勉強する", classic::kSahenVerb, "study", 20},
        {"泳ぐ", classic::kVerb, "swim", 2},
        {"素早い", classic::kAdjective, "quick", 0},
        {"とても", classic::kAdverb, "very", 0},
        {"机", classic::kNoun, "desk", 0},
        {"個", classic::kCounter, "piece", 0},
    };
    for (const Sample& s : samples) {
      classic::WordEntry e;
      e.headword = platform::text::Utf8ToCp932(s.headword);
      e.english = s.english;
      e.inflectionType = s.inflection;
      e.subcategory = s.wordClass == classic::kSahenNoun ? 1 : 0;
      e.semantics.set(0);
      window_.Registrar().AddEntry(e, s.wordClass);
    }
  }

  // Fills the registration dialog that is open and explains one of its fields.
  static void FillDialog(const char* japanese, const char* english, int explained) {
    auto* d = qobject_cast<classic::WordFormDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    platform::ui::SetControlText(d, 1050, QString::fromUtf8(japanese));
    platform::ui::SetControlText(d, 1051, QString::fromUtf8(english));
    // The box explains the control under the mouse.
    if (QWidget* field = platform::ui::FindControl(d, explained))
      QCursor::setPos(field->mapToGlobal(field->rect().center()));
    d->Explain(explained);
  }

  int Run(platform::ui::Application& app) {
    const auto& line = app.CommandLine();
    if (line.selfTest) return SelfTest();
    AddSamples();
    window_.Open();
    window_.View().Select(2);
    window_.Refresh();
    app.SetMainWindow(&window_);
    app.AddScenario("word-list", [] {});
    app.AddScenario("main-menu", [this] {
      // The analyzer's own window, shown for the picture with its dictionary menu open.
      menuWindow_.move(40, 40);
      menuWindow_.show();
      QTimer::singleShot(300, &menuWindow_,
                         [this] { menuWindow_.Popup(1)->popup(menuWindow_.mapToGlobal(QPoint(60, 24))); });
    });
    app.AddScenario("noun-dialog", [this] {
      QTimer::singleShot(0, &window_, [this] { window_.OnCommand(130); });
      QTimer::singleShot(100, &window_, [] { FillDialog("都", "old capital", 1051); });
    });
    app.AddScenario("verb-dialog", [this] {
      QTimer::singleShot(0, &window_, [this] { window_.OnCommand(131); });
      QTimer::singleShot(100, &window_, [] { FillDialog("考慮する", "take", 1052); });
    });
    app.AddScenario("adjective-dialog", [this] {
      QTimer::singleShot(0, &window_, [this] { window_.OnCommand(132); });
      QTimer::singleShot(100, &window_, [] { FillDialog("素早い", "quick", 1054); });
    });
    return app.Run();
  }

 private:
  // Registers a noun through its dialog, finds it, deletes it: each as a user would.
  int SelfTest() {
    platform::ui::ScriptedMessageBoxes boxes;
    window_.Open();
    QTimer fill;
    fill.setInterval(10);
    QObject::connect(&fill, &QTimer::timeout, [&] {
      auto* d = qobject_cast<classic::WordFormDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      fill.stop();
      FillDialog("机", "desk", 1050);
      // F1 in the dialog asks for the noun's topic.
      QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
      QApplication::sendEvent(d, &f1);
      if (auto* b = qobject_cast<QAbstractButton*>(platform::ui::FindControl(d, 1104))) b->click();
      if (auto* ok = qobject_cast<QAbstractButton*>(platform::ui::FindControl(d, platform::ui::IDOK)))
        ok->click();
    });
    fill.start();
    window_.OnCommand(130);
    const auto fail = [](const char* what) {
      std::cerr << "vzoldbook self-test: " << what << "\n";
      return 1;
    };
    if (window_.View().Count() != 1 || window_.View().Word(0).english != "desk")
      return fail("the noun was not registered");
    const auto& asked = platform::ui::HelpRequests();
    if (asked.empty() || asked.back().command != platform::ui::HELP_CONTEXT || asked.back().data != 424)
      return fail("F1 in the noun dialog did not ask for its topic");
    window_.SearchField()->setText("DESK");
    window_.OnCommand(1302);
    if (!boxes.Beeps().empty()) return fail("the search did not find the noun");
    boxes.Answer(platform::ui::IDOK);
    window_.OnCommand(1301);
    if (window_.View().Count() != 0) return fail("the noun was not deleted");
    boxes.Answer(platform::ui::IDNO);
    if (window_.Close(true) != 1) return fail("the window did not close");
    return 0;
  }

  QTemporaryDir dir_;
  classic::AnalyzerMainWindow menuWindow_{[](int) {}};
  classic::EngineProfile profile_;
  classic::UserWordDictionary table_;
  classic::UserDictionarySettings settings_;
  classic::WordListWindow window_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, "vzoldbook");
  // F1 opens the topic of what is in front, from the help file beside the program.
  classic::AnalyzerHelpKey help(QDir(QCoreApplication::applicationDirPath()).filePath("vexa95.hlp"));
  app.installEventFilter(&help);
  if (app.CommandLine().selfTest || !app.CommandLine().scenario.empty()) {
    static EditorAlone editor;
    return editor.Run(app);
  }
  std::string runFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--run-folder" && i + 1 < argc) {
      runFolder = argv[++i];
    } else if ((a == "--scenario" || a == "--scenario-done") && i + 1 < argc) {
      ++i;
    } else if (a != "--self-test") {
      std::cerr << "usage: vzoldbook --run-folder DIR\n";
      return 2;
    }
  }
  while (runFolder.size() > 1 && runFolder.back() == '/') runFolder.pop_back();
  if (runFolder.empty() || !PrivateFolder(runFolder)) {
    std::cerr << "vzoldbook: the run folder must be a folder of this user that others cannot enter\n";
    return 2;
  }
  static Program program;
  gProgram = &program;
  return program.Run(runFolder);
}

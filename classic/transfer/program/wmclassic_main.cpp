// wmclassic: the classic Japanese-to-English translator. It starts its analyzer vzoldbook (from
// its own folder) and translates, with it, what is copied to the clipboard, the files named on
// its command line, or the sentences a clip client hands over.
//
//   wmclassic /c              the window: the clipboard, by button or on every change
//   wmclassic /t              clip mode: the window stays hidden and serves the clip client
//   wmclassic FILE...         each FILE translated into FILE's name with the extension ETX
//   wmclassic --self-test | --scenario NAME [--scenario-done FILE]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "classic/common/conversation_message.h"
#include "classic/common/engine_profile.h"
#include "classic/common/run_folder.h"
#include "classic/transfer/program/settings_dialogs.h"
#include "classic/transfer/program/translator_command_line.h"
#include "classic/transfer/program/translator_frame.h"
// The transfer engine names a member "slots", which Qt defines as a keyword; no code here uses it.
#undef slots
#include "classic/transfer/program/translator.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/win/global_atoms.h"

extern char** environ;

namespace {

namespace ui = platform::ui;
namespace win = platform::win;
using classic::EngineProfile;
using classic::TranslatorCommandLine;
using classic::TranslatorFrame;

QString Tx(const char* utf8) { return QString::fromUtf8(utf8); }

// How long the translator waits for its analyzer to set itself up.
constexpr auto kAnalyzerStartWait = std::chrono::seconds(120);

void Box(const QString& text, const QString& caption = Tx("和英翻訳")) {
  ui::MessageBox(nullptr, text, caption, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

std::string Format(const char* utf8, const std::string& name) {
  std::string text(utf8);
  text.replace(text.find("%s"), 2, name);
  return text;
}

pid_t StartAnalyzer(const std::string& runFolder) {
  // By its full path in this program's folder: no other file of that name is ever run.
  const std::string path = QDir(QCoreApplication::applicationDirPath()).filePath("vzoldbook").toStdString();
  std::string folder = runFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::vector<char*> argv{const_cast<char*>(path.c_str()), const_cast<char*>("--run-folder"), folder.data(),
                          nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Pumps the loop until `done`, the analyzer's end or the limit.
template <typename Done>
bool PumpUntil(Done done, pid_t analyzer, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    if (analyzer > 0 && ::waitpid(analyzer, nullptr, WNOHANG) == analyzer) return false;
    ui::Application::Instance()->Pump().Pump();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    usleep(20000);
  }
  return true;
}

class Program {
 public:
  int Run(ui::Application& app, const std::vector<std::string>& args);

 private:
  int End(int code);
  void AddScenarios(ui::Application& app);
  // Pumps until the run in hand has come to `sentence` or ended.
  void RunUntil(int sentence);

  std::unique_ptr<ui::NativeWindow> pictureClient_;

  EngineProfile profile_;
  std::unique_ptr<TranslatorFrame> frame_;
  classic::RunFolder runFolder_;
  win::ATOM atom_ = 0;
  pid_t analyzer_ = 0;
};

int Program::End(int code) {
  if (atom_) win::GlobalDeleteAtom(atom_);
  atom_ = 0;
  return code;
}

int Program::Run(ui::Application& app, const std::vector<std::string>& args) {
  const TranslatorCommandLine line = classic::ParseTranslatorCommandLine(args);
  if (line.mode == TranslatorCommandLine::kNothing) return 0;
  if (!line.refused.empty()) {
    Box(QString::fromStdString(Format("ファイル %s は翻訳できません。", line.refused)));
    return 0;
  }
  const bool clip = line.mode == TranslatorCommandLine::kClip;
  const std::string wdmain = profile_.Get("COND", "WDMAIN", "DEACTIVE");
  if (clip && wdmain != "ACTIVE") profile_.Set("COND", "WDMAIN", "ACTIVE");
  if (!clip && wdmain == "ACTIVE") profile_.Set("COND", "WDMAIN", "DEACTIVE");
  if (clip) {
    atom_ = win::GlobalAddAtom("WMCLIP");
  } else {
    // The marker goes with the process that holds it, so a crashed translator leaves none.
    if (win::GlobalFindAtom("WMCL")) {
      Box(Tx("和英翻訳がすでに起動されています。\n終了した後、再び起動し直してください。"));
      return 0;
    }
    atom_ = win::GlobalAddAtom("WMCL");
    for (const char* v : {"MHWND", "CHWND", "KHWND"}) profile_.Set("MESS", v, "0");
  }

  frame_ = std::make_unique<TranslatorFrame>(profile_, clip);
  profile_.Set("MESS", "CHWND", std::to_string(win::toLong(frame_->Handle())));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  classic::TranslationEngine& engine = frame_->Logic().Engine();
  std::string why;
  if (!runFolder_.Make(&why)) {
    QApplication::restoreOverrideCursor();
    std::cerr << "wmclassic: " << why << "\n";
    return End(0);
  }
  engine.SetTreeFolder(runFolder_.Path());
  if (!engine.InitEngine()) {
    QApplication::restoreOverrideCursor();
    std::cerr << "wmclassic: " << engine.InitError() << "\n";
    return End(0);
  }
  frame_->JoinClipboard();

  if (clip && app.CommandLine().scenario == "clip") {
    // The picture of clip mode plays its client itself.
    pictureClient_ = std::make_unique<ui::NativeWindow>(frame_.get(), "client");
    profile_.Set("MESS", "MHWND", std::to_string(win::toLong(pictureClient_->Handle())));
  }
  if (clip) {
    // The clip client names its window before it starts us; a client that never does is not
    // waited for for ever, and only a live window of this user's session is taken.
    std::string client;
    const bool found = PumpUntil(
        [&] {
          client = profile_.Get("MESS", "MHWND", "0");
          const auto h = win::HWND{static_cast<std::uint32_t>(classic::ProfileNumber(client))};
          return h != win::HWND_NULL && win::IsWindow(h);
        },
        0, std::chrono::seconds(30));
    if (!found) {
      QApplication::restoreOverrideCursor();
      Box(Tx("メインのウインドウハンドルが入手できません。"));
      return End(0);
    }
    frame_->SetClient(win::HWND{static_cast<std::uint32_t>(classic::ProfileNumber(client))});
  }
  frame_->Logic().Start();

  // The analyzer's values of an earlier run do not count.
  profile_.Set("COND", "PEXO", "DEACTIVE");
  profile_.Set("MESS", "KHWND", "0");
  analyzer_ = StartAnalyzer(runFolder_.Path());
  const auto failed = [&] {
    QApplication::restoreOverrideCursor();
    if (clip) frame_->PostToClient(std::string(1, static_cast<char>(classic::ClientCommand::kEnding)));
    Box(Tx("形態素解析モジュールが起動できません。\nWindows を再起動した後実行してください。"), Tx("Error"));
    return End(0);
  };
  if (analyzer_ <= 0) return failed();
  std::string khwnd;
  const bool ready = PumpUntil([&] { return profile_.Get("COND", "PEXO", "-") == "ACTIVE"; }, analyzer_,
                               kAnalyzerStartWait) &&
                     PumpUntil(
                         [&] {
                           khwnd = profile_.Get("MESS", "KHWND", "0");
                           return classic::ProfileNumber(khwnd) != 0;
                         },
                         analyzer_, std::chrono::seconds(10));
  if (!ready) {
    ::kill(analyzer_, SIGKILL);
    ::waitpid(analyzer_, nullptr, 0);
    return failed();
  }
  frame_->SetAnalyzer(win::HWND{static_cast<std::uint32_t>(classic::ProfileNumber(khwnd))}, analyzer_);
  QApplication::restoreOverrideCursor();
  frame_->SetHelpFile(QDir(QCoreApplication::applicationDirPath()).filePath("vexa95.hlp"));

  if (!clip) {
    frame_->Place();
    frame_->show();
  }
  if (line.mode == TranslatorCommandLine::kFiles && !frame_->Logic().OfferFiles(line.files)) {
    frame_->Logic().Shutdown();
    return End(0);
  }
  app.SetMainWindow(frame_.get());
  AddScenarios(app);
  const int code = frame_->Destroyed() ? 0 : app.Run();
  if (!frame_->Destroyed()) frame_->Logic().Shutdown();
  profile_.Set("MESS", "CHWND", "0");
  if (clip) profile_.Set("COND", "WDMAIN", "DEACTIVE");
  frame_.reset();
  return End(code);
}

void Program::RunUntil(int sentence) {
  classic::Translator& t = frame_->Logic();
  PumpUntil(
      [&] {
        return !t.Busy() && t.State() != classic::TranslatorState::kAnalysing &&
               t.State() != classic::TranslatorState::kTransferring && !t.FileMode();
      },
      0, std::chrono::seconds(sentence > 0 ? 2 : 60));
}

// Pictures: the window after a run over copied text, during a file's run, in clip mode after a
// client's sentence, and the three settings dialogs.
void Program::AddScenarios(ui::Application& app) {
  app.AddScenario("plain", [this] {
    // As another program copies: the change is not this program's own.
    frame_->SetClipboardText(platform::text::Utf8ToCp932("私は本を読む。今日はとても暑い。彼は学生です。"));
    RunUntil(0);
  });
  app.AddScenario("file", [this] {
    const std::string path = QDir::temp().filePath("wmclassic-picture.txt").toStdString();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "私は本を読む。今日はとても暑い。";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    ui::ScriptedMessageBoxes yes;
    frame_->Logic().OnDropFiles({path});
    RunUntil(3);
  });
  app.AddScenario("clip", [this] {
    frame_->Logic().OnText("\x06" + platform::text::Utf8ToCp932("私は本を読む。"));
    RunUntil(0);
    frame_->ShowSentence(platform::text::Utf8ToCp932("私は本を読む。"));
    const std::string answer = profile_.Get("COND", "TJE", "");
    frame_->ShowEnglish(answer.size() > 1 ? answer.substr(1) : answer);
    // Clip mode keeps the window hidden; the picture shows it.
    frame_->Place();
    frame_->show();
  });
}

// The settings dialogs and the window's states, without an analyzer: the self-test and the
// pictures.
int SelfTest(EngineProfile& profile) {
  ui::ScriptedMessageBoxes boxes;
  const auto fail = [](const char* what) {
    std::cerr << "wmclassic self-test: " << what << "\n";
    return 1;
  };
  classic::TranslationSettingsDialog d(profile, {});
  QTimer::singleShot(0, &d, [&] {
    ui::SetControlText(&d, 1030, QStringLiteral("121"));
    ui::FindControlAs<QAbstractButton>(&d, ui::IDOK)->click();
    if (boxes.Boxes().empty()) return;
    ui::FindControlAs<QAbstractButton>(&d, 1018)->click();
    ui::FindControlAs<QAbstractButton>(&d, ui::IDOK)->click();
  });
  if (d.DoModal() != ui::IDOK) return fail("the translation settings did not close with OK");
  if (boxes.Boxes().empty() || boxes.Boxes()[0].text != Tx("翻訳時間制限の値は 0-120 です。"))
    return fail("a time of 121 was not refused");
  if (profile.Get("HONYAKU", "TRANS_TIME", "-") != "60" || profile.Get("HONYAKU", "UKEMI", "-") != "1")
    return fail("the defaults were not written");
  TranslatorFrame frame(profile, false);
  frame.Logic().Start();
  frame.show();
  if (!frame.ButtonOf(classic::kTranslateButton)->isEnabled() ||
      frame.ButtonOf(classic::kInterruptButton)->isEnabled())
    return fail("the idle window does not offer translation");
  return 0;
}

}  // namespace

// The settings dialogs over the idle window, without an analyzer: pictures.
int DialogPictures(ui::Application& app, EngineProfile& profile) {
  TranslatorFrame frame(profile, false);
  frame.Logic().Start();
  frame.show();
  app.SetMainWindow(&frame);
  const std::pair<const char*, int> dialogs[] = {
      {"translation-settings", classic::kTranslationSettingsCommand},
      {"reading-settings", classic::kReadingSettingsCommand},
      {"translation-key", classic::kTranslationKeyCommand}};
  for (auto [name, command] : dialogs) {
    const int id = command;
    app.AddScenario(name, [&frame, id] {
      QTimer::singleShot(0, &frame, [&frame, id] { frame.OpenSettingsDialog(id); });
    });
  }
  return app.Run();
}

int main(int argc, char** argv) {
  ui::Application app(argc, argv, "wmclassic");
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--self-test") continue;
    if (a == "--scenario" || a == "--scenario-done") {
      ++i;
      continue;
    }
    args.push_back(a);
  }
  if (app.CommandLine().selfTest) {
    EngineProfile profile;
    return SelfTest(profile);
  }
  if (args.empty() && !app.CommandLine().scenario.empty()) {
    EngineProfile profile;
    return DialogPictures(app, profile);
  }
  static Program program;
  return program.Run(app, args);
}

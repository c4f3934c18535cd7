/*
 * Ties a GUI program's start, run and end together around one QApplication. The constructor parses
 * the command line and hooks up idle work; Run then calls InitInstance, the event loop and
 * ExitInstance in turn. A scenario named on the command line is started from timers inside that
 * loop. Idle calls refresh the command tables, which CommandsOf finds by climbing from a widget
 * through its parents to the application's own table.
 */
#include "platform/ui/application.h"

#include <QFile>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/win/messages.h"
#include "platform/win/named_mutex.h"

namespace platform::ui {

namespace {

constexpr char kCommandsProperty[] = "quorelCommands";

// Runs before QApplication reads its platform: without a display the offscreen one.
int& ChoosePlatform(int& argc) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A QT_QPA_PLATFORM that is already set wins, whatever it holds, while an empty DISPLAY or
  // WAYLAND_DISPLAY counts as no display.
  if (!std::getenv("QT_QPA_PLATFORM") && (!display || !*display) && (!wayland || !*wayland))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return argc;
}

std::vector<std::string> Arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

}  // namespace

// The order matters: QApplication takes its own options out of argc and argv first, so
// ParseCommandLine sees just what is left. The profile is built from program_, not from the
// parameter, which has been moved from by then.
Application::Application(int& argc, char** argv, std::string program)
    : QApplication(ChoosePlatform(argc), argv),
      program_(std::move(program)),
      profile_(program_),
      commandLine_(ParseCommandLine(Arguments(argc, argv))) {
  setApplicationName(QString::fromStdString(program_));
  idle_.SetHandler([this](long count) { return OnIdle(count); });
}

Application::~Application() {
  if (comInitialized_) com::CoUninitialize();
  if (instanceMutex_) win::CloseHandle(instanceMutex_);
}

Application* Application::Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

bool Application::TakeInstanceMutex(std::string_view name) {
  win::HANDLE h = win::CreateMutex(true, name);
  if (!h) return true;  // no session folder: nothing to compare with, so this one runs
  // The last error must be read before another call can change it. A handle comes back even when
  // the mutex already existed, so it is closed before answering false.
  if (win::GetLastError() == win::ERROR_ALREADY_EXISTS) {
    win::CloseHandle(h);
    return false;
  }
  if (instanceMutex_) win::CloseHandle(instanceMutex_);
  instanceMutex_ = h;
  return true;
}

bool Application::InitializeCom() {
  // Repeated calls join the apartment once, which keeps the single CoUninitialize in the
  // destructor balanced.
  if (comInitialized_) return true;
  com::HRESULT hr = com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
  comInitialized_ = com::SUCCEEDED(hr);
  return comInitialized_;
}

void Application::AddScenario(const std::string& name, std::function<void()> step) {
  scenarios_[name] = std::move(step);
}

void Application::RunScenario() {
  if (commandLine_.scenario.empty()) return;
  // The step starts once the main window is on the screen and the window manager has placed it
  // (dialogs are centred on it, menus open under it), or after a few seconds without.
  if (QWidget* main = mainWindow_.data(); main && main->isVisible()) {
    QWindow* w = main->windowHandle();
    // At most 100 waits of 50 ms, so about 5 seconds, before the step goes ahead without an
    // exposed window.
    if ((!w || !w->isExposed()) && scenarioWaits_++ < 100) {
      QTimer::singleShot(50, this, &Application::RunScenario);
      return;
    }
    if (!scenarioSettled_) {
      scenarioSettled_ = true;
      QTimer::singleShot(200, this, &Application::RunScenario);
      return;
    }
  }
  // A name registered with an empty function is reported as unknown, like one never added.
  auto it = scenarios_.find(commandLine_.scenario);
  bool known = it != scenarios_.end() && it->second;
  if (known) it->second();
  if (commandLine_.scenarioDone.empty()) return;
  // Written once what the step started has been painted.
  QTimer::singleShot(300, this, [this, known] {
    QFile done(QString::fromStdString(commandLine_.scenarioDone));
    if (done.open(QIODevice::WriteOnly)) done.write(known ? "ok\n" : "unknown scenario\n");
  });
}

bool Application::OnIdle(long count) {
  if (count > 0) return false;
  if (QWidget* main = mainWindow_.data()) {
    // CommandsOf falls back to the application's table; the comparison keeps that one from being
    // updated twice.
    if (CommandTable* t = CommandsOf(main); t && t != &commands_) t->UpdateAll();
  }
  commands_.UpdateAll();
  return true;
}

int Application::Run() {
  // ExitInstance runs even when InitInstance refuses, with code 0 and without the loop.
  if (!InitInstance()) return ExitInstance(0);
  QTimer::singleShot(0, this, &Application::RunScenario);
  int code = exec();
  return ExitInstance(code);
}

CommandTable* CommandsOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kCommandsProperty);
    if (v.isValid())
      if (auto* t = qobject_cast<CommandTable*>(v.value<QObject*>())) return t;
  }
  Application* app = Application::Instance();
  return app ? &app->Commands() : nullptr;
}

void SetCommandsOf(QWidget* widget, CommandTable* table) {
  // Stored as QObject* because CommandsOf reads the property back as that type; a null table makes
  // the search go on to the parent.
  widget->setProperty(kCommandsProperty, QVariant::fromValue(static_cast<QObject*>(table)));
}

}  // namespace platform::ui

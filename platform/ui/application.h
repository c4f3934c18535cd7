// The application object of a GUI program: the QApplication, the program's profile, its
// command line, the single-instance mutex, COM on the GUI thread, the platform/win pump and the
// idle hook. A program derives from it as the programs' designs derive from their application
// class: InitInstance makes the main window (false ends the program), OnIdle does idle work,
// ExitInstance gives the exit code.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/command_line.h"
#include "platform/ui/command_table.h"
#include "platform/ui/idle_hook.h"
#include "platform/ui/message_pump.h"
#include "platform/ui/profile.h"
#include "platform/win/handles.h"

namespace platform::ui {

class Application : public QApplication {
  Q_OBJECT

 public:
  // `program` names the profile (HKEY_CURRENT_USER\Software\Quorel\<program>) and the
  // application in Qt. Offscreen is chosen when no display is set, so tests and self-tests run
  // anywhere.
  Application(int& argc, char** argv, std::string program);
  ~Application() override;

  static Application* Instance();

  const std::string& ProgramName() const { return program_; }
  Profile& GetProfile() { return profile_; }
  const CommandLineInfo& CommandLine() const { return commandLine_; }
  // The application's command table: the end of every window's chain.
  CommandTable& Commands() { return commands_; }
  IdleHook& Idle() { return idle_; }
  MessagePump& Pump() { return pump_; }

  // Takes the named mutex `name` for the program's life: false when another instance holds it.
  bool TakeInstanceMutex(std::string_view name);
  // Joins the GUI thread to a single-threaded apartment (calls to its objects are served by the
  // loop); false when COM refuses.
  bool InitializeCom();

  QWidget* MainWindow() const { return mainWindow_; }
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }

  // Scenarios for pictures and checks: `--scenario NAME` runs the named step once the loop runs;
  // with `--scenario-done FILE` the file is written afterwards (scripts/screenshot waits for it).
  void AddScenario(const std::string& name, std::function<void()> step);

  // InitInstance, the event loop, ExitInstance.
  int Run();

 protected:
  virtual bool InitInstance() { return true; }
  // The exit code of the program, given the loop's.
  virtual int ExitInstance(int code) { return code; }
  // Count 0 brings the commands of the main window and the application up to date; answers true
  // (more idle work) for count 0 only. Derived programs call it first.
  virtual bool OnIdle(long count);

 private:
  void RunScenario();

  std::string program_;
  Profile profile_;
  CommandLineInfo commandLine_;
  CommandTable commands_;
  IdleHook idle_;
  MessagePump pump_;
  QPointer<QWidget> mainWindow_;
  win::HANDLE instanceMutex_ = nullptr;
  bool comInitialized_ = false;
  std::map<std::string, std::function<void()>> scenarios_;
  int scenarioWaits_ = 0;
  bool scenarioSettled_ = false;
};

// The command table of the window (or its nearest ancestor) that has one, else the application's.
CommandTable* CommandsOf(QWidget* widget);
// Gives `widget` its command table (kept in a property; the table is the widget's child).
void SetCommandsOf(QWidget* widget, CommandTable* table);

}  // namespace platform::ui

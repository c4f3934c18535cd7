/*
 * Decides at the start whether the program only changes its registration, hands over to a running
 * instance, or runs, and afterwards keeps it alive while it is used. Three things count as use:
 * applet locks, the user's control and an existing sheet. When the locks run out or the sheet
 * closes, QuitWhenUnused looks at all three. InitInstance comes before the event loop and
 * ExitInstance after it.
 */
#include "interp/quickref/tallkit_app.h"

#include <QApplication>
#include <QTimer>

#include "interp/quickref/converter.h"
#include "interp/quickref/server_registration.h"
#include "interp/quickref/single_instance.h"
#include "interp/quickref/tallkit.h"
#include "platform/com/registration.h"

namespace quickref {
namespace {

constexpr const char* kMutexName = "ZorvVtquickref";
constexpr int kHandOverTimeoutMs = 5000;

}  // namespace

CTallkitApp::CTallkitApp(const PageServices& services) : services_(services) {}

// Defined here because deleting the members behind the unique_ptrs needs the full types CConverter
// and SingleInstance.
CTallkitApp::~CTallkitApp() = default;

CTallkitApp::Start CTallkitApp::InitInstance(const platform::ui::CommandLineInfo& commandLine,
                                             int* exitCode) {
  *exitCode = 0;
  const bool unregister = commandLine.unregisterServer;
  const bool reg = commandLine.registerServer;
  // The switches are handled before the mutex, so they work beside a running instance; with both
  // given, unregistering wins.
  if (unregister || reg) {
    const auto hr = unregister ? UnregisterServer() : RegisterServer(platform::com::programPath());
    *exitCode = platform::com::SUCCEEDED(hr) ? 0 : 1;
    return Start::kExit;
  }

  instance_ = std::make_unique<SingleInstance>(kMutexName);
  if (!instance_->Acquire()) {
    // Another start runs: it comes to the front, and this one ends.
    SingleInstance::HandOver(kMutexName, kHandOverTimeoutMs);
    instance_.reset();
    return Start::kExit;
  }
  // The applet object lives for this one statement. Its lock goes only after BringUp has made the
  // sheet, so the release does not end the program.
  instance_->Listen([this] { CTallkit(*this).Show(); });

  // The check after 30 seconds happens once; if a lock or a sheet exists then, the later Unlock or
  // SheetClosed checks instead.
  if (commandLine.embedding || commandLine.automation) {
    // Started for a client: no window until it asks for one.
    QTimer::singleShot(kIdleEmbeddingMs, qApp, [this] { QuitWhenUnused(); });
    return Start::kRun;
  }
  if (!CreateSheet()) {
    *exitCode = 1;
    return Start::kExit;
  }
  sheet_->show();
  sheet_->raise();
  sheet_->activateWindow();
  userControl_ = true;
  return Start::kRun;
}

bool CTallkitApp::CreateSheet() {
  try {
    sheet_ = std::make_unique<CConverter>(services_);
  } catch (const std::exception&) {
    sheet_.reset();
  }
  if (!sheet_) {
    if (services_.messages)
      services_.messages->Warn(
          nullptr, QStringLiteral("原因不明のエラーが発生しました。再度インストールしてください。"));
    return false;
  }
  sheet_->onClosed = [this] { SheetClosed(); };
  sheet_->InitSheet();
  return true;
}

void CTallkitApp::BringUp() {
  if (!sheet_ && !CreateSheet()) return;
  if (sheet_->isMinimized()) {
    sheet_->showNormal();
  } else {
    sheet_->show();
    sheet_->raise();
    sheet_->activateWindow();
  }
  userControl_ = true;
}

void CTallkitApp::SheetClosed() {
  userControl_ = false;
  // The sheet goes once its close event is over; a later BringUp makes a new one.
  if (CConverter* closing = sheet_.release()) {
    // Without its callback the sheet cannot report a second close while it waits to be deleted.
    closing->onClosed = nullptr;
    closing->deleteLater();
  }
  QuitWhenUnused();
}

void CTallkitApp::Unlock() {
  // A surplus Unlock is brought back to 0; a negative count would never pass the test in
  // QuitWhenUnused.
  if (--locks_ <= 0) {
    locks_ = 0;
    QuitWhenUnused();
  }
}

void CTallkitApp::QuitWhenUnused() {
  // Posted to the event loop, so the call that gave up the last use returns first.
  if (locks_ == 0 && !userControl_ && !sheet_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

int CTallkitApp::ExitInstance() {
  // The sheet goes first, so the mutex is held until it is gone.
  sheet_.reset();
  instance_.reset();
  return 0;
}

}  // namespace quickref

// vzwebctl: the page re-open controller. It has no window: the one message box of a run, its
// last error, comes at the end, when the session has a display (else on the error stream).
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ui/message_boxes.h"
#include "shell/version/version_record.h"
#include "webcontrol/vzwebctl/page_address.h"
#include "webcontrol/vzwebctl/reopen_controller.h"
#include "webcontrol/vzwebctl/vzwebctl_main.h"

ZORV_VERSION_RECORD(vzwebctlVersionRecord, "041103a4", "1, 0, 0, 1", "vzwebctl Module", "vzwebctl.exe");

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

void ShowErrorBox(const std::string& text) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s: %s\n", webctl::kErrorCaption, text.c_str());
    return;
  }
  static int argc = 1;
  static char name[] = "vzwebctl";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  platform::ui::MessageBox(nullptr, QString::fromStdString(text), QString::fromUtf8(webctl::kErrorCaption),
                           platform::ui::MB_OK | platform::ui::MB_SYSTEMMODAL);
}

// The rewriting of a page address, and the error box shown and closed again.
int SelfTest(int argc, char** argv) {
  if (webctl::ReopenAddress("http://ej|example.com/a", "e2j|") != "http://e2j--example.com/a") {
    std::fprintf(stderr, "vzwebctl --self-test: the address rewriting failed\n");
    return 1;
  }
  QApplication app(argc, argv);
  bool shown = false;
  QTimer::singleShot(100, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shown = box->windowTitle() == webctl::kErrorCaption &&
                box->text() == QString::fromUtf8(webctl::kServerNotRunning);
        box->accept();
      }
  });
  platform::ui::MessageBox(nullptr, QString::fromUtf8(webctl::kServerNotRunning),
                           QString::fromUtf8(webctl::kErrorCaption),
                           platform::ui::MB_OK | platform::ui::MB_SYSTEMMODAL);
  if (!shown) std::fprintf(stderr, "vzwebctl --self-test: the error box did not show\n");
  return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--self-test") == 0) return SelfTest(argc, argv);
  return webctl::VzwebctlMain(argc, argv, &ShowErrorBox);
}

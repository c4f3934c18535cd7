// The uninstall hook's two exports, by their names, for the uninstaller to load and call before
// it removes the programs. The boxes are Qt's when the session has a display, else the texts
// go to the standard error stream (an uninstaller run from a terminal).
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ui/message_boxes.h"
#include "shell/cleanaway/resident_components.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

// The three values the uninstaller passes are not used; both answer 0, as it expects.
extern "C" __attribute__((visibility("default"))) int32_t UninstInitialize(uint32_t, uint32_t, uint32_t) {
  // The uninstaller has no Qt of its own: the boxes get an application for the time of the call.
  static int argc = 1;
  static char name[] = "cleanaway";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance() && HasDisplay()) app = std::make_unique<QApplication>(argc, argv);
  const bool boxes = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  const shell::cleanaway::Notify notify = [boxes](const std::string& text) {
    if (boxes)
      platform::ui::MessageBox(nullptr, QString::fromStdString(text),
                               QString::fromUtf8(shell::cleanaway::kCaption), platform::ui::MB_OK);
    else
      std::fprintf(stderr, "%s: %s\n", shell::cleanaway::kCaption, text.c_str());
  };
  shell::cleanaway::StopHotKeyWatcher(notify);
  shell::cleanaway::StopWebProxy(notify);
  return 0;
}

extern "C" __attribute__((visibility("default"))) int32_t UninstUnInitialize(uint32_t, uint32_t, uint32_t) {
  return 0;
}

// verdeck, the version checker: lists every component of the suite with its version and
// repairs those whose registration is broken.
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "shell/verdeck/verdeck_dialogs.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(verdeckVersionRecord, "041103a4", "1, 0, 2, 0", "Quorelバージョンチェッカー", "verdeck");

namespace {

namespace ui = platform::ui;

class VerdeckApp final : public ui::Application {
 public:
  VerdeckApp(int& argc, char** argv) : Application(argc, argv, "verdeck") {
    selfTest_ = arguments().contains(QStringLiteral("--self-test"));
  }

 protected:
  bool InitInstance() override {
    // A second start ends at once, without a word.
    if (!TakeInstanceMutex("ZorvVerdeck")) return false;
    if (selfTest_) boxes_ = std::make_unique<ui::ScriptedMessageBoxes>();
    dialog_ = std::make_unique<shell::verdeck::VersionCheckerDialog>();
    SetMainWindow(dialog_.get());
    QObject::connect(dialog_.get(), &QDialog::finished, this, [this] { quit(); });
    // Pictures: the list once the collection is over, and its details.
    AddScenario("list", [this] { WaitForCollection(); });
    AddScenario("repaired", [this] {
      WaitForCollection();
      dialog_->Repair();
      WaitForCollection();
    });
    AddScenario("details", [this] {
      WaitForCollection();
      dialog_->ShowDetailsModeless();
    });
    if (!dialog_->Create()) return false;
    if (selfTest_) QTimer::singleShot(0, this, [this] { SelfTest(); });
    return true;
  }
  int ExitInstance(int code) override {
    dialog_.reset();
    return selfCode_ >= 0 ? selfCode_ : code;
  }

 private:
  void WaitForCollection() {
    while (dialog_ && dialog_->isVisible() &&
           (dialog_->Busy() || ui::ControlText(dialog_.get(), 1001).isEmpty()))
      processEvents(QEventLoop::AllEvents, 50);
  }
  // The collection ran when the dialog opened: the dialog is up and says how it ended.
  void SelfTest() {
    WaitForCollection();
    const bool ok = dialog_->isVisible() && !ui::ControlText(dialog_.get(), 1001).isEmpty();
    if (!ok) std::fprintf(stderr, "verdeck: the checker did not show its results\n");
    selfCode_ = ok ? 0 : 1;
    quit();
  }

  bool selfTest_ = false;
  int selfCode_ = -1;
  std::unique_ptr<ui::ScriptedMessageBoxes> boxes_;
  std::unique_ptr<shell::verdeck::VersionCheckerDialog> dialog_;
};

}  // namespace

int main(int argc, char** argv) {
  VerdeckApp app(argc, argv);
  return app.Run();
}

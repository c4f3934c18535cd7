// vtinterp, the interpreter "Parlan".
#include <QTimer>

#include "interp/interpreter/app/scenarios.h"
#include "interp/interpreter/app/self_test.h"
#include "interp/interpreter/tallups_app.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/ui/application.h"
#include "platform/ui/placement.h"
#include "shell/applet/server_switch.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vtinterpVersionRecord, "041103a4", "1.0.0.1", "Parlan", "vtinterp");

namespace {

// Ties CTallupsApp to the platform's application and carries one exit code from whichever path ran
// to ExitInstance.
class VtinterpApplication final : public platform::ui::Application {
 public:
  VtinterpApplication(int& argc, char** argv)
      : Application(argc, argv, "vtinterp"), line_(shell::JoinArguments(argc, argv)) {}

 protected:
  bool InitInstance() override {
    // The self-test comes before the scenarios and the normal start, and leaves its result in
    // code_.
    if (CommandLine().selfTest) {
      code_ = interp::RunSelfTest();
      return false;
    }
    interp::AddScenarios(*this);
    switch (app_.InitInstance(CommandLine(), line_, &code_)) {
      case interp::CTallupsApp::Start::kExit:
        return false;
      case interp::CTallupsApp::Start::kServe:
        return true;
      case interp::CTallupsApp::Start::kDialog:
        // The dialog runs in the loop, so the loop's other work (scenarios, COM calls) goes on.
        QTimer::singleShot(0, this, [this] {
          // The code is stored before quit() because ExitInstance reads it once the loop is over.
          code_ = app_.RunDialog();
          quit();
        });
        return true;
    }
    return false;
  }

  int ExitInstance(int code) override {
    app_.ExitInstance();
    // A non-zero code from the self-test, the start or the dialog wins over the loop's: 1 and 0
    // give 1, while 0 leaves `code` as it is.
    return code_ != 0 ? code_ : code;
  }

 private:
  std::string line_;
  interp::CTallupsApp app_;
  int code_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  VtinterpApplication app(argc, argv);
  return app.Run();
}

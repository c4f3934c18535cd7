// vtquickref, the world quick reference.
#include <cstring>
#include <memory>
#include <optional>

#include "interp/quickref/app/self_test.h"
#include "interp/quickref/help_window.h"
#include "interp/quickref/registry_profile.h"
#include "interp/quickref/sheet_settings.h"
#include "interp/quickref/tallkit_app.h"
#include "platform/ui/application.h"
#include "shell/version/version_record.h"

// Starts the quick reference program and turns its outcome into the process exit code. The
// application object owns the profile, message boxes and help viewer and lends them to the pages
// through one services record. A start either runs the self-test and ends, or creates the tallkit
// object and goes on only if that reports kRun.
ZORV_VERSION_RECORD(vtquickrefVersionRecord, "041103a4", "1.0.0.1", "ワールド早見表", "vtquickref");

namespace {

// The process's application object: platform/ui's, with the quick reference's start and end.
class VtquickrefApplication : public platform::ui::Application {
 public:
  VtquickrefApplication(int& argc, char** argv)
      : Application(argc, argv, "vtquickref"), profile_(quickref::kProgramTitle) {
    // The record holds plain pointers to members, so it is valid only as long as this application
    // object.
    services_.profile = &profile_;
    services_.messages = &messages_;
    services_.help = &help_;
  }

 protected:
  bool InitInstance() override {
    if (CommandLine().selfTest) {
      code_ = quickref::RunSelfTest();
      return false;
    }
    tallkit_ = std::make_unique<quickref::CTallkitApp>(services_);
    return tallkit_->InitInstance(CommandLine(), &code_) == quickref::CTallkitApp::Start::kRun;
  }

  int ExitInstance(int code) override {
    // After a self-test no tallkit object exists, hence the null check.
    if (tallkit_) tallkit_->ExitInstance();
    tallkit_.reset();
    // A code set during the start, such as 1 from a failed self-test, takes precedence over the
    // one passed in.
    return code_ != 0 ? code_ : code;
  }

 private:
  quickref::RegistryProfile profile_;
  quickref::QtMessageBoxes messages_;
  quickref::HtmlHelp help_;
  quickref::PageServices services_;
  std::unique_ptr<quickref::CTallkitApp> tallkit_;
  int code_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::optional<quickref::SelfTestHome> selfTestHome;
  // The arguments are scanned by hand because the home must be in place before the application
  // object, and its parsed command line, exists.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--self-test") == 0) {
      selfTestHome.emplace();
      if (!selfTestHome->Made()) return 1;
    }
  int code = 0;
  {
    // The inner scope destroys the application before selfTestHome removes the folder it was
    // using.
    VtquickrefApplication app(argc, argv);
    code = app.Run();
  }
  return code;
}

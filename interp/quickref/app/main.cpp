// vtquickref, the world quick reference.
#include <QApplication>
#include <cstring>

#include "interp/quickref/app/self_test.h"
#include "interp/quickref/help_window.h"
#include "interp/quickref/registry_profile.h"
#include "interp/quickref/tallkit_app.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vtquickrefVersionRecord, "041103a4", "1.0.0.1", "ワールド早見表", "vtquickref");

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--self-test") == 0) return quickref::RunSelfTest(argc, argv);

  QApplication qt(argc, argv);
  quickref::RegistryProfile profile(quickref::kProgramTitle);
  quickref::QtMessageBoxes messages;
  quickref::HtmlHelp help;
  quickref::PageServices services;
  services.profile = &profile;
  services.messages = &messages;
  services.help = &help;

  quickref::CTallkitApp app(services);
  int code = 0;
  if (app.InitInstance(QApplication::arguments(), &code) == quickref::CTallkitApp::Start::kExit) return code;
  code = QApplication::exec();
  app.ExitInstance();
  return code;
}

// vzwebsetup: the web translation proxy's settings, and its run switch for other programs.
#include "shell/version/version_record.h"
#include "webcontrol/vzwebsetup/vzwebsetup_app.h"

ZORV_VERSION_RECORD(vzwebsetupVersionRecord, "041103a4", "1, 0, 0, 1", "ホームページ翻訳設定",
                    "vzwebsetup.exe");

int main(int argc, char** argv) {
  websetup::VzwebsetupApp app(argc, argv);
  return app.Run();
}

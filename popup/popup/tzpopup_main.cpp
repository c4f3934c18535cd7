// tzpopup: the J-to-E pop-up translator.
#include "popup/popup/popup_app.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(tzpopupVersionRecord, "041103a4", "2, 0, 0, 2", "Tirun！ポップアップ翻訳", "tzpopup");

// kTzpopupBuild selects J-to-E with its titles and help file; RunPopup's result is the exit code.
int main(int argc, char** argv) { return popup::RunPopup(argc, argv, popup::kTzpopupBuild); }

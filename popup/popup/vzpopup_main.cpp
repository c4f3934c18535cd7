// vzpopup: the E-to-J pop-up translator.
#include "popup/popup/popup_app.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vzpopupVersionRecord, "041103a4", "2, 0, 0, 1", "Velza！ポップアップ翻訳", "vzpopup");

// kVzpopupBuild selects E-to-J with its titles and help file; RunPopup's result is the exit code.
int main(int argc, char** argv) { return popup::RunPopup(argc, argv, popup::kVzpopupBuild); }

// vzhalt: the E-to-J macro helper.
#include "popup/halt/halt_app.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(vzhaltVersionRecord, "041103a4", "2, 0, 0, 1", "英和翻訳マクロ ヘルパープログラム",
                    "vzhalt");

// False selects the E-to-J direction; whatever RunHalt returns becomes the exit code of the
// process.
int main(int argc, char** argv) { return popup::RunHalt(argc, argv, false); }

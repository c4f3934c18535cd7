// tzhalt: the J-to-E macro helper.
#include "popup/halt/halt_app.h"
#include "shell/version/version_record.h"

ZORV_VERSION_RECORD(tzhaltVersionRecord, "041103a4", "2, 0, 0, 1", "和英翻訳マクロ ヘルパープログラム",
                    "tzhalt");

// True selects the J-to-E direction; whatever RunHalt returns becomes the exit code of the
// process.
int main(int argc, char** argv) { return popup::RunHalt(argc, argv, true); }

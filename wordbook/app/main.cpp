// vzwordbook, the user dictionary editor.
#include "shell/version/version_record.h"
#include "wordbook/app/wordbook_app.h"

ZORV_VERSION_RECORD(vzwordbookVersionRecord, "041103a4", "2, 0, 0, 1", "Velza！ユーザ辞書エディタ",
                    "vzwordbook");

// The application object lives on main's stack, so it is destroyed only after Run has returned.
int main(int argc, char** argv) {
  wordbook::CVzwordbookApp app(argc, argv);
  return app.Run();
}

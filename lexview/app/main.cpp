// vtlexview, the dictionary browser.
#include "lexview/app/lexview_app.h"
#include "shell/version/version_record.h"

// Records the program's version, then builds the application object and returns its Run result.
ZORV_VERSION_RECORD(vtlexviewVersionRecord, "041103a4", "1, 0, 0, 1", "翻訳辞書", "vtlexview");

int main(int argc, char** argv) {
  lexview::CLexel98App app(argc, argv);
  return app.Run();
}

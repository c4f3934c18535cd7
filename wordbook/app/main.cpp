#include "wordbook/app/wordbook_app.h"

int main(int argc, char** argv) {
  wordbook::CVzwordbookApp app(argc, argv);
  return app.Run();
}

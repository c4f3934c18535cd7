/*
 * Builds the application and returns its run's exit code.
 */
#include "editor/vzdesk/da_zada_app.h"

int main(int argc, char** argv) {
  editor::CDAZadaApp app(argc, argv);
  return app.Run();
}

/*
 * Builds the application object and returns its Run result as exit code.
 */
#include "editor/tzdesk/re_veva_app.h"

int main(int argc, char** argv) {
  editor::tzdesk::CREVevaApp app(argc, argv);
  return app.Run();
}

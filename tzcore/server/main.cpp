/*
 * Passes the arguments to tzcoreMain and returns its answer.
 */
#include "tzcore/server/tzcore_server.h"

int main(int argc, char** argv) { return tzcore::tzcoreMain(argc, argv); }

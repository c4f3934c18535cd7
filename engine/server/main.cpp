/*
 * Hands the command line to vzcoreMain and exits with its result.
 */
#include "engine/server/vzcore_server.h"

int main(int argc, char** argv) { return ej::vzcoreMain(argc, argv); }

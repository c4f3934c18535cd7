/*
 * Hands the command line to VzmigrateMain, whose result becomes the exit status.
 */
#include "migrate/vzmigrate/vzmigrate_server.h"

int main(int argc, char** argv) { return vzmigrate::VzmigrateMain(argc, argv); }

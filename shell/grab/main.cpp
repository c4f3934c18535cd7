/*
 * Hands the process's arguments to ZorvgrabMain and exits with its result.
 */
#include "shell/grab/zorvgrab_main.h"

int main(int argc, char** argv) { return shell::grab::ZorvgrabMain(argc, argv); }

/*
 * Hands the command line to TtsServerMain and returns its result as the exit code.
 */
#include "speech/server/tts_server.h"

int main(int argc, char** argv) { return tts::TtsServerMain(argc, argv); }

/*
 * Passes the arguments to serverMain and exits with its result.
 */
#include "platform/com/tests/remote_test_objects.h"

int main(int argc, char** argv) { return remote_test::serverMain(argc, argv); }

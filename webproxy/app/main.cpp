#include "webproxy/app/vzwebgate_main.h"

int main(int argc, char** argv) { return webgate::VzwebgateMain(argc, argv); }

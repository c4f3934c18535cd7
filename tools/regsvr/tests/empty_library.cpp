// A shared library that is no server.
extern "C" int notAServer() { return 0; }

// The switches of the proxy program's command line.
#pragma once

#include <string>
#include <string_view>

namespace webgate {

enum class ProxySwitch { Run, Startup, RegServer, UnregServer };

// Scans from the left for "-" or "/"; at each, the whole rest of the line is compared without
// case with "UnregServer", "RegServer" and "Startup", so a switch counts only as the last text of
// the line. Anything else (COM's "-Embedding" among it) runs the program with the proxy stopped.
ProxySwitch FindProxySwitch(std::string_view commandLine);

// Whether COM started the program for a client: "Embedding" or "Automation" is the last switch
// of the line, found as FindProxySwitch finds its own.
bool StartedByCom(std::string_view commandLine);

// The program's arguments (without the program itself) joined by blanks.
std::string JoinArguments(int argc, char** argv);

}  // namespace webgate

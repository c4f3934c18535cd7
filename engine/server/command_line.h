// The registration switches of a COM server's command line.
#pragma once

#include <string>
#include <string_view>

namespace ej {

enum class ServerSwitch { Run, RegServer, UnregServer };

// Scans from the left for "-" or "/"; at each, the whole rest of the line is compared without
// case with "UnregServer" and "RegServer", so a switch counts only as the last text of the line.
// Anything else, COM's own activation switch among it, runs the server.
ServerSwitch findServerSwitch(std::string_view commandLine);

// The process command line as the platform would give it: the arguments joined by blanks.
std::string joinCommandLine(int argc, char** argv);

}  // namespace ej

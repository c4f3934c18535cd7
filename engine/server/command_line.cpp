/*
 * Decides from the joined command line whether the process registers, unregisters or runs as a
 * server.
 */
#include "engine/server/command_line.h"

#include "platform/text/ascii.h"

namespace ej {

ServerSwitch findServerSwitch(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '-' && line[i] != '/') continue;
    // A hyphen inside a path does no harm: in "my-app -RegServer" the first rest, "app
    // -RegServer", matches nothing and the scan goes on.
    std::string_view rest = line.substr(i + 1);
    if (platform::text::SameAsciiNoCase(rest, "UnregServer")) return ServerSwitch::UnregServer;
    if (platform::text::SameAsciiNoCase(rest, "RegServer")) return ServerSwitch::RegServer;
  }
  return ServerSwitch::Run;
}

std::string joinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace ej

/*
 * Joins the program's arguments into one line and searches it for a switch that ends it.
 */
#include "webproxy/app/command_line.h"

#include "webproxy/text/proxy_strings.h"

namespace webgate {

// For "-x /regserver" the "-" at 0 leaves "x /regserver", which matches nothing; the "/" at 3
// leaves "regserver", so the answer is RegServer. An empty line gives Run.
ProxySwitch FindProxySwitch(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '-' && line[i] != '/') continue;
    std::string_view rest = line.substr(i + 1);
    if (EqualNoCase(rest, "UnregServer")) return ProxySwitch::UnregServer;
    if (EqualNoCase(rest, "RegServer")) return ProxySwitch::RegServer;
    if (EqualNoCase(rest, "Startup")) return ProxySwitch::Startup;
  }
  return ProxySwitch::Run;
}

bool StartedByCom(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '-' && line[i] != '/') continue;
    std::string_view rest = line.substr(i + 1);
    if (EqualNoCase(rest, "Embedding") || EqualNoCase(rest, "Automation")) return true;
  }
  return false;
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace webgate

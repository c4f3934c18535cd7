#include "engine/server/command_line.h"

namespace ej {
namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ServerSwitch findServerSwitch(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '-' && line[i] != '/') continue;
    std::string_view rest = line.substr(i + 1);
    if (equalsNoCase(rest, "UnregServer")) return ServerSwitch::UnregServer;
    if (equalsNoCase(rest, "RegServer")) return ServerSwitch::RegServer;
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

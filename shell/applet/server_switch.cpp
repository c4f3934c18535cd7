/*
 * Joins a program's arguments into one line and walks it from one "-" or "/" to the next,
 * comparing all that follows the mark with the known switch names.
 */
#include "shell/applet/server_switch.h"

#include <cstring>

#include "platform/text/ascii.h"

namespace shell {

const char* FindOneOf(const char* text, const char* set) {
  if (!text || !set) return nullptr;
  for (const char* p = text; *p; ++p)
    if (std::strchr(set, *p)) return p + 1;
  return nullptr;
}

int FindSwitch(std::string_view line, std::initializer_list<std::string_view> names) {
  // The line as a NUL-ended text, as the scan reads it; a NUL inside ends it.
  const std::string text(line);
  // p is already past the mark, so "a-b/RegServer" is first compared as "b/RegServer", then as
  // "RegServer".
  for (const char* p = FindOneOf(text.c_str(), "-/"); p; p = FindOneOf(p, "-/")) {
    int i = 0;
    for (std::string_view name : names) {
      if (platform::text::SameAsciiNoCase(p, name)) return i;
      ++i;
    }
  }
  return -1;
}

ServerSwitch FindServerSwitch(std::string_view line) {
  // The case numbers are positions in this list, so a reordered list needs reordered cases.
  switch (FindSwitch(line, {"UnregServer", "RegServer"})) {
    case 0:
      return ServerSwitch::kUnregServer;
    case 1:
      return ServerSwitch::kRegServer;
    default:
      return ServerSwitch::kNone;
  }
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace shell

// The registration switches of a server program's command line. A switch is "-" or "/"
// followed by its name as the whole rest of the line (without regard to case), so it counts
// only when nothing follows it: "vzpopup /RegServer" registers, "vzpopup /RegServer x" runs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace shell {

// The position just after the first character of `text` that is in `set`; null when there is
// none (or `text` is null).
const char* FindOneOf(const char* text, const char* set);

// Scans the line for "-" and "/"; at each, compares the rest of the line with each name in turn.
// Answers the index of the first name that matches, or -1.
int FindSwitch(std::string_view line, std::initializer_list<std::string_view> names);

enum class ServerSwitch { kNone, kRegServer, kUnregServer };
// UnregServer is tried before RegServer at each position.
ServerSwitch FindServerSwitch(std::string_view line);

// The program's arguments (without the program itself) joined by blanks, as one command line.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace shell

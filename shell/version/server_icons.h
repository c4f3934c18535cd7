// The icons of a component's server file, by number, as the operation panel draws its buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::version {

// The icon names of the module at `path`: its own icon record (icon_record.h) when it has one,
// else the suite's standard icons of a program (0 the suite, 1 dictionary, 2 to 4 translation,
// 5 settings) when the file is a readable module; empty when it is not.
std::vector<std::string> ServerIconNames(const std::string& path);

// Icon number `n` of the module; nothing when it has no such icon.
std::optional<std::string> ServerIconName(const std::string& path, int n);

// The names of a record's bytes; empty for a malformed record (wrong mark, no final NUL, an
// empty name or one with a byte below 0x20).
std::vector<std::string> ParseIconRecord(std::string_view record);

}  // namespace shell::version

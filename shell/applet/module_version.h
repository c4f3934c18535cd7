// A module's file version and description as the front ends keep them: code page 932 texts,
// "--" for what the module's version record lacks.
#pragma once

#include <string>

namespace shell {

// Both outs start as "--"; each value the module's version record has (through its first
// translation) replaces its "--".
void GetModuleVersionInfo(const std::string& modulePath, std::string& version, std::string& description);

}  // namespace shell

// The registration tool: loads an in-process server library and calls its DllRegisterServer or
// DllUnregisterServer, as regsvr32 does on the platform.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools::regsvr {

// Arguments: ["/u"] ["/s"] <library>; "-" may stand for "/". Messages go to `out` unless /s.
// Returns the process exit status: 0 on success, 1 for bad arguments, 3 when the library
// cannot be loaded, 4 when it lacks the entry point, 5 when the entry point fails.
int run(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tools::regsvr

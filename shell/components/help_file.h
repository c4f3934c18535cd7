// The help file of a component entry: its Help value names a file in the folder of the
// component's server file. The value comes from the registry, so it may name only a file there.
#pragma once

#include <string>

namespace shell {

// The folder of `serverPath` and `help`; empty when `help` is empty or is no plain file name
// (a folder, ".", ".." or a path separator of either kind in it), or when the server file lies
// outside the suite's folders.
std::string HelpFileOf(const std::string& serverPath, const std::string& help);

}  // namespace shell

// The page re-open controller's program: the registration switches, the address rewriting
// from the command line, and the local server that serves one panel command and ends.
#pragma once

#include <string>

#include "platform/com/types.h"

namespace webctl {

// Shows the run's last error (UTF-8) when the program ends.
using ShowError = void (*)(const std::string& text);

platform::com::HRESULT RegisterController(const std::string& program);
platform::com::HRESULT UnregisterController();

// "--rewrite <mode> <address>": prints the address of the page through the proxy in that mode;
// 1 when it cannot be rewritten.
int RewriteFromCommandLine(int argc, char** argv);

int VzwebctlMain(int argc, char** argv, ShowError showError);

}  // namespace webctl

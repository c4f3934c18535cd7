// The selection grabber's program: registration, and serving its two classes until the last
// client lets go.
#pragma once

#include <string>

#include "platform/com/types.h"

namespace shell::grab {

platform::com::HRESULT RegisterGrabber(const std::string& program);
platform::com::HRESULT UnregisterGrabber();
// The command line after "-" or "/": "RegServer", "UnregServer", or anything else to serve.
int ZorvgrabMain(int argc, char** argv);

}  // namespace shell::grab

// The vzwebgate program: its registry entries, its run on the main thread and its entry.
#pragma once

#include <string>

#include "platform/com/types.h"

namespace webgate {

// Writes the program's COM entries (application, identifiers, the empty component keys, the type
// library); `program` is the path written as LocalServer32.
platform::com::HRESULT RegisterProxyServer(const std::string& program);
// Removes them, and the component keys with whatever other programs put below them. Always S_OK.
platform::com::HRESULT UnregisterProxyServer();

// Runs the program: the notifier maker, the class object, with `startup` the proxy switched on
// at once, the end-of-session window and the message loop until the last reference to the
// application object has gone or the session ends. Returns the exit status.
int RunProxy(bool startup);

int VzwebgateMain(int argc, char** argv);

}  // namespace webgate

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

// How the program was started when it runs.
enum class ProxyStart {
  Stopped,    // by hand: it waits, stopped, for clients until the session ends
  Startup,    // "Startup": the proxy is switched on at once
  ForClient,  // by COM for a client ("-Embedding"), which may never come (below)
};

// Runs the program: the notifier maker, the class object, the proxy switched on at once for
// Startup, the end-of-session window and the message loop until the last reference to the
// application object has gone or the session ends. Started for a client that holds nothing once
// the launch time is up (com::launchTimeoutMs: another server met the client first), the program
// ends as if its last client had gone. Returns the exit status.
int RunProxy(ProxyStart start);

int VzwebgateMain(int argc, char** argv);

}  // namespace webgate

// Servers in their own process: a running server publishes each class it serves as a
// rendezvous entry in the session folder (classes/{CLSID}, holding its process key); a client
// finds the entry and asks that process for the class object, or starts the registered
// LocalServer32 command with "-Embedding" and waits for the entry to appear.
#pragma once

#include <string>
#include <vector>

#include "platform/com/unknown.h"

namespace platform::com {

// Writes (or removes) this process's entry for clsid. Removing leaves another process's entry.
void publishClassObject(REFCLSID clsid);
void withdrawClassObject(REFCLSID clsid);

// The class object of clsid from a running server, or from one started with `command`. One
// launch per class at a time, across processes (a lock file); a server that exits before it
// registers gives CO_E_SERVER_EXEC_FAILURE at once, with its exit status as error information;
// one that does not register within the deadline ($QUOREL_LAUNCH_TIMEOUT_MS, else 30 s) too.
HRESULT localServerClassObjectFrom(REFCLSID clsid, const std::string& command, REFIID riid, void** ppv);

// How long a client waits for a server it started to register ($QUOREL_LAUNCH_TIMEOUT_MS, else
// 30 s). A server started for a client waits as long for it: when another server met the client
// first, none comes.
int launchTimeoutMs();

// Whether `identity` is a class object of this process whose every local-server registration is
// suspended: the process is quitting, and an instance made now would die with it.
bool classObjectStopping(IUnknown* identity);

// Splits a LocalServer32 command into its program and arguments: blanks separate, double
// quotes group. No shell sees it.
std::vector<std::string> splitCommandLine(const std::string& command);

}  // namespace platform::com

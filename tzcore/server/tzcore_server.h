// The tzcore program: its object map, its registry entries, its start (the engine library
// loaded from the program's own folder) and its run until the last client object is released.
#pragma once

#include <span>
#include <string>

#include "platform/com/class_factory.h"
#include "tzcore/contract/tz_classes.h"

namespace tzcore {

struct ObjectMapEntry {
  const TzClass* contract;
  ComPtr<IClassFactory> (*makeClassObject)();
};

// The five classes in their fixed order.
std::span<const ObjectMapEntry> objectMap();

ComPtr<IClassFactory> makeVersionClassObject();

// Writes the AppID entry, the current user's J-to-E preference keys afresh with their defaults,
// the five classes, the type library and the version class's component keys. `program` is the
// path written as LocalServer32.
HRESULT registerServer(const std::string& program);
// Removes what registerServer wrote, the preference keys and the component keys included.
HRESULT unregisterServer();

// The folder of the program file, ending with "/".
std::string serverFolder();
// DICP "dir" = serverFolder() + "和英辞書/" when it is missing or empty.
void writeDefaultDictionaryFolder(const std::string& folder);

// Runs the server on the calling thread: a single-threaded apartment, the engine library loaded
// (a library that cannot serve ends the run at once with its load status, and the reason on
// standard error), the class objects registered, the server's own asynchronous object, the
// message loop until the last client object goes. Returns the exit status: 0, or the load status
// (1 when that is 0) when the library could not be used.
int runServer();

// The program's entry: registration switches or a run.
int tzcoreMain(int argc, char** argv);

}  // namespace tzcore

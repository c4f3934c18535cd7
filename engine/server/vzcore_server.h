// The vzcore program: its object map, its registry entries and its run until the last object
// it serves is released.
#pragma once

#include <span>
#include <string>

#include "engine/server/contract/engine_classes.h"
#include "platform/com/unknown.h"

namespace ej {

// One entry of the object map: a class of the contract and the maker of its class object.
// Classes whose behaviour is not built have no maker; the server registers no class object for
// them, so creating one gives REGDB_E_CLASSNOTREG.
struct ObjectMapEntry {
  const ClassContract* contract;
  ComPtr<IClassFactory> (*makeClassObject)();
};

// The nine classes in their fixed order.
std::span<const ObjectMapEntry> objectMap();

// Writes the server's own entries, then each registered class's in map order (stopping at the
// first failure), the version class's component keys, and then the type library. `program` is
// the path written as LocalServer32.
HRESULT registerServer(const std::string& program);
// Removes the server's own entries and every class's (going on past failures) and the
// component keys with all their subkeys; keeps the AppID key itself, the current user's
// preference keys and the type library. Always S_OK.
HRESULT unregisterServer();

// Runs the server on the calling thread: joins the multithreaded apartment, installs the
// pipeline's translators for its jobs, registers the class objects in map order, serves
// messages until the last object is released, revokes the class objects. Returns 0.
int runServer();

// The process exit status for a result: 0 for success, the low byte of a failure (1 when that
// byte is 0, so a failure never exits as success).
int exitStatusOf(HRESULT hr);

// The program's entry: registration switches or a run.
int vzcoreMain(int argc, char** argv);

}  // namespace ej

// The vzmigrate program: a local server of one class, VZUserDictExporter. Started by COM with
// "-Embedding", it serves in a single-threaded apartment until its last object is released;
// "-RegServer" and "-UnregServer" (or with "/") write and remove its registry entries.
#pragma once

#include <string>

#include "platform/com/types.h"

namespace vzmigrate {

/// The class with both ProgIDs (and CurVer), LocalServer32 = `program`, the AppID, the
/// Programmable mark and the type library.
platform::com::HRESULT RegisterServer(const std::string& program);
/// Removes what RegisterServer wrote (the type library stays, as for the other servers).
platform::com::HRESULT UnregisterServer();
/// Serves until the last object is released; 0, or 2 when the class object cannot be registered.
int RunServer();
/// The program's entry.
int VzmigrateMain(int argc, char** argv);

}  // namespace vzmigrate

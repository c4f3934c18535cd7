// COM between processes: objects this process gives out (the export table, counted per peer),
// objects of other processes it holds (proxy managers, one per object and connection), the
// calls and returns between them, and the process object (object id 0) through which a peer
// asks for class objects and interfaces.
//
// Calls are CALL frames (object id, IID, vtable slot, the [in] values) answered by a RETURN
// with the same call id (HRESULT, whether the method was reached, the callee's error
// information, the [out] values). Values are encoded from the interface descriptors
// (wire_codec.h); IDispatch's GetIDsOfNames and Invoke have codecs of their own.
//
// A connection is served only the objects exported to it: calling, querying or releasing an
// object another connection holds gets RPC_E_DISCONNECTED (or, for a release, closes the
// connection as any protocol error does).
//
// When a connection drops, every reference the peer held is released, so a client that dies
// cannot keep a server alive; calls in flight to it fail with RPC_S_CALL_FAILED and later ones
// with RPC_S_SERVER_UNAVAILABLE.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/apartment.h"
#include "platform/com/unknown.h"
#include "platform/win/transport.h"

namespace platform::com {

struct RemoteObject {
  platform::win::ipc::ConnectionRef conn;
  uint64_t oid = 0;
  uint32_t remoteRefs = 0;  // references the exporter counts for us; guarded by the import table
};

// Starts the transport and installs the frame handlers (once). E_ACCESSDENIED, with the reason
// as error information, when the session folder fails its checks.
HRESULT ensureRemoting();

// The class object `clsid` of the running server `server`, as interface riid.
HRESULT remoteClassObject(const platform::win::ipc::ProcessKey& server, REFCLSID clsid, REFIID riid,
                          void** ppv);

// Process-object methods (the slot numbers of object id 0).
inline constexpr uint16_t kGetClassObjectSlot = 0;
inline constexpr uint16_t kRemQueryInterfaceSlot = 1;

// How many objects this process has given out and not yet had back (for tests).
size_t exportedObjectCount();

// Tests and the fuzz target: object ids counted from 1 from now on (from 1 again when no object
// is out), so that an input can name the objects it was given. Ids are otherwise random.
void useSequentialObjectIdsForTest();

}  // namespace platform::com

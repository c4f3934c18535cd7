// The pieces of COM between processes that the remote layer's files share (not for other
// modules): the export table, object references on one connection, calls in flight, and the
// handlers of incoming frames.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/descriptor.h"
#include "platform/com/error_info.h"
#include "platform/com/proxy.h"
#include "platform/com/remote_objects.h"
#include "platform/com/wire_codec.h"
#include "platform/win/handles.h"
#include "platform/win/transport.h"

namespace platform::com::remote {

namespace ipc = platform::win::ipc;

// ---- the export table (export_table.cpp) ----

// Objects this process has given to other processes, under their IUnknown, with the references
// each connection holds. A connection is served only the objects it holds: an object id it was
// never given (or has given back) is unknown to it, whoever else holds it. Ids are random, so a
// peer cannot guess the ids of another connection's objects either.
class ExportTable {
 public:
  // The object's id, with one more reference counted for the connection.
  uint64_t add(IUnknown* identity, const ApartmentRef& home, uint64_t conn);
  // The object `oid` when the connection holds it.
  bool findFor(uint64_t oid, uint64_t conn, ComPtr<IUnknown>* identity, ApartmentRef* home);
  // False when the connection gives back more than it holds (or an object it does not hold).
  bool release(uint64_t conn, uint64_t oid, uint32_t count);
  // Every reference of a connection that closed.
  void dropPeer(uint64_t conn);
  size_t size();
  // Tests and the fuzz target: ids counted from 1 (from 1 again when none is out), so inputs
  // can name them.
  void useSequentialIds();

 private:
  struct Entry {
    ComPtr<IUnknown> identity;
    ApartmentRef home;
    std::unordered_map<uint64_t, uint32_t> peerRefs;  // connection id -> references
  };
  uint64_t newId();
  // The last reference goes in the object's own apartment, as its other calls did.
  static void releaseAtHome(Entry e);

  std::mutex m_;
  bool sequential_ = false;
  uint64_t next_ = 1;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<IUnknown*, uint64_t> byIdentity_;
};

ExportTable& exports();

// ---- object references on one connection (object_references.cpp) ----

// Writes and reads object references for one connection. Objects sent are counted for the
// peer before the frame leaves; if the call cannot be sent after all, undo() gives them back.
class ConnectionObjects final : public wire::ObjectCodec {
 public:
  // `target`: the apartment that will use the objects read (null: any).
  ConnectionObjects(ipc::ConnectionRef conn, ApartmentRef target)
      : conn_(std::move(conn)), target_(std::move(target)) {}

  bool writeObject(wire::Writer& w, IUnknown* object, const IID& iid) override;
  bool readObject(wire::Reader& r, const IID& iid, IUnknown** out) override;

  // Whether a reference read could not be given as the interface asked for.
  bool unusable() const { return unusable_; }
  void undo();

 private:
  ComPtr<ProxyManager> importObject(uint64_t oid);

  ipc::ConnectionRef conn_;
  ApartmentRef target_;
  std::vector<uint64_t> sent_;
  bool unusable_ = false;
};

// Objects of other processes held here: at most one proxy manager per (connection, object id).
// A manager leaves the table under its lock in the same step in which its count reaches 0.
struct ImportKey {
  uint64_t conn;
  uint64_t oid;
  bool operator<(const ImportKey& o) const { return conn != o.conn ? conn < o.conn : oid < o.oid; }
};
std::mutex& importsMutex();
std::map<ImportKey, ProxyManager*>& imports();

// ---- calls in flight (remote_calls.cpp) ----

struct PendingCall {
  win::HANDLE done = nullptr;
  HRESULT result = RPC_S_CALL_FAILED;
  bool hasError = false;
  ErrorRecord error;
  // Reads the [out] values of the RETURN body (in arrival order, on the thread that reads the
  // connection); false for a malformed body.
  std::function<bool(wire::Reader&, ipc::ConnectionRef)> readOuts;
  // Sets the [out] values to null and zero when the method was never reached.
  std::function<void()> clearOuts;
};

// Sends a CALL and waits for its RETURN. An STA caller serves calls into its apartment while
// it waits, so a callback made during the call reaches it.
HRESULT sendCall(const ipc::ConnectionRef& conn, std::vector<uint8_t> body,
                 std::shared_ptr<PendingCall> call);
// Sends a RETURN. Objects written into `outs` are given back when it cannot go (the connection
// closed while the call ran), so that none stays exported for a peer that is gone.
void sendReturn(const ipc::ConnectionRef& conn, uint64_t callId, HRESULT hr, const ErrorRecord* error,
                const std::vector<uint8_t>* outs, ConnectionObjects* objects = nullptr);
// RPC_S_SERVER_UNAVAILABLE, with no error information left on the thread.
HRESULT peerGone(const ipc::ConnectionRef& conn);
// A RETURN frame: false for a malformed body or an answer to no question.
bool onReturn(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body);
// Fails the calls still waiting on a connection that closed.
void failCallsOf(const ipc::ConnectionRef& conn);

// Values of [out] places: cleared to null and zero, or freed (and cleared) when the rest of a
// reply turned out malformed.
void clearValue(const desc::Param& p, void* value);
void freeValue(const desc::Param& p, void* value);

// ---- serving calls (call_serving.cpp, dispatch_remoting.cpp) ----

// A CALL frame: its object references are resolved here, in arrival order, before the call
// runs in the object's apartment. False for a malformed frame (the connection closes).
bool onCall(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body);
// IDispatch's own codec: GetTypeInfoCount, GetTypeInfo, GetIDsOfNames and Invoke.
bool serveDispatch(const ipc::ConnectionRef& conn, uint64_t callId, ComPtr<IUnknown> identity,
                   ApartmentRef home, IID iid, uint16_t slot, wire::Reader& r);
void installHandlers();

}  // namespace platform::com::remote

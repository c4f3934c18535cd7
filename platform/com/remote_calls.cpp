/*
 * Runs the calling side of calls between processes and writes the replies of the serving side.
 * sendCall files a PendingCall under connection id and call id, sends the frame and waits on the
 * call's event. onReturn, or failCallsOf when the connection closes, takes the entry out of the
 * table, fills in the outcome and sets the event. Whoever removes the entry under gCallsMutex is
 * the one that completes the call, so it is completed once.
 */
#include <cstring>

#include "platform/com/remote_internal.h"

namespace platform::com::remote {

namespace {

std::mutex gCallsMutex;
std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<PendingCall>>& calls() {
  // Allocated once and not destroyed, so threads still running while the process exits can go on
  // using it.
  static auto* m = new std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<PendingCall>>;
  return *m;
}
std::atomic<uint64_t> gNextCallId{1};

ErrorRecord describe(const std::string& why) {
  ErrorRecord e;
  e.description = Bstr::FromUtf8(why).ToUtf16();
  return e;
}

}  // namespace

HRESULT peerGone(const ipc::ConnectionRef&) {
  // As on Windows, the code says it all: the client shows the system's text for it.
  SetErrorInfo(0, nullptr);
  return RPC_S_SERVER_UNAVAILABLE;
}

void sendReturn(const ipc::ConnectionRef& conn, uint64_t callId, HRESULT hr, const ErrorRecord* error,
                const std::vector<uint8_t>* outs, ConnectionObjects* objects) {
  // The order of the fields is the one onReturn reads: result, outs flag, error flag, error
  // record, outs. The outs carry no length of their own and run to the end of the body, so they
  // must come last.
  wire::Writer w;
  w.u32(static_cast<uint32_t>(hr));
  w.u8(outs ? 1 : 0);
  w.u8(error ? 1 : 0);
  if (error) wire::writeErrorRecord(w, *error);
  if (outs) w.raw(outs->data(), outs->size());
  ipc::Frame f;
  f.type = ipc::kReturn;
  f.callId = callId;
  f.body = std::move(w.bytes());
  if (!conn->send(f) && objects) objects->undo();
}

HRESULT sendCall(const ipc::ConnectionRef& conn, std::vector<uint8_t> body,
                 std::shared_ptr<PendingCall> call) {
  if (!conn->alive()) return peerGone(conn);
  if (body.size() > ipc::kMaxBody) return E_OUTOFMEMORY;
  call->done = win::CreateEvent(true, false);
  if (!call->done) return E_OUTOFMEMORY;
  uint64_t id = gNextCallId++;
  {
    // The entry must be in the table before the frame leaves: the reply can arrive on another
    // thread before send returns, and onReturn rejects a reply that has no entry.
    std::lock_guard l(gCallsMutex);
    calls()[{conn->id(), id}] = call;
  }
  ipc::Frame f;
  f.type = ipc::kCall;
  f.callId = id;
  f.body = std::move(body);
  // The connection may have closed between the check and the registration: its close handler
  // then answers this call, or the send fails here.
  if (!conn->send(f) || !conn->alive()) {
    std::lock_guard l(gCallsMutex);
    // If erase finds nothing, onReturn or failCallsOf has already claimed the call and will set
    // its result and event, so neither is touched here.
    if (calls().erase({conn->id(), id})) {
      call->result = RPC_S_CALL_FAILED;
      win::SetEvent(call->done);
    }
  }
  // The wait is needed after a failed send too, since a handler that claimed the entry may still
  // be filling in the call. Only once the event is set may the handle be closed and the results
  // read.
  waitForWork(call->done);
  win::CloseHandle(call->done);
  call->done = nullptr;
  if (call->hasError) {
    setThreadError(call->error);
  } else if (call->result == RPC_S_CALL_FAILED) {
    // The peer died or broke the connection: the caller learns which process it was.
    setThreadError(describe("process " + std::to_string(conn->peer().pid) +
                            " ended or closed its connection during the call"));
  }
  return call->result;
}

// Overwrites without freeing, so a place that owns something must go through freeValue. Each case
// writes exactly the width of its type: Bool takes 2 bytes like I2, and a wider write would spill
// over the neighbouring memory.
void clearValue(const desc::Param& p, void* value) {
  using desc::Type;
  switch (p.type) {
    case Type::Bstr:
      *static_cast<BSTR*>(value) = nullptr;
      break;
    case Type::Variant:
      VariantInit(static_cast<VARIANT*>(value));
      break;
    case Type::Unknown:
    case Type::Dispatch:
    case Type::Interface:
    case Type::IidIs:
      *static_cast<IUnknown**>(value) = nullptr;
      break;
    case Type::Guid:
      *static_cast<GUID*>(value) = GUID{};
      break;
    case Type::UI1:
      std::memset(value, 0, 1);
      break;
    case Type::I2:
    case Type::Bool:
      std::memset(value, 0, 2);
      break;
    case Type::I4:
    case Type::UI4:
    case Type::R4:
      std::memset(value, 0, 4);
      break;
    case Type::I8:
    case Type::UI8:
    case Type::R8:
      std::memset(value, 0, 8);
      break;
    case Type::Local:
      break;
  }
}

// Frees a value read into an [out] place when the rest of the reply turned out malformed.
void freeValue(const desc::Param& p, void* value) {
  using desc::Type;
  switch (p.type) {
    case Type::Bstr:
      SysFreeString(*static_cast<BSTR*>(value));
      break;
    case Type::Variant:
      VariantClear(static_cast<VARIANT*>(value));
      break;
    case Type::Unknown:
    case Type::Dispatch:
    case Type::Interface:
    case Type::IidIs:
      if (auto* u = *static_cast<IUnknown**>(value)) u->Release();
      break;
    // The remaining types own no memory or reference, so clearing them is enough.
    default:
      break;
  }
  clearValue(p, value);
}

bool onReturn(const ipc::ConnectionRef& conn, uint64_t callId, const std::vector<uint8_t>& body) {
  std::shared_ptr<PendingCall> call;
  {
    std::lock_guard l(gCallsMutex);
    auto it = calls().find({conn->id(), callId});
    if (it == calls().end()) return false;  // an answer to no question
    // Taking the entry out claims the call; from here on the body is read without the lock.
    call = std::move(it->second);
    calls().erase(it);
  }
  wire::Reader r(body);
  HRESULT hr = static_cast<HRESULT>(r.u32());
  uint8_t outsPresent = r.u8();
  uint8_t hasError = r.u8();
  // Both flags must be 0 or 1; a 2 makes the whole body malformed.
  bool ok = r.ok() && outsPresent <= 1 && hasError <= 1;
  if (ok && hasError) ok = wire::readErrorRecord(r, &call->error);
  // Bytes left over after the outs count as malformed, just as missing ones do.
  if (ok && outsPresent) ok = call->readOuts(r, conn) && r.atEnd();
  if (ok && !outsPresent) ok = r.atEnd();
  // Runs before the event is set, so the caller does not wake to unset [out] places when the reply
  // brought none or could not be read.
  if (!ok || !outsPresent) call->clearOuts();
  // The result sent in a malformed body is dropped in favour of RPC_S_CALL_FAILED, and a record
  // already read into call->error is not reported.
  call->result = ok ? hr : RPC_S_CALL_FAILED;
  call->hasError = ok && hasError;
  // This must come last: the waiting thread may read the call and close the event as soon as it
  // wakes.
  win::SetEvent(call->done);
  return ok;
}

void failCallsOf(const ipc::ConnectionRef& conn) {
  std::vector<std::shared_ptr<PendingCall>> failed;
  {
    std::lock_guard l(gCallsMutex);
    for (auto it = calls().begin(); it != calls().end();) {
      if (it->first.first == conn->id()) {
        failed.push_back(std::move(it->second));
        it = calls().erase(it);
      } else {
        ++it;
      }
    }
  }
  // The calls are completed after the lock is released, so clearOuts and the woken callers do not
  // run into a held gCallsMutex.
  for (auto& c : failed) {
    c->clearOuts();
    c->result = RPC_S_CALL_FAILED;
    win::SetEvent(c->done);
  }
}

}  // namespace platform::com::remote

/*
 * Lets IStream, IPersist and IPersistStream be called across apartments and processes. IStream's
 * raw buffers and STATSTG are not sent as they are: for a remote stream, StreamProxy turns the
 * arguments into counted strings and plain values and finds the method by its stub in the stream
 * descriptor, and on the far side that stub turns them back and calls the real stream. Large reads
 * and writes are cut into pieces of at most kStreamChunk. The two persistence interfaces need no
 * such form and forward their calls through ordinary descriptors.
 */
#include "platform/com/stream_remoting.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/com/proxy.h"
#include "platform/com/stream.h"

namespace platform::com {

namespace {

// The form IStream's methods take on the wire, in its slot order. Only the parameter tables are
// taken from these declarations; the stubs below call the real stream.
struct StreamWire : IUnknown {
  // A BSTR carries its own byte length, so it replaces the raw buffer, whose size a bare pointer
  // does not tell.
  virtual HRESULT Read(uint32_t cb, BSTR* data, uint32_t* read) = 0;                        // 3
  virtual HRESULT Write(BSTR data, uint32_t* written) = 0;                                  // 4
  virtual HRESULT Seek(int64_t move, uint32_t origin, uint64_t* position) = 0;              // 5
  virtual HRESULT SetSize(uint64_t size) = 0;                                               // 6
  virtual HRESULT CopyTo(IStream* to, uint64_t cb, uint64_t* read, uint64_t* written) = 0;  // 7
  virtual HRESULT Commit(uint32_t flags) = 0;                                               // 8
  virtual HRESULT Revert() = 0;                                                             // 9
  virtual HRESULT LockRegion(uint64_t offset, uint64_t cb, uint32_t type) = 0;              // 10
  virtual HRESULT UnlockRegion(uint64_t offset, uint64_t cb, uint32_t type) = 0;            // 11
  virtual HRESULT Stat(uint32_t flags, BSTR* name, uint32_t* type, uint64_t* size, uint32_t* mode,
                       GUID* clsid) = 0;       // 12
  virtual HRESULT Clone(IStream** clone) = 0;  // 13
};

// The stubs rely on itf pointing at the IStream part of the object, since a cast from void*
// adjusts nothing.
IStream* streamOf(void* itf) { return static_cast<IStream*>(itf); }

HRESULT StubRead(void* itf, desc::ArgFrame& f) {
  uint32_t cb = f.get<uint32_t>(0);
  BSTR* data = f.get<BSTR*>(1);
  uint32_t* read = f.get<uint32_t*>(2);
  // The caller splits larger reads, so a peer asking for more is refused before allocating.
  if (cb > kStreamChunk) return STG_E_INVALIDPARAMETER;
  std::vector<char> buffer(cb);
  ULONG n = 0;
  HRESULT hr = streamOf(itf)->Read(buffer.data(), cb, &n);
  // n sizes the copy out of buffer, so a stream that reports more than it was asked for must not
  // push it past cb.
  n = std::min<ULONG>(n, cb);
  *read = n;
  *data = platform::text::SysAllocStringByteLen(buffer.data(), n);
  // An empty read still gives a BSTR of length 0, so null here means that allocation failed.
  if (!*data) return E_OUTOFMEMORY;
  return hr;
}

HRESULT StubWrite(void* itf, desc::ArgFrame& f) {
  BSTR data = f.get<BSTR>(0);
  uint32_t* written = f.get<uint32_t*>(1);
  ULONG n = 0;
  // A null BSTR is by convention an empty string, so it becomes a write of 0 bytes.
  HRESULT hr = streamOf(itf)->Write(data, data ? SysStringByteLen(data) : 0, &n);
  *written = n;
  return hr;
}

HRESULT StubSeek(void* itf, desc::ArgFrame& f) {
  return streamOf(itf)->Seek(f.get<int64_t>(0), f.get<uint32_t>(1), f.get<uint64_t*>(2));
}

HRESULT StubSetSize(void* itf, desc::ArgFrame& f) { return streamOf(itf)->SetSize(f.get<uint64_t>(0)); }

// The destination arrives as an interface pointer and the copying runs on this side; the proxy
// that asked gets back only the two counts.
HRESULT StubCopyTo(void* itf, desc::ArgFrame& f) {
  IStream* to = f.get<IStream*>(0);
  if (!to) return STG_E_INVALIDPOINTER;
  return streamOf(itf)->CopyTo(to, f.get<uint64_t>(1), f.get<uint64_t*>(2), f.get<uint64_t*>(3));
}

HRESULT StubCommit(void* itf, desc::ArgFrame& f) { return streamOf(itf)->Commit(f.get<uint32_t>(0)); }

HRESULT StubRevert(void* itf, desc::ArgFrame&) { return streamOf(itf)->Revert(); }

HRESULT StubLockRegion(void* itf, desc::ArgFrame& f) {
  return streamOf(itf)->LockRegion(f.get<uint64_t>(0), f.get<uint64_t>(1), f.get<uint32_t>(2));
}

HRESULT StubUnlockRegion(void* itf, desc::ArgFrame& f) {
  return streamOf(itf)->UnlockRegion(f.get<uint64_t>(0), f.get<uint64_t>(1), f.get<uint32_t>(2));
}

HRESULT StubStat(void* itf, desc::ArgFrame& f) {
  // Zeroed first, so that the fields sent back are zeros when Stat fails without filling them.
  STATSTG st{};
  HRESULT hr = streamOf(itf)->Stat(&st, f.get<uint32_t>(0));
  // The name is this side's to free, as for any caller of Stat: it is copied into a BSTR for the
  // trip and then released.
  if (st.pwcsName) {
    size_t n = 0;
    while (st.pwcsName[n]) ++n;
    *f.get<BSTR*>(1) = SysAllocStringLen(st.pwcsName, static_cast<uint32_t>(n));
    CoTaskMemFree(st.pwcsName);
  }
  *f.get<uint32_t*>(2) = st.type;
  *f.get<uint64_t*>(3) = st.cbSize;
  *f.get<uint32_t*>(4) = st.grfMode;
  *f.get<GUID*>(5) = st.clsid;
  return hr;
}

HRESULT StubClone(void* itf, desc::ArgFrame& f) { return streamOf(itf)->Clone(f.get<IStream**>(0)); }

// Joins the parameter table of the StreamWire declaration M with a hand-written stub. Only M's
// signature is used, and the two must agree on the order and types of the arguments, as the stubs
// fetch them by index and type.
template <auto M>
constexpr desc::Method wireMethod(const char* name, DISPID id, desc::StubFn stub) {
  return desc::Method{
      name, id, desc::Kind::Method, false, std::span<const desc::Param>(desc::detail::kParams<M>), stub};
}

// The ids follow the slot order, two below the slot numbers noted in StreamWire: Read is id 1 in
// slot 3. StreamProxy::call looks an entry up by its stub, so each entry needs a stub of its own.
const desc::Interface& streamDescriptor() {
  static constexpr desc::Method m[] = {
      wireMethod<&StreamWire::Read>("Read", 1, &StubRead),
      wireMethod<&StreamWire::Write>("Write", 2, &StubWrite),
      wireMethod<&StreamWire::Seek>("Seek", 3, &StubSeek),
      wireMethod<&StreamWire::SetSize>("SetSize", 4, &StubSetSize),
      wireMethod<&StreamWire::CopyTo>("CopyTo", 5, &StubCopyTo),
      wireMethod<&StreamWire::Commit>("Commit", 6, &StubCommit),
      wireMethod<&StreamWire::Revert>("Revert", 7, &StubRevert),
      wireMethod<&StreamWire::LockRegion>("LockRegion", 8, &StubLockRegion),
      wireMethod<&StreamWire::UnlockRegion>("UnlockRegion", 9, &StubUnlockRegion),
      wireMethod<&StreamWire::Stat>("Stat", 10, &StubStat),
      wireMethod<&StreamWire::Clone>("Clone", 11, &StubClone),
  };
  static const desc::Interface d{IStream::iid, "IStream", &desc::unknownBase(), m, false, false};
  return d;
}

const desc::Interface& persistDescriptor() {
  static constexpr desc::Method m[] = {desc::method<&IPersist::GetClassID>("GetClassID", 1)};
  static const desc::Interface d{IPersist::iid, "IPersist", &desc::unknownBase(), m, false, false};
  return d;
}

// The ids go on from GetClassID, which is id 1 in the base descriptor, so the two tables do not
// collide.
const desc::Interface& persistStreamDescriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IPersistStream::IsDirty>("IsDirty", 2),
      desc::method<&IPersistStream::Load>("Load", 3),
      desc::method<&IPersistStream::Save>("Save", 4),
      desc::method<&IPersistStream::GetSizeMax>("GetSizeMax", 5),
  };
  static const desc::Interface d{
      IPersistStream::iid, "IPersistStream", &persistDescriptor(), m, false, false};
  return d;
}

// A stream that is not remote gets the call with its original arguments; only a remote one uses
// the wire form. args then holds the address of each value going in and of each place for a
// result, in the parameter order of StreamWire.
class StreamProxy final : public InterfaceProxy<IStream> {
 public:
  using InterfaceProxy::InterfaceProxy;

  // A remote read of kStreamChunk + 10 bytes makes two calls, for kStreamChunk and for 10. The
  // loop runs at least once, so a read of 0 bytes still reaches the stream and reports its error,
  // if any.
  HRESULT Read(void* buffer, ULONG cb, ULONG* read) override {
    if (!manager_->isRemote()) return forward<&IStream::Read>(buffer, cb, read);
    if (read) *read = 0;
    if (!buffer && cb) return STG_E_INVALIDPOINTER;
    ULONG total = 0;
    HRESULT hr = S_OK;
    // Piece by piece, stopping at the first short piece or failure; what came is kept.
    do {
      uint32_t want = std::min<uint32_t>(cb - total, kStreamChunk);
      BSTR data = nullptr;
      uint32_t got = 0;
      void* args[] = {&want, &data, &got};
      hr = call(&StubRead, args);
      // The smallest of three: what the peer says it read, what was asked for, and what the BSTR
      // holds. memcpy then stays inside both the BSTR and the caller's buffer.
      uint32_t n = std::min({got, want, data ? SysStringByteLen(data) : 0u});
      if (n) std::memcpy(static_cast<char*>(buffer) + total, data, n);
      SysFreeString(data);
      total += n;
      if (FAILED(hr) || n < want) break;
    } while (total < cb);
    if (read) *read = total;
    return hr;
  }

  HRESULT Write(const void* buffer, ULONG cb, ULONG* written) override {
    if (!manager_->isRemote()) return forward<&IStream::Write>(buffer, cb, written);
    if (written) *written = 0;
    if (!buffer && cb) return STG_E_INVALIDPOINTER;
    ULONG total = 0;
    HRESULT hr = S_OK;
    do {
      uint32_t piece = std::min<uint32_t>(cb - total, kStreamChunk);
      BSTR data = platform::text::SysAllocStringByteLen(static_cast<const char*>(buffer) + total, piece);
      if (!data) return E_OUTOFMEMORY;
      uint32_t n = 0;
      void* args[] = {&data, &n};
      hr = call(&StubWrite, args);
      SysFreeString(data);
      // A count above the piece would make total skip bytes that were never sent.
      n = std::min(n, piece);
      total += n;
      if (FAILED(hr) || n < piece) break;
    } while (total < cb);
    if (written) *written = total;
    return hr;
  }

  HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override {
    if (!manager_->isRemote()) return forward<&IStream::Seek>(move, origin, position);
    uint64_t at = 0;
    void* args[] = {&move, &origin, &at};
    HRESULT hr = call(&StubSeek, args);
    // A failed seek moves nothing, and says nothing of where the stream is.
    if (position && SUCCEEDED(hr)) *position = at;
    return hr;
  }

  HRESULT SetSize(uint64_t size) override {
    if (!manager_->isRemote()) return forward<&IStream::SetSize>(size);
    void* args[] = {&size};
    return call(&StubSetSize, args);
  }

  // r and w are local, so read and written may be null although the wire form needs a place for
  // both.
  HRESULT CopyTo(IStream* to, uint64_t cb, uint64_t* read, uint64_t* written) override {
    if (!manager_->isRemote()) return forward<&IStream::CopyTo>(to, cb, read, written);
    if (!to) return STG_E_INVALIDPOINTER;
    uint64_t r = 0, w = 0;
    void* args[] = {&to, &cb, &r, &w};
    HRESULT hr = call(&StubCopyTo, args);
    if (read) *read = r;
    if (written) *written = w;
    return hr;
  }

  HRESULT Commit(DWORD flags) override {
    if (!manager_->isRemote()) return forward<&IStream::Commit>(flags);
    void* args[] = {&flags};
    return call(&StubCommit, args);
  }

  HRESULT Revert() override {
    if (!manager_->isRemote()) return forward<&IStream::Revert>();
    return call(&StubRevert, nullptr);
  }

  HRESULT LockRegion(uint64_t offset, uint64_t cb, DWORD type) override {
    if (!manager_->isRemote()) return forward<&IStream::LockRegion>(offset, cb, type);
    void* args[] = {&offset, &cb, &type};
    return call(&StubLockRegion, args);
  }

  HRESULT UnlockRegion(uint64_t offset, uint64_t cb, DWORD type) override {
    if (!manager_->isRemote()) return forward<&IStream::UnlockRegion>(offset, cb, type);
    void* args[] = {&offset, &cb, &type};
    return call(&StubUnlockRegion, args);
  }

  HRESULT Stat(STATSTG* stat, DWORD flags) override {
    if (!manager_->isRemote()) return forward<&IStream::Stat>(stat, flags);
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    BSTR name = nullptr;
    void* args[] = {&flags, &name, &stat->type, &stat->cbSize, &stat->grfMode, &stat->clsid};
    HRESULT hr = call(&StubStat, args);
    if (name && !(flags & STATFLAG_NONAME)) {
      // The name is the caller's to free with CoTaskMemFree, so it is made on this side.
      uint32_t n = SysStringLen(name);
      // One unit more than the name, for the closing zero: a name of 4 units takes 5.
      auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((n + 1) * sizeof(OLECHAR)));
      if (copy) {
        std::memcpy(copy, name, n * sizeof(OLECHAR));
        copy[n] = 0;
      }
      stat->pwcsName = copy;
    }
    SysFreeString(name);
    return hr;
  }

  HRESULT Clone(IStream** clone) override {
    if (!manager_->isRemote()) return forward<&IStream::Clone>(clone);
    if (!clone) return STG_E_INVALIDPOINTER;
    // clone is itself the place for the result, so it goes in without a further address-of.
    void* args[] = {clone};
    return call(&StubClone, args);
  }

 private:
  // The calling thread must be in an apartment. The stub's address serves here only as the key to
  // the method; the stub itself runs on the far side.
  HRESULT call(desc::StubFn stub, void* const* args) {
    if (!currentApartment()) return CO_E_NOTINITIALIZED;
    RemoteMethod m = findRemoteMethod(streamDescriptor(), stub);
    if (!m.method) return RPC_E_INVALIDMETHOD;
    return manager_->callRemote(m, args);
  }
};

class PersistProxy final : public InterfaceProxy<IPersist> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT GetClassID(CLSID* clsid) override {
    return forwardTo<&IPersist::GetClassID>(persistDescriptor(), clsid);
  }
};

class PersistStreamProxy final : public InterfaceProxy<IPersistStream> {
 public:
  using InterfaceProxy::InterfaceProxy;
  // GetClassID is declared in IPersist, so the method pointer names that interface, while the
  // descriptor is the one of the interface this proxy stands for.
  HRESULT GetClassID(CLSID* clsid) override {
    return forwardTo<&IPersist::GetClassID>(persistStreamDescriptor(), clsid);
  }
  HRESULT IsDirty() override { return forwardTo<&IPersistStream::IsDirty>(persistStreamDescriptor()); }
  HRESULT Load(IStream* stream) override {
    return forwardTo<&IPersistStream::Load>(persistStreamDescriptor(), stream);
  }
  HRESULT Save(IStream* stream, BOOL clearDirty) override {
    return forwardTo<&IPersistStream::Save>(persistStreamDescriptor(), stream, clearDirty);
  }
  HRESULT GetSizeMax(uint64_t* size) override {
    return forwardTo<&IPersistStream::GetSizeMax>(persistStreamDescriptor(), size);
  }
};

}  // namespace

// Has its own once_flag, so it may also be called apart from registerStandardInterfaces.
// persistStreamDescriptor() builds its base descriptor on demand and does not depend on the line
// before it.
void registerStreamInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    desc::registerInterface(streamDescriptor());
    desc::registerInterface(persistDescriptor());
    desc::registerInterface(persistStreamDescriptor());
    registerProxy<StreamProxy>();
    registerProxy<PersistProxy>();
    registerProxy<PersistStreamProxy>();
  });
}

}  // namespace platform::com

// Interfaces marshalled into streams between threads of one process: a stream carries a
// packet number, and the packet holds the object until its one unmarshal or until the stream
// and its clones are gone.
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"

namespace platform::com {

namespace {

// m guards object and consumed. The object sits here from marshalling until it is moved out or the
// guard drops it, whichever comes first.
struct Packet {
  std::mutex m;
  ComPtr<IUnknown> object;
  IID iid;
  bool consumed = false;
};

std::mutex gPacketsMutex;
// Callers must hold gPacketsMutex while they use the map. It is never deleted, so a guard
// destroyed while the process exits still finds it.
std::unordered_map<uint64_t, std::shared_ptr<Packet>>& packets() {
  static auto* p = new std::unordered_map<uint64_t, std::shared_ptr<Packet>>;
  return *p;
}
std::atomic<uint64_t> gNextPacket{1};

// A memory stream that gives the packet's reference back when it and its clones are gone.
struct PacketGuard {
  uint64_t id;
  // The packet is taken out of the map first and its object released after gPacketsMutex is let
  // go, since the release can run the object's destructor, and that may drop another packet stream
  // and need the same mutex.
  ~PacketGuard() {
    std::shared_ptr<Packet> p;
    {
      std::lock_guard l(gPacketsMutex);
      auto it = packets().find(id);
      if (it == packets().end()) return;
      p = it->second;
      packets().erase(it);
    }
    std::lock_guard l(p->m);
    p->object.reset();
  }
};

// Hands its calls to the inner memory stream; its own part is guard_, which ties the packet to the
// stream's life.
class PacketStream final : public ComObject<PacketStream, IStream> {
 public:
  static constexpr bool kHoldsModuleLock = false;
  PacketStream(ComPtr<IStream> inner, std::shared_ptr<PacketGuard> guard)
      : inner_(std::move(inner)), guard_(std::move(guard)) {}
  HRESULT Read(void* b, ULONG cb, ULONG* r) override { return inner_->Read(b, cb, r); }
  HRESULT Write(const void* b, ULONG cb, ULONG* w) override { return inner_->Write(b, cb, w); }
  HRESULT Seek(int64_t m, DWORD o, uint64_t* n) override { return inner_->Seek(m, o, n); }
  HRESULT SetSize(uint64_t s) override { return inner_->SetSize(s); }
  HRESULT CopyTo(IStream* t, uint64_t cb, uint64_t* r, uint64_t* w) override {
    return inner_->CopyTo(t, cb, r, w);
  }
  HRESULT Commit(DWORD f) override { return inner_->Commit(f); }
  HRESULT Revert() override { return inner_->Revert(); }
  HRESULT LockRegion(uint64_t o, uint64_t c, DWORD t) override { return inner_->LockRegion(o, c, t); }
  HRESULT UnlockRegion(uint64_t o, uint64_t c, DWORD t) override { return inner_->UnlockRegion(o, c, t); }
  HRESULT Stat(STATSTG* s, DWORD f) override { return inner_->Stat(s, f); }
  // The clone is wrapped as well and shares guard_; a bare inner clone could outlive the guard and
  // carry the number of a packet already dropped.
  HRESULT Clone(IStream** c) override {
    if (!c) return STG_E_INVALIDPOINTER;
    ComPtr<IStream> inner;
    HRESULT hr = inner_->Clone(inner.put());
    if (FAILED(hr)) return hr;
    return guarded([&] {
      *c = PacketStream::create(std::move(inner), guard_).detach();
      return S_OK;
    });
  }

 private:
  ComPtr<IStream> inner_;
  std::shared_ptr<PacketGuard> guard_;
};

constexpr uint32_t kPacketMagic = 0x4A424F51;  // "QOBJ"

}  // namespace

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* p, IStream** stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (!p) return E_INVALIDARG;
  return guarded([&] {
    auto packet = std::make_shared<Packet>();
    HRESULT hr = p->QueryInterface(riid, packet->object.putVoid());
    if (FAILED(hr)) return hr;
    packet->iid = riid;
    uint64_t id = gNextPacket++;
    {
      std::lock_guard l(gPacketsMutex);
      packets()[id] = packet;
    }
    // Once the guard has its id, an early return destroys it, and that takes the packet out of the
    // map again.
    auto guard = std::make_shared<PacketGuard>();
    guard->id = id;
    ComPtr<IStream> inner;
    hr = CreateStreamOnHGlobal(nullptr, 1, inner.put());
    if (FAILED(hr)) return hr;
    unsigned char bytes[12];
    // Four bytes of magic and eight of packet number, in the machine's own byte order, as the
    // reader is in the same process.
    std::memcpy(bytes, &kPacketMagic, 4);
    std::memcpy(bytes + 4, &id, 8);
    inner->Write(bytes, sizeof bytes, nullptr);
    // Without this the reader would start at byte 12, get nothing and return STG_E_READFAULT.
    inner->Seek(0, STREAM_SEEK_SET, nullptr);
    *stream = PacketStream::create(std::move(inner), std::move(guard)).detach();
    return S_OK;
  });
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!stream) return E_INVALIDARG;
  // Takes over the caller's reference, so the stream is released on each return below, failures
  // included. As the first local of the ones below, it goes last, after marshalInto has finished.
  ComPtr<IStream> owned = ComPtr<IStream>::adopt(stream);
  ApartmentRef here = currentApartment();
  if (!here) return CO_E_NOTINITIALIZED;
  unsigned char bytes[12];
  ULONG got = 0;
  if (FAILED(owned->Read(bytes, sizeof bytes, &got)) || got != sizeof bytes) return STG_E_READFAULT;
  uint32_t magic;
  uint64_t id;
  std::memcpy(&magic, bytes, 4);
  std::memcpy(&id, bytes + 4, 8);
  if (magic != kPacketMagic) return E_INVALIDARG;
  std::shared_ptr<Packet> packet;
  {
    std::lock_guard l(gPacketsMutex);
    auto it = packets().find(id);
    if (it != packets().end()) packet = it->second;
  }
  if (!packet) return CO_E_OBJNOTCONNECTED;
  ComPtr<IUnknown> object;
  {
    std::lock_guard l(packet->m);
    // Clones carry the same number, so two threads may arrive with one packet; the first to lock
    // it takes the object and the other gets CO_E_OBJNOTCONNECTED. The packet is used up even if
    // marshalInto then fails.
    if (packet->consumed || !packet->object) return CO_E_OBJNOTCONNECTED;
    packet->consumed = true;
    object = std::move(packet->object);
  }
  return marshalInto(here, object.get(), riid, out);
}

}  // namespace platform::com

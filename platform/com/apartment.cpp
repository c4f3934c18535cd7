#include "platform/com/apartment.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/proxy.h"
#include "platform/win/messages.h"

namespace platform::com {

namespace win = platform::win;

namespace {

// Incoming work for an STA, carried by a message to its call window. The number lies in a block
// the system leaves unused, away from programs' own messages.
constexpr win::UINT WM_QUOREL_COMCALL = 0x0390;
constexpr const char* kCallWindowClass = "QuorelComCallWindow";

struct Work {
  std::function<HRESULT()> fn;
  HRESULT result = RPC_E_DISCONNECTED;
  win::HANDLE done = nullptr;  // null: nobody waits
  // What the callee left as error information, carried back to the caller's thread.
  ComPtr<IErrorInfo> error;
};

// Runs the work as a call from another apartment: the callee starts with no error information,
// and what it leaves travels back with the result instead of staying on this thread for an
// unrelated later call to find.
void runWork(Work& w) {
  SetErrorInfo(0, nullptr);
  w.result = w.fn();
  if (w.done) {
    GetErrorInfo(0, w.error.put());
  } else {
    SetErrorInfo(0, nullptr);
  }
}

void finishWork(const std::shared_ptr<Work>& w) {
  if (w->done) win::SetEvent(w->done);
}

}  // namespace

class Apartment {
 public:
  explicit Apartment(bool mta) : mta_(mta) {}
  bool mta() const { return mta_; }
  win::ThreadId thread = 0;
  win::HWND callWindow = win::HWND_NULL;
  std::atomic<bool> alive{true};

  // Queues work for this STA. The message carries only an id, which the call window checks
  // against this table, so a stray or forged message runs nothing. False when the apartment
  // has ended.
  bool queue(std::shared_ptr<Work> work) {
    uint64_t id;
    {
      std::lock_guard l(m_);
      if (!alive) return false;
      id = nextId_++;
      pending_.emplace(id, work);
    }
    if (win::PostMessage(callWindow, WM_QUOREL_COMCALL, static_cast<win::WPARAM>(id), 0)) return true;
    std::lock_guard l(m_);
    pending_.erase(id);
    return false;
  }
  std::shared_ptr<Work> take(uint64_t id) {
    std::lock_guard l(m_);
    auto it = pending_.find(id);
    if (it == pending_.end()) return nullptr;
    auto w = std::move(it->second);
    pending_.erase(it);
    return w;
  }
  // Ends the apartment: nothing more is queued; calls already queued fail with
  // RPC_E_DISCONNECTED, and releases still run, or their objects would never be freed.
  void end() {
    std::unordered_map<uint64_t, std::shared_ptr<Work>> left;
    {
      std::lock_guard l(m_);
      alive = false;
      left.swap(pending_);
    }
    for (auto& [id, w] : left) {
      if (w->done) {
        w->result = RPC_E_DISCONNECTED;
        win::SetEvent(w->done);
      } else {
        w->fn();
      }
    }
  }

 private:
  bool mta_;
  std::mutex m_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::shared_ptr<Work>> pending_;
};

namespace {

ApartmentRef currentSta();

win::LRESULT callWindowProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg != WM_QUOREL_COMCALL) return win::DefWindowProc(h, msg, w, l);
  ApartmentRef me = currentSta();
  if (!me || me->callWindow != h) return 0;
  std::shared_ptr<Work> work = me->take(static_cast<uint64_t>(w));
  if (!work) return 0;
  runWork(*work);
  finishWork(work);
  return 0;
}

void ensureCallWindowClass() {
  static std::once_flag once;
  std::call_once(once, [] { win::RegisterClass(kCallWindowClass, callWindowProc, win::kProcessLocalClass); });
}

ApartmentRef& mta() {
  static ApartmentRef* m = new ApartmentRef(std::make_shared<Apartment>(true));
  return *m;
}

// Threads that serve calls into the MTA from STAs. They grow on demand and leave when idle.
class MtaPool {
 public:
  void submit(std::shared_ptr<Work> work) {
    std::unique_lock l(m_);
    queue_.push_back(work);
    if (idle_ == 0) {
      std::thread([this] { serve(); }).detach();
    } else {
      cv_.notify_one();
    }
  }

 private:
  void serve() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::unique_lock l(m_);
    for (;;) {
      ++idle_;
      bool got = cv_.wait_for(l, std::chrono::seconds(30), [&] { return !queue_.empty(); });
      --idle_;
      if (!got) break;
      std::shared_ptr<Work> w = std::move(queue_.front());
      queue_.pop_front();
      l.unlock();
      runWork(*w);
      finishWork(w);
      w.reset();
      l.lock();
    }
    l.unlock();
    CoUninitialize();
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Work>> queue_;
  int idle_ = 0;
};

MtaPool& pool() {
  static MtaPool* p = new MtaPool;
  return *p;
}

struct ThreadState {
  int count = 0;
  ApartmentRef apt;
  // A thread that ends without uninitialising still ends its apartment, so that callers
  // waiting on work queued to it are answered instead of waiting for ever.
  ~ThreadState() {
    if (apt && !apt->mta()) {
      apt->end();
      if (apt->callWindow != win::HWND_NULL) win::DestroyWindow(apt->callWindow);
    }
  }
};
thread_local ThreadState tState;

ApartmentRef currentSta() {
  return tState.count > 0 && tState.apt && !tState.apt->mta() ? tState.apt : nullptr;
}

}  // namespace

// Waits for done. An STA keeps taking the calls made to it meanwhile; its other messages stay
// queued, so nothing the program posted overtakes the call in progress.
void waitForWork(win::HANDLE done) {
  ApartmentRef me = tState.apt;
  if (!me || me->mta()) {
    win::WaitForSingleObject(done, win::INFINITE);
    return;
  }
  for (;;) {
    win::DWORD r = win::MsgWaitForFiltered(1, &done, win::INFINITE, me->callWindow, WM_QUOREL_COMCALL,
                                           WM_QUOREL_COMCALL);
    if (r == win::WAIT_OBJECT_0) return;
    win::MSG m;
    while (win::PeekMessage(&m, me->callWindow, WM_QUOREL_COMCALL, WM_QUOREL_COMCALL, win::PM_REMOVE))
      win::DispatchMessage(&m);
  }
}

HRESULT CoInitializeEx(void*, DWORD coinit) {
  bool wantMta = !(coinit & COINIT_APARTMENTTHREADED);
  if (tState.count > 0) {
    if (tState.apt->mta() != wantMta) return RPC_E_CHANGED_MODE;
    ++tState.count;
    return S_FALSE;
  }
  if (wantMta) {
    tState.apt = mta();
  } else {
    ensureCallWindowClass();
    auto apt = std::make_shared<Apartment>(false);
    apt->thread = win::GetCurrentThreadId();
    apt->callWindow = win::CreateWindowEx(kCallWindowClass, "");
    if (apt->callWindow == win::HWND_NULL) return E_OUTOFMEMORY;
    tState.apt = apt;
  }
  tState.count = 1;
  return S_OK;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  if (tState.count == 0 || --tState.count > 0) return;
  ApartmentRef apt = std::move(tState.apt);
  if (!apt->mta()) {
    apt->end();
    win::MSG m;
    while (win::PeekMessage(&m, apt->callWindow, WM_QUOREL_COMCALL, WM_QUOREL_COMCALL, win::PM_REMOVE)) {
    }
    win::DestroyWindow(apt->callWindow);
    apt->callWindow = win::HWND_NULL;
  }
}

ApartmentRef currentApartment() { return tState.count > 0 ? tState.apt : nullptr; }
bool isMultithreaded(const ApartmentRef& apt) { return apt && apt->mta(); }

HRESULT runInApartment(const ApartmentRef& apt, std::function<HRESULT()> fn) {
  if (!apt) return CO_E_NOTINITIALIZED;
  ApartmentRef me = currentApartment();
  if (me == apt) return fn();
  if (apt->mta() && (!me || me->mta())) return fn();
  if (!apt->alive) return RPC_E_DISCONNECTED;
  auto work = std::make_shared<Work>();
  work->fn = std::move(fn);
  work->done = win::CreateEvent(true, false);
  if (!work->done) return E_OUTOFMEMORY;
  if (apt->mta()) {
    pool().submit(work);
  } else if (!apt->queue(work)) {
    win::CloseHandle(work->done);
    return RPC_E_DISCONNECTED;
  }
  waitForWork(work->done);
  win::CloseHandle(work->done);
  // Only a record that came back replaces the caller's error information.
  if (work->error) SetErrorInfo(0, work->error.get());
  return work->result;
}

void postToApartment(const ApartmentRef& apt, std::function<void()> fn) {
  ApartmentRef me = currentApartment();
  if (!apt || me == apt || (apt->mta() && me && me->mta())) {
    fn();
    return;
  }
  auto work = std::make_shared<Work>();
  work->fn = [f = std::move(fn)] {
    f();
    return S_OK;
  };
  if (apt->mta()) {
    pool().submit(std::move(work));
  } else if (!apt->queue(work)) {
    // The apartment is gone; running the release here is all that is left to do.
    work->fn();
  }
}

bool queueToApartment(const ApartmentRef& apt, std::function<void()> fn) {
  if (!apt) return false;
  auto work = std::make_shared<Work>();
  work->fn = [f = std::move(fn)] {
    f();
    return S_OK;
  };
  if (apt->mta()) {
    pool().submit(std::move(work));
    return true;
  }
  return apt->queue(std::move(work));
}

ApartmentRef multithreadedApartment() { return mta(); }

// ---- proxies ----

namespace {
std::mutex gFactoriesMutex;
std::unordered_map<IID, ProxyFactory>& factories() {
  static auto* f = new std::unordered_map<IID, ProxyFactory>;
  return *f;
}
}  // namespace

void registerProxyFactory(const IID& iid, ProxyFactory factory) {
  std::lock_guard l(gFactoriesMutex);
  factories()[iid] = factory;
}

ProxyFactory findProxyFactory(const IID& iid) {
  static std::once_flag once;
  std::call_once(once, [] { registerProxy<DispatchProxy>(); });
  std::lock_guard l(gFactoriesMutex);
  auto it = factories().find(iid);
  return it == factories().end() ? nullptr : it->second;
}

namespace {
// Every live manager by the identity of its object. A manager leaves the table in the same
// critical section in which its count reaches zero, so one found here is alive.
std::mutex gManagersMutex;
std::unordered_map<IUnknown*, ProxyManager*>& managers() {
  static auto* m = new std::unordered_map<IUnknown*, ProxyManager*>;
  return *m;
}
}  // namespace

ComPtr<ProxyManager> ProxyManager::of(IUnknown* identity, ApartmentRef home) {
  std::lock_guard l(gManagersMutex);
  auto it = managers().find(identity);
  if (it != managers().end()) {
    it->second->refs_.fetch_add(1);
    return ComPtr<ProxyManager>::adopt(it->second);
  }
  auto* m = new ProxyManager(ComPtr<IUnknown>(identity), std::move(home));
  managers()[identity] = m;
  return ComPtr<ProxyManager>::adopt(m);
}

ProxyManager::ProxyManager(ComPtr<IUnknown> identity, ApartmentRef home)
    : identity_(std::move(identity)), home_(std::move(home)) {}

ULONG ProxyManager::AddRef() { return refs_.fetch_add(1) + 1; }

ULONG ProxyManager::Release() {
  if (remote_) {
    ULONG left = releaseRemote();
    if (left == 0) delete this;
    return left;
  }
  {
    std::lock_guard l(gManagersMutex);
    ULONG left = refs_.fetch_sub(1) - 1;
    if (left) return left;
    managers().erase(identity_.get());
  }
  delete this;
  return 0;
}

HRESULT ProxyManager::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == IUnknown::iid || riid == IInprocProxy::iid) {
    *ppv = static_cast<IInprocProxy*>(this);
    AddRef();
    return S_OK;
  }
  if (remote_) return queryRemote(riid, ppv);
  {
    std::lock_guard l(m_);
    auto it = proxies_.find(riid);
    if (it != proxies_.end()) {
      *ppv = it->second->asUnknown();
      AddRef();
      return S_OK;
    }
  }
  ProxyFactory factory = findProxyFactory(riid);
  if (!factory) return E_NOINTERFACE;
  // The question goes to the home apartment without the lock held: that apartment may itself
  // be asking this manager for an interface while it serves the call.
  IUnknown* target = nullptr;
  IUnknown* identity = identity_.get();
  HRESULT hr = runInApartment(
      home_, [&] { return identity->QueryInterface(riid, reinterpret_cast<void**>(&target)); });
  if (FAILED(hr) || !target) return FAILED(hr) ? hr : E_NOINTERFACE;
  std::unique_lock l(m_);
  auto it = proxies_.find(riid);
  if (it != proxies_.end()) {
    // Another thread made this proxy meanwhile; the extra reference goes back home.
    l.unlock();
    postToApartment(home_, [target] { target->Release(); });
    l.lock();
  } else {
    heldTargets_.push_back(target);
    it = proxies_.emplace(riid, factory(this, target)).first;
  }
  *ppv = it->second->asUnknown();
  AddRef();
  return S_OK;
}

ProxyManager::~ProxyManager() {
  for (auto& entry : proxies_) delete entry.second;
  if (remote_) {
    dropRemote();
    return;
  }
  IUnknown* identity = identity_.detach();
  std::vector<IUnknown*> held = std::move(heldTargets_);
  postToApartment(home_, [identity, held] {
    for (IUnknown* t : held) t->Release();
    identity->Release();
  });
}

HRESULT marshalInto(const ApartmentRef& to, IUnknown* p, REFIID riid, void** out) {
  *out = nullptr;
  if (!p) return S_OK;
  // A proxy whose object lives in `to` gives the object itself: proxies never stack.
  ComPtr<IInprocProxy> proxy;
  if (SUCCEEDED(p->QueryInterface(IInprocProxy::iid, proxy.putVoid()))) {
    ProxyManager* m = proxy->manager();
    if (m->isRemote()) return p->QueryInterface(riid, out);  // usable from any apartment
    if (m->home() == to || (isMultithreaded(m->home()) && isMultithreaded(to))) {
      IUnknown* identity = m->identity();
      return runInApartment(m->home(), [&] { return identity->QueryInterface(riid, out); });
    }
    return p->QueryInterface(riid, out);
  }
  ComPtr<IApartmentBound> bound;
  ApartmentRef home;
  if (SUCCEEDED(p->QueryInterface(IApartmentBound::iid, bound.putVoid()))) home = bound->homeApartment();
  bound.reset();
  if (!home || home == to || (home->mta() && isMultithreaded(to))) return p->QueryInterface(riid, out);
  ComPtr<IUnknown> identity;
  HRESULT hr = p->QueryInterface(IUnknown::iid, identity.putVoid());
  if (FAILED(hr)) return hr;
  return ProxyManager::of(identity.get(), home)->QueryInterface(riid, out);
}

namespace detail {

namespace {
bool holdsInterface(const VARIANT& v) { return (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) && v.punkVal; }

// Replaces the interface of v (a value it owns) by one usable in `to`; null when that fails.
void marshalVariant(VARIANT& v, const ApartmentRef& to) {
  IUnknown* got = v.punkVal;
  void* p = nullptr;
  const IID& iid = v.vt == VT_DISPATCH ? IDispatch::iid : IUnknown::iid;
  if (FAILED(marshalInto(to, got, iid, &p))) p = nullptr;
  v.punkVal = static_cast<IUnknown*>(p);
  got->Release();
}
}  // namespace

VARIANT InArg<VARIANT>::pass(VARIANT v, const ApartmentRef& to, Variant& hold) {
  if (!holdsInterface(v)) return v;
  VariantCopy(&hold, &v);
  marshalVariant(hold, to);
  return hold;
}

void passOut(VARIANT* out, const ApartmentRef& to) {
  if (out && holdsInterface(*out)) marshalVariant(*out, to);
}

void passDispParams(DISPPARAMS* in, const ApartmentRef& to, DispArgs& hold, DISPPARAMS& out) {
  if (!in) return;
  out = *in;
  bool any = false;
  for (UINT i = 0; i < in->cArgs && in->rgvarg; ++i) any = any || holdsInterface(in->rgvarg[i]);
  if (!any) return;
  // Other values (by-reference slots included) are passed as they are: the array only borrows
  // them.
  hold.raw.assign(in->rgvarg, in->rgvarg + in->cArgs);
  for (VARIANT& a : hold.raw)
    if (holdsInterface(a)) {
      Variant& copy = hold.owned.emplace_back();
      VariantCopy(&copy, &a);
      marshalVariant(copy, to);
      a = copy;
    }
  out.rgvarg = hold.raw.data();
}

}  // namespace detail

// ---- marshalling through streams ----

namespace {

struct Packet {
  std::mutex m;
  ComPtr<IUnknown> object;
  IID iid;
  bool consumed = false;
};

std::mutex gPacketsMutex;
std::unordered_map<uint64_t, std::shared_ptr<Packet>>& packets() {
  static auto* p = new std::unordered_map<uint64_t, std::shared_ptr<Packet>>;
  return *p;
}
std::atomic<uint64_t> gNextPacket{1};

// A memory stream that gives the packet's reference back when it and its clones are gone.
struct PacketGuard {
  uint64_t id;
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
    auto guard = std::make_shared<PacketGuard>();
    guard->id = id;
    ComPtr<IStream> inner;
    hr = CreateStreamOnHGlobal(nullptr, 1, inner.put());
    if (FAILED(hr)) return hr;
    unsigned char bytes[12];
    std::memcpy(bytes, &kPacketMagic, 4);
    std::memcpy(bytes + 4, &id, 8);
    inner->Write(bytes, sizeof bytes, nullptr);
    inner->Seek(0, STREAM_SEEK_SET, nullptr);
    *stream = PacketStream::create(std::move(inner), std::move(guard)).detach();
    return S_OK;
  });
}

HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!stream) return E_INVALIDARG;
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
    if (packet->consumed || !packet->object) return CO_E_OBJNOTCONNECTED;
    packet->consumed = true;
    object = std::move(packet->object);
  }
  return marshalInto(here, object.get(), riid, out);
}

}  // namespace platform::com

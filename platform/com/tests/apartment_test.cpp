// Apartments in one process: where calls run, marshalling through streams, calls both ways.
#include "platform/com/apartment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/proxy.h"
#include "platform/win/messages.h"

using namespace platform::com;
namespace win = platform::win;

namespace {

struct IProbe : IUnknown {
  static constexpr IID iid = guid("{22222222-0000-0000-0000-000000000001}");
  // Records the thread it runs on; calls `back` (when given) from inside the call.
  virtual HRESULT Where(IProbe* back, uint32_t* thread) = 0;
  virtual HRESULT Make(IProbe** made) = 0;
  // Fails with E_ABORT; with error information when `describe` is nonzero.
  virtual HRESULT Fail(int32_t describe) = 0;
};

// Asked for by QueryInterface only; no object answers it.
struct IProbeB : IUnknown {
  static constexpr IID iid = guid("{22222222-0000-0000-0000-000000000002}");
};

class ProbeProxy final : public InterfaceProxy<IProbe> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT Where(IProbe* back, uint32_t* thread) override { return forward<&IProbe::Where>(back, thread); }
  HRESULT Make(IProbe** made) override { return forward<&IProbe::Make>(made); }
  HRESULT Fail(int32_t describe) override { return forward<&IProbe::Fail>(describe); }
};

std::atomic<int> gLiveProbes{0};

// Releases into the MTA from an STA are posted, not waited for.
bool liveProbesSettleAt(int n) {
  for (int i = 0; i < 200 && gLiveProbes != n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return gLiveProbes == n;
}

class Probe final : public ComObject<Probe, IProbe, ApartmentBound> {
 public:
  Probe() { ++gLiveProbes; }
  ~Probe() override { --gLiveProbes; }
  HRESULT Where(IProbe* back, uint32_t* thread) override {
    *thread = win::GetCurrentThreadId();
    if (onWhere) onWhere();
    if (back) {
      uint32_t inner = 0;
      HRESULT hr = back->Where(nullptr, &inner);
      if (FAILED(hr)) return hr;
      innerThread = inner;
    }
    return S_OK;
  }
  HRESULT Make(IProbe** made) override {
    *made = Probe::create().detach();
    return S_OK;
  }
  HRESULT Fail(int32_t describe) override {
    if (describe) {
      ErrorRecord e;
      e.description = u"probe failed";
      setThreadError(e);
    }
    return E_ABORT;
  }
  std::atomic<uint32_t> innerThread{0};
  std::function<void()> onWhere;
};

// A probe whose QueryInterface for IProbeB first runs a hook (once), then refuses.
class QiHook final : public ComObject<QiHook, IProbe, ApartmentBound> {
 public:
  HRESULT Where(IProbe*, uint32_t*) override { return S_OK; }
  HRESULT Make(IProbe**) override { return E_NOTIMPL; }
  HRESULT Fail(int32_t) override { return E_NOTIMPL; }
  HRESULT queryExtra(REFIID riid, void**) {
    if (riid == IProbeB::iid && hook && !ran.exchange(true)) hook();
    return E_NOINTERFACE;
  }
  std::function<void()> hook;
  std::atomic<bool> ran{false};
};

struct Registered {
  Registered() {
    registerProxy<ProbeProxy>();
    // Never made: no object answers IProbeB. Its presence makes the manager ask the object.
    registerProxyFactory(IProbeB::iid,
                         [](ProxyManager*, IUnknown*) -> InterfaceProxyBase* { return nullptr; });
  }
} gRegistered;

// An STA thread that owns one probe and pumps until told to stop.
struct StaHost {
  ComPtr<Probe> probe;
  uint32_t thread = 0;
  win::HANDLE ready = win::CreateEvent(true, false);
  std::atomic<bool> stop{false};
  std::atomic<bool> pump{true};
  std::atomic<bool> paused{false};  // the host has seen pump == false
  std::thread t;
  StaHost() {
    t = std::thread([this] {
      CoInitialize(nullptr);
      probe = Probe::create();
      thread = win::GetCurrentThreadId();
      win::SetEvent(ready);
      while (!stop) {
        if (pump) {
          win::MSG m;
          while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
        } else {
          paused = true;
        }
        win::WaitMessage(5);
      }
      probe = nullptr;
      CoUninitialize();
    });
    win::WaitForSingleObject(ready, win::INFINITE);
  }
  ~StaHost() {
    stop = true;
    t.join();
    win::CloseHandle(ready);
  }
};

TEST(Apartment, ModesAreCountedPerThread) {
  std::thread([] {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    EXPECT_FALSE(isMultithreaded(currentApartment()));
    CoUninitialize();
    EXPECT_NE(currentApartment(), nullptr);
    CoUninitialize();
    EXPECT_EQ(currentApartment(), nullptr);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_TRUE(isMultithreaded(currentApartment()));
    CoUninitialize();
  }).join();
}

TEST(Apartment, StaObjectRunsOnItsThreadWhenCalledFromTheMta) {
  StaHost host;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* p = nullptr;
    ASSERT_EQ(marshalInto(currentApartment(), host.probe->unknown(), IProbe::iid, &p), S_OK);
    ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
    EXPECT_NE(static_cast<void*>(proxy.get()), static_cast<void*>(host.probe.get()));
    uint32_t where = 0;
    ASSERT_EQ(proxy->Where(nullptr, &where), S_OK);
    EXPECT_EQ(where, host.thread);
    // An object made by the call comes back as a proxy too, and its calls go home as well.
    ComPtr<IProbe> made;
    ASSERT_EQ(proxy->Make(made.put()), S_OK);
    ASSERT_EQ(made->Where(nullptr, &where), S_OK);
    EXPECT_EQ(where, host.thread);
    CoUninitialize();
  }).join();
}

TEST(Apartment, CallsToAnStaWaitUntilItPumps) {
  StaHost host;
  std::atomic<bool> returned{false};
  std::atomic<HRESULT> result{S_OK};
  win::HANDLE haveProxy = win::CreateEvent(true, false);
  std::thread caller([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* p = nullptr;
    ASSERT_EQ(marshalInto(currentApartment(), host.probe->unknown(), IProbe::iid, &p), S_OK);
    ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
    host.pump = false;
    while (!host.paused) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    win::SetEvent(haveProxy);
    uint32_t where = 0;
    result = proxy->Where(nullptr, &where);
    returned = true;
    proxy = nullptr;
    CoUninitialize();
  });
  win::WaitForSingleObject(haveProxy, win::INFINITE);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned);
  // Stopping the host uninitialises its apartment: the waiting call is answered with failure.
  host.stop = true;
  caller.join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(result.load(), RPC_E_DISCONNECTED);
  win::CloseHandle(haveProxy);
}

TEST(Apartment, StaCallerServesCallbacksWhileItWaits) {
  // The client STA calls an MTA object, which calls back into a client object during the call.
  CoInitialize(nullptr);
  ComPtr<Probe> mine = Probe::create();
  ComPtr<Probe> remote;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    remote = Probe::create();
    CoUninitialize();
  }).join();
  void* p = nullptr;
  ASSERT_EQ(marshalInto(currentApartment(), remote->unknown(), IProbe::iid, &p), S_OK);
  ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
  uint32_t where = 0;
  ASSERT_EQ(proxy->Where(mine.get(), &where), S_OK);
  EXPECT_NE(where, win::GetCurrentThreadId());
  EXPECT_EQ(remote->innerThread.load(), win::GetCurrentThreadId());
  proxy = nullptr;
  remote = nullptr;
  mine = nullptr;
  CoUninitialize();
}

TEST(Apartment, ProxiesNeverStackAndComeHomeAsTheObject) {
  StaHost host;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* p = nullptr;
    marshalInto(currentApartment(), host.probe->unknown(), IProbe::iid, &p);
    ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
    void* again = nullptr;
    ASSERT_EQ(marshalInto(currentApartment(), proxy.get(), IProbe::iid, &again), S_OK);
    EXPECT_EQ(again, static_cast<void*>(proxy.get()));
    static_cast<IUnknown*>(again)->Release();
    // A second, separate marshal of the object gives the same identity.
    void* other = nullptr;
    ASSERT_EQ(marshalInto(currentApartment(), host.probe->unknown(), IProbe::iid, &other), S_OK);
    ComPtr<IProbe> second = ComPtr<IProbe>::adopt(static_cast<IProbe*>(other));
    EXPECT_EQ(second.as<IUnknown>(), proxy.as<IUnknown>());
    CoUninitialize();
  }).join();
}

TEST(Apartment, StreamCarriesOneUnmarshalAndGivesBackUnusedReferences) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ASSERT_TRUE(liveProbesSettleAt(0));
  int before = 0;
  {
    ComPtr<Probe> probe = Probe::create();
    ComPtr<IStream> s;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe->unknown(), s.put()), S_OK);
    probe = nullptr;
    EXPECT_EQ(gLiveProbes, before + 1);  // the stream holds it
  }
  EXPECT_EQ(gLiveProbes, before);  // released unused: the reference went with the stream

  ComPtr<Probe> probe = Probe::create();
  ComPtr<IStream> s;
  ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe->unknown(), s.put()), S_OK);
  ComPtr<IStream> clone;
  ASSERT_EQ(s->Clone(clone.put()), S_OK);
  std::thread([&] {
    CoInitialize(nullptr);
    ComPtr<IProbe> got;
    ASSERT_EQ(CoGetInterfaceAndReleaseStream(clone.detach(), IProbe::iid, got.putVoid()), S_OK);
    uint32_t where = 0;
    ASSERT_EQ(got->Where(nullptr, &where), S_OK);
    // The object lives in the MTA, so this STA reaches it through a proxy.
    EXPECT_NE(where, win::GetCurrentThreadId());
    got = nullptr;
    CoUninitialize();
  }).join();
  ComPtr<IProbe> second;
  EXPECT_EQ(CoGetInterfaceAndReleaseStream(s.detach(), IProbe::iid, second.putVoid()), CO_E_OBJNOTCONNECTED);
  probe = nullptr;
  EXPECT_TRUE(liveProbesSettleAt(before));
  CoUninitialize();
}

TEST(Apartment, ProxyUsedOnTheHomeThreadReturnsAtOnce) {
  CoInitialize(nullptr);
  ComPtr<Probe> probe = Probe::create();
  ComPtr<IStream> s;
  ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IProbe::iid, probe->unknown(), s.put()), S_OK);
  ComPtr<IProbe> got;
  ASSERT_EQ(CoGetInterfaceAndReleaseStream(s.detach(), IProbe::iid, got.putVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(got.get()), static_cast<void*>(static_cast<IProbe*>(probe.get())));
  got = nullptr;
  probe = nullptr;
  CoUninitialize();
}

TEST(Apartment, ErrorInfoComesBackWithTheCallAndStaysWithIt) {
  // An STA caller of an MTA object: the object fails on a pool thread.
  CoInitialize(nullptr);
  ComPtr<Probe> remote;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    remote = Probe::create();
    CoUninitialize();
  }).join();
  void* p = nullptr;
  ASSERT_EQ(marshalInto(currentApartment(), remote->unknown(), IProbe::iid, &p), S_OK);
  ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(proxy->Fail(1), E_ABORT);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK) << round;
    EXPECT_EQ(readErrorInfo(info.get()).description, u"probe failed");
    // A later failure without a description finds nothing left over on the pool thread.
    EXPECT_EQ(proxy->Fail(0), E_ABORT);
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.put()), S_FALSE) << round;
  }
  // A call that leaves no record does not clear the caller's own.
  ErrorRecord mine;
  mine.description = u"the caller's own";
  setThreadError(mine);
  uint32_t where = 0;
  ASSERT_EQ(proxy->Where(nullptr, &where), S_OK);
  ComPtr<IErrorInfo> kept;
  ASSERT_EQ(GetErrorInfo(0, kept.put()), S_OK);
  EXPECT_EQ(readErrorInfo(kept.get()).description, u"the caller's own");
  proxy = nullptr;
  remote = nullptr;
  CoUninitialize();
}

TEST(Apartment, ForgedCallMessagesRunNothing) {
  StaHost host;
  win::HWND callWindow = win::FindWindow("QuorelComCallWindow", "");
  ASSERT_NE(callWindow, win::HWND_NULL);
  // Numbers that no pending call has: a stray id, and a value shaped like a pointer.
  for (win::WPARAM forged : {win::WPARAM{1}, win::WPARAM{999999}, reinterpret_cast<win::WPARAM>(&host)})
    EXPECT_TRUE(win::PostMessage(callWindow, 0x0390, forged, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* p = nullptr;
    ASSERT_EQ(marshalInto(currentApartment(), host.probe->unknown(), IProbe::iid, &p), S_OK);
    ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
    uint32_t where = 0;
    EXPECT_EQ(proxy->Where(nullptr, &where), S_OK);
    EXPECT_EQ(where, host.thread);
    CoUninitialize();
  }).join();
}

TEST(Apartment, StaThreadEndingWithoutUninitialisingAnswersQueuedCalls) {
  ComPtr<Probe> probe;
  win::HANDLE ready = win::CreateEvent(true, false);
  win::HANDLE leave = win::CreateEvent(true, false);
  std::thread sta([&] {
    CoInitialize(nullptr);
    probe = Probe::create();
    win::SetEvent(ready);
    win::WaitForSingleObject(leave, win::INFINITE);  // never pumps, never uninitialises
  });
  win::WaitForSingleObject(ready, win::INFINITE);
  std::atomic<HRESULT> result{S_OK};
  std::thread caller([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Making the proxy asks the object's thread for the interface: that is the queued call.
    void* p = nullptr;
    result = marshalInto(currentApartment(), probe->unknown(), IProbe::iid, &p);
    if (p) static_cast<IUnknown*>(p)->Release();
    CoUninitialize();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  win::SetEvent(leave);
  sta.join();
  caller.join();
  EXPECT_EQ(result.load(), RPC_E_DISCONNECTED);
  probe = nullptr;
  win::CloseHandle(ready);
  win::CloseHandle(leave);
}

TEST(Apartment, QueryInterfaceServedReentrantlyDuringItsOwnWait) {
  // The STA asks an MTA object's proxy for an interface; while the object answers, it calls
  // back into the STA, which asks the same proxy for the same interface.
  CoInitialize(nullptr);
  ComPtr<QiHook> remote;
  std::thread([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    remote = QiHook::create();
    CoUninitialize();
  }).join();
  void* p = nullptr;
  ASSERT_EQ(marshalInto(currentApartment(), remote->unknown(), IProbe::iid, &p), S_OK);
  ComPtr<IProbe> proxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(p));
  ComPtr<Probe> mine = Probe::create();
  HRESULT nested = S_OK;
  mine->onWhere = [&] {
    void* b = nullptr;
    nested = proxy->QueryInterface(IProbeB::iid, &b);
  };
  void* back = nullptr;
  ASSERT_EQ(marshalInto(multithreadedApartment(), mine->unknown(), IProbe::iid, &back), S_OK);
  ComPtr<IProbe> backProxy = ComPtr<IProbe>::adopt(static_cast<IProbe*>(back));
  remote->hook = [&] {
    uint32_t where = 0;
    backProxy->Where(nullptr, &where);
  };
  void* b = nullptr;
  EXPECT_EQ(proxy->QueryInterface(IProbeB::iid, &b), E_NOINTERFACE);
  EXPECT_TRUE(remote->ran);
  EXPECT_EQ(nested, E_NOINTERFACE);
  remote->hook = nullptr;
  backProxy = nullptr;
  proxy = nullptr;
  remote = nullptr;
  mine->onWhere = nullptr;
  mine = nullptr;
  CoUninitialize();
}

}  // namespace

/*
 * Implements both ends of the two-process tests: descriptors and proxies that carry the interfaces
 * between processes, the served object, and the sinks a client hands to it. serverMain saves its
 * arguments, then exits, acts as a client or serves. While serving, the main thread only pumps
 * messages until the module's zero handler posts WM_QUIT. A client's call goes through a proxy
 * into TestServer, which may call back through a sink's proxy. registerTestInterfaces has to run
 * in each process before a pointer crosses, so serve() and client() call it right after
 * CoInitializeEx.
 */
#include "platform/com/tests/remote_test_objects.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/proxy.h"
#include "platform/com/safearray.h"
#include "platform/com/server_module.h"
#include "platform/win/messages.h"

namespace remote_test {

namespace win = platform::win;

const desc::Interface& ITestSink::descriptor() {
  static constexpr desc::Method m[] = {desc::method<&ITestSink::Note>("Note", 1)};
  static const desc::Interface d{iid, "ITestSink", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& ITestEvents::descriptor() {
  // TestServer::Fire passes these ids as bare numbers, 2 for Text and 1 for Named, so renumbering
  // them here means changing Fire as well.
  static constexpr desc::Method m[] = {
      desc::method<&ITestEvents::Named>("Named", 1),
      desc::method<&ITestEvents::Text>("Text", 2),
  };
  static const desc::Interface d{iid, "ITestEvents", &desc::dispatchBase(), m};
  return d;
}

const desc::Interface& ITestServer::descriptor() {
  // A new method needs an entry here with an unused id, an override in ServerProxy and one in
  // TestServer.
  static constexpr desc::Method m[] = {
      desc::method<&ITestServer::Nothing>("Nothing", 1),
      desc::method<&ITestServer::Echo>("Echo", 2, desc::Retval),
      desc::method<&ITestServer::Fail>("Fail", 3),
      desc::method<&ITestServer::CallBack>("CallBack", 4),
      desc::propget<&ITestServer::get_Pid>("Pid", 5),
      desc::propget<&ITestServer::get_Arguments>("Arguments", 6),
      desc::method<&ITestServer::Hold>("Hold", 7),
      desc::method<&ITestServer::GetHeld>("GetHeld", 8, desc::Retval),
      desc::method<&ITestServer::Child>("Child", 9, desc::Retval),
      desc::method<&ITestServer::Sleep>("Sleep", 10),
      desc::method<&ITestServer::Sum>("Sum", 11, desc::Retval),
      desc::propget<&ITestServer::get_Objects>("Objects", 12),
      desc::method<&ITestServer::NewStream>("NewStream", 13, desc::Retval),
      desc::method<&ITestServer::NewStore>("NewStore", 14, desc::Retval),
      desc::method<&ITestServer::Fire>("Fire", 15, desc::Retval),
      desc::propget<&ITestServer::get_Connections>("Connections", 16),
  };
  static const desc::Interface d{iid, "ITestServer", &desc::dispatchBase(), m};
  return d;
}

namespace {

// Stands in for a client's sink on the server's side, so the Note calls made by CallBack travel
// back to the client.
class SinkProxy final : public DualProxy<ITestSink> {
 public:
  using DualProxy::DualProxy;
  HRESULT Note(int32_t index, BSTR text) override { return forward<&ITestSink::Note>(index, text); }
};

class EventsProxy final : public DualProxy<ITestEvents> {
 public:
  using DualProxy::DualProxy;
  HRESULT Named(BSTR* name) override { return forward<&ITestEvents::Named>(name); }
  HRESULT Text(int32_t kind, BSTR text) override { return forward<&ITestEvents::Text>(kind, text); }
};

class ServerProxy final : public DualProxy<ITestServer> {
 public:
  using DualProxy::DualProxy;
  HRESULT Nothing() override { return forward<&ITestServer::Nothing>(); }
  HRESULT Echo(BSTR text, BSTR* same) override { return forward<&ITestServer::Echo>(text, same); }
  HRESULT Fail(BSTR description) override { return forward<&ITestServer::Fail>(description); }
  HRESULT CallBack(ITestSink* sink, int32_t count) override {
    return forward<&ITestServer::CallBack>(sink, count);
  }
  HRESULT get_Pid(int32_t* pid) override { return forward<&ITestServer::get_Pid>(pid); }
  HRESULT get_Arguments(BSTR* a) override { return forward<&ITestServer::get_Arguments>(a); }
  HRESULT Hold(IUnknown* o) override { return forward<&ITestServer::Hold>(o); }
  HRESULT GetHeld(IUnknown** o) override { return forward<&ITestServer::GetHeld>(o); }
  HRESULT Child(ITestServer** c) override { return forward<&ITestServer::Child>(c); }
  HRESULT Sleep(int32_t ms) override { return forward<&ITestServer::Sleep>(ms); }
  HRESULT Sum(VARIANT n, double s, VARIANT* t) override { return forward<&ITestServer::Sum>(n, s, t); }
  HRESULT get_Objects(int32_t* c) override { return forward<&ITestServer::get_Objects>(c); }
  HRESULT NewStream(IStream** s) override { return forward<&ITestServer::NewStream>(s); }
  HRESULT NewStore(IUnknown** s) override { return forward<&ITestServer::NewStore>(s); }
  HRESULT Fire(int32_t k, BSTR t, BSTR* n) override { return forward<&ITestServer::Fire>(k, t, n); }
  HRESULT get_Connections(int32_t* c) override { return forward<&ITestServer::get_Connections>(c); }
};

// Counts TestServer objects only, children included; Store objects and sinks are left out. It is
// atomic because objects may come and go on different threads.
std::atomic<int> gLiveObjects{0};
// Filled by serverMain before serving starts and only read afterwards, so it needs no lock.
std::string gArguments;

// Its image is a 4-byte length in the machine's byte order, then the bytes: holding 5 bytes, it
// reports a size of 9. A new store is empty and dirty.
class Store final : public ComObject<Store, IPersistStream> {
 public:
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = kStoreClsid;
    return S_OK;
  }
  // S_FALSE is a success code too, so callers must compare with S_OK instead of using SUCCEEDED.
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT Load(IStream* stream) override {
    if (!stream) return E_POINTER;
    uint32_t length = 0;
    ULONG n = 0;
    // The limit is checked before the allocation, so a damaged length cannot ask for up to 4 GiB.
    // A length of exactly 16777216 still passes.
    if (FAILED(stream->Read(&length, 4, &n)) || n != 4 || length > (1u << 24)) return STG_E_READFAULT;
    // Reading goes into a local string, so a stream that ends early leaves the old bytes and the
    // dirty flag as they were.
    std::string bytes(length, '\0');
    if (FAILED(stream->Read(bytes.data(), length, &n)) || n != length) return STG_E_READFAULT;
    bytes_ = std::move(bytes);
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(IStream* stream, BOOL clearDirty) override {
    if (!stream) return E_POINTER;
    uint32_t length = static_cast<uint32_t>(bytes_.size());
    ULONG n = 0;
    if (FAILED(stream->Write(&length, 4, &n)) || n != 4) return STG_E_WRITEFAULT;
    if (FAILED(stream->Write(bytes_.data(), length, &n)) || n != length) return STG_E_WRITEFAULT;
    // Reached only after both writes succeeded in full, so a failed save leaves the object dirty.
    if (clearDirty) dirty_ = false;
    return S_OK;
  }
  HRESULT GetSizeMax(uint64_t* size) override {
    *size = 4 + bytes_.size();
    return S_OK;
  }

 private:
  std::string bytes_;
  bool dirty_ = true;
};

// m_ guards held_ and child_, since calls can arrive on several threads at once.
class TestServer final : public ComObject<TestServer, DualImpl<ITestServer>, SupportErrorInfoFor<ITestServer>,
                                          IConnectionPointContainer> {
 public:
  TestServer() { ++gLiveObjects; }
  ~TestServer() override { --gLiveObjects; }
  HRESULT Nothing() override { return S_OK; }
  // The copy goes by length, so embedded zero characters survive, and a null BSTR comes back as
  // null.
  HRESULT Echo(BSTR text, BSTR* same) override {
    *same = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    return S_OK;
  }
  HRESULT Fail(BSTR description) override {
    ErrorRecord e;
    e.source = u"Quorel.RemoteTest";
    e.description = description ? std::u16string(description, SysStringLen(description)) : u"";
    // Error info belongs to the thread, so it is set on the thread running this call, just before
    // the failure is returned.
    setThreadError(e);
    return E_FAIL;
  }
  HRESULT CallBack(ITestSink* sink, int32_t count) override {
    if (!sink) return E_POINTER;
    // The first failing Note ends the loop and its code is returned. A count of zero or less makes
    // no call and gives S_OK.
    for (int32_t i = 0; i < count; ++i) {
      // The text carries just the last digit: index 12 sends "note 2". The temporary Bstr lives
      // until Note returns, so the sink must copy what it wants to keep.
      HRESULT hr =
          sink->Note(i, Bstr(u"note " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10))).Get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  HRESULT get_Pid(int32_t* pid) override {
    *pid = static_cast<int32_t>(getpid());
    return S_OK;
  }
  HRESULT get_Arguments(BSTR* a) override {
    *a = Bstr::FromUtf8(gArguments).Detach();
    return S_OK;
  }
  HRESULT Hold(IUnknown* o) override {
    std::lock_guard l(m_);
    // The new reference replaces the one held before; passing null just drops the old object.
    held_ = ComPtr<IUnknown>(o);
    return S_OK;
  }
  // Copying held_ takes a second reference, which detach() hands to the caller. The result is null
  // when nothing is held.
  HRESULT GetHeld(IUnknown** o) override {
    std::lock_guard l(m_);
    *o = ComPtr<IUnknown>(held_).detach();
    return S_OK;
  }
  HRESULT Child(ITestServer** c) override {
    std::lock_guard l(m_);
    // Creation happens under the lock, so two first calls at once still share one child. The child
    // lives as long as its parent: one server and its child make get_Objects report 2.
    if (!child_) child_ = TestServer::create();
    *c = ComPtr<ITestServer>(child_.get()).detach();
    return S_OK;
  }
  HRESULT Sleep(int32_t ms) override {
    // Blocks the calling thread without taking m_, so Hold and Child can still run on other
    // threads.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return S_OK;
  }
  HRESULT Sum(VARIANT numbers, double scale, VARIANT* total) override {
    // The type must match exactly: a by-reference array or one of VT_UI4 is refused.
    if (numbers.vt != (VT_ARRAY | VT_I4) || !numbers.parray) return DISP_E_TYPEMISMATCH;
    double s = 0;
    auto* data = static_cast<const int32_t*>(numbers.parray->pvData);
    // Summing in double avoids integer overflow. The numbers 1, 2, 3 with scale 0.5 give 3.0, and
    // an empty array gives 0.
    for (ULONG i = 0; i < numbers.parray->rgsabound[0].cElements; ++i) s += data[i];
    total->vt = VT_R8;
    total->dblVal = s * scale;
    return S_OK;
  }
  HRESULT get_Objects(int32_t* count) override {
    *count = gLiveObjects.load();
    return S_OK;
  }
  // The 1 makes the stream own its block and free it on the last release.
  HRESULT NewStream(IStream** stream) override { return CreateStreamOnHGlobal(nullptr, 1, stream); }
  HRESULT NewStore(IUnknown** store) override {
    *store = Store::create().detach()->unknown();
    return S_OK;
  }
  HRESULT Fire(int32_t kind, BSTR text, BSTR* name) override {
    // A null text reaches the sinks as an empty string.
    HRESULT hr = events_.fire(2, {Variant::fromI4(kind), Variant::fromString(text ? text : u"")});
    BSTR slot = nullptr;
    VARIANT ref;
    VariantInit(&ref);
    // All sinks get the same slot, so each must free what it finds there before writing. The slot
    // starts null and stays null without sinks; whatever is left in it passes to the caller.
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &slot;
    HRESULT named = events_.fire(1, std::span<VARIANT>(&ref, 1));
    *name = slot;
    // Named is fired even when Text failed, so the name is filled in on both paths, and the
    // failure of Text takes precedence.
    return FAILED(hr) ? hr : named;
  }
  HRESULT get_Connections(int32_t* count) override {
    *count = static_cast<int32_t>(events_.connections());
    return S_OK;
  }
  HRESULT EnumConnectionPoints(IUnknown** points) override {
    if (points) *points = nullptr;
    return E_NOTIMPL;
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return findConnectionPoint({&events_}, riid, point);
  }

 private:
  ConnectionPoint events_{unknown(), ITestEvents::iid};
  std::mutex m_;
  ComPtr<IUnknown> held_;
  ComPtr<TestServer> child_;
};

int serve() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  registerTestInterfaces();
  win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  // Peeking makes sure this thread has a message queue before the zero handler can post to it; a
  // WM_QUIT posted without one would be lost.
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);
  ServerModule::process().setZeroHandler([mainThread] {
    // Suspending comes before the count is read, so no new client can get in between that check
    // and the posted WM_QUIT.
    CoSuspendClassObjects();
    // A client that reached the class object just before the suspension got its object: the
    // server stays for it.
    if (ServerModule::process().lockCount() > 0) {
      CoResumeClassObjects();
      return;
    }
    // The handler may run on whichever thread dropped the last lock, so it names the main thread
    // instead of using PostQuitMessage, which acts on the calling thread.
    win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });
  auto factory = ClassFactory<TestServer>::create();
  DWORD cookie = 0;
  // Clients may arrive as soon as the class is registered, so the interfaces, the queue and the
  // zero handler are set up earlier.
  if (FAILED(CoRegisterClassObject(kTestClsid, factory->unknown(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                   &cookie)))
    return 2;
  // GetMessage gives 0 for WM_QUIT and -1 for an error; the test for more than 0 ends the loop on
  // both.
  win::MSG m;
  while (win::GetMessage(&m, win::HWND_NULL, 0, 0) > 0) win::DispatchMessage(&m);
  CoRevokeClassObject(cookie);
  return 0;
}

// A client that holds the test object (and a child and a sink given to it) until killed.
int client() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  registerTestInterfaces();
  ComPtr<ITestServer> server;
  if (FAILED(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, server.putVoid())))
    return 2;
  ComPtr<ITestServer> child;
  server->Child(child.put());
  auto sink = Sink::create();
  server->Hold(sink->unknown());
  auto events = EventsSink::create();
  DWORD cookie = 0;
  if (FAILED(connectionAdvise(server.get(), ITestEvents::iid, events->unknown(), &cookie))) return 3;
  int32_t pid = 0;
  server->get_Pid(&pid);
  // Printed last, so a reader of the pid knows that the child, the sink and the connection have
  // already been set up.
  std::printf("%d\n", pid);
  // Output to a pipe is buffered and this process never exits normally, so without the flush the
  // pid would not arrive.
  std::fflush(stdout);
  // pause() returns after a handled signal, hence the loop. The references above are never
  // released in an orderly way; they end with the process.
  for (;;) pause();
}

}  // namespace

void registerTestInterfaces() {
  static std::once_flag once;
  // Repeated calls, also from several threads, register once, and a later caller waits until the
  // first has finished.
  std::call_once(once, [] {
    desc::registerInterface(ITestSink::descriptor());
    desc::registerInterface(ITestServer::descriptor());
    desc::registerInterface(ITestEvents::descriptor());
    registerProxy<SinkProxy>();
    registerProxy<EventsProxy>();
    registerProxy<ServerProxy>();
  });
}

HRESULT Sink::Note(int32_t index, BSTR text) {
  lastIndex = index;
  lastText = text ? std::u16string(text, SysStringLen(text)) : u"";
  thread = win::GetCurrentThreadId();
  // Counted last, so a test that waits for the count to rise then finds the index, text and thread
  // of that note in place.
  ++notes;
  return S_OK;
}

// The slot must hold null or a BSTR that may be freed; an uninitialised one would be passed to
// SysFreeString.
HRESULT EventsSink::Named(BSTR* name) {
  if (!name) return E_POINTER;
  SysFreeString(*name);  // a slot the previous sink filled
  *name = Bstr(name_).Detach();
  return S_OK;
}

HRESULT EventsSink::Text(int32_t kind, BSTR text) {
  lastKind = kind;
  lastText = text ? std::u16string(text, SysStringLen(text)) : u"";
  thread = win::GetCurrentThreadId();
  // Raised after the other fields for the same reason as in Sink::Note.
  ++texts;
  return S_OK;
}

int serverMain(int argc, char** argv) {
  // Each argument ends in a newline, the program name included: "helper --client" becomes
  // "helper\n--client\n".
  for (int i = 0; i < argc; ++i) gArguments += std::string(argv[i]) + "\n";
  // "--exit" without a number falls through to serve(), and a word that is not a number exits with
  // 0.
  if (argc >= 3 && std::string(argv[1]) == "--exit") return std::atoi(argv[2]);
  if (argc >= 2 && std::string(argv[1]) == "--client") return client();
  return serve();
}

}  // namespace remote_test

// Costs of the automation layer: a late-bound call through a descriptor, a text conversion,
// and a call into another apartment (an STA that pumps its queue).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/proxy.h"
#include "platform/win/messages.h"

using namespace platform::com;
namespace win = platform::win;

// Echo can be reached through the vtable or, by way of the descriptor, through IDispatch::Invoke.
struct IBenchTarget : IDispatch {
  static constexpr IID iid = guid("{66666666-0000-0000-0000-000000000001}");
  static const desc::Interface& descriptor();
  virtual HRESULT Echo(BSTR in, BSTR* out) = 0;
};

const desc::Interface& IBenchTarget::descriptor() {
  // Echo gets dispatch id 1, the number InvokeByDescriptor calls. Retval makes out the call's
  // result, which leaves a late-bound caller one argument to pass. The table is static because the
  // descriptor refers to it for good.
  static constexpr desc::Method m[] = {desc::method<&IBenchTarget::Echo>("Echo", 1, desc::Retval)};
  static const desc::Interface d{iid, "IBenchTarget", &desc::dispatchBase(), m};
  return d;
}

class BenchTarget final : public ComObject<BenchTarget, DualImpl<IBenchTarget>, ApartmentBound> {
 public:
  // Copies by stored length, so embedded zeros survive; the caller owns the new string and must
  // free it.
  HRESULT Echo(BSTR in, BSTR* out) override {
    *out = SysAllocStringLen(in, SysStringLen(in));
    return S_OK;
  }
};

// Stands in for the target in another apartment. It must be registered before marshalInto is asked
// for the interface.
class BenchProxy final : public DualProxy<IBenchTarget> {
 public:
  using DualProxy::DualProxy;
  HRESULT Echo(BSTR in, BSTR* out) override { return forward<&IBenchTarget::Echo>(in, out); }
};

static void InvokeByDescriptor(benchmark::State& state) {
  auto t = BenchTarget::create();
  ComPtr<IDispatch> d = t.as<IDispatch>();
  Variant arg = Variant::fromString(u"The quick brown fox.");
  DISPPARAMS p{&arg, nullptr, 1, 0};
  for (auto _ : state) {
    // Made anew in each pass, so freeing the returned string is timed along with the call.
    Variant result;
    d->Invoke(1, IID{}, 0, DISPATCH_METHOD, &p, &result, nullptr, nullptr);
    benchmark::DoNotOptimize(result.bstrVal);
  }
}
BENCHMARK(InvokeByDescriptor);

static void ChangeTypeToText(benchmark::State& state) {
  Variant n = Variant::fromI4(-123456);
  for (auto _ : state) {
    Variant text;
    VariantChangeType(&text, &n, 0, VT_BSTR);
    benchmark::DoNotOptimize(text.bstrVal);
  }
}
BENCHMARK(ChangeTypeToText);

// The target is created on the STA thread, and the event holds this thread back until the pointer
// is set. This thread then joins the multithreaded apartment, so its calls have to cross over and
// are served by the other thread's message loop.
static void CallIntoPumpingSta(benchmark::State& state) {
  registerProxy<BenchProxy>();
  std::atomic<bool> stop{false};
  ComPtr<BenchTarget> target;
  win::HANDLE ready = win::CreateEvent(true, false);
  std::thread sta([&] {
    CoInitialize(nullptr);
    target = BenchTarget::create();
    win::SetEvent(ready);
    // Setting stop posts no message; the thread notices it once WaitMessage returns.
    while (!stop) {
      win::MSG m;
      while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
      win::WaitMessage(10);
    }
    // Released on the thread that created it, before that thread leaves its apartment.
    target = nullptr;
    CoUninitialize();
  });
  win::WaitForSingleObject(ready, win::INFINITE);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  void* p = nullptr;
  marshalInto(currentApartment(), target->unknown(), IBenchTarget::iid, &p);
  // Takes over the reference that marshalInto handed out, without adding another.
  ComPtr<IBenchTarget> proxy = ComPtr<IBenchTarget>::adopt(static_cast<IBenchTarget*>(p));
  Bstr in(std::u16string(static_cast<size_t>(state.range(0)), u'x'));
  for (auto _ : state) {
    Bstr out;
    proxy->Echo(in.Get(), out.Receive());
    benchmark::DoNotOptimize(out.Get());
  }
  // Goes first, while this thread is still in its apartment and the STA still pumps and can answer
  // a release.
  proxy = nullptr;
  CoUninitialize();
  stop = true;
  sta.join();
  win::CloseHandle(ready);
}
// 16 characters show the bare cost of crossing; 1 << 20 are 2 MiB of UTF-16, where copying the
// text weighs in.
BENCHMARK(CallIntoPumpingSta)->Arg(16)->Arg(1 << 20);

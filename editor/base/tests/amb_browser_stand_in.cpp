// The stand-in browser program: serves kStandInClsid until its last object is released.
#include "editor/base/tests/amb_browser_stand_in.h"

#include <unistd.h>

#include <mutex>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_points.h"
#include "platform/com/dispatch.h"
#include "platform/com/proxy.h"
#include "platform/com/server_module.h"
#include "platform/text/bstr.h"
#include "platform/win/messages.h"

namespace editor::stand_in {

namespace com = platform::com;
namespace desc = platform::com::desc;
namespace win = platform::win;

namespace {

// The served object: the application interface the sink uses and the control interface the test
// uses sit on one object and share its state. A call on the control side thus changes how Show
// behaves or fires events to the sinks connected at events_.
class Browser final
    : public com::ComObject<Browser, com::DualImpl<IAmbBrowserApplication>, com::DualImpl<IAmbBrowserControl>,
                            com::IConnectionPointContainer> {
 public:
  using DispatchVia = IAmbBrowserApplication;
  HRESULT Reserved() override { return com::S_OK; }
  HRESULT Show() override {
    // A refused Show returns before the count, so get_Shown gives only the successful ones.
    if (failShow_) return com::E_ACCESSDENIED;
    ++shown_;
    return com::S_OK;
  }
  HRESULT SendText(int32_t kind, BSTR text) override {
    // A null text is sent as an empty string; otherwise the length comes from the BSTR itself, so
    // embedded null characters do not cut it short.
    return events_.fire(4, {com::Variant::fromI4(kind),
                            com::Variant::fromString(text ? std::u16string_view(text, com::SysStringLen(text))
                                                          : std::u16string_view())});
  }
  HRESULT AskName(BSTR* name) override {
    // The sinks answer by writing through the by-reference variant into slot. It starts null, so
    // the caller gets null if none writes; a BSTR that was written passes to the caller, who must
    // free it.
    BSTR slot = nullptr;
    com::VARIANT ref;
    com::VariantInit(&ref);
    ref.vt = com::VT_BYREF | com::VT_BSTR;
    ref.pbstrVal = &slot;
    HRESULT hr = events_.fire(3, std::span<com::VARIANT>(&ref, 1));
    *name = slot;
    return hr;
  }
  HRESULT get_Shown(int32_t* count) override {
    *count = shown_;
    return com::S_OK;
  }
  HRESULT put_FailShow(int32_t on) override {
    failShow_ = on != 0;
    return com::S_OK;
  }
  HRESULT get_Connections(int32_t* count) override {
    *count = static_cast<int32_t>(events_.connections());
    return com::S_OK;
  }
  HRESULT get_Pid(int32_t* pid) override {
    *pid = static_cast<int32_t>(getpid());
    return com::S_OK;
  }
  // Listing the connection points is not supported; clients have to ask for the event interface by
  // its id in FindConnectionPoint.
  HRESULT EnumConnectionPoints(com::IUnknown** points) override {
    if (points) *points = nullptr;
    return com::E_NOTIMPL;
  }
  HRESULT FindConnectionPoint(com::REFIID riid, com::IConnectionPoint** point) override {
    return com::findConnectionPoint({&events_}, riid, point);
  }

 private:
  int32_t shown_ = 0;
  bool failShow_ = false;
  com::ConnectionPoint events_{unknown(), DAmbBrowserEvents::iid};
};

}  // namespace

}  // namespace editor::stand_in

// Serves the class from a multithreaded apartment while the main thread waits in a message loop
// for WM_QUIT, which the zero handler posts when the last lock is gone.
int main() {
  using namespace editor::stand_in;
  com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
  RegisterStandInInterfaces();
  const win::ThreadId mainThread = win::GetCurrentThreadId();
  win::MSG probe;
  // Peeking makes the system create this thread's message queue; without one, a WM_QUIT posted
  // from another thread would be lost.
  win::PeekMessage(&probe, win::HWND_NULL, 0, 0, win::PM_NOREMOVE);
  com::ServerModule::process().setZeroHandler([mainThread] {
    // New activations are held off before the count is read again. If a client came in just before
    // that, the count is above 0 and the server resumes instead of quitting under it.
    com::CoSuspendClassObjects();
    if (com::ServerModule::process().lockCount() > 0) {
      com::CoResumeClassObjects();
      return;
    }
    win::PostThreadMessage(mainThread, win::WM_QUIT, 0, 0);
  });
  auto factory = com::ClassFactory<Browser>::create();
  com::DWORD cookie = 0;
  if (com::FAILED(com::CoRegisterClassObject(kStandInClsid, factory->unknown(), com::CLSCTX_LOCAL_SERVER,
                                             com::REGCLS_MULTIPLEUSE, &cookie)))
    return 2;
  // GetMessage gives 0 for WM_QUIT and -1 for an error, so testing for more than 0 ends the loop
  // on both.
  win::MSG m;
  while (win::GetMessage(&m, win::HWND_NULL, 0, 0) > 0) win::DispatchMessage(&m);
  com::CoRevokeClassObject(cookie);
  return 0;
}

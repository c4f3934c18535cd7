// The stand-in's control interface, for the stand-in and the tests that drive it.
#include <mutex>

#include "editor/base/tests/amb_browser_stand_in.h"
#include "platform/com/proxy.h"

namespace editor::stand_in {

namespace com = platform::com;
namespace desc = platform::com::desc;

// Describes the methods under the numbers 1 to 6, with AskName's out parameter marked as the
// return value. Both the table and the descriptor are static because callers keep a reference
// beyond this call.
const desc::Interface& IAmbBrowserControl::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IAmbBrowserControl::SendText>("SendText", 1),
      desc::method<&IAmbBrowserControl::AskName>("AskName", 2, desc::Retval),
      desc::propget<&IAmbBrowserControl::get_Shown>("Shown", 3),
      desc::propput<&IAmbBrowserControl::put_FailShow>("FailShow", 4),
      desc::propget<&IAmbBrowserControl::get_Connections>("Connections", 5),
      desc::propget<&IAmbBrowserControl::get_Pid>("Pid", 6),
  };
  static const desc::Interface d{iid, "IAmbBrowserControl", &desc::dispatchBase(), m};
  return d;
}

namespace {

// Lets a client in another process call the control interface as if it were local: each method
// passes its arguments on under its own member pointer. A method added to the interface needs a
// forward here as well as an entry in the descriptor.
class ControlProxy final : public com::DualProxy<IAmbBrowserControl> {
 public:
  using DualProxy::DualProxy;
  HRESULT SendText(int32_t k, BSTR t) override { return forward<&IAmbBrowserControl::SendText>(k, t); }
  HRESULT AskName(BSTR* n) override { return forward<&IAmbBrowserControl::AskName>(n); }
  HRESULT get_Shown(int32_t* c) override { return forward<&IAmbBrowserControl::get_Shown>(c); }
  HRESULT put_FailShow(int32_t on) override { return forward<&IAmbBrowserControl::put_FailShow>(on); }
  HRESULT get_Connections(int32_t* c) override { return forward<&IAmbBrowserControl::get_Connections>(c); }
  HRESULT get_Pid(int32_t* p) override { return forward<&IAmbBrowserControl::get_Pid>(p); }
};

}  // namespace

void RegisterStandInInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterAmbBrowserInterfaces();
    desc::registerInterface(IAmbBrowserControl::descriptor());
    com::registerProxy<ControlProxy>();
  });
}

}  // namespace editor::stand_in

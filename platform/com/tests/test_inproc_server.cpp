// A minimal in-process server library for activation tests.
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "test_greeting.h"

using namespace platform::com;

namespace {

ServerModule& thisModule() {
  static ServerModule m;
  return m;
}

using test_support::ITestGreeting;

class Greeting final : public ComObject<Greeting, ITestGreeting> {
 public:
  static ServerModule& module() { return thisModule(); }
  HRESULT Greet(BSTR* text) override {
    *text = SysAllocString(u"hello from the library");
    // Error info set here must be visible to the host thread: one runtime per process.
    setThreadError({GUID_NULL, u"TestLibrary", u"set inside the library", u"", 0});
    return S_OK;
  }
};

constexpr CLSID kGreetingClsid = guid("{33333333-0000-0000-0000-000000000001}");

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (clsid != kGreetingClsid) return CLASS_E_CLASSNOTAVAILABLE;
  return guarded([&] { return ClassFactory<Greeting>::create()->QueryInterface(riid, ppv); });
}

extern "C" HRESULT DllCanUnloadNow() { return thisModule().lockCount() == 0 ? S_OK : S_FALSE; }

// An in-process server for the tools' tests: one dual class with a method, a property and
// by-reference outs, and the standard entry points.
#include "platform/com/class_factory.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/registration.h"
#include "tools/regsvr/tests/tool_fixture.h"

using namespace platform::com;

// Count appears twice under id 2 because a property's getter and setter share one dispatch id; the
// kind of call selects between them. The tables are static because callers receive a reference.
const desc::Interface& IToolFixture::descriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IToolFixture::Join>("Join", 1, desc::Retval),
      desc::propget<&IToolFixture::get_Count>("Count", 2),
      desc::propput<&IToolFixture::put_Count>("Count", 2),
      desc::method<&IToolFixture::Split>("Split", 3),
      desc::method<&IToolFixture::Refuse>("Refuse", 4),
  };
  static const desc::Interface d{iid, "IToolFixture", &desc::dispatchBase(), m};
  return d;
}

namespace {

// The local static is built on first use, so there is no dependence on the order in which other
// globals are initialised.
ServerModule& fixtureModule() {
  static ServerModule m;
  return m;
}

class ToolFixture final : public ComObject<ToolFixture, DualImpl<IToolFixture>> {
 public:
  static ServerModule& module() { return fixtureModule(); }
  // Join("ab", 12) gives "ab#2", since only the last decimal digit of n is appended. A null BSTR
  // stands for an empty string, and Detach passes ownership of the result to the caller.
  HRESULT Join(BSTR a, int32_t n, BSTR* out) override {
    std::u16string s(a ? a : u"");
    *out = Bstr(s + u"#" + std::u16string(1, char16_t(u'0' + n % 10))).Detach();
    return S_OK;
  }
  HRESULT get_Count(int32_t* n) override {
    *n = count_;
    return S_OK;
  }
  HRESULT put_Count(int32_t n) override {
    count_ = n;
    return S_OK;
  }
  // Split("abc") gives "a" and "bc"; "a" gives "a" and an empty tail. The size test matters for
  // empty input, where substr(1) would throw.
  HRESULT Split(BSTR whole, BSTR* head, BSTR* tail) override {
    std::u16string w(whole ? whole : u"");
    *head = Bstr(w.substr(0, 1)).Detach();
    *tail = Bstr(w.size() > 1 ? w.substr(1) : u"").Detach();
    return S_OK;
  }
  // Records the error details before returning the failure code, so a caller can find both.
  HRESULT Refuse() override {
    setThreadError({GUID_NULL, u"QuorelTest.ToolFixture", u"refused on purpose", u"", 0});
    return E_ACCESSDENIED;
  }

 private:
  int32_t count_ = 3;
};

const ClassRegistration kRegistration{
    kToolFixtureClsid, "QuorelTest.ToolFixture", "QuorelTest.ToolFixture.1", "ToolFixture Class", "", false,
    "Apartment"};

}  // namespace

// Serves one class; any other identifier is turned away before a factory is made.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (clsid != kToolFixtureClsid) return CLASS_E_CLASSNOTAVAILABLE;
  return guarded([&] { return ClassFactory<ToolFixture>::create()->QueryInterface(riid, ppv); });
}

// S_FALSE asks the host to keep the library loaded while the module's lock count is not zero.
extern "C" HRESULT DllCanUnloadNow() { return fixtureModule().lockCount() ? S_FALSE : S_OK; }

// The address of a function in this library is used to find the library's own path, rather than
// that of the program that loaded it.
extern "C" HRESULT DllRegisterServer() {
  return registerClass(kRegistration, modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

extern "C" HRESULT DllUnregisterServer() { return unregisterClass(kRegistration); }

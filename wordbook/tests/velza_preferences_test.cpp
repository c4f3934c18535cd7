// The settings client over COM: the settings object is found by its ProgID and served by this
// test program, which makes it answer as each case needs.
#include "wordbook/velza_preferences.h"

#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/registration.h"
#include "platform/com/safearray.h"
#include "platform/registry/testing/program_test_home.h"
#include "settings/vz/vz_properties_itf.h"
#include "wordbook/tests/wordbook_fixture.h"

namespace wordbook {
namespace {

using namespace platform::com;
using platform::registry::testing::kProgramHomeReady;

// What the served settings object answers for its dictionary list.
VARIANT (*gAnswer)() = nullptr;
// A failing code here wins over gAnswer. Both are globals because the class factory creates the
// object and the test never holds it; SetUp resets them, so one test's answer does not reach the
// next.
HRESULT gFailure = S_OK;

// Only the dictionary list is served. The other methods return E_NOTIMPL, so a client that came to
// depend on one of them would get an error here.
class FakeProperties final : public ComObject<FakeProperties, DualImpl<vzsettings::IVZProperties>> {
 public:
  HRESULT SetPreferences(IUnknown*) override { return E_NOTIMPL; }
  HRESULT get_Politeness(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_Politeness(int32_t) override { return E_NOTIMPL; }
  HRESULT get_Speed(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_Speed(int32_t) override { return E_NOTIMPL; }
  // Each call builds a new VARIANT, which by COM's rule for out parameters belongs to the caller
  // to clear.
  HRESULT get_DictionariesArray(VARIANT* value) override {
    if (FAILED(gFailure)) return gFailure;
    *value = gAnswer();
    return S_OK;
  }
  HRESULT put_DictionariesArray(VARIANT) override { return E_NOTIMPL; }
  HRESULT get_TechDicts(int32_t, BSTR*) override { return E_NOTIMPL; }
  HRESULT put_TechDicts(int32_t, BSTR) override { return E_NOTIMPL; }
  HRESULT get_SystemDictionary(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SystemDictionary(BSTR) override { return E_NOTIMPL; }
  HRESULT get_UserDictionary(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_UserDictionary(BSTR) override { return E_NOTIMPL; }
};

// The first path has Japanese in it so that the conversion to code page 932 is really tested; the
// other two are ASCII and stay the same bytes.
VARIANT Strings() {
  const char* utf8[] = {"/home/u/辞書/My.VLZu", "/opt/quorel/Law.VLZo", "/opt/quorel/System.VLZs"};
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, 3);
  for (LONG i = 0; i < 3; ++i) {
    Bstr b = Bstr::FromUtf8(utf8[i]);
    // SafeArrayPutElement stores its own copy of the string, so b may free its text at the end of
    // each round.
    SafeArrayPutElement(sa, &i, b.Get());
  }
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = sa;
  return v;
}

// An array, but of the wrong element type.
VARIANT Numbers() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_I4;
  v.parray = SafeArrayCreateVector(VT_I4, 0, 2);
  return v;
}

VARIANT Text() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  // Right element type, but no array. Detach hands the string to the VARIANT, which would
  // otherwise point to text freed with the temporary.
  v.bstrVal = Bstr::FromUtf8("My.VLZu").Detach();
  return v;
}

// Handlers do not convert between integer types, so only a thrown long is caught; anything else
// escapes and fails the test. 0 means that nothing was thrown.
long ThrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (long hr) {
    return hr;
  }
  return 0;
}

class SettingsPreferences : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kProgramHomeReady);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // The class is registered with a program that only exits, so a working object can come from
    // nowhere but the factory this process registers below.
    ASSERT_EQ(registerClass({vzsettings::CLSID_VZProperties, vzsettings::kVZPropertiesProgId,
                             std::string(vzsettings::kVZPropertiesProgId) + ".1", "Settings", "", true, ""},
                            "/bin/false"),
              S_OK);
    desc::registerInterface(vzsettings::IVZProperties::descriptor());
    auto factory = ClassFactory<FakeProperties>::create();
    // Multiple use lets one registration serve repeated activations. The cookie is what TearDown
    // needs to withdraw it.
    ASSERT_EQ(CoRegisterClassObject(vzsettings::CLSID_VZProperties, factory->unknown(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
    gAnswer = &Strings;
    gFailure = S_OK;
  }
  void TearDown() override {
    // Undone in reverse order: the class object is revoked while COM is still initialised.
    CoRevokeClassObject(cookie_);
    CoUninitialize();
  }
  DWORD cookie_ = 0;
};

TEST_F(SettingsPreferences, TheListComesBackInOrderAsCodePage932Paths) {
  auto preferences = MakeSettingsObjectPreferences();
  // The list is available only between initialising and terminating; before and after, the same
  // E_NOINTERFACE is thrown.
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_NOINTERFACE));
  preferences->vzInitializePreferences();
  EXPECT_EQ(preferences->vzGetDictionaries(),
            (std::vector<std::string>{Sjis("/home/u/辞書/My.VLZu"), "/opt/quorel/Law.VLZo",
                                      "/opt/quorel/System.VLZs"}));
  preferences->vzTerminatePreferences();
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_NOINTERFACE));
  preferences->vzTerminatePreferences();  // nothing to release: nothing happens
}

TEST_F(SettingsPreferences, AnAnswerThatIsNoListOfStringsOrAFailureIsThrown) {
  auto preferences = MakeSettingsObjectPreferences();
  preferences->vzInitializePreferences();
  gAnswer = &Numbers;
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_INVALIDARG));
  gAnswer = &Text;
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_INVALIDARG));
  // gAnswer still gives the bad Text value, so getting E_ACCESSDENIED and not E_INVALIDARG shows
  // that the object's own failure code is passed on.
  gFailure = E_ACCESSDENIED;
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_ACCESSDENIED));
}

TEST_F(SettingsPreferences, WithoutTheSettingsClassTheInitialisationThrowsTheActivationError) {
  CoRevokeClassObject(cookie_);
  // TearDown revokes whatever cookie_ holds, so it is cleared to keep the same registration from
  // being revoked twice.
  cookie_ = 0;
  auto preferences = MakeSettingsObjectPreferences();
  // The registered server program exits at once.
  EXPECT_NE(ThrownBy([&] { preferences->vzInitializePreferences(); }), 0);
  // A failed initialisation leaves the client as it was before: asking for the list reports a
  // missing object.
  EXPECT_EQ(ThrownBy([&] { preferences->vzGetDictionaries(); }), static_cast<long>(E_NOINTERFACE));
}

}  // namespace
}  // namespace wordbook

// The tzsettings library as its clients meet it: registered by its own entry point, the
// settings object created by ProgID, its values moved to and from the registry values that the
// J-to-E engine server reads.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/property_pages.h"
#include "platform/com/stream.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "settings/tz/tz_preference_store.h"
#include "settings/tz/tz_properties_itf.h"
#include "shell/version/zorv_version.h"

namespace {

using namespace platform::com;
using namespace tzsettings;
namespace reg = platform::registry;

using platform::registry::testing::kProgramHomeReady;

// Raw access to the two keys, as the engine server and other programs see them.
struct RawValue {
  // The flag tells a missing value from one stored with no bytes, since both leave the string
  // empty.
  reg::DWORD type = 0;
  std::string bytes;
  bool present = false;
};
// The string gets exactly the stored number of bytes, so a terminator written by mistake would
// show up as an extra character: "-1" must come back as two bytes. A missing key or value leaves
// present false.
RawValue readRaw(const char* key, const char* name) {
  RawValue v;
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, key, 0, 0, &k) != reg::ERROR_SUCCESS) return v;
  reg::DWORD size = 0;
  if (reg::RegQueryValueEx(k, name, &v.type, nullptr, &size) == reg::ERROR_SUCCESS) {
    v.bytes.resize(size);
    reg::RegQueryValueEx(k, name, &v.type, reinterpret_cast<reg::BYTE*>(v.bytes.data()), &size);
    v.present = true;
  }
  reg::RegCloseKey(k);
  return v;
}
// Stores just the given bytes without adding a terminator, so "3x" takes two bytes. The helper
// returns void because ASSERT needs that; a failure here ends the helper but not the calling test.
void writeRaw(const char* key, const char* name, reg::DWORD type, const std::string& bytes) {
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, key, &k, nullptr), reg::ERROR_SUCCESS);
  ASSERT_EQ(reg::RegSetValueEx(k, name, type, reinterpret_cast<const reg::BYTE*>(bytes.data()),
                               static_cast<reg::DWORD>(bytes.size())),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(k);
}

class Tzsettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(kProgramHomeReady);
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PATH, TZSETTINGS_PATH, false));
  }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // Removing the whole tree before the object is made gives each test an empty start. The test
    // for a missing key depends on this.
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\tzcore");
    CLSID clsid;
    // The lookup goes through the registry, so it also proves that the library's registration
    // linked the ProgID to the right class.
    ASSERT_EQ(CLSIDFromProgID(u"ZorvTzsettings.Properties", &clsid), S_OK);
    ASSERT_EQ(clsid, CLSID_TZProperties);
    ASSERT_EQ(createInstance(clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, props_), S_OK);
  }
  void TearDown() override {
    // The object is released before COM is shut down on this thread, since its library may be
    // unloaded then.
    props_ = nullptr;
    CoUninitialize();
  }
  // Reads path 1 for n equal to 1 and path 2 for other numbers. An absent path must still arrive
  // as an allocated empty string, never as a null BSTR, so callers can compare with u"".
  std::u16string path(int n) {
    Bstr p;
    EXPECT_EQ(n == 1 ? props_->get_SD1Path(p.Receive()) : props_->get_SD2Path(p.Receive()), S_OK);
    EXPECT_FALSE(p.IsNull());
    return p.ToUtf16();
  }
  ComPtr<ITZProperties> props_;
};

TEST_F(Tzsettings, RegistrationWritesTheClassesAndComponentKeys) {
  using platform::com::testing::classesKeyExists;
  EXPECT_TRUE(classesKeyExists("CLSID\\{6BED9603-3012-11D2-B245-006097781018}\\InprocServer32"));
  EXPECT_EQ(platform::com::testing::readClassesValue(
                "CLSID\\{6BED9603-3012-11D2-B245-006097781018}\\InprocServer32", "ThreadingModel"),
            "Apartment");
  EXPECT_TRUE(classesKeyExists("ZorvTzsettings.Properties.1\\CLSID"));
  EXPECT_TRUE(classesKeyExists("Software\\Quorel\\Component\\ZorvTzsettings.Version"));
  EXPECT_TRUE(classesKeyExists("Software\\Tessarine\\Component\\ZorvTzsettings.Version"));
  // The version object is a separate class in the same library, so creating it checks a second
  // registration.
  ComPtr<shell::version::IZorvVersion> version;
  ASSERT_EQ(CoCreateInstance(CLSID_tzsettingsVersion, nullptr, CLSCTX_INPROC_SERVER,
                             shell::version::IZorvVersion::iid, version.putVoid()),
            S_OK);
  platform::com::testing::expectVersionAnswers(version.get(), version.as<IDispatch>().get(),
                                               u"和英翻訳エンジン 翻訳設定モジュール", u"1, 0, 0, 1",
                                               TZSETTINGS_PATH);
}

TEST_F(Tzsettings, LoadingAMissingKeyMakesItAndReportsZeros) {
  // The 5 is put in first so that the 0 read later must come from the load and not from the
  // object's initial state.
  ASSERT_EQ(props_->put_Syugo(5), S_OK);
  ASSERT_EQ(props_->LoadTransProperties(), S_OK);
  // The odd starting values show whether a getter really wrote its result.
  int16_t s = -9, k = -9, u = -9;
  ASSERT_EQ(props_->get_Syugo(&s), S_OK);
  ASSERT_EQ(props_->get_Kansi(&k), S_OK);
  ASSERT_EQ(props_->get_Ukemi(&u), S_OK);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(u, 0);
  reg::HKEY key = nullptr;
  // SetUp deleted the key, so it can only be opened here because the load created it.
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kTranslationPreferenceKey, 0, 0, &key),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);
}

// Parsing follows atoi: leading blanks and a sign are accepted, and reading stops at the first
// character that is no digit. So "3x" gives 3, " +6" gives 6, and "abc" or an empty string gives
// 0.
TEST_F(Tzsettings, NumbersAreReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* stored;
    int16_t read;
  } cases[] = {{"3x", 3}, {"abc", 0}, {"-1", -1}, {" +6", 6}, {"", 0}};
  for (const Case& c : cases) {
    writeRaw(kTranslationPreferenceKey, "Syugo", reg::REG_SZ, c.stored);
    ASSERT_EQ(props_->LoadTransProperties(), S_OK);
    // 99 is none of the expected results, so a getter that left it untouched would be noticed.
    int16_t s = 99;
    ASSERT_EQ(props_->get_Syugo(&s), S_OK);
    EXPECT_EQ(s, c.read) << c.stored;
  }
  // A value of another type, or longer than the read buffer, counts as unreadable: 0.
  writeRaw(kTranslationPreferenceKey, "Kansi", reg::REG_BINARY, "2");
  // Both stored values consist of digits, so a reader that ignored the type or cut the long text
  // would give something other than 0.
  writeRaw(kTranslationPreferenceKey, "Ukemi", reg::REG_SZ, std::string(300, '7'));
  ASSERT_EQ(props_->LoadTransProperties(), S_OK);
  int16_t k = 9, u = 9;
  props_->get_Kansi(&k);
  props_->get_Ukemi(&u);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(u, 0);
}

// Translation and dictionary settings live under separate keys, each with its own Update value:
// "Y" after a save, "N" once the flag is taken back. Saving one group must leave the other group's
// flag as it was.
TEST_F(Tzsettings, SavesWriteStringsWithoutTerminatorAndRaiseOnlyTheirOwnFlag) {
  ASSERT_EQ(props_->put_Syugo(-1), S_OK);
  ASSERT_EQ(props_->put_Kansi(2), S_OK);
  ASSERT_EQ(props_->put_Ukemi(1), S_OK);
  ASSERT_EQ(props_->SaveTransProperties(), S_OK);
  RawValue syugo = readRaw(kTranslationPreferenceKey, "Syugo");
  EXPECT_EQ(syugo.type, reg::REG_SZ);
  EXPECT_EQ(syugo.bytes, "-1");  // written back in the form it was read, no NUL
  EXPECT_EQ(readRaw(kTranslationPreferenceKey, "Kansi").bytes, "2");
  EXPECT_EQ(readRaw(kTranslationPreferenceKey, "Update").bytes, "Y");
  EXPECT_FALSE(readRaw(kDictionaryPreferenceKey, "Update").present);
  EXPECT_TRUE(IsTranslationPreferenceUpdated());
  EXPECT_FALSE(IsDictionaryPreferenceUpdated());

  ASSERT_TRUE(SetTranslationPreferenceUpdateFlag(false));  // as the engine server does
  // The translation flag was lowered just before, so finding "N" there afterwards shows that the
  // dictionary save did not raise it again.
  ASSERT_EQ(props_->SaveDictProperties(), S_OK);
  EXPECT_EQ(readRaw(kTranslationPreferenceKey, "Update").bytes, "N");
  EXPECT_EQ(readRaw(kDictionaryPreferenceKey, "Update").bytes, "Y");
  EXPECT_EQ(readRaw(kDictionaryPreferenceKey, "Senmon1").bytes, "N");  // an empty path saves as none
  EXPECT_EQ(readRaw(kDictionaryPreferenceKey, "Senmon2").bytes, "N");

  // A second object has none of the values put above, so its -1 must have travelled through the
  // registry.
  auto other = ComPtr<ITZProperties>();
  ASSERT_EQ(createInstance(CLSID_TZProperties, CLSCTX_INPROC_SERVER, other), S_OK);
  ASSERT_EQ(other->LoadProperties(), S_OK);
  int16_t s = 0;
  other->get_Syugo(&s);
  EXPECT_EQ(s, -1);
}

// The cases mark both limits. Texts of zero or one character, such as the stored "N", read as no
// path; 259 characters are the longest path kept, and 260 read as none instead of being shortened.
TEST_F(Tzsettings, DictionaryPathsOfAtMostOneCharacterMeanNone) {
  struct Case {
    std::string stored;
    std::u16string read;
  } cases[] = {{"N", u""},
               {"", u""},
               {"x", u""},
               {"/dics/law.sdc", u"/dics/law.sdc"},
               {std::string(259, 'p'), std::u16string(259, u'p')},
               {std::string(260, 'p'), u""}};
  for (const Case& c : cases) {
    writeRaw(kDictionaryPreferenceKey, "Senmon1", reg::REG_SZ, c.stored);
    ASSERT_EQ(props_->LoadDictProperties(), S_OK);
    EXPECT_EQ(path(1), c.read) << c.stored.size();
  }
  // A path the engine cannot hold is refused, not cut.
  Bstr tooLong(std::u16string(260, u'q')), fine(u"/dics/\u533b\u5b66.sdc");
  // A refused put leaves the property as it was, here still empty.
  EXPECT_EQ(props_->put_SD2Path(tooLong.Get()), E_INVALIDARG);
  EXPECT_EQ(path(2), u"");
  ASSERT_EQ(props_->put_SD2Path(fine.Get()), S_OK);
  ASSERT_EQ(props_->SaveDictProperties(), S_OK);
  // The registry holds the path in CP932, where each of the two kanji takes two bytes: U+533B
  // becomes 88 E3 and U+5B66 becomes 8A 77.
  EXPECT_EQ(readRaw(kDictionaryPreferenceKey, "Senmon2").bytes, "/dics/\x88\xe3\x8a\x77.sdc");
  // A null BSTR counts as an empty string, so it clears the path and is no error.
  ASSERT_EQ(props_->put_SD2Path(nullptr), S_OK);
  EXPECT_EQ(path(2), u"");
}

TEST_F(Tzsettings, NullOutPointersAndPages) {
  EXPECT_EQ(props_->get_Syugo(nullptr), E_POINTER);
  IErrorInfo* info = nullptr;
  // GetErrorInfo hands over the thread's error object and clears it, so it has to be called right
  // after the failing getter, and the reference must be released here.
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  ErrorRecord r = readErrorInfo(info);
  info->Release();
  EXPECT_EQ(r.description, u"CProperties::get_Syugo()");
  EXPECT_EQ(props_->get_Kansi(nullptr), E_POINTER);
  EXPECT_EQ(props_.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(ITZProperties::iid), S_OK);
  // S_FALSE means that the object gives no error details for that interface; the call itself has
  // not failed.
  EXPECT_EQ(props_.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(ISpecifyPropertyPages::iid), S_FALSE);

  auto pages = props_.as<ISpecifyPropertyPages>();
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->GetPages(nullptr), E_POINTER);
  CAUUID ids{};
  ASSERT_EQ(pages->GetPages(&ids), S_OK);
  ASSERT_EQ(ids.cElems, 2u);
  EXPECT_EQ(ids.pElems[0], CLSID_TZTranslatePreferencePage);
  EXPECT_EQ(ids.pElems[1], CLSID_TZDictionarySelectionPage);
  // GetPages allocates the array of page ids and the caller frees it.
  CoTaskMemFree(ids.pElems);
}

TEST_F(Tzsettings, LateBoundClientsReachTheProperties) {
  auto d = props_.as<IDispatch>();
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = 4;
  // The value goes in and out by name through IDispatch alone. The "4" read from the registry at
  // the end shows that these calls reach the same properties that the save writes.
  EXPECT_EQ(callByName(d.get(), u"Kansi", DISPATCH_PROPERTYPUT, {&v, 1}).hr, S_OK);
  DispatchOutcome got = callByName(d.get(), u"Kansi", DISPATCH_PROPERTYGET, {});
  ASSERT_EQ(got.hr, S_OK);
  EXPECT_EQ(got.result.vt, VT_I2);
  EXPECT_EQ(got.result.iVal, 4);
  EXPECT_EQ(callByName(d.get(), u"SaveProperties", DISPATCH_METHOD, {}).hr, S_OK);
  EXPECT_EQ(readRaw(kTranslationPreferenceKey, "Kansi").bytes, "4");
}

}  // namespace

// The vzsettings library as its clients meet it: created by ProgID, fetching its defaults from
// the engine (served by this test program, as the engine server would), keeping the
// preferences image in the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/engine/translation_engine.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/server/vzcore_server.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/property_pages.h"
#include "platform/com/safearray.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "settings/vz/vz_properties_itf.h"
#include "shell/version/zorv_version.h"

namespace {

using namespace platform::com;
using namespace vzsettings;
namespace reg = platform::registry;
namespace fs = std::filesystem;

using platform::registry::testing::kProgramHomeReady;

// Spelled out here as well as in the store's header, so a test looks where existing settings live
// even if the library's own constants change.
constexpr const char* kKey = "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences";
constexpr const char* kValue = "Quorel Velza Translation Engine 2.0";

// What the registry holds under the value. It stays at type 0 with no bytes when the key or the
// value is missing, so a test can compare it without a separate found flag.
struct Stored {
  reg::DWORD type = 0;
  std::vector<uint8_t> bytes;
};
// Asks twice: the first query passes no buffer and gets only the size, the second fills a buffer
// of that size.
Stored readStored() {
  Stored s;
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kKey, 0, 0, &k) != reg::ERROR_SUCCESS) return s;
  reg::DWORD size = 0;
  if (reg::RegQueryValueEx(k, kValue, &s.type, nullptr, &size) == reg::ERROR_SUCCESS) {
    s.bytes.resize(size);
    reg::RegQueryValueEx(k, kValue, &s.type, s.bytes.data(), &size);
  }
  reg::RegCloseKey(k);
  return s;
}
// Returns void because the fatal gtest assertions need it. A failure here ends only this helper,
// not the test that called it.
void writeStored(reg::DWORD type, const std::vector<uint8_t>& bytes) {
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kKey, &k, nullptr), reg::ERROR_SUCCESS);
  ASSERT_EQ(reg::RegSetValueEx(k, kValue, type, bytes.data(), static_cast<reg::DWORD>(bytes.size())),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(k);
}

// The pairs of the stored image, read with the engine's own preferences object.
std::map<std::string, std::string> storedPairs() {
  Stored s = readStored();
  auto prefs = ej::TranslationPreferences::create();
  ComPtr<IStream> stream;
  // With a null handle the stream allocates its own memory, and `true` makes it free that memory
  // on its last release.
  CreateStreamOnHGlobal(nullptr, true, stream.put());
  ULONG put = 0;
  if (!s.bytes.empty()) stream->Write(s.bytes.data(), static_cast<ULONG>(s.bytes.size()), &put);
  // Writing leaves the position at the end of the data. Without this step Load would start there
  // and find nothing to read.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  // A single marker pair instead of an empty map, so that a test comparing tags or the number of
  // pairs shows a damaged image as such.
  if (FAILED(prefs->Load(stream.get()))) return {{"<damaged>", ""}};
  auto pairs = prefs->Snapshot();
  return {pairs.begin(), pairs.end()};
}

// Takes ownership of `b` and frees it, so a test can hand over an out string directly and must not
// use it afterwards.
std::string text(BSTR b) { return Bstr::Attach(b).ToUtf8(); }

class Vzsettings : public ::testing::Test {
 protected:
  // Runs once for all tests: the settings module and the engine's ProgIDs are registered here,
  // while class objects and registry content are set up anew for each test.
  static void SetUpTestSuite() {
    ASSERT_TRUE(kProgramHomeReady);
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PATH, VZSETTINGS_PATH, false));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // The engine's ProgIDs. Its class objects are this process's own; the registered server
    // program exits at once, so a class this process does not serve fails instead of starting
    // a copy of this test program.
    ASSERT_EQ(ej::registerServer("/bin/false"), S_OK);
    // Balances the call above. The thread has to leave the multithreaded apartment first, because
    // COM refuses the CoInitialize in SetUp, which asks for the other kind, while the thread is
    // still in it.
    CoUninitialize();
  }

  // Puts each test at the same starting point. The registry value outlives a test, so without the
  // reset one test would read the preferences the last one saved.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // This program serves the engine's classes, as the engine server does.
    serve(ej::CLSID_TranslationEngine, ej::makeEngineClassObject(), &engineCookie_);
    serve(ej::CLSID_TranslationPreferences, ej::makePreferencesClassObject(), &prefsCookie_);
    // The state the engine's registration leaves: an empty string.
    reg::HKEY k = nullptr;
    ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kKey, &k, nullptr), reg::ERROR_SUCCESS);
    ASSERT_EQ(reg::RegSetString(k, kValue, ""), reg::ERROR_SUCCESS);
    reg::RegCloseKey(k);

    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("vzsettings-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The content does not matter to these tests, only that the files exist and what their
    // extensions are. One extension is in capitals for the comparison without case.
    for (const char* name : {"My.VLZu", "Law.VLZo", "Med.VLZo", "Art.VLZo", "Big.VLZs", "Other.VLZS"})
      std::ofstream(dir_ / name) << "x";
    // A directory with a dictionary's extension, to show that a matching name alone is not enough
    // for a setter.
    fs::create_directories(dir_ / "Folder.VLZs");
  }
  // The class objects are revoked while COM is still initialized. The objects a test made are
  // locals of its body, so they are released before this runs.
  void TearDown() override {
    CoRevokeClassObject(engineCookie_);
    CoRevokeClassObject(prefsCookie_);
    CoUninitialize();
    fs::remove_all(dir_);
  }
  // Multiple use lets one registration answer repeated creations; each `make()` needs an engine
  // for its defaults. The cookie is what TearDown revokes with.
  void serve(const CLSID& clsid, ComPtr<IClassFactory> f, DWORD* cookie) {
    ASSERT_EQ(CoRegisterClassObject(clsid, f.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, cookie), S_OK);
  }

  // Every call gives a new object with its own held values; two of them share only what is in the
  // registry. It uses EXPECT because a fatal assertion cannot stand in a function that returns a
  // value.
  ComPtr<IVZProperties> make() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid), S_OK);
    ComPtr<IVZProperties> p;
    EXPECT_EQ(createInstance(clsid, CLSCTX_INPROC_SERVER, p), S_OK);
    return p;
  }
  std::string path(const char* name) { return (dir_ / name).string(); }
  Bstr bpath(const char* name) { return Bstr::FromUtf8(path(name)); }

  // The caller owns the result and has to clear it. SafeArrayPutElement copies the string, so `b`
  // may free its own at the end of each round.
  static VARIANT pathArray(const std::vector<std::string>& paths) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(paths.size()));
    for (LONG i = 0; i < static_cast<LONG>(paths.size()); ++i) {
      Bstr b = Bstr::FromUtf8(paths[i]);
      SafeArrayPutElement(sa, &i, b.Get());
    }
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = sa;
    return v;
  }
  // Calls the getter, which reloads from the registry, so the result shows what was saved and not
  // merely what the object remembered.
  static std::vector<std::string> arrayOf(IVZProperties* p) {
    Variant v;
    EXPECT_EQ(p->get_DictionariesArray(&v), S_OK);
    std::vector<std::string> out;
    if (v.vt != (VT_ARRAY | VT_BSTR)) return {"<not an array>"};
    // For an empty vector the upper bound is -1 too, so the loop does not run and an empty list
    // comes back.
    LONG upper = -1;
    SafeArrayGetUBound(v.parray, 1, &upper);
    for (LONG i = 0; i <= upper; ++i) {
      BSTR b = nullptr;
      // The element arrives as a copy that belongs to the caller; `text` frees it.
      SafeArrayGetElement(v.parray, &i, &b);
      out.push_back(text(b));
    }
    return out;
  }
  void setDictionaries(IVZProperties* p, const std::vector<std::string>& paths) {
    VARIANT v = pathArray(paths);
    EXPECT_EQ(p->put_DictionariesArray(v), S_OK);
    // The property takes the variant by value and leaves the array to the caller, so it is freed
    // here along with its strings.
    VariantClear(&v);
  }

  DWORD engineCookie_ = 0, prefsCookie_ = 0;
  fs::path dir_;
};

TEST_F(Vzsettings, RegistrationAndVersion) {
  using platform::com::testing::classesKeyExists;
  // Class id and ProgIDs are literals, so the test fails if the registered names drift from those
  // existing clients use.
  EXPECT_TRUE(classesKeyExists("CLSID\\{6B645A30-3316-11D2-B248-006008C3D39C}\\InprocServer32"));
  EXPECT_TRUE(classesKeyExists("ZorvVzsettings.Properties.1\\CLSID"));
  EXPECT_TRUE(classesKeyExists("Software\\Quorel\\Component\\ZorvVzsettings.Version"));
  EXPECT_TRUE(classesKeyExists("Software\\Tessarine\\Component\\ZorvVzsettings.Version"));
  ComPtr<shell::version::IZorvVersion> version;
  ASSERT_EQ(CoCreateInstance(CLSID_vzsettingsVersion, nullptr, CLSCTX_INPROC_SERVER,
                             shell::version::IZorvVersion::iid, version.putVoid()),
            S_OK);
  platform::com::testing::expectVersionAnswers(version.get(), version.as<IDispatch>().get(),
                                               u"英和翻訳エンジン 翻訳設定モジュール", u"1, 0, 0, 1",
                                               VZSETTINGS_PATH);
}

// The stored value is still the empty string from SetUp. The first getter therefore saves the
// defaults the object got from the engine when it was made, and the value's type turns from string
// to binary.
TEST_F(Vzsettings, FirstGetAfterInstallStoresTheEngineDefaults) {
  auto p = make();
  int32_t politeness = 0, speed = -1;
  ASSERT_EQ(p->get_Politeness(&politeness), S_OK);
  EXPECT_EQ(politeness, Desu);
  ASSERT_EQ(p->get_Speed(&speed), S_OK);
  EXPECT_EQ(speed, Balanced);
  Stored s = readStored();
  EXPECT_EQ(s.type, reg::REG_BINARY);
  auto pairs = storedPairs();
  // Counted before any lookup by tag: `operator[]` adds an entry for a tag that is absent, which
  // would change this count and the length summed below.
  EXPECT_EQ(pairs.size(), 18u);
  EXPECT_EQ(pairs["Politeness"], "Desu");
  BSTR sys = nullptr;
  ASSERT_EQ(p->get_SystemDictionary(&sys), S_OK);
  EXPECT_EQ(fs::path(text(sys)).filename(), "System.VLZs");
  // Exactly the image's bytes are stored: an image of 18 pairs re-saved has the same length.
  EXPECT_EQ(s.bytes.size(), [&] {
    // Four bytes for the image, then eight for each pair besides its text. The pair Politeness and
    // Desu takes 8 + 10 + 4 = 22 bytes; 18 pairs take 4 + 144 = 148 bytes before any text.
    size_t n = 4;
    for (auto& [t, v] : pairs) n += 8 + t.size() + v.size();
    return n;
  }());
}

TEST_F(Vzsettings, DictionariesByKindAndPosition) {
  auto p = make();
  // Of the seven paths, the missing file, the text file and the folder are dropped. The other four
  // are ordered by kind: user, technical in the order given, then system, which gives tags 0 to 3.
  setDictionaries(p.get(), {path("Big.VLZs"), path("Law.VLZo"), path("Missing.VLZo"), path("notes.txt"),
                            path("Med.VLZo"), path("My.VLZu"), path("Folder.VLZs")});
  EXPECT_EQ(arrayOf(p.get()), (std::vector<std::string>{path("My.VLZu"), path("Law.VLZo"), path("Med.VLZo"),
                                                        path("Big.VLZs")}));
  auto pairs = storedPairs();
  EXPECT_EQ(pairs["Dictionary_0"], "file:///" + path("My.VLZu"));
  EXPECT_EQ(pairs["Dictionary_3"], "file:///" + path("Big.VLZs"));
  // Passes for an empty tag and for an absent one alike, since looking up an absent tag gives an
  // empty string. Readers treat both as the end of the list.
  EXPECT_EQ(pairs["Dictionary_4"], "");

  BSTR t = nullptr;
  ASSERT_EQ(p->get_TechDicts(5, &t), S_OK);
  EXPECT_EQ(text(t), "");
  // As an unsigned index, -1 becomes 4294967295, which is past any list here, so the answer is an
  // empty string and success.
  ASSERT_EQ(p->get_TechDicts(-1, &t), S_OK);  // compared unsigned
  EXPECT_EQ(text(t), "");
  EXPECT_EQ(p->put_TechDicts(2, bpath("Art.VLZo").Get()), S_FALSE);  // no third one is added
  EXPECT_EQ(p->put_TechDicts(0, bpath("Big.VLZs").Get()), S_FALSE);  // not a technical one
  EXPECT_EQ(p->put_TechDicts(1, bpath("Art.VLZo").Get()), S_OK);
  ASSERT_EQ(p->get_TechDicts(1, &t), S_OK);
  EXPECT_EQ(text(t), path("Art.VLZo"));

  EXPECT_EQ(p->put_SystemDictionary(bpath("Other.VLZS").Get()), S_OK);  // extension without case
  EXPECT_EQ(p->put_SystemDictionary(bpath("Gone.VLZs").Get()), S_FALSE);
  EXPECT_EQ(p->put_SystemDictionary(bpath("Folder.VLZs").Get()), S_FALSE);
  EXPECT_EQ(p->put_UserDictionary(bpath("Law.VLZo").Get()), S_FALSE);
  BSTR sys = nullptr;
  ASSERT_EQ(p->get_SystemDictionary(&sys), S_OK);
  EXPECT_EQ(text(sys), path("Other.VLZS"));

  // Fewer dictionaries than before: the tag after the list empties, later ones stay unread.
  setDictionaries(p.get(),
                  {path("Law.VLZo"), path("Med.VLZo"), path("Art.VLZo"), path("My.VLZu"), path("Big.VLZs")});
  // The five paths before filled tags 0 to 4 as My, Law, Med, Art, Big. The two now fill tags 0
  // and 1 and empty tag 2, so tags 3 and 4 still hold Art and Big.
  setDictionaries(p.get(), {path("My.VLZu"), path("Big.VLZs")});
  pairs = storedPairs();
  EXPECT_EQ(pairs["Dictionary_2"], "");
  EXPECT_EQ(pairs["Dictionary_3"], "file:///" + path("Art.VLZo"));
  EXPECT_EQ(pairs["Dictionary_4"], "file:///" + path("Big.VLZs"));
  EXPECT_EQ(arrayOf(p.get()), (std::vector<std::string>{path("My.VLZu"), path("Big.VLZs")}));

  VARIANT notArray;
  VariantInit(&notArray);
  notArray.vt = VT_I4;
  EXPECT_EQ(p->put_DictionariesArray(notArray), E_INVALIDARG);
}

TEST_F(Vzsettings, NoUserDictionaryIsAValidConfiguration) {
  auto p = make();
  ASSERT_EQ(p->put_Politeness(Da), S_OK);
  // With no user dictionary the technical one moves up to tag 0. A second object then has to read
  // the list by kind and not take the first entry for the user's.
  setDictionaries(p.get(), {path("Law.VLZo"), path("Big.VLZs")});
  auto other = make();
  EXPECT_EQ(arrayOf(other.get()), (std::vector<std::string>{path("Law.VLZo"), path("Big.VLZs")}));
  int32_t politeness = 0;
  ASSERT_EQ(other->get_Politeness(&politeness), S_OK);
  EXPECT_EQ(politeness, Da);  // not replaced by the defaults
}

TEST_F(Vzsettings, AMissingDictionaryFileNeverCostsTheSavedSettings) {
  auto p = make();
  ASSERT_EQ(p->put_Speed(Best), S_OK);
  setDictionaries(p.get(), {path("My.VLZu"), path("Law.VLZo"), path("Big.VLZs")});
  // Taken before the files go away, to show that reading alone does not rewrite the image.
  const Stored before = readStored();
  fs::remove(dir_ / "My.VLZu");  // a drive that is away for now
  fs::remove(dir_ / "Big.VLZs");
  int32_t speed = 0;
  ASSERT_EQ(p->get_Speed(&speed), S_OK);
  EXPECT_EQ(speed, Best);
  EXPECT_EQ(readStored().bytes, before.bytes);
  EXPECT_EQ(arrayOf(p.get()),
            (std::vector<std::string>{path("My.VLZu"), path("Law.VLZo"), path("Big.VLZs")}));
  // A change of another dictionary keeps the one that is away.
  ASSERT_EQ(p->put_TechDicts(0, bpath("Med.VLZo").Get()), S_OK);
  EXPECT_EQ(storedPairs()["Dictionary_0"], "file:///" + path("My.VLZu"));
}

TEST_F(Vzsettings, ASetterOnAFreshObjectChangesOnlyItsOwnValue) {
  auto first = make();
  ASSERT_EQ(first->put_Speed(Fastest), S_OK);
  setDictionaries(first.get(), {path("Law.VLZo"), path("Big.VLZs")});
  auto fresh = make();
  // The new object has not read anything yet. The setter has to load the stored image first, or
  // saving would put the engine's defaults in place of the speed and dictionaries set above.
  ASSERT_EQ(fresh->put_Politeness(Dearu), S_OK);
  auto pairs = storedPairs();
  EXPECT_EQ(pairs["Politeness"], "Dearu");
  EXPECT_EQ(pairs["TranslationSpeed"], "Fastest");
  EXPECT_EQ(pairs["Dictionary_0"], "file:///" + path("Law.VLZo"));

  // A value outside the enumeration leaves the preference; the image is still saved.
  ASSERT_EQ(fresh->put_Politeness(7), S_OK);
  int32_t politeness = 0;
  ASSERT_EQ(fresh->get_Politeness(&politeness), S_OK);
  EXPECT_EQ(politeness, Dearu);
}

TEST_F(Vzsettings, ADamagedImageIsReadAsTheDefaultsAndLeftAlone) {
  const std::vector<uint8_t> damaged = {5, 0, 0, 0, 4, 0, 0, 0, 'H', 'T'};
  writeStored(reg::REG_BINARY, damaged);
  auto p = make();
  int32_t speed = -1, politeness = 0;
  ASSERT_EQ(p->get_Speed(&speed), S_OK);
  ASSERT_EQ(p->get_Politeness(&politeness), S_OK);
  EXPECT_EQ(speed, Balanced);
  // Desu can only come from the engine's default preferences: the value used for an unreadable
  // politeness text is Dearu.
  EXPECT_EQ(politeness, Desu);
  EXPECT_EQ(readStored().bytes, damaged);
}

TEST_F(Vzsettings, HandsItsPreferencesToAnEngine) {
  auto p = make();
  ASSERT_EQ(p->put_Speed(Better), S_OK);
  ComPtr<ej::ITranslationEngine> engine;
  ASSERT_EQ(createInstance(ej::CLSID_TranslationEngine, CLSCTX_LOCAL_SERVER, engine), S_OK);
  // The object reloads the stored preferences before handing them over, so the engine receives the
  // speed just saved.
  ASSERT_EQ(p->SetPreferences(engine.get()), S_OK);
  ComPtr<IUnknown> held;
  ASSERT_EQ(engine->GetPreferences(held.put()), S_OK);
  auto prefs = held.as<ej::ITranslationPreferences>();
  ASSERT_TRUE(prefs);
  Bstr value;
  ASSERT_EQ(prefs->GetPreference(Bstr(u"TranslationSpeed").Get(), value.Receive()), S_OK);
  EXPECT_EQ(value.ToUtf8(), "Better");
  EXPECT_EQ(p->SetPreferences(nullptr), E_POINTER);
  EXPECT_EQ(p->SetPreferences(prefs.get()), E_POINTER);  // not an engine
}

TEST_F(Vzsettings, PagesErrorInfoAndLateBinding) {
  auto p = make();
  CAUUID ids{};
  ASSERT_EQ(p.as<ISpecifyPropertyPages>()->GetPages(&ids), S_OK);
  ASSERT_EQ(ids.cElems, 2u);
  EXPECT_EQ(ids.pElems[0], CLSID_VZTranslationPage);
  EXPECT_EQ(ids.pElems[1], CLSID_VZDictionaryPage);
  // The array of page ids was allocated for the caller, who frees it with the COM task allocator.
  CoTaskMemFree(ids.pElems);
  EXPECT_EQ(p.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IVZProperties::iid), S_OK);

  VARIANT speed;
  VariantInit(&speed);
  speed.vt = VT_I4;
  speed.lVal = Faster;
  auto d = p.as<IDispatch>();
  // Goes through IDispatch by name, as a script would, and reads the value back the same way.
  ASSERT_EQ(callByName(d.get(), u"Speed", DISPATCH_PROPERTYPUT, {&speed, 1}).hr, S_OK);
  DispatchOutcome got = callByName(d.get(), u"Speed", DISPATCH_PROPERTYGET, {});
  ASSERT_EQ(got.hr, S_OK);
  EXPECT_EQ(got.result.lVal, Faster);
}

TEST_F(Vzsettings, CannotBeMadeWithoutTheEngine) {
  CoRevokeClassObject(engineCookie_);
  // Cleared so that TearDown does not revoke the same registration a second time.
  engineCookie_ = 0;
  ComPtr<IVZProperties> p;
  // The object fetches its defaults while it is constructed, so with no engine class to reach the
  // creation itself fails and the pointer stays empty.
  EXPECT_TRUE(FAILED(createInstance(CLSID_VZProperties, CLSCTX_INPROC_SERVER, p)));
  EXPECT_FALSE(p);
}

}  // namespace

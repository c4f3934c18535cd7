// The vzlexicon library as the dictionary browser meets it: created by ProgID, linking the
// dictionaries the E-to-J settings name (vzsettings, with the engine's classes served by this
// program), searching, detailing and exact matching through IVZDictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictc/fixture_dictionary.h"
#include "engine/server/contract/engine_classes.h"
#include "engine/server/engine/translation_engine.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/server/vzcore_server.h"
#include "lexicon/vz_dictionary_itf.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/com/safearray.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "settings/vz/vz_properties_itf.h"
#include "shell/version/zorv_version.h"

namespace {

using namespace platform::com;
using namespace vzlexicon;
namespace fs = std::filesystem;

using platform::registry::testing::kProgramHomeReady;

// The three dictionaries share the letters "run" but differ in kind code and headwords, so a hit's
// number tells which dictionary it came from.
constexpr const char* kSystemLex = R"(@dict kind=1 stamp=
run
  VI03  t=S
    = 走る :VCr
runner
  N  t=S
    = 走者 :N
)";
constexpr const char* kLawLex = R"(@dict kind=100 stamp=
run
  N  t=S
    = 運営 :N
)";
constexpr const char* kMedLex = R"(@dict kind=101 stamp=
runny
  ADJ  t=S
    = 鼻水の出る :N
)";

std::string sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

// Registration is done once for the suite, while the class objects and the dictionary files are
// made anew for each test. A test writes the settings, creates the lookup object, opens the
// dictionaries and only then searches.
class Vzlexicon : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Comes first because a failed assertion leaves the function before anything is registered.
    ASSERT_TRUE(kProgramHomeReady);
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PATH, VZSETTINGS_PATH, false));
    ASSERT_TRUE(platform::com::testing::runRegsvr(REGSVR_PATH, VZLEXICON_PATH, false));
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // The engine's class objects are this process's own; the registered server program exits at
    // once, so a class this process does not serve fails instead of starting a copy of this test.
    ASSERT_EQ(ej::registerServer("/bin/false"), S_OK);
    // Balances the multithreaded start above, so that SetUp can enter a single-threaded apartment
    // on the same thread.
    CoUninitialize();
  }

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The settings library reaches these two classes as a local server; registering them here
    // makes this process that server, and multiple use lets one registration serve repeated
    // activations.
    ComPtr<IClassFactory> engine = ej::makeEngineClassObject(), prefs = ej::makePreferencesClassObject();
    ASSERT_EQ(CoRegisterClassObject(ej::CLSID_TranslationEngine, engine.get(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &engineCookie_),
              S_OK);
    ASSERT_EQ(CoRegisterClassObject(ej::CLSID_TranslationPreferences, prefs.get(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &prefsCookie_),
              S_OK);
    // The process id keeps simultaneous runs of the test program out of each other's files.
    dir_ = fs::temp_directory_path() / ("vzlexicon-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write("System.VLZs", dictc::testing::CompileOrFail(kSystemLex));
    write("Law.VLZo", dictc::testing::CompileOrFail(kLawLex));
    write("Med.VLZo", dictc::testing::CompileOrFail(kMedLex));
    // A file that no opening accepts; it must neither be counted nor take a number.
    std::ofstream(dir_ / "Broken.VLZo") << std::string(100, 'z');
  }
  void TearDown() override {
    // The cookies from SetUp are revoked while COM is still initialized on this thread.
    CoRevokeClassObject(engineCookie_);
    CoRevokeClassObject(prefsCookie_);
    CoUninitialize();
    fs::remove_all(dir_);
  }
  void write(const char* name, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the compiled bytes free of line-end translation.
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string path(const char* name) { return (dir_ / name).string(); }

  // Names the dictionaries in the E-to-J settings, as the settings pages do.
  void useDictionaries(const std::vector<std::string>& paths) {
    ComPtr<vzsettings::IVZProperties> settings;
    ASSERT_EQ(createInstance(vzsettings::CLSID_VZProperties, CLSCTX_INPROC_SERVER, settings), S_OK);
    SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(paths.size()));
    // The array stores its own copy of each string, so the temporary one may go at the end of a
    // pass.
    for (LONG i = 0; i < static_cast<LONG>(paths.size()); ++i) {
      Bstr b = Bstr::FromUtf8(paths[i]);
      SafeArrayPutElement(sa, &i, b.Get());
    }
    Variant v;
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = sa;
    ASSERT_EQ(settings->put_DictionariesArray(v), S_OK);
  }
  // Goes through the ProgID, so a broken registration shows here as well. It returns a value,
  // which rules out ASSERT; a failed creation is recorded and gives the caller a null pointer.
  static ComPtr<IVZDictionary> make() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"ZorvVzlexicon.TranslationDictionaries", &clsid), S_OK);
    ComPtr<IVZDictionary> d;
    EXPECT_EQ(createInstance(clsid, CLSCTX_INPROC_SERVER, d), S_OK);
    return d;
  }
  // The defaulted comparison checks path and type together, which lets whole lists be compared at
  // once.
  struct Info {
    std::string path;
    int32_t type;
    bool operator==(const Info&) const = default;
  };
  // Counts upward until the object refuses an index, so the length of its list need not be known.
  static std::vector<Info> infos(IVZDictionary* d) {
    std::vector<Info> out;
    for (int32_t i = 0;; ++i) {
      Bstr p;
      // A value that no expected list contains, so a type the call failed to set would show up in
      // the comparison.
      int32_t t = -9;
      if (d->GetOpenDictionaryInfo(i, p.Receive(), &t) != S_OK) break;
      out.push_back({p.ToUtf8(), t});
    }
    return out;
  }
  using Hits = std::vector<std::pair<std::string, int>>;
  // Searches and then reads the cursor to its end. The default arguments ask for a prefix search
  // with up to 100 hits from each dictionary.
  static Hits search(IVZDictionary* d, const char16_t* word, int32_t max = 100, int32_t whole = 0) {
    int32_t found = -1;
    EXPECT_EQ(d->SearchEntryListSet(Bstr(word).Get(), max, whole, &found), S_OK);
    Hits out;
    for (;;) {
      Bstr h;
      int16_t n = 0;
      EXPECT_EQ(d->GetDictEntry(h.Receive(), &n), S_OK);
      // The end is no error: the call still returns S_OK, with number -1 and a string that is
      // empty but not null.
      if (n == -1) {
        EXPECT_TRUE(h.IsEmpty());
        EXPECT_FALSE(h.IsNull());
        break;
      }
      out.emplace_back(h.ToUtf8(), n);
    }
    // The count the search reported must agree with what the cursor delivered.
    EXPECT_EQ(found, static_cast<int32_t>(out.size()));
    return out;
  }

  DWORD engineCookie_ = 0, prefsCookie_ = 0;
  fs::path dir_;
};

TEST_F(Vzlexicon, RegistrationAndVersion) {
  using platform::com::testing::classesKeyExists;
  EXPECT_TRUE(classesKeyExists("CLSID\\{FACDFBA4-31AE-11D2-B245-006008C3D39C}\\InprocServer32"));
  EXPECT_TRUE(classesKeyExists("ZorvVzlexicon.TranslationDictionaries.1\\CLSID"));
  EXPECT_TRUE(classesKeyExists("Software\\Quorel\\Component\\ZorvVzlexicon.Version"));
  EXPECT_TRUE(classesKeyExists("Software\\Tessarine\\Component\\ZorvVzlexicon.Version"));
  // The version class lives in the same library as the lookup class and is queried both through
  // its own interface and through IDispatch.
  ComPtr<shell::version::IZorvVersion> version;
  ASSERT_EQ(CoCreateInstance(CLSID_EJDictVersion, nullptr, CLSCTX_INPROC_SERVER,
                             shell::version::IZorvVersion::iid, version.putVoid()),
            S_OK);
  platform::com::testing::expectVersionAnswers(version.get(), version.as<IDispatch>().get(),
                                               u"英和翻訳エンジン 辞書引きモジュール", u"1, 0, 0, 1",
                                               VZLEXICON_PATH);
}

TEST_F(Vzlexicon, LinksUserTechnicalAndSystemInOrderAndClosesUpAroundFailures) {
  // The system dictionary is named first here but must be linked last, after the technical ones in
  // their given order.
  useDictionaries({path("System.VLZs"), path("Law.VLZo"), path("Broken.VLZo"), path("Med.VLZo")});
  auto d = make();
  int32_t count = 0;
  ASSERT_EQ(d->OpenDictionaries(&count), S_OK);
  EXPECT_EQ(count, 3);
  // No user dictionary: the technical ones number from 0; the broken one takes no number.
  EXPECT_EQ(infos(d.get()), (std::vector<Info>{{path("Law.VLZo"), techDictFile},
                                               {path("Med.VLZo"), techDictFile},
                                               {path("System.VLZs"), sysDictFile}}));
  Bstr p;
  int32_t t = 0;
  // Three dictionaries are linked, so indexes 0 to 2 are valid; -1 and 3 lie just outside.
  EXPECT_EQ(d->GetOpenDictionaryInfo(-1, p.Receive(), &t), E_INVALIDARG);
  EXPECT_EQ(d->GetOpenDictionaryInfo(3, p.Receive(), &t), E_INVALIDARG);

  // The headword decides the order before the dictionary does: "runny" comes last although its
  // dictionary has number 1 and "runner" comes from number 2. "run" stands in two dictionaries,
  // and there the higher kind code goes first.
  EXPECT_EQ(search(d.get(), u"run"), (Hits{{"run", 0}, {"run", 2}, {"runner", 2}, {"runny", 1}}));
  // Asking for whole headwords drops "runner" and "runny", which only begin with the word.
  EXPECT_EQ(search(d.get(), u"run", 100, 1), (Hits{{"run", 0}, {"run", 2}}));

  ASSERT_EQ(d->CloseDictionaries(), S_OK);
  EXPECT_EQ(infos(d.get()).size(), 3u);  // the record of the last opening stays
  // Searching after the closing still succeeds and simply finds nothing.
  EXPECT_TRUE(search(d.get(), u"run").empty());
}

TEST_F(Vzlexicon, DetailsAndExactMatchesThroughTheInterface) {
  useDictionaries({path("Law.VLZo"), path("System.VLZs")});
  auto d = make();
  int32_t count = 0;
  ASSERT_EQ(d->OpenDictionaries(&count), S_OK);
  // Only the system dictionary has this word, so hit 0 must report number 1, its place after the
  // law dictionary.
  ASSERT_EQ(search(d.get(), u"runner").size(), 1u);
  Bstr detail;
  int16_t n = -9;
  ASSERT_EQ(d->GetDetail(0, detail.Receive(), &n), S_OK);
  EXPECT_EQ(n, 1);
  // The text arrives as UTF-16 and is turned back into code page 932 for the comparison. It holds
  // the header line, the equivalent indented by four spaces, and the closing blank line.
  EXPECT_EQ(platform::text::Utf16ToCp932(detail.View()),
            "runner " + sjis("【名詞】") + "\r\n    " + sjis("走者") + "\r\n\r\n");
  // An index past the last hit is not an error of the call; the number -1 and the empty text carry
  // the answer.
  ASSERT_EQ(d->GetDetail(1, detail.Receive(), &n), S_OK);
  EXPECT_EQ(n, -1);
  EXPECT_TRUE(detail.IsEmpty());

  std::vector<int16_t> numbers;
  for (int i = 0; i < 3; ++i) {
    // The same word is passed each time, and each call gives the next exact hit regardless of
    // letter case: the law dictionary, then the system one, then -1. "runner" does not take part.
    ASSERT_EQ(d->SearchMatch(Bstr(u"RUN").Get(), detail.Receive(), &n), S_OK);
    numbers.push_back(n);
  }
  EXPECT_EQ(numbers, (std::vector<int16_t>{0, 1, -1}));
}

// Opening through one object replaces the dictionaries for both, whereas the list for
// GetOpenDictionaryInfo belongs to each object.
TEST_F(Vzlexicon, TwoObjectsShareOneOpenSet) {
  useDictionaries({path("Law.VLZo"), path("System.VLZs")});
  auto a = make();
  int32_t count = 0;
  ASSERT_EQ(a->OpenDictionaries(&count), S_OK);
  useDictionaries({path("Med.VLZo"), path("System.VLZs")});
  auto b = make();
  ASSERT_EQ(b->OpenDictionaries(&count), S_OK);
  // A's next search runs over B's dictionaries; A still reports its own list.
  EXPECT_EQ(search(a.get(), u"runn"), (Hits{{"runner", 1}, {"runny", 0}}));
  EXPECT_EQ(infos(a.get())[0].path, path("Law.VLZo"));
  EXPECT_EQ(infos(b.get())[0].path, path("Med.VLZo"));
}

TEST_F(Vzlexicon, WildcardSearchOverTheBuiltSystemDictionary) {
  // The full dictionary is a build product that may be absent; the test is then skipped, not
  // failed.
  if (!fs::exists(QUOREL_SYSTEM_DICTIONARY)) GTEST_SKIP() << "System.VLZs is not built";
  useDictionaries({QUOREL_SYSTEM_DICTIONARY});
  auto d = make();
  int32_t count = 0;
  ASSERT_EQ(d->OpenDictionaries(&count), S_OK);
  ASSERT_EQ(count, 1);
  // One pattern has a literal prefix to begin from and the other has none, so both ways of
  // searching run over a large dictionary.
  for (const char16_t* word : {u"trans*", u"*tion"}) {
    const Hits hits = search(d.get(), word, 5000);
    std::vector<std::string> lowered;
    for (const auto& [h, n] : hits) {
      // Only one dictionary is open, so every hit must carry number 0.
      EXPECT_EQ(n, 0);
      std::string l = h;
      // Lowers ASCII letters only, whatever the locale. The display order ignores case, so the
      // order check below needs the lowered words.
      std::transform(l.begin(), l.end(), l.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
      lowered.push_back(l);
      if (word[0] == u't') {
        EXPECT_EQ(l.rfind("trans", 0), 0u) << h;
      }
      if (word[0] == u'*') {
        // The length is tested first; for a shorter word size() - 4 would wrap and substr would
        // throw.
        EXPECT_TRUE(l.size() >= 4 && l.substr(l.size() - 4) == "tion") << h;
      }
    }
    EXPECT_TRUE(std::is_sorted(lowered.begin(), lowered.end())) << "in display order";
    // The checks so far would also pass on an empty result, so a few common words must be present.
    if (word[0] == u'*') {
      for (const char* expected : {"action", "condition", "education", "information", "station"})
        EXPECT_NE(std::find(lowered.begin(), lowered.end(), expected), lowered.end()) << expected;
    }
  }
}

TEST_F(Vzlexicon, CannotBeMadeWithoutTheSettings) {
  // With the class withdrawn, activation falls back on the registered program, which exits at
  // once, so the creation fails.
  CoRevokeClassObject(engineCookie_);  // the settings object cannot get its defaults
  // TearDown revokes this cookie as well; zero keeps it from passing on one that is already used
  // up.
  engineCookie_ = 0;
  ComPtr<IVZDictionary> d;
  // The creation itself must fail, not just a later attempt to open the dictionaries.
  EXPECT_TRUE(FAILED(createInstance(CLSID_VZDictionary, CLSCTX_INPROC_SERVER, d)));
}

}  // namespace

// vzmigrate in its own process, started by COM for this program: registration, the export
// calling back into this program's sink while Export runs, errors that leave the server serving,
// and the server's end when its object is released.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_groups.h"
#include "migrate/testing/old_dict_fixture.h"
#include "migrate/tests/migrate_fixture.h"
#include "migrate/vzmigrate/migrate_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/session_directory.h"
#include "wordbook/ud_importer.h"

// Handed to posix_spawn so that a child runs with the environment of this program.
extern char** environ;

namespace vzmigrate {
namespace {

using namespace platform::com;
using olddict::testing::FixtureSense;
using platform::com::testing::classesKeyExists;
using platform::com::testing::readClassesValue;
using platform::registry::testing::kProgramHomeReady;

// Waits for the program to end and returns its exit status, or -1 when it could not be started or
// was ended by a signal. posix_spawn does not search PATH, so the first argument must be a path to
// the program, and the list must not be empty.
int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // argv needs writable characters; the copy supplies them, and it must not change once the
  // pointers into it are taken.
  std::vector<std::string> copy = arguments;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The caller's sink: keeps the text and the thread each call came on.
class TextSink final : public ComObject<TextSink, DualImpl<ICharSink>> {
 public:
  // The BSTR stays the caller's. It is copied by its length, and the copy is owned and freed by
  // the Bstr. The text is gathered as code page 932, the form the importer reads later.
  HRESULT WriteCharacters(BSTR text) override {
    calls.push_back(std::this_thread::get_id());
    this->text += Bstr::Attach(SysAllocStringLen(text, SysStringLen(text))).ToCp932();
    return S_OK;
  }
  std::string text;
  std::vector<std::thread::id> calls;
};

// The stem is given in UTF-8 and stored as code page 932; the other values go into the record as
// they are.
FixtureSense Sense(int partOfSpeech, const char* stem, int conjugationClass, const std::string& base,
                   std::vector<int> codes, std::vector<std::pair<int, std::string>> irregular = {}) {
  FixtureSense s;
  s.partOfSpeech = partOfSpeech;
  s.stem = platform::text::Utf8ToCp932(stem);
  s.conjugationClass = conjugationClass;
  s.base = base;
  s.codes = std::move(codes);
  s.irregular = std::move(irregular);
  return s;
}

// Reads the calling thread's error information; empty when there is none.
std::string ErrorDescription() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return "";
  BSTR description = nullptr;
  info->GetDescription(&description);
  return Bstr::Attach(description).ToUtf8();
}

// The server's process, from its class entry in the session folder; nothing when none runs.
std::optional<platform::win::ipc::ProcessKey> ServerProcess() {
  const char* runtime = std::getenv("QUOREL_RUNTIME_DIR");
  std::ifstream entry(std::string(runtime != nullptr ? runtime : "") + "/classes/" +
                      CLSID_VZUserDictExporter.str());
  std::string text;
  platform::win::ipc::ProcessKey key{};
  // A missing file, an empty one and a first line that is no process key all give nothing.
  if (!std::getline(entry, text) || !platform::win::ipc::ParseKeyText(text, &key)) return std::nullopt;
  return key;
}

class Vzmigrate : public ::testing::Test {
 protected:
  // Runs once, before the first test. RunProgram waits for the child, so the registry entries
  // exist before a test activates the class.
  static void SetUpTestSuite() {
    ASSERT_TRUE(kProgramHomeReady);
    ASSERT_EQ(RunProgram({VZMIGRATE_PROGRAM, "-RegServer"}), 0);
  }
  void SetUp() override {
    // S_OK rather than S_FALSE also shows that the thread was not initialized already, so the test
    // before has balanced its own call.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // This process needs the proxies as well: it calls the exporter through one, and its own sink
    // is called from the server.
    registerMigrateInterfaces();
  }
  // The test body's pointers are gone by now, so the proxies are released before their apartment
  // ends.
  void TearDown() override { CoUninitialize(); }

  // Goes the way of an ordinary client, from ProgID to class to instance. A failure leaves the
  // pointer null, so callers assert it before use.
  ComPtr<IUserDictExporter> Create() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"vzmigrate.Exporter", &clsid), S_OK);
    ComPtr<IUserDictExporter> exporter;
    // The in-process context is tried first; when no such server is registered, the search goes on
    // to LocalServer32, which starts the program.
    EXPECT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                         IUserDictExporter::iid, exporter.putVoid()),
        S_OK);
    return exporter;
  }

  olddict::testing::TempFolder folder_{"vzmigrate"};
};

TEST_F(Vzmigrate, RegistrationWritesTheClassItsProgIdsAndItsTypeLibrary) {
  const std::string clsid = CLSID_VZUserDictExporter.str();
  // CLSIDFromProgID follows CurVer and then reads the CLSID under the name found there, so Create
  // depends on this value and the next.
  EXPECT_EQ(readClassesValue("vzmigrate.Exporter\\CurVer"), "vzmigrate.Exporter.1");
  EXPECT_EQ(readClassesValue("vzmigrate.Exporter.1\\CLSID"), clsid);
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid + "\\LocalServer32"), VZMIGRATE_PROGRAM);
  // The header spells this id with a small "d"; the registry holds the text made by str(), in
  // capitals.
  EXPECT_EQ(readClassesValue("CLSID\\" + clsid, "AppID"), "{18A90358-B1C1-11D1-A564-006097780F96}");
  EXPECT_TRUE(classesKeyExists("CLSID\\" + clsid + "\\Programmable"));
  EXPECT_TRUE(classesKeyExists("TypeLib\\" + LIBID_vzmigrate.str()));
  EXPECT_EQ(readClassesValue("Interface\\" + ICharSink::iid.str()), "ICharSink");
  EXPECT_EQ(readClassesValue("Interface\\" + IUserDictExporter::iid.str()), "IUserDictExporter");
}

// Takes one dictionary through both directions: the old file is exported to text, and the same
// text is imported into a new user dictionary.
TEST_F(Vzmigrate, ExportCallsBackIntoTheCallersSinkAndTheTextImports) {
  const std::string path = folder_.File("old user._op");
  olddict::testing::WriteOldDictionary(
      path, {{"fall", {Sense(4, "落ち", 1, "fall", {-1, -1, 47, 50}, {{3, "ell"}, {0, "en"}})}},
             {"stop", {Sense(3, "止め", 1, "stop", {4, 4, 47, 53})}},
             {"stopgap", {}},  // no records: passed over
             {"tree", {Sense(0, "木", 0, "tree", {47})}}});
  ComPtr<IUserDictExporter> exporter = Create();
  ASSERT_TRUE(exporter);
  auto sink = TextSink::create();
  ASSERT_EQ(exporter->Export(sink.get(), Bstr::FromUtf8(path).Get()), S_OK);
  // The header and three entries make four lines; "stopgap" leaves no trace, not even an empty
  // line.
  EXPECT_EQ(platform::text::Cp932ToUtf8(sink->text),
            ";;TSEJ User Dictionary Text File Format version A.1\n"
            "fall\t落ちる\tVI\tfell\tfalls\tfalling\tfallen\n"
            "stop\t止める\tVT\tstopped\tstops\tstopping\tstopped\n"
            "tree\t木\tNOUN\ttrees\n");
  // One call per line, each on this thread while it waited for Export.
  ASSERT_EQ(sink->calls.size(), 4u);
  for (const auto& thread : sink->calls) EXPECT_EQ(thread, std::this_thread::get_id());

  const std::string userPath = folder_.File("user.VLZu");
  const ej::Dictionary_EX dictionary =
      ej::OpenUserDictionary(::open(userPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), true);
  wordbook::Dictionary_UDImporter importer(dictionary, nullptr);
  std::istringstream in(sink->text);
  importer.Import(in, 1);
  auto* groups = dictionary.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
  // The header makes no group, so the three groups are those of "fall", "stop" and "tree".
  EXPECT_EQ(groups->GroupCount(), 3u);
}

// One exporter object takes all the calls, so a failure that ended the server would make the later
// ones fail too.
TEST_F(Vzmigrate, AFileThatCannotBeReadFailsTheCallAndTheServerServesOn) {
  const std::string damaged = folder_.File("damaged._op");
  // Differs from the good file just in its conjugation class, 40 instead of 0, so that the reason
  // reported can come from nothing else.
  olddict::testing::WriteOldDictionary(damaged, {{"tree", {Sense(0, "木", 40, "tree", {47})}}});
  const std::string scrambled = folder_.File("scrambled._op");
  olddict::ScrambleKey key{};
  // The file is written with this key, but Export has no parameter to pass one, so the reader must
  // refuse it.
  key.fill(7);
  olddict::testing::WriteOldDictionary(scrambled, {{"tree", {Sense(0, "木", 0, "tree", {47})}}}, key);
  const std::string good = folder_.File("good._op");
  olddict::testing::WriteOldDictionary(good, {{"tree", {Sense(0, "木", 0, "tree", {47})}}});

  ComPtr<IUserDictExporter> exporter = Create();
  ASSERT_TRUE(exporter);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {damaged, "conjugation class outside the table"},
      {scrambled, "scrambled"},
      {folder_.File("missing._op"), "cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto sink = TextSink::create();
    EXPECT_EQ(exporter->Export(sink.get(), Bstr::FromUtf8(c.path).Get()), E_FAIL);
    // The reason was set on a thread of the server's process; finding it here shows that error
    // information crosses back with the failed call.
    EXPECT_NE(ErrorDescription().find(c.reason), std::string::npos) << ErrorDescription();
  }
  // The file is a readable one, so E_POINTER can come from the missing sink alone.
  EXPECT_EQ(exporter->Export(nullptr, Bstr::FromUtf8(good).Get()), E_POINTER);
  auto sink = TextSink::create();
  // The object that failed before now exports normally: no failure leaves state behind in it.
  EXPECT_EQ(exporter->Export(sink.get(), Bstr::FromUtf8(good).Get()), S_OK);
  EXPECT_NE(sink->text.find("tree\t"), std::string::npos);
}

TEST_F(Vzmigrate, TheServerEndsWhenItsObjectIsReleased) {
  ComPtr<IUserDictExporter> exporter = Create();
  ASSERT_TRUE(exporter);
  // The key is taken while the object lives, since the server withdraws its class entry before it
  // quits and the process could not be found afterwards.
  const std::optional<platform::win::ipc::ProcessKey> server = ServerProcess();
  ASSERT_TRUE(server);
  EXPECT_TRUE(platform::win::ipc::IsAlive(*server));
  // Releases the last reference. The server quits through its own message loop some time later,
  // hence the wait below.
  exporter = nullptr;
  // Ten seconds bound the wait if the server never ends; a steady clock is not moved by changes of
  // the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (platform::win::ipc::IsAlive(*server) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(platform::win::ipc::IsAlive(*server));
}

// Uses "/" where the other runs use "-", so both forms of the switch are exercised.
TEST_F(Vzmigrate, UnregistrationRemovesTheClass) {
  ASSERT_EQ(RunProgram({VZMIGRATE_PROGRAM, "/UnregServer"}), 0);
  EXPECT_FALSE(classesKeyExists("CLSID\\" + CLSID_VZUserDictExporter.str()));
  EXPECT_FALSE(classesKeyExists("vzmigrate.Exporter"));
  CLSID clsid;
  EXPECT_NE(CLSIDFromProgID(u"vzmigrate.Exporter", &clsid), S_OK);
  // SetUpTestSuite has already run, so the class is put back here for tests that follow in a
  // shuffled order.
  ASSERT_EQ(RunProgram({VZMIGRATE_PROGRAM, "-RegServer"}), 0);
}

}  // namespace
}  // namespace vzmigrate

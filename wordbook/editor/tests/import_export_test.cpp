// The import and export runs on a real user dictionary, and the old import through vzmigrate in
// its own process (started by COM for this test, registered in the test's private home).
#include "wordbook/editor/import_export.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "migrate/testing/old_dict_fixture.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "wordbook/entry_group.h"
#include "wordbook/tests/wordbook_fixture.h"

extern char** environ;

namespace wordbook {
namespace {

using namespace platform::com;
using platform::registry::testing::kProgramHomeReady;
using testing::TempFolder;

// Runs the program named by the first argument with this process's environment, waits for it and
// returns its exit status. The result is -1 when it cannot be started or does not exit normally,
// for example when a signal ends it. The arguments are taken by value because argv points into
// their writable buffers.
int RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  // posix_spawn finds the end of the argument list by this null pointer.
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first argument must be a path. It returns an error
  // number directly, hence the test against zero.
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Binary mode keeps CR LF and code page 932 bytes as given. The temporary stream is closed at the
// end of the statement, so the file is complete when the next step opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the messages instead of showing them, converted to UTF-8 so that tests can compare them
// with plain literals.
struct Messages : EditorMessages {
  void Show(const std::string& text, MessageIcon) override {
    shown.push_back(platform::text::Cp932ToUtf8(text));
  }
  std::vector<std::string> shown;
};

// Gives each test its own new dictionary, opened through the cache.
class ImportExport : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::NewUserDictionary(path_);
    ASSERT_TRUE(cache_.Open(path_));
  }
  // The order of these members matters: path_ is built from folder_, and cache_ is destroyed
  // before the folder that holds its file.
  TempFolder folder_{"wordbook-editor"};
  std::string path_ = folder_.File("user.VLZu");
  UserDictEntryCache cache_;
};

TEST_F(ImportExport, ATextImportCountsTheGroupsAddedAndASecondOneAddsNone) {
  const std::string text = folder_.File("words.txt");
  WriteFile(text, Sjis(";;\r\ndog\t犬\tNOUN\tdogs\r\ncat\t猫\tNOUN\tcats\r\n"));
  std::string log;
  EXPECT_EQ(ImportTextFile(cache_, text, log), 2);
  EXPECT_EQ(log, "");
  EXPECT_EQ(cache_.Count(), 2u);
  EXPECT_EQ(ImportTextFile(cache_, text, log), 0);
  // One warning per line, each ending in CR LF.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  EXPECT_NE(platform::text::Cp932ToUtf8(log).find(" 2 行目"), std::string::npos);
  // A file that cannot be opened counts as zero groups added.
  EXPECT_EQ(ImportTextFile(cache_, folder_.File("missing.txt"), log), 0);
}

TEST_F(ImportExport, TheLogStopsAtItsLimitWithOneClosingLine) {
  std::string lines = ";;\n";
  // Far more warnings than the log may hold, so that the limit is surely crossed.
  for (int i = 0; i < 1500; ++i) lines += "\t\n";  // each line warns
  std::istringstream in(lines);
  std::string log;
  EXPECT_EQ(ImportTextStream(cache_, in, 0, log), 0);
  const std::string closing = Sjis("これ以上のエラーは無視します。") + "\r\n";
  // The log may exceed its limit, since the warning that crosses it and the closing line are both
  // written in full.
  ASSERT_GT(log.size(), kImportLogLimit);
  EXPECT_EQ(log.substr(log.size() - closing.size()), closing);
  // The first match is already the one at the end, so the closing line occurs only once.
  EXPECT_EQ(log.find(closing), log.size() - closing.size());
  // The warning that crossed the limit is whole: the closing line follows a line end.
  EXPECT_EQ(log.substr(log.size() - closing.size() - 2, 2), "\r\n");
  // With a limit of 10, "abc" and its line end take 5 bytes, so the second warning is still
  // accepted and brings the log to 16. The third comes after the limit and is dropped. The second
  // End must not repeat the closing line.
  UDErrLogWarner small(10, &log);
  log.clear();
  small.Warning("abc");
  small.Warning("defghijkl");
  small.Warning("dropped");
  small.End();
  small.End();
  EXPECT_EQ(log, "abc\r\ndefghijkl\r\n" + closing);
}

TEST_F(ImportExport, AnExportWritesTheDictionaryAndAnImportReadsItBack) {
  const std::string text = folder_.File("in.txt");
  WriteFile(text, Sjis(";;\ndog\t犬\tNOUN\tdogs\nrun\t走る\tVT\tran\truns\trunning\trun\n"));
  std::string log;
  ASSERT_EQ(ImportTextFile(cache_, text, log), 2);
  const std::string out = folder_.File("out.txt");
  // The file exists beforehand, so the search for its last words below shows whether the export
  // replaced the content.
  WriteFile(out, "old content that is longer than the export may be, and must go");
  ASSERT_TRUE(ExportTextFile(cache_, out));
  const std::string exported = ReadFile(out);
  EXPECT_NE(exported.find(Sjis("dog\t犬\tNOUN\tdogs")), std::string::npos);
  EXPECT_EQ(exported.find("must go"), std::string::npos);
  // The parent folder does not exist, so the file cannot be created and the export reports false.
  EXPECT_FALSE(ExportTextFile(cache_, folder_.File("no/such/folder/out.txt")));

  // The export is read into a second, empty dictionary, because the first would refuse both groups
  // as duplicates.
  const std::string other = folder_.File("other.VLZu");
  testing::NewUserDictionary(other);
  UserDictEntryCache copy;
  ASSERT_TRUE(copy.Open(other));
  EXPECT_EQ(ImportTextFile(copy, out, log), 2);
}

TEST_F(ImportExport, TheSinkAppendsCodePage932ToItsStream) {
  auto sink = CCharSinkIntoStrStream::create();
  std::ostringstream stream;
  EXPECT_EQ(sink->WriteCharacters(nullptr), E_FAIL);  // no stream yet
  ASSERT_EQ(sink->PassInVoidStar(&stream), S_OK);
  // The text goes in as UTF-16 and comes out as code page 932; its line feed is not widened to CR
  // LF.
  platform::com::Bstr text(u"犬\n");
  EXPECT_EQ(sink->WriteCharacters(text.Get()), S_OK);
  EXPECT_EQ(stream.str(), Sjis("犬\n"));
}

// Adds COM to the fixture, with one CoInitialize and one CoUninitialize around each test. The
// tests rely on running in the order they are defined: the first expects the exporter to be
// unregistered, and the second registers it.
class OldImport : public ImportExport {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(kProgramHomeReady); }
  void SetUp() override {
    ImportExport::SetUp();
    ASSERT_EQ(platform::com::CoInitialize(nullptr), S_OK);
  }
  void TearDown() override { platform::com::CoUninitialize(); }
};

// First: vzmigrate is not registered yet.
TEST_F(OldImport, AWithoutTheExporterShowsTheFailureWithItsCode) {
  Messages messages;
  std::string log;
  // The code 0x800401f3 is CO_E_CLASSSTRING: the class name cannot be resolved. The old dictionary
  // was never written, yet the failure shown is that of the missing registration.
  EXPECT_EQ(ImportOldDictionary(cache_, folder_.File("old._op"), log, messages), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Velza95！以前のユーザ辞書のインポートに失敗しました。[0x800401f3]");
}

TEST_F(OldImport, BTheExporterWritesIntoOurSinkAndTheWordsAreImported) {
  // RunProgram waits for the exit, so the registration is finished before the import asks COM for
  // the exporter.
  ASSERT_EQ(RunProgram({VZMIGRATE_PROGRAM, "-RegServer"}), 0);
  const std::string old = folder_.File("old._op");
  olddict::testing::FixtureSense sense;
  sense.partOfSpeech = 0;
  sense.stem = Sjis("木");
  sense.base = "tree";
  sense.codes = {47};
  olddict::testing::WriteOldDictionary(old, {{"tree", {sense}}});
  Messages messages;
  std::string log;
  // Warnings about single lines go to the log and leave the count alone; the message list is for a
  // run that fails as a whole, so it stays empty here.
  EXPECT_EQ(ImportOldDictionary(cache_, old, log, messages), 1);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(cache_.Count(), 1u);
  EXPECT_EQ(HeadwordOf(*cache_.At(0)), "tree");
  // The A.1 header costs its warning on line 1.
  EXPECT_NE(platform::text::Cp932ToUtf8(log).find(" 1 行目"), std::string::npos);
  // A file the exporter cannot read: E_FAIL, nothing imported.
  WriteFile(folder_.File("bad._op"), "not an old dictionary");
  EXPECT_EQ(ImportOldDictionary(cache_, folder_.File("bad._op"), log, messages), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Velza95！以前のユーザ辞書のインポートに失敗しました。[0x80004005]");
}

}  // namespace
}  // namespace wordbook

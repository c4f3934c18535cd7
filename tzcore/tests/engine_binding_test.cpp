// The binding to the engine library: the load statuses of a missing, damaged, incomplete or
// refusing library, and a translation through the real wmengine with the server's own steps
// (the limit of 240 bytes, the period, the active text, a Japanese character left over).
#include "tzcore/engine_binding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "classic/common/engine_profile.h"
#include "platform/registry/testing/test_home.h"
#include "platform/text/cp932.h"
#include "tzcore/statuses.h"

namespace {

namespace fs = std::filesystem;

// The binding takes and returns CP932 bytes while the literals here are UTF-8, so text is
// converted on the way in and out.
std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string Utf8(const std::string& sjis) { return platform::text::Cp932ToUtf8(sjis); }

// The members are static because gtest makes a new fixture object for each test. The suite set-up
// runs again for RealEngine, a suite of its own, which thus gets a fresh home and an unloaded
// binding.
class EngineBindingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { home_ = platform::registry::testing::makeTestHome(); }
  static void TearDownTestSuite() {
    // Unloaded before the home is removed, since the engine's library link and dictionary folder
    // lie inside it.
    binding_.Unload();
    std::error_code ignored;
    if (!home_.empty()) fs::remove_all(home_, ignored);
  }
  // A server folder holding `library` under the engine's file name (nothing when empty).
  static std::string ServerFolder(const std::string& name, const std::string& library) {
    std::string folder = home_ + "/" + name + "/";
    fs::create_directories(folder);
    // The folder already ends with "/", so the file name is simply appended.
    if (!library.empty()) fs::create_symlink(library, folder + tzcore::kEngineFileName);
    return folder;
  }
  static std::string home_;
  static tzcore::EngineBinding binding_;  // the real engine's, loaded once
};
std::string EngineBindingTest::home_;
tzcore::EngineBinding EngineBindingTest::binding_;

TEST_F(EngineBindingTest, ALibraryThatCannotServeGivesItsLoadStatusAndAReason) {
  std::string damaged = home_ + "/damaged/";
  fs::create_directories(damaged);
  std::ofstream(damaged + tzcore::kEngineFileName) << "not a library";
  const struct {
    const char* what;
    std::string folder;
    int status;
  } cases[] = {
      {"no library", ServerFolder("empty", ""), tzcore::kLoadNoLibrary},
      {"a damaged library", damaged, tzcore::kLoadNoLibrary},
      {"no TransInit", ServerFolder("noinit", ENGINE_NO_INIT), tzcore::kLoadNoTransInit},
      {"TransInit refuses", ServerFolder("refusing", ENGINE_REFUSING), 3},
      {"a folder that is not absolute", "relative/folder/", tzcore::kLoadNoLibrary},
  };
  for (const auto& c : cases) {
    // A new binding for each case, so that no status or library is carried over from the one
    // before.
    tzcore::EngineBinding binding;
    std::string error;
    EXPECT_EQ(binding.Load(c.folder, &error), c.status) << c.what;
    EXPECT_FALSE(binding.Loaded()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    std::string english;
    // Translating without a loaded library must answer with a status rather than call into a
    // missing engine.
    EXPECT_EQ(binding.Translate(Sjis("本"), false, &english), tzcore::kStatusFatal) << c.what;
  }
}

class RealEngine : public EngineBindingTest {
 protected:
  void SetUp() override {
    const std::string built = CLASSIC_DICTIONARY_DIR;
    if (!fs::exists(built + "GROM.ROM") || !fs::exists(built + "moadict.dat"))
      GTEST_SKIP() << "the grammar or the morphology dictionary is not built";
    // SetUp runs before each test, but the engine is loaded only by the first that gets here.
    if (binding_.Loaded()) return;
    std::string dic = home_ + "/dic/";
    fs::create_directories(dic);
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      // Links keep the built data in place while the engine works in a private folder; names
      // containing ".tre" are left out.
      if (entry.is_regular_file() && name.find(".tre") == std::string::npos && !fs::exists(dic + name))
        fs::create_symlink(entry.path(), dic + name);
    }
    // Set before Load, so that the engine starts with the private folder.
    classic::EngineProfile().Set("DICP", "dir", dic);
    std::string error;
    // 1 is the only status that means loaded. A fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_EQ(binding_.Load(ServerFolder("server", WMENGINE_LIBRARY), &error), 1) << error;
  }
};

TEST_F(RealEngine, ASentenceIsPreparedTranslatedAndKeptAsTheActiveText) {
  std::string english;
  EXPECT_EQ(binding_.Translate(Sjis("私は本を読む。"), false, &english), tzcore::kStatusDone);
  EXPECT_EQ(Utf8(english), "I read a book.");
  EXPECT_EQ(Utf8(binding_.ActiveSource()), "私は本を読む。");
  EXPECT_EQ(binding_.ActiveResult(), english);
  EXPECT_EQ(binding_.LastStatus(), tzcore::kStatusDone);
  EXPECT_FALSE(binding_.Busy());
}

TEST_F(RealEngine, TheLimitIs240PreparedBytes) {
  std::string at, over;
  // Each 本 takes two bytes in CP932, so 120 of them make exactly 240. The "A" added below is one
  // byte as typed but two once made full-width.
  for (int i = 0; i < 120; ++i) at += Sjis("本");
  over = at + "A";  // one more character once prepared: 242 bytes
  std::string english;
  // Only the length is judged: a row of 120 equal nouns may end with any other status.
  EXPECT_NE(binding_.Translate(at, false, &english), tzcore::kStatusTooLong) << "120 characters are taken";
  EXPECT_EQ(binding_.Translate(over, false, &english), tzcore::kStatusTooLong);
  EXPECT_EQ(Utf8(english), "翻訳不可能.");
  // A refused text still becomes the active source, in its prepared form with the full-width
  // letter.
  EXPECT_EQ(binding_.ActiveSource(), at + Sjis("Ａ"));
}

}  // namespace

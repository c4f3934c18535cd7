// The engine library as tzcore meets it: loaded by its absolute path, every entry point found by
// name, a Japanese sentence translated into English over the build's grammar and dictionaries,
// the codes of a text too long and of calls before TransInit, the settings record taken and
// checked, word links and the lookup's hits in the engine profile.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "classic/common/engine_profile.h"
#include "platform/registry/testing/test_home.h"
#include "platform/text/cp932.h"
#include "wmengine/wmengine_abi.h"

namespace {

namespace fs = std::filesystem;

std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string Utf8(const char* sjis) { return platform::text::Cp932ToUtf8(sjis); }

// The library handle, the folders and the engine are static, because GoogleTest makes a new
// fixture object for each test. One engine therefore serves the whole suite, and what one test
// changes in it is still there for the next.
class Wmengine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = platform::registry::testing::makeTestHome();
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call. A failed load leaves a null handle, which the tests assert on
    // before anything else.
    library_ = dlopen(WMENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  }
  static void TearDownTestSuite() {
    if (library_) {
      // The engine has to be ended while the library is still mapped: after dlclose a function
      // pointer obtained from it is no longer valid.
      if (auto end = Find<TransEndFn>("TransEnd")) end();
      dlclose(library_);
    }
    std::error_code ignored;
    // remove_all deletes the symbolic links themselves and not their targets, so the build's
    // dictionaries stay where they are.
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
    if (!home_.empty()) fs::remove_all(home_, ignored);
  }
  template <class F>
  static F Find(const char* name) {
    // A name that is not found gives a null pointer, and calling through it would crash.
    return reinterpret_cast<F>(dlsym(library_, name));
  }
  // The build's dictionary folder, in a folder of this test's own (the tree file is written there).
  static bool Init() {
    // Later tests stop here. A second pass would throw in create_symlink, because the links
    // already exist.
    if (initialised_) return true;
    const std::string built = CLASSIC_DICTIONARY_DIR;
    // The names are appended without a separator, so CLASSIC_DICTIONARY_DIR has to end in a slash.
    // Answering false makes the callers skip instead of fail.
    if (!fs::exists(built + "GROM.ROM") || !fs::exists(built + "moadict.dat")) return false;
    folder_ = home_ + "/dic/";
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      // Tree files are left out so that no link leads from this folder back to a tree file of the
      // build.
      if (entry.is_regular_file() && name.find(".tre") == std::string::npos)
        fs::create_symlink(entry.path(), folder_ + name);
    }
    // Written ahead of TransInit, so the folder is already in the profile while the engine
    // initialises.
    classic::EngineProfile().Set("DICP", "dir", folder_);
    initialised_ = Find<TransInitFn>("TransInit")() == 1;
    return initialised_;
  }

  static std::string home_, folder_;
  static void* library_;
  static bool initialised_;
};
std::string Wmengine::home_, Wmengine::folder_;
void* Wmengine::library_ = nullptr;
bool Wmengine::initialised_ = false;

// The second half needs a process in which no test has called Init yet. In the order of definition
// this test comes first; in a shuffled run it may skip that half.
TEST_F(Wmengine, EveryEntryPointIsFoundByNameAndAnswersZeroBeforeTransInit) {
  ASSERT_NE(library_, nullptr) << dlerror();
  for (const char* name : {"TransInit", "TransEnd", "TransJE", "TransWordJE", "TransInterrupt", "OtherWord",
                           "SetOtherWord", "JxE", "PlaceJfromE", "PlaceEfromJ", "TransSet2", "UserDic",
                           "TeikeiDic", "SenmonDic", "SenmonDic2", "Dic_Disp"})
    EXPECT_NE(dlsym(library_, name), nullptr) << name;
  EXPECT_EQ(dlsym(library_, "_ZN8wmengine8JeEngine4InitEv"), nullptr) << "only the entry points are exported";
  if (initialised_) GTEST_SKIP() << "the engine is already initialised";

  // The junk text makes the check for an empty string meaningful: Translate has to clear the
  // output even though it finds no engine.
  char input[16] = "x", output[wmengine::kOutputBuffer] = "junk";
  EXPECT_EQ(Find<TransJEFn>("TransJE")(input, output), wmengine::kFatal);
  EXPECT_STREQ(output, "");
  EXPECT_EQ(Find<TransSet2Fn>("TransSet2")(nullptr), nullptr);
  // Without an engine this entry point answers -1, not 0.
  EXPECT_EQ(Find<SenmonDic2Fn>("SenmonDic2")(1, nullptr), -1);
  char links[wmengine::kLinkBuffer] = "junk";
  EXPECT_EQ(Find<PlaceJfromEFn>("PlaceJfromE")(0, links), 0);
  EXPECT_STREQ(links, "");
}

TEST_F(Wmengine, AJapaneseSentenceComesBackInEnglish) {
  ASSERT_NE(library_, nullptr) << dlerror();
  if (!Init()) GTEST_SKIP() << "the grammar or the morphology dictionary is not built";
  struct Case {
    const char* japanese;
    const char* english;
  };
  for (const Case& c :
       {Case{"私は本を読む。", "I read a book."}, Case{"彼は学生です。", "He is a student."}}) {
    std::string in = Sjis(c.japanese);
    // The entry point takes a writable char pointer, hence the copy. The array holds 240 bytes and
    // the NUL; the first sentence needs only 14, seven characters of two bytes.
    char input[wmengine::kInputLimit + 1];
    std::strcpy(input, in.c_str());
    char output[wmengine::kOutputBuffer];
    EXPECT_EQ(Find<TransJEFn>("TransJE")(input, output), wmengine::kDone) << c.japanese;
    EXPECT_EQ(Utf8(output), c.english) << c.japanese;
  }
}

TEST_F(Wmengine, ATextOverTheLimitIsRefusedWithCodeSix) {
  ASSERT_NE(library_, nullptr) << dlerror();
  if (!Init()) GTEST_SKIP() << "the grammar or the morphology dictionary is not built";
  // One 本 is two bytes in code page 932, so the loop ends at 242 bytes, the first even size above
  // 240. Translate reads at most 241 of them, which is still over the limit.
  std::string in;
  while (in.size() <= wmengine::kInputLimit) in += Sjis("本");
  char output[wmengine::kOutputBuffer] = "junk";
  EXPECT_EQ(Find<TransJEFn>("TransJE")(in.data(), output), wmengine::kInputTooLong);
  EXPECT_STREQ(output, "");
}

TEST_F(Wmengine, TheSettingsRecordIsTakenCheckedAndReachesTheProfile) {
  ASSERT_NE(library_, nullptr) << dlerror();
  if (!Init()) GTEST_SKIP() << "the grammar or the morphology dictionary is not built";
  auto set = Find<TransSet2Fn>("TransSet2");
  wmengine::Settings* now = set(nullptr);
  ASSERT_NE(now, nullptr);
  // The changes are made on a copy, so they count only once the record is handed to TransSet2.
  wmengine::Settings s = *now;
  s.transTime = 30;
  s.ukemi = 0;
  ASSERT_NE(set(&s), nullptr);
  EXPECT_EQ(set(nullptr)->transTime, 30);
  classic::EngineProfile profile;
  EXPECT_EQ(profile.Get("HONYAKU", "TRANS_TIME", ""), "30");
  EXPECT_EQ(profile.Get("HONYAKU", "UKEMI", ""), "0");
  s.transTime = 500;  // over the two minutes a sentence may take
  EXPECT_EQ(set(&s), nullptr);
  EXPECT_EQ(set(nullptr)->transTime, 30) << "a refused record changes nothing";
  // A refusal does not stick, and the next valid record is taken. The engine is shared, so 60
  // seconds stays set for tests that run later.
  s.transTime = 60;
  ASSERT_NE(set(&s), nullptr);
}

TEST_F(Wmengine, TheWordsOfTheLastResultLinkEnglishAndJapanese) {
  ASSERT_NE(library_, nullptr) << dlerror();
  if (!Init()) GTEST_SKIP() << "the grammar or the morphology dictionary is not built";
  std::string in = Sjis("私は本を読む。");
  char output[wmengine::kOutputBuffer];
  ASSERT_EQ(Find<TransJEFn>("TransJE")(in.data(), output), wmengine::kDone);
  Find<JxEFn>("JxE")();
  char links[wmengine::kLinkBuffer];
  // "I" is the first English word; 私 the first Japanese character.
  ASSERT_EQ(Find<PlaceJfromEFn>("PlaceJfromE")(0, links), 1) << Utf8(output);
  // A group reads as start,length of the English followed by start,length of the Japanese. The -1
  // presets cannot pass for parsed values. 私 has length 1 although it takes two bytes, so the
  // Japanese side counts characters.
  int es = -1, el = -1, js = -1, jl = -1;
  ASSERT_EQ(std::sscanf(links, "%d,%d %d,%d", &es, &el, &js, &jl), 4) << links;
  EXPECT_EQ(es, 0);
  EXPECT_GE(el, 1);
  EXPECT_EQ(js, 0);
  EXPECT_EQ(jl, 1);
  ASSERT_EQ(Find<PlaceEfromJFn>("PlaceEfromJ")(0, links), 1);
  // Only the English half of the group is read here; the call has overwritten the links of the
  // previous one.
  EXPECT_EQ(std::sscanf(links, "%d,%d", &es, &el), 2);
  EXPECT_EQ(es, 0);
}

}  // namespace

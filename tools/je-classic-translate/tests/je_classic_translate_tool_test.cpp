// The je-classic-translate program as a user runs it, over the built dictionary folder: two runs
// at once give what each gives alone, and every failure ends in a message and a status other
// than 0, never in text made up from what could not be read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/testing/program_test_home.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class Tool : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string built = CLASSIC_DICTIONARY_DIR;
    // Built with the suite from mecab-ipadic, which the set-up installs: its absence is a fault.
    ASSERT_TRUE(fs::exists(built + "GROM.ROM") && fs::exists(built + "moadict.dat"))
        << "the classic dictionary folder " << built << " is not built";
    work_ = platform::registry::testing::programTestHome() + "/tool-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dictionary_ = work_ + "/dictionary/";
    fs::create_directories(dictionary_);
    // A tree file an older build left there is no dictionary file.
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.is_regular_file() && entry.path().extension() != ".tre")
        fs::create_symlink(entry.path(), dictionary_ + entry.path().filename().string());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  std::string Input(const std::string& name, const std::string& bytes) const {
    const std::string path = work_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Puts a file of these bytes in place of the built one.
  void Replace(const std::string& name, const std::string& bytes) const {
    fs::remove(dictionary_ + name);
    std::ofstream(dictionary_ + name, std::ios::binary) << bytes;
  }
  std::string Built(const std::string& name) const { return ReadAll(CLASSIC_DICTIONARY_DIR + name); }

  // The command line that translates `file` into `tag`.out and `tag`.err.
  std::string Command(const std::string& file, const std::string& tag) const {
    return std::string("'") + JE_CLASSIC_TRANSLATE + "' '" + dictionary_ + "' '" + file + "' >'" + work_ +
           "/" + tag + ".out' 2>'" + work_ + "/" + tag + ".err'";
  }
  Outcome Collect(int status, const std::string& tag) const {
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(work_ + "/" + tag + ".out"),
            ReadAll(work_ + "/" + tag + ".err")};
  }
  Outcome Run(const std::string& file, const std::string& tag = "run") const {
    return Collect(std::system(Command(file, tag).c_str()), tag);
  }

  std::string work_, dictionary_;
};

// How many lines differ, and the first of them; empty when none does.
std::string Differences(const std::string& got, const std::string& wanted) {
  std::istringstream a(got), b(wanted);
  std::string x, y, first;
  int differing = 0;
  for (bool more = true; more;) {
    const bool hasX = static_cast<bool>(std::getline(a, x)), hasY = static_cast<bool>(std::getline(b, y));
    more = hasX || hasY;
    if (more && (!hasX || !hasY || x != y)) {
      if (differing++ == 0) first = "got \"" + (hasX ? x : "") + "\", alone \"" + (hasY ? y : "") + "\"";
    }
  }
  return differing ? std::to_string(differing) + " lines differ, first " + first : std::string();
}

// Japanese sentences the grammar translates, one a line.
const char* const kSentences[] = {
    "私は本を読む。",
    "彼は学生です。",
    "この湖はとても深い。",
    "このシャツは安い。",
    "彼は高校の先生です。",
    "今日はとても暑い。",
    "私は魚が嫌いです。",
    "兄はギターを持っています。",
    "机の上に辞書がある。",
    "犬が川で泳いでいる。",
    "彼は家にいる。",
    "私たちは広い庭が欲しい。",
    "あなたは本を読みますか。",
    "この本は古いが、とても面白い。",
    "私は英語とフランス語を話すことができる。",
    "この湖は海より深い。",
    "夏休みに何をしましたか。",
    "私にはいとこが五人いる。",
};

// Each sentence `times` times, in an order that starts at `first`.
std::string Text(std::size_t first, int times) {
  std::string text;
  const std::size_t n = std::size(kSentences);
  for (int t = 0; t < times; ++t)
    for (std::size_t i = 0; i < n; ++i) text += std::string(kSentences[(first + i * 5) % n]) + "\n";
  return text;
}

TEST_F(Tool, TwoRunsAtOnceOverOneFolderGiveWhatEachGivesAlone) {
  const std::string a = Input("a.txt", Text(0, 40)), b = Input("b.txt", Text(7, 40));
  const Outcome aloneA = Run(a, "alone-a"), aloneB = Run(b, "alone-b");
  ASSERT_EQ(aloneA.status, 0) << aloneA.err;
  ASSERT_EQ(aloneB.status, 0) << aloneB.err;
  ASSERT_NE(aloneA.out, aloneB.out);
  // Both started before either is waited for.
  const std::string both = "(" + Command(a, "both-a") + ") & (" + Command(b, "both-b") + ") & wait";
  ASSERT_EQ(std::system(both.c_str()), 0);
  EXPECT_EQ(Differences(ReadAll(work_ + "/both-a.out"), aloneA.out), "");
  EXPECT_EQ(Differences(ReadAll(work_ + "/both-b.out"), aloneB.out), "");
  // Nothing of a run is left in the shared folder.
  EXPECT_FALSE(fs::exists(dictionary_ + "trans.tre"));
}

TEST_F(Tool, EveryFailureEndsInAMessageAndAStatusOtherThanZero) {
  const struct {
    const char* name;
    std::function<std::string(Tool&)> input;  // the FILE argument, after any damage is done
    const char* message;                      // part of what standard error says
    const char* out;                          // standard output
  } cases[] = {
      {"a folder for FILE", [](Tool& t) { return t.work_; }, "is a folder", ""},
      {"a file that is not there", [](Tool& t) { return t.work_ + "/none.txt"; }, "cannot open", ""},
      {"Shift-JIS given as UTF-8",
       [](Tool& t) {
         return t.Input("sjis.txt", "\x8e\x84\x82\xcd\x96\x7b\x82\xf0\x93\xc7\x82\xde\x81\x42\n");
       },
       "line 1: not UTF-8 text, not translated", ""},
      {"a broken line among good ones",
       [](Tool& t) { return t.Input("mixed.txt", "私は本を読む。\nab\xff\xfe?\n彼は学生です。\n"); },
       "line 2: not UTF-8 text", "1\tI read a book.\n3\tHe is a student.\n"},
      {"a character Shift-JIS has no form for",
       [](Tool& t) { return t.Input("emoji.txt", "猫\xf0\x9f\x90\x88。\n"); }, "Shift-JIS cannot write", ""},
      {"a record file cut short",
       [](Tool& t) {
         const std::string records = t.Built("GMAIN_T.ROM");
         t.Replace("GMAIN_T.ROM", records.substr(0, records.size() / 2));
         return t.Input("one.txt", "私は本を読む。\n");
       },
       "phase dictionary T", ""},
      {"the compiled grammar cut short",
       [](Tool& t) {
         const std::string code = t.Built("GROM.ROM");
         t.Replace("GROM.ROM", code.substr(0, code.size() - 3));
         return t.Input("one.txt", "私は本を読む。\n");
       },
       "GROM.ROM", ""},
      {"a GRC.INI of garbage",
       [](Tool& t) {
         std::string garbage;
         for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 251);
         t.Replace("GRC.INI", garbage);
         return t.Input("one.txt", "私は本を読む。\n");
       },
       "GRC.INI", ""},
      {"a GRC.INI that stops at an error",
       [](Tool& t) {
         t.Replace("GRC.INI", "#prop_def\n[E_LEX E symbol]\n");
         return t.Input("one.txt", "私は本を読む。\n");
       },
       "GRC.INI", ""},
  };
  for (const auto& c : cases) {
    // Each case damages a folder of its own.
    TearDown();
    SetUp();
    const Outcome o = Run(c.input(*this));
    EXPECT_EQ(o.status, 1) << c.name << "\n" << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.name << "\n" << o.err;
    EXPECT_EQ(o.out, c.out) << c.name;
  }
}

}  // namespace

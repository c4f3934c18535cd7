// Japanese text through the analyzer (the morphology dictionary built from mecab-ipadic) and the
// sentence driver in one process: the tree the analyzer writes is the tree the grammar runs on,
// sentence by sentence, and a fixed phrase comes out without a transfer.
#include "tools/je-classic-translate/classic_je_translator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "classic/analyzer/phrase_dictionary.h"
#include "classic/transfer/driver/tests/driver_fixture.h"
#include "classic/transfer/driver/word_services.h"
#include "platform/text/cp932.h"

namespace classic {
namespace {

namespace fs = std::filesystem;
using testing::DictionaryFolder;
using testing::FakeHost;

// Every word's English is its Japanese: the words come out in the order of the tree.
constexpr const char* kEchoGrammar =
    "rule SG_JE_TRANSLATION\n walk r0 0 99 @done @done\n set r0 E_LEX P r0 J_LEX next\n goto go\n"
    "done: goto first\n";

class InProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string built = CLASSIC_DICTIONARY_DIR;
    // Built from mecab-ipadic, which the set-up installs: without it the build is incomplete.
    ASSERT_TRUE(fs::exists(built + "moadict.dat")) << "the morphology dictionary is not built in " << built;
    for (const char* name : {"moa_ind.dat", "moadict.dat", "def_cur.dat"})
      fs::create_symlink(built + name, folder_.path + name);
    std::string why;
    ASSERT_TRUE(folder_.WriteGrammar(kEchoGrammar, {}, why)) << why;
    PhraseDictionary phrases;
    ASSERT_TRUE(phrases.Insert({Sjis("おはようございます"), "Good morning"}));
    ASSERT_TRUE(phrases.Save(folder_.path + PhraseDictionary::kFileName, &why)) << why;
    profile_.ClearSection("USER_DICT");
    profile_.ClearSection("YOMIKOMI");
    profile_.Set("DICP", "dir", folder_.path);
    profile_.Set("HONYAKU", "TRANS_TIME", "60");
    translator_ = std::make_unique<ClassicJeTranslator>(profile_, host_);
    ASSERT_TRUE(translator_->Init(&why)) << why;
  }
  std::vector<std::string> Translate(const std::string& utf8) {
    std::vector<std::string> out;
    for (const auto& s : translator_->TranslateText(Sjis(utf8)))
      out.push_back(std::to_string(s.status) + " " + platform::text::Cp932ToUtf8(s.translation.text));
    return out;
  }

  DictionaryFolder folder_;
  EngineProfile profile_;
  FakeHost host_;
  std::unique_ptr<ClassicJeTranslator> translator_;
};

TEST_F(InProcess, EachSentenceIsAnalysedAndTransferredInTurn) {
  const auto out = Translate("私は本を読む。おはようございます。東京は大きい。");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "1 私 は 本 を 読む 。");
  EXPECT_EQ(out[1], "3 Good morning.");
  EXPECT_EQ(out[2], "1 東京 は 大きい 。");
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(InProcess, AnInterruptEndsTheRestOfTheTextButNotTheNextText) {
  translator_->Engine().Interrupt();
  EXPECT_TRUE(Translate("私は本を読む。猫が寝る。").empty());
  EXPECT_EQ(Translate("私は本を読む。"), std::vector<std::string>{"1 私 は 本 を 読む 。"});
}

}  // namespace
}  // namespace classic

namespace classic {
namespace {

// The grammar and dictionaries of the build: sentences the grammar builds in English order.
class BuiltGrammar : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string built = CLASSIC_DICTIONARY_DIR;
    ASSERT_TRUE(fs::exists(built + "GROM.ROM") && fs::exists(built + "moadict.dat"))
        << "the grammar or the morphology dictionary is not built in " << built;
    // A folder of its own, so the tree file is not shared with other tests of the build.
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name.find(".tre") == std::string::npos)
        fs::create_symlink(entry.path(), folder_.path + name);
    }
    profile_.ClearSection("USER_DICT");
    profile_.ClearSection("YOMIKOMI");
    profile_.ClearSection("HONYAKU");
    profile_.Set("DICP", "dir", folder_.path);
    translator_ = std::make_unique<ClassicJeTranslator>(profile_, host_);
    std::string why;
    ASSERT_TRUE(translator_->Init(&why)) << why;
  }

  DictionaryFolder folder_;
  EngineProfile profile_;
  FakeHost host_;
  std::unique_ptr<ClassicJeTranslator> translator_;
};

TEST_F(BuiltGrammar, SentencesComeOutInEnglishOrder) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      {"私は本を読む。", "I read a book."},
      {"彼は学生です。", "He is a student."},
  };
  for (const auto& c : cases) {
    const auto out = translator_->TranslateText(Sjis(c.japanese));
    ASSERT_EQ(out.size(), 1u) << c.japanese;
    EXPECT_EQ(out[0].translation.flag, 0) << c.japanese;
    EXPECT_EQ(platform::text::Cp932ToUtf8(out[0].translation.text), c.english) << c.japanese;
  }
}

TEST_F(BuiltGrammar, AWordWithOtherRenderingsOffersThemAsItsAlternative) {
  // 本 is "book"; EDICT's further renderings of it are its alternative, read from the built
  // alternatives dictionary through the flag its dictionary record carries.
  const auto out = translator_->TranslateText(Sjis("私は本を読む。"));
  ASSERT_EQ(out.size(), 1u);
  WordServices services(translator_->Engine(), profile_, host_);
  const auto& words = translator_->Engine().OutputWords();
  std::optional<std::string> offered;
  for (std::size_t i = 0; i < words.size() && !offered; ++i)
    if (words[i].alternative > 0) offered = services.GetAlternative(i);
  ASSERT_TRUE(offered) << "no word of the sentence has an alternative";
  EXPECT_GT(offered->size(), 1u);
  EXPECT_TRUE(offered->back() == '\x01' || offered->back() == '\x02');
  // The word lookup finds the same entry.
  services.LookupWords(Sjis("本"), 10);
  EXPECT_FALSE(profile_.Get("DIC_DISP\\BDIC", "T1", "").empty());
}

}  // namespace
}  // namespace classic

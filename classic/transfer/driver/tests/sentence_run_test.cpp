// A run of sentences: each analysed sentence is transferred and the next one sent, the titles
// count them, an interrupt ends the run, and in clip mode each result is answered at once.
#include "classic/transfer/driver/sentence_run.h"

#include <gtest/gtest.h>

#include <map>

#include "classic/common/conversation_message.h"
#include "classic/transfer/driver/tests/driver_fixture.h"

namespace classic {
namespace {

using testing::DictionaryFolder;
using testing::FakeHost;

// The analyzer of the test: it writes the tree of the sentence it is sent.
class FakeWindow : public TranslatorWindow {
 public:
  // Keeps a reference to the folder, which therefore has to outlive the window.
  explicit FakeWindow(const DictionaryFolder& folder) : folder_(folder) {}
  void SetTitle(const std::string& t) override { titles.push_back(t); }
  void ShowSentence(const std::string& s) override { shown.push_back(s); }
  // Plays the analyzer's part without delay: the tree is on disk when this returns, so a test may
  // call TranslateNextSentence straight afterwards. A sentence without an entry in trees gets a
  // tree with no E_LEX, from which no English can be built.
  void SendToAnalyzer(const std::string& s) override {
    sent.push_back(s);
    const auto tree = trees.find(s);
    folder_.WriteTree(tree == trees.end() ? "[(J_LEX,x)]" : tree->second);
  }
  void PostToClipClient(const std::string& text) override { posted.push_back(text); }
  void EndRun() override { ++ended; }

  std::map<std::string, std::string> trees;  // Shift-JIS sentence -> tree
  std::vector<std::string> titles, shown, sent, posted;
  int ended = 0;

 private:
  const DictionaryFolder& folder_;
};

// Sets up an engine whose grammar leaves the tree as it is, so that the English of a sentence is
// the E_LEX its tree was given. What a test then sees comes from the run: what was sent, shown,
// posted and counted.
class Run : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    profile_.Set("DICP", "dir", folder_.path);
    // Empties the section, so that a run does not depend on values set there earlier.
    profile_.ClearSection("YOMIKOMI");
    std::string why;
    ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
    engine_ = std::make_unique<TranslationEngine>(profile_, host_);
    // The engine has to read from the very folder into which the window writes its trees.
    engine_->SetTreeFolder(folder_.path);
    ASSERT_TRUE(engine_->InitEngine());
    window_.trees = {{Sjis("一。"), "[(E_LEX,One.)]"},
                     {Sjis("二。"), "[(E_LEX,Two.)]"},
                     {Sjis("三。"), "[(E_LEX,Three.)]"}};
  }
  // The analyzer's answer with status 0, on which the engine reads the tree written for the
  // sentence in hand.
  static std::string Done() { return AnalysisDoneText(0); }

  DictionaryFolder folder_;
  EngineProfile profile_;
  FakeHost host_;
  // Declared after folder_, since it is built with a reference to it and must be destroyed first.
  FakeWindow window_{folder_};
  std::unique_ptr<TranslationEngine> engine_;
};

TEST_F(Run, EverySentenceIsTranslatedInTurnAndTheRunEnds) {
  SentenceRun run(*engine_, profile_, host_, window_);
  ASSERT_TRUE(run.Start(Sjis("一。二。三。")));
  EXPECT_EQ(run.SentenceList(), Sjis("一。\r\n二。\r\n三。\r\n"));
  // Start has sent the first sentence already. Each call translates the one in hand and sends the
  // following one; the third finds none left and ends the run. Hence three calls, three sentences
  // sent and three titles.
  for (int i = 0; i < 3; ++i) run.TranslateNextSentence(Done());
  EXPECT_EQ(run.EnglishText(), "One.\r\nTwo.\r\nThree.\r\n");
  EXPECT_EQ(window_.sent, (std::vector<std::string>{Sjis("一。"), Sjis("二。"), Sjis("三。")}));
  EXPECT_EQ(window_.titles, (std::vector<std::string>{Sjis("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳中[1/3]"),
                                                      Sjis("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳中[2/3]"),
                                                      Sjis("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳中[3/3]")}));
  EXPECT_EQ(window_.ended, 1);
  EXPECT_FALSE(run.Busy());
}

TEST_F(Run, AFileRunNamesTheFileAndAnEmptyTextIsRefused) {
  SentenceRun run(*engine_, profile_, host_, window_);
  // Tabs and line breaks are dropped when the text is cut, so no sentence remains, and Start
  // refuses before it sends anything.
  EXPECT_FALSE(run.Start("\r\n\t\r\n"));
  EXPECT_TRUE(window_.sent.empty());
  ASSERT_TRUE(run.Start(Sjis("一。"), "a.txt"));
  EXPECT_EQ(window_.titles.back(), Sjis("和英翻訳 (a.txt) - 翻訳中[1/1]"));
}

// The second sentence goes out while the first is being finished, so two have been sent when the
// interrupt is reported. Its message takes the place of the second translation, and the third
// sentence stays unsent.
TEST_F(Run, AnInterruptEndsTheRunAfterTheSentenceInHand) {
  SentenceRun run(*engine_, profile_, host_, window_);
  ASSERT_TRUE(run.Start(Sjis("一。二。三。")));
  run.TranslateNextSentence(Done());
  // The analyzer, interrupted while it analysed the second sentence, says so.
  run.TranslateNextSentence(AnalysisDoneText(2));
  EXPECT_EQ(run.EnglishText(), "One.\r\n" + Sjis("--- 翻訳中断 ---") + "\r\n");
  EXPECT_EQ(window_.sent.size(), 2u);
  EXPECT_EQ(window_.ended, 1);
  // The stop does not outlast the run, so the engine is ready for another one.
  EXPECT_EQ(engine_->Diagnostics().stopFlag, kRunning);
}

TEST_F(Run, InClipModeEachResultIsAnsweredWithItsFlag) {
  host_.clip = true;
  SentenceRun run(*engine_, profile_, host_, window_);
  // A reply is the byte 3, then the result's flag if it is not zero, then the text. "One." has
  // flag 0 and follows the 3 directly; the interrupt puts a 1 between them, the fixed phrase a 2.
  const struct {
    std::string answer;
    std::string reply;
  } cases[] = {
      {Done(), "\x03One."},
      {AnalysisDoneText(2), "\x03\x01" + Sjis("--- 翻訳中断 ---")},
      {AnalysisDoneText(3, "Hello."), "\x03\x02Hello."},
  };
  for (const auto& c : cases) {
    run.StartClipSentence(Sjis("一。"));
    run.TranslateNextSentence(c.answer);
    EXPECT_EQ(window_.posted.back(), c.reply);
    // The same reply is left in the profile as well as posted to the client.
    EXPECT_EQ(profile_.Get("COND", "TJE", "-"), c.reply);
    // In clip mode an interrupt concerns its own sentence: the row after it is answered as usual,
    // and the window is not told that a run has ended.
    EXPECT_EQ(engine_->Diagnostics().stopFlag, kRunning);
  }
  EXPECT_EQ(window_.ended, 0);
}

}  // namespace
}  // namespace classic

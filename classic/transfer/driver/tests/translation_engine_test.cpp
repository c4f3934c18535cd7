// The transfer of one sentence: the engine's set-up, the analyzer's statuses, the time limit
// with the fallback rules the stage counter picks, fixed phrases and the result limits.
#include "classic/transfer/driver/translation_engine.h"

#include <gtest/gtest.h>

#include "classic/transfer/driver/driver_texts.h"
#include "classic/transfer/driver/tests/driver_fixture.h"

namespace classic {
namespace {

using testing::DictionaryFolder;
using testing::FakeHost;

// Each fallback rule writes its own name into the one-leaf tree, so the result tells which ran.
std::string Fallbacks(const std::string& secondFallback =
                          " walk r0 0 0 @o @o\n goto first\no: set r0 E_LEX E ana2 next\n goto first\n") {
  // The second fallback's body is handed in, so that a test can let it run out of time as well;
  // the first and the third write "ana1" and "tra" whatever is passed.
  return "rule SG_JE_TRANSLATION_ERROR_ANA_1\n walk r0 0 0 @o @o\n goto first\no: set r0 E_LEX E ana1 next\n"
         " goto first\n"
         "rule SG_JE_TRANSLATION_ERROR_ANA_2\n" +
         secondFallback +
         "rule SG_JE_TRANSLATION_ERROR_TRA\n walk r0 0 0 @o @o\n goto first\no: set r0 E_LEX E tra next\n"
         " goto first\n";
}
// A rule body that never ends by itself: only the time limit or an interrupt gets the machine out
// of it.
const std::string kLoop = "loop: goto @loop\n";

// Builds an engine around a small grammar of the test's own. Tests change the profile or the host
// first, then call Make, then Translate, or TranslateSentence directly when they need another
// status.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    profile_.Set("DICP", "dir", folder_.path);
    // A limit of 1 with a host stepping by 1000 lets kLoop run out of time at once, while a rule
    // that ends immediately still finishes, as the row "in time" shows.
    profile_.Set("HONYAKU", "TRANS_TIME", "1");
    profile_.Set("HONYAKU", "TK_FLAG", "0");
    host_.step = 1000;
  }
  // Writes the grammar before the engine is built, since InitEngine loads it from the folder. A
  // second call replaces the engine, so each row of a table can have rules of its own. It returns
  // void because the ASSERT macros require that.
  void Make(const std::string& topRule, const std::string& fallbacks = Fallbacks()) {
    std::string why;
    ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n" + topRule + fallbacks, {}, why)) << why;
    engine_ = std::make_unique<TranslationEngine>(profile_, host_);
    engine_->SetTreeFolder(folder_.path);
    ASSERT_TRUE(engine_->InitEngine()) << engine_->Diagnostics().TraceText();
  }
  // Puts the tree where the engine looks for it and then reports it as written, in the order the
  // analyzer would.
  TranslationEngine::Translation Translate(const std::string& tree = "[(E_LEX,tree)]") {
    folder_.WriteTree(tree);
    return engine_->TranslateSentence(kTreeWritten);
  }

  DictionaryFolder folder_;
  EngineProfile profile_;
  FakeHost host_;
  std::unique_ptr<TranslationEngine> engine_;
};

// Each "stage" counts a checkpoint, and the count at the time-out picks the fallback: none passed
// gives the message that translation is impossible, one gives ana1, two ana2, and five, more than
// there are fallbacks, the last rule, tra. A fallback's text counts as a translation with flag 0;
// one that runs out of time too gives the time-over message with flag 2.
TEST_F(Engine, TheTimeLimitFallsBackToTheRuleOfTheStageReached) {
  const struct {
    const char* name;
    std::string topRule;
    std::string fallbacks;
    std::uint8_t flag;
    const char* text;
  } cases[] = {
      {"in time", " goto first\n", Fallbacks(), 0, "tree"},
      {"before any checkpoint", kLoop, Fallbacks(), 2, "--- 翻訳不可能 ---"},
      {"after the first checkpoint", " stage 0 0 next\n" + kLoop, Fallbacks(), 0, "ana1"},
      {"after the second checkpoint", " stage 0 0 next\n stage 0 0 next\n" + kLoop, Fallbacks(), 0, "ana2"},
      {"and the fallback too", " stage 0 0 next\n stage 0 0 next\n" + kLoop, Fallbacks(kLoop), 2,
       "--- 翻訳設定時間オーバー ---"},
      {"after more checkpoints than fallbacks",
       " stage 0 0 next\n stage 0 0 next\n stage 0 0 next\n stage 0 0 next\n stage 0 0 next\n" + kLoop,
       Fallbacks(), 0, "tra"},
  };
  for (const auto& c : cases) {
    Make(c.topRule, c.fallbacks);
    const auto t = Translate();
    EXPECT_EQ(t.flag, c.flag) << c.name;
    EXPECT_EQ(t.text, Sjis(c.text)) << c.name;
    // Running a fallback must not leave the engine in another mode, or the next sentence would
    // start in it.
    EXPECT_EQ(engine_->runMode, kNormalRun) << c.name;
  }
}

TEST_F(Engine, ATimeLimitOfZeroStopsAtTheFirstCheck) {
  profile_.Set("HONYAKU", "TRANS_TIME", "0");
  // A small step is enough here: with a limit of zero the first look at the clock already finds
  // the time used up.
  host_.step = 1;
  // The fallback of the first checkpoint loops too, so its run shows where the check fell.
  std::string why;
  ASSERT_TRUE(folder_.WriteGrammar(
      "rule SG_JE_TRANSLATION\n stage 0 0 next\n" + kLoop + "rule SG_JE_TRANSLATION_ERROR_ANA_1\n" + kLoop,
      {}, why))
      << why;
  engine_ = std::make_unique<TranslationEngine>(profile_, host_);
  engine_->SetTreeFolder(folder_.path);
  ASSERT_TRUE(engine_->InitEngine());
  const auto t = Translate();
  EXPECT_EQ(t.text, Sjis("--- 翻訳設定時間オーバー ---"));
  // The clock is looked at after 256 steps. The figure belongs to the fallback's run alone; had
  // the count gone on from the first run, which also reached a check, it would be higher.
  EXPECT_EQ(engine_->Machine().Steps(), 256u);
}

TEST_F(Engine, AnInterruptWhileTheRulesRunStopsWithoutAFallback) {
  // The clock stands still, so the time limit can't be what ends the loop.
  host_.step = 0;
  Make(" stage 0 0 next\n" + kLoop);
  // The interrupt arrives from inside the running rules, through the host's pump. One checkpoint
  // has been passed, so a time-out would have led to "ana1"; the message with flag 1 shows that no
  // fallback was tried.
  host_.onPump = [this] { engine_->Interrupt(); };
  const auto t = Translate();
  EXPECT_EQ(t.flag, 1);
  EXPECT_EQ(t.text, Sjis("--- 翻訳中断 ---"));
  EXPECT_FALSE(engine_->ContinueWithNextSentence());
}

TEST_F(Engine, WordTranslationRunsTheSecondFallbackWithoutFallingBack) {
  // The main rule would end at once, and just the second fallback loops, so the time-over message
  // proves that word translation started with that fallback.
  Make(" goto first\n", Fallbacks(kLoop));
  engine_->runMode = kWordTranslation;
  EXPECT_EQ(Translate().text, Sjis("--- 翻訳設定時間オーバー ---"));
  // The mode was chosen by the caller and stays as set, although the run ended with a stop.
  EXPECT_EQ(engine_->runMode, kWordTranslation);
}

TEST_F(Engine, TheAnalyzersStatusDecidesTheMessage) {
  Make(" goto first\n");
  // The tree lies ready for all the rows, yet only kTreeWritten yields its text: with the other
  // statuses the message is given without regard to the tree.
  folder_.WriteTree("[(E_LEX,tree)]");
  const struct {
    int status;
    std::uint8_t flag;
    const char* text;
    const char* box;
  } cases[] = {
      {kAnalysisInterrupted, 1, "--- 翻訳中断 ---", nullptr},
      {kAnalysisFailed, 2, "--- 翻訳不可能 ---",
       "形態素解析中にエラーが発生しました。処理を終了してください。"},
      {kAnalyzerOutOfMemory, 2, "--- 翻訳不可能 ---",
       "形態素解析のためのメモリーが足りません。処理を終了してください。"},
      {kTreeWritten, 0, "tree", nullptr},
  };
  for (const auto& c : cases) {
    host_.boxes.clear();
    const auto t = engine_->TranslateSentence(c.status);
    EXPECT_EQ(t.flag, c.flag) << c.status;
    EXPECT_EQ(t.text, Sjis(c.text)) << c.status;
    // The boxes are compared as a whole list, so a row without a box also fails if one is shown.
    EXPECT_EQ(host_.boxes, c.box ? std::vector<std::string>{BoxText(c.box)} : std::vector<std::string>{})
        << c.status;
    // Called for its effect on the stop flag, its answer ignored: the interrupt and failure rows
    // leave a stop behind, and the next row has to begin without it.
    engine_->ContinueWithNextSentence();
  }
}

TEST_F(Engine, AFixedPhraseIsMarkedWhenAskedAndHeldToTheResultLimit) {
  Make(" goto first\n");
  // No tree is written in this test. With this status the text handed over is the translation
  // itself, and merely the mark and the length limit are applied to it.
  EXPECT_EQ(engine_->TranslateSentence(kFixedPhrase, "Good morning.").text, "Good morning.");
  // The setting is changed on the engine already set up and counts from the next sentence on.
  engine_->MutableSettings().markFixedPhrases = true;
  const auto marked = engine_->TranslateSentence(kFixedPhrase, "Good morning.");
  EXPECT_EQ(marked.flag, 2);
  EXPECT_EQ(marked.text, Sjis("<定>Good morning."));
  // 306 bytes fit with the mark (4 bytes); 307 do not.
  EXPECT_EQ(engine_->TranslateSentence(kFixedPhrase, std::string(306, 'a')).text.size(), 310u);
  // With the mark 307 bytes become 311, one more than the 310 that still pass.
  EXPECT_EQ(engine_->TranslateSentence(kFixedPhrase, std::string(307, 'a')).text,
            Sjis("--- 英文制限文字数オーバー ---"));
  // The analyzer's message over 400 bytes is cut to 350 first: still too long for the result.
  EXPECT_EQ(engine_->TranslateSentence(kFixedPhrase, std::string(450, 'a')).text,
            Sjis("--- 英文制限文字数オーバー ---"));
}

TEST_F(Engine, AnInterruptStopsTheRunAndOtherStopsAreForgotten) {
  Make(" goto first\n");
  // The blank before the tree's first bracket is skipped by the reader.
  EXPECT_EQ(Translate(" [(E_LEX,x)]").text, "x");
  // A time-over is set by hand: it ends its own sentence only, so the engine says to go on and
  // clears it. The interrupt below has to answer false instead.
  engine_->Diagnostics().stopFlag = kTimeOver;
  EXPECT_TRUE(engine_->ContinueWithNextSentence());
  EXPECT_EQ(engine_->Diagnostics().stopFlag, kRunning);
  engine_->Interrupt();
  EXPECT_FALSE(engine_->ContinueWithNextSentence());
}

TEST_F(Engine, ResultsOverTheLimitOrWithNothingWrittenAreMessages) {
  Make(" goto first\n");
  std::string many = "[(E_LEX,root)]<";
  // Forty words of nine letters, each but the first after a comma in the tree, would give 399
  // bytes of output.
  for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + "[(E_LEX,abcdefghi)]";
  many += ">";
  EXPECT_EQ(Translate(many).text, Sjis("--- 英文制限文字数オーバー ---"));
  // The walk had recorded words before it hit the limit; with a message as the result they must
  // not remain, since they would describe a text nobody got.
  EXPECT_TRUE(engine_->OutputWords().empty());
  EXPECT_EQ(Translate("[(J_LEX,x)]").text, Sjis("--- 翻訳不可能 ---"));
  // One byte over the longest word makes the sentence untranslatable; the line after it shows that
  // 100 bytes still pass.
  EXPECT_EQ(Translate("[(E_LEX," + std::string(101, 'a') + ")]").text, Sjis("--- 翻訳不可能 ---"));
  EXPECT_EQ(Translate("[(E_LEX," + std::string(100, 'a') + ")]").text, std::string(100, 'a'));
}

// The walk records where each word ends, 1, 6 and 12 here; the engine turns that into shares, 1, 5
// and 6. The blank before a word is part of its share, so the shares add up to the length of the
// whole text.
TEST_F(Engine, TheWordRecordsHoldEachWordsShareOfTheOutput) {
  Make(" goto first\n");
  const auto t = Translate(
      "[(J_LEX,root)]<[(E_LEX,I),(J_LEX,私),(J_CAT,N),(SCHP,0),(SCHC,1)],"
      "[(E_LEX,read),(J_LEX,読む),(B_LEX,読),(J_CAT,V),(B_FLAG,2),(SCHP,2),(SCHC,2)],"
      "[(E_LEX,books),(J_LEX,本),(J_CAT,N),(B_FLAG,7)]>");
  EXPECT_EQ(t.text, "I read books");
  const auto& w = engine_->OutputWords();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].length, 1);
  EXPECT_EQ(w[1].length, 5);
  EXPECT_EQ(w[2].length, 6);
  EXPECT_EQ(w[0].text, SjisToEucKeepSingle(Sjis("私")));
  // The second word has both J_LEX and B_LEX, and B_LEX is the one recorded. The texts are held in
  // EUC, hence the conversion of the expected value.
  EXPECT_EQ(w[1].text, SjisToEucKeepSingle(Sjis("読")));
  EXPECT_EQ(w[1].alternative, 2);
  EXPECT_EQ(w[1].searchPosition, 2);
  EXPECT_EQ(w[1].searchCount, 2);
  // The category is held as a symbol number, so it is turned back into its name for the
  // comparison.
  EXPECT_EQ(engine_->Symbols().IdentStringXfer(w[1].category), "V");
  // B_FLAG above 4: nothing more is recorded.
  EXPECT_EQ(w[2].alternative, 0);
  EXPECT_TRUE(w[2].text.empty());
  EXPECT_EQ(w[2].searchPosition, kNoWordValue);
}

TEST_F(Engine, MissingFilesStopTheSentenceOrTheEngine) {
  Make(" goto first\n");
  // Without the tree file the sentence ends as interrupted, after a box and one fatal stop through
  // the host.
  folder_.Remove(kTreeFileName);
  auto t = engine_->TranslateSentence(kTreeWritten);
  EXPECT_EQ(t.text, Sjis("--- 翻訳中断 ---"));
  EXPECT_EQ(host_.fatalStops, 1);
  EXPECT_EQ(host_.boxes.back(), BoxText("翻訳中にエラーが発生しました。\n終了してください。"));

  folder_.Remove("GRC.INI");
  folder_.WriteTree("[(E_LEX,tree)]");
  engine_->ContinueWithNextSentence();
  // The flag is set by hand, so that the second half begins like a fresh sentence whatever the
  // fatal stop left behind.
  engine_->Diagnostics().stopFlag = kRunning;
  t = engine_->TranslateSentence(kTreeWritten);
  // This message reaches the host as the reason for ending, as plain text and not as a box.
  EXPECT_EQ(host_.ended, std::vector<std::string>{Sjis("辞書ファイルがありません。")});
  EXPECT_EQ(t.flag, 1);
}

TEST_F(Engine, SetUpFailsOnceWithItsMessageWhenAFileIsMissing) {
  std::string why;
  ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
  const struct {
    const char* missing;
    const char* lastBox;
  } cases[] = {
      {"FWD_IND.ROM", "辞書ファイルがありません。#1"},
      {"GROM.ROM", "翻訳中にエラーが発生しました。\n終了してください。"},
      {"GMAIN_T.ROM", "翻訳中にエラーが発生しました。\n終了してください。"},
      {"Ol_indm.rom", "翻訳中にエラーが発生しました。\n終了してください。"},
  };
  for (const auto& c : cases) {
    // Written again for each row, which brings back the file the row before removed; exactly one
    // is missing at a time.
    ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
    folder_.Remove(c.missing);
    host_.boxes.clear();
    TranslationEngine engine(profile_, host_);
    EXPECT_FALSE(engine.InitEngine()) << c.missing;
    ASSERT_FALSE(host_.boxes.empty()) << c.missing;
    EXPECT_EQ(host_.boxes.back(), BoxText(c.lastBox)) << c.missing;
    // A second box is allowed before the final message, but not a row of them for one missing
    // file.
    EXPECT_LE(host_.boxes.size(), 2u) << c.missing;
  }
  // Without the two alternative streams the engine works on.
  ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
  folder_.Remove("OL_MAIN.ROM");
  host_.boxes.clear();
  TranslationEngine engine(profile_, host_);
  // The failure is told in one box and set-up still succeeds, unlike the rows above.
  EXPECT_TRUE(engine.InitEngine());
  EXPECT_EQ(host_.boxes, std::vector<std::string>{BoxText("辞書が見つかりません。")});

  // A folder named anew while the failure's box is shown is tried in its turn.
  DictionaryFolder good;
  ASSERT_TRUE(good.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
  folder_.Remove("GROM.ROM");
  // The callback runs while the box is open and names another folder. InitEngine reads the setting
  // again afterwards, so it succeeds, and Directory() gives the new path.
  host_.onBox = [&] { profile_.Set("DICP", "dir", good.path); };
  TranslationEngine retried(profile_, host_);
  EXPECT_TRUE(retried.InitEngine());
  EXPECT_EQ(retried.Directory(), good.path);
  // Without this the box expected below would run the callback again, name the good folder once
  // more and let the set-up succeed that is meant to fail. The callback also holds a reference to
  // a local variable.
  host_.onBox = nullptr;

  profile_.Set("DICP", "dir", "-");
  host_.boxes.clear();
  TranslationEngine none(profile_, host_);
  EXPECT_FALSE(none.InitEngine());
  EXPECT_EQ(host_.boxes, std::vector<std::string>{BoxText("辞書が見つかりません。")});
}

}  // namespace
}  // namespace classic

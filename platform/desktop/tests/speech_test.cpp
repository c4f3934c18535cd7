// Speech: how a text is cut into English and Japanese, the kana a Japanese text is read by, and
// espeak-ng really writing sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/desktop/speech/espeak_speech.h"
#include "platform/desktop/speech/kana_reading.h"
#include "platform/desktop/speech/speech_text.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

using platform::registry::testing::programTestHome;

TEST(SpeechText, RunsFollowTheScriptAndSignsStayWithTheirRun) {
  // The flag of a run is true for Japanese. Full-width １２３ and ＡＢＣ come out as ASCII, yet the
  // digits join the Japanese run because 個 follows them. Digits with blanks alone form one run
  // that is not Japanese, and an empty text gives no run at all.
  struct Case {
    std::u16string text;
    std::vector<SpeechRun> runs;
  } cases[] = {
      {u"Hello, world.", {{false, u"Hello, world."}}},
      {u"東京へ行きました。", {{true, u"東京へ行きました。"}}},
      {u"Quorelで翻訳する", {{false, u"Quorel"}, {true, u"で翻訳する"}}},
      {u"「はい」と言った。Yes, he said.", {{true, u"「はい」と言った。"}, {false, u"Yes, he said."}}},
      {u"１２３個のＡＢＣ", {{true, u"123個の"}, {false, u"ABC"}}},
      {u"  42 ", {{false, u"  42 "}}},
      {u"", {}},
      {u"ｶﾀｶﾅ!", {{true, u"ｶﾀｶﾅ!"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSpeechRuns(c.text), c.runs);
}

TEST(KanaReading, KanjiAreReadAsTheyAreSpoken) {
  KanaReader reader;
  ASSERT_TRUE(reader.Ready()) << "MeCab with a system dictionary (mecab-ipadic) is needed";
  // The kana follow the sound and not the spelling: the particles は and へ become ワ and エ, and the
  // long vowels of 東京 become ー. Digits and the full stop pass through as they are.
  struct Case {
    std::u16string text;
    std::u16string kana;
  } cases[] = {
      {u"東京へ行きました。", u"トーキョーエイキマシタ。"},
      {u"私は学生です", u"ワタシワガクセイデス"},
      {u"ひらがなとカタカナ", u"ヒラガナトカタカナ"},
      {u"123個", u"123コ"},
  };
  for (const Case& c : cases) EXPECT_EQ(reader.Read(c.text), c.kana);
}

// sox's measure of a sound file: its length in seconds and its RMS amplitude (0..1).
bool Measure(const std::string& path, double* seconds, double* rms) {
  // sox prints its statistics to stderr, so 2>&1 is needed for popen to see them; -n means that no
  // sound file is written.
  std::string command = "sox '" + path + "' -n stat 2>&1";
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return false;
  char line[256];
  *seconds = *rms = -1;
  // Each line is tried against both patterns. sscanf leaves the target alone when the words
  // differ, so a figure that never appears stays at -1.
  while (std::fgets(line, sizeof line, out)) {
    std::sscanf(line, "Length (seconds): %lf", seconds);
    std::sscanf(line, "RMS     amplitude: %lf", rms);
  }
  // pclose stands first so that the child is reaped whatever was read; a failed sox or a missing
  // figure then gives false.
  return ::pclose(out) == 0 && *seconds >= 0 && *rms >= 0;
}

// Polls every 10 ms and gives up after 60 seconds, so a speaker that hangs fails the test instead
// of stalling the run.
bool FinishesSpeaking(Speech& speech) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (speech.IsSpeaking()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(EspeakSpeech, EnglishAndJapaneseTextsBecomeSound) {
  std::string wav = programTestHome() + "/speech.wav";
  EspeakSpeech speech(wav);
  EXPECT_FALSE(speech.Speak(u"not started"));
  ASSERT_EQ(speech.Initialize(), kSpeechReady);
  for (const char16_t* text :
       {u"The translation is ready.", u"東京へ行きました。", u"Quorelで翻訳します。"}) {
    // Without this, a text that wrote nothing could pass on the sound of the text before it.
    std::filesystem::remove(wav);
    ASSERT_TRUE(speech.Speak(text));
    EXPECT_TRUE(speech.IsSpeaking());
    ASSERT_TRUE(FinishesSpeaking(speech));
    double seconds = 0, rms = 0;
    ASSERT_TRUE(Measure(wav, &seconds, &rms)) << "sox could not read " << wav;
    EXPECT_GT(seconds, 0.5);
    // Length alone would accept a file of pure silence, hence the second measure.
    EXPECT_GT(rms, 0.02) << "silent";
  }
  ASSERT_TRUE(speech.Terminate());
  EXPECT_FALSE(speech.Speak(u"after the end"));
  std::filesystem::remove(wav);
}

TEST(EspeakSpeech, StopEndsTheTextAndDropsTheQueue) {
  std::string wav = programTestHome() + "/stopped.wav";
  EspeakSpeech speech(wav);
  ASSERT_EQ(speech.Initialize(), kSpeechReady);
  std::u16string longText;
  // About 7,800 characters, enough for the speech to be still under way when the second text is
  // queued and Stop is called.
  for (int i = 0; i < 200; ++i) longText += u"This sentence is read again and again. ";
  ASSERT_TRUE(speech.Speak(longText));
  ASSERT_TRUE(speech.Speak(u"And this one is never read."));
  ASSERT_TRUE(speech.Stop());
  EXPECT_FALSE(speech.IsSpeaking());
  // The second look catches a queued text that would start a little after Stop has returned.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(speech.IsSpeaking());
  EXPECT_FALSE(std::filesystem::exists(wav));  // a stopped text writes nothing
}

TEST(EspeakSpeech, SettingsAreKeptForTheNextStart) {
  {
    // The first object ends with this block, so the next one can only know the settings from where
    // they were stored.
    EspeakSpeech speech(programTestHome() + "/settings.wav");
    ASSERT_TRUE(speech.SetSettings({.rate = 999, .pitch = 30, .volume = 150}));
  }
  EspeakSpeech again(programTestHome() + "/settings.wav");
  // The rate of 999 comes back as the upper limit 450, while pitch and volume are within range and
  // return unchanged.
  EXPECT_EQ(again.Settings(), (SpeechSettings{.rate = 450, .pitch = 30, .volume = 150}));
  // Puts the defaults back, so that a later user of the stored settings does not inherit these.
  ASSERT_TRUE(again.SetSettings(SpeechSettings()));
}

}  // namespace
}  // namespace platform::desktop

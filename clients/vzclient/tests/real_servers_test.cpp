// The library against the real servers: vzcore in a process of its own, started by COM;
// vzsettings and vzlexicon in this one. The test thread is the GUI thread: a single-threaded
// apartment whose message loop (PumpUntil) serves the engine's calls on the frame's objects.
#include "clients/vzclient/testing/real_servers.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>
#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

#include "clients/vzclient/frame_logic.h"
#include "clients/vzclient/tests/fakes.h"
#include "clients/vzclient/velza.h"
#include "clients/vzclient/velza_dictionary.h"
#include "clients/vzclient/velza_frame.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace vzclient::testing {
namespace {

using platform::text::Cp932ToUtf8;
using platform::text::Utf16ToCp932;

// Runs whole translations, word links, replacements, lookups and the settings frame through the
// client library with the real engine behind it. A job started by vzTranslateEx reports back
// through calls that arrive while the test thread pumps, so tests start a job, pump until the
// window has counted an end or enough sentences, and then read the results. Texts cross the
// interface as CP932 bytes, and positions are byte offsets into them. Exact translations are not
// fixed here: HasJapanese just looks for one kana (3040 to 30FF) or one ideograph (4E00 to 9FFF).
bool HasJapanese(const std::string& cp932) {
  for (char16_t c : platform::text::Cp932ToUtf16(cp932))
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  return false;
}

class RealServers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    // Registration is done once for the suite; the tests then share it.
    ASSERT_TRUE(RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY, VZLEXICON_LIBRARY));
  }
  void SetUp() override {
    // Each successful CoInitialize needs its own CoUninitialize on the same thread, which TearDown
    // supplies.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    velza = std::make_unique<CVelza>();
    // The logic is built on *velza and the window, so velza is made first and released after it.
    logic = std::make_unique<VelzaFrameLogic>(*velza, window);
    window.Attach(logic.get());
    logic->vzInitialize();
  }
  void TearDown() override {
    // The window was given a plain pointer to the logic, so it is detached before the logic goes.
    window.Attach(nullptr);
    logic.reset();
    // The COM objects that velza holds must be released while the apartment still exists, hence
    // before CoUninitialize.
    velza.reset();
    CoUninitialize();
  }
  // Starts a translation and pumps until it completes.
  void TranslateAsync(const std::string& text) {
    // The window's count runs on over several jobs, so the wait is for one more end than before,
    // not for a fixed number. A failed ASSERT here leaves the helper, not the calling test.
    const int before = window.ends;
    logic->vzTranslateEx(text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return window.ends > before; }));
  }

  BoxRecorder boxes;
  RealFrameWindow window;
  std::unique_ptr<CVelza> velza;
  std::unique_ptr<VelzaFrameLogic> logic;
};

// The line break before the last sentence lets the tests see that CR LF comes back unchanged and
// that later positions count both bytes.
const std::string kThreeSentences = "The cat sat on the mat. The dog ran to the park.\r\nI like green tea.";

TEST_F(RealServers, TranslatesBlocking) {
  CVelza blocking;
  blocking.vzInitialize();
  const char* out = blocking.vzTranslate("The cat sat on the mat.");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(HasJapanese(out)) << Cp932ToUtf8(out);
  // HasJapanese is content with one character; the missing "cat" shows that this word was
  // translated too.
  EXPECT_EQ(std::string(out).find("cat"), std::string::npos) << Cp932ToUtf8(out);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(RealServers, TranslatesThreeSentencesWhileTheThreadPumpsAndLinksEveryWordToItsBytes) {
  TranslateAsync(kThreeSentences);
  EXPECT_EQ(window.ends, 1);
  ASSERT_EQ(window.sentences.size(), 3u);
  // In a single-threaded apartment the engine's calls are delivered on the thread that pumps, so
  // the window needs no locking.
  for (const std::thread::id& t : window.sentenceThreads) EXPECT_EQ(t, std::this_thread::get_id());
  // Every source unit went to a sentence, line ends as the client gave them.
  const std::string wholeSource = logic->vzGetTranslatedE();
  const std::string wholeTranslation = logic->vzGetTranslatedJ();
  EXPECT_EQ(wholeSource, kThreeSentences);
  EXPECT_TRUE(HasJapanese(wholeTranslation)) << Cp932ToUtf8(wholeTranslation);

  size_t links = 0;
  for (const Sentence_V& s : logic->Table().Sentences()) {
    // The table keeps sentence texts in UTF-16 but positions in CP932 bytes, so a text is
    // converted before it is compared with its slice.
    EXPECT_EQ(wholeSource.substr(s.sourcePosition, s.sourceLength), Utf16ToCp932(s.sourceText));
    EXPECT_EQ(wholeTranslation.substr(s.targetPosition, s.targetLength), Utf16ToCp932(s.targetText));
    for (const Word_V& w : s.sourceWords) {
      const std::string bytes = Utf16ToCp932(SentenceTable::WordUnits(s.sourceText, w));
      ASSERT_FALSE(bytes.empty());
      // Word positions count from the start of the whole text, not of the sentence. The first
      // "cat" stands at byte 4 with length 3.
      EXPECT_EQ(wholeSource.substr(w.textPosition, w.textLength), bytes);
      // The link's target through the exported queries: its bytes in the whole translation.
      long start = -1, end = -1;
      const char* linked = logic->vzGetWordEtoJ(static_cast<unsigned>(w.textPosition), start, end);
      // Not every source word has a counterpart in the translation; a null result means no link
      // and is skipped.
      if (!linked) continue;
      ++links;
      // The end is exclusive, so end - start is the length in bytes.
      EXPECT_EQ(wholeTranslation.substr(start, end - start), linked) << bytes;
      // A link must stay inside the translation of its own sentence.
      EXPECT_GE(start, s.targetPosition);
      EXPECT_LE(end, s.targetPosition + s.targetLength);
      long back = -1, backEnd = -1;
      // Going back from the target must reach a source word, though not necessarily the one the
      // loop started from.
      ASSERT_NE(logic->vzGetWordJtoE(static_cast<unsigned>(start), back, backEnd), nullptr);
      EXPECT_EQ(wholeSource.substr(back, backEnd - back),
                logic->vzGetWordE(static_cast<unsigned>(back), back, backEnd));
    }
  }
  // cat, mat, dog, park, like, green tea: the content words come with their links.
  EXPECT_GE(links, 6u);
  long start = 0, end = 0;
  // The first sentence and its space take 24 bytes, and "park" follows 19 bytes later, so the
  // query is made at byte 43. A position in a later sentence shows that the offsets run on.
  EXPECT_STREQ(logic->vzGetWordE(static_cast<unsigned>(kThreeSentences.find("park")), start, end), "park");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(RealServers, ReplacesAWordByAnAlternativeInPlace) {
  TranslateAsync(kThreeSentences);
  const std::string before = logic->vzGetTranslatedJ();
  // The first source word with at least two alternatives.
  unsigned position = 0;
  std::vector<std::string> list;
  bool found = false;
  for (const Sentence_V& s : logic->Table().Sentences()) {
    for (const Word_V& w : s.sourceWords) {
      // vzReplaceAltWord takes no position and works on the word listed last. The search therefore
      // stops at the first match, so that no later call lists another word.
      if (logic->vzGetReplaceList(static_cast<unsigned>(w.textPosition), list) >= 2) {
        position = static_cast<unsigned>(w.textPosition);
        found = true;
        break;
      }
    }
    // The inner break leaves just the word loop; without this one the next sentence would list a
    // different word.
    if (found) break;
  }
  ASSERT_TRUE(found) << "no word of the three sentences has alternatives";
  long oldStart = 0, oldEnd = 0;
  const std::string oldWord = logic->vzGetWordEtoJ(position, oldStart, oldEnd);
  long sentenceStart = 0, sentenceEnd = 0;
  ASSERT_NE(logic->vzGetSentenceE(position, sentenceStart, sentenceEnd), nullptr);
  // The sentence's index is found by its start byte, so that the sentences after it can be
  // compared before and after the replacement.
  const size_t sentence = static_cast<size_t>(
      std::find_if(logic->Table().Sentences().begin(), logic->Table().Sentences().end(),
                   [&](const Sentence_V& s) { return s.sourcePosition == sentenceStart; }) -
      logic->Table().Sentences().begin());
  // Reads the table afresh at each call, so the same lambda gives the state before and after.
  const auto following = [&] {
    std::vector<std::string> out;
    for (size_t i = sentence + 1; i < logic->Table().Sentences().size(); ++i)
      out.push_back(Utf16ToCp932(logic->Table().Sentences()[i].targetText));
    return out;
  };
  const std::vector<std::string> after = following();
  const int32_t nextPosition = sentence + 1 < logic->Table().Sentences().size()
                                   ? logic->Table().Sentences()[sentence + 1].targetPosition
                                   : 0;

  // The second alternative, which differs from the word the translation chose.
  std::string text;
  // The index counts from 0 and the result is the length of the new word in bytes.
  const int bytes = logic->vzReplaceAltWord(1, text);
  ASSERT_GT(bytes, 0) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  EXPECT_EQ(static_cast<size_t>(bytes), text.size());
  const std::string now = logic->vzGetTranslatedJ();
  // In place: the text before the word is unchanged, the alternative stands where the word was.
  EXPECT_EQ(now.substr(0, oldStart), before.substr(0, oldStart));
  EXPECT_EQ(now.substr(oldStart, text.size()), text) << Cp932ToUtf8(now);
  // The rest of the text follows directly. If a word at bytes 10 to 14 becomes one of 6 bytes, the
  // old text from 14 on must now stand at 16.
  EXPECT_EQ(now.substr(oldStart + text.size()), before.substr(oldEnd));
  long start = 0, end = 0;
  EXPECT_EQ(std::string(logic->vzGetWordEtoJ(position, start, end)), text);
  EXPECT_EQ(start, oldStart);
  EXPECT_EQ(end, oldStart + static_cast<long>(text.size()));
  // Later sentences keep their translations and move by the change in bytes.
  EXPECT_EQ(following(), after);
  if (sentence + 1 < logic->Table().Sentences().size()) {
    // The shift is the new length less the old one: 6 bytes in place of 4 move the next sentence
    // by 2.
    EXPECT_EQ(logic->Table().Sentences()[sentence + 1].targetPosition,
              nextPosition + static_cast<int32_t>(text.size()) - (oldEnd - oldStart));
  }
  (void)oldWord;
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(RealServers, LooksAWordUpWithItsDetails) {
  CVelzaDictionary dictionary;
  dictionary.vzInitializeDictionary();
  std::vector<std::string> hits;
  // The last argument 0 asks for whole headwords, 1 for all that begin with the text; 10 is the
  // most hits wanted.
  const int found = dictionary.vzGetEntry("cat", 10, hits, 0);
  ASSERT_GT(found, 0);
  ASSERT_EQ(hits.size(), static_cast<size_t>(found));
  // Whole headwords, in any case ("cat", "CAT").
  for (std::string h : hits) {
    // Taking the byte as unsigned char matters, as tolower is undefined for negative values other
    // than EOF.
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(h, "cat");
  }
  int kind = -1;
  std::string path, detail;
  ASSERT_EQ(dictionary.vzGetDetail(0, kind, path, detail), 1);
  EXPECT_TRUE(HasJapanese(detail)) << Cp932ToUtf8(detail);
  EXPECT_TRUE(kind == 0 || kind == 1) << kind;
  // Kind 0 is the system dictionary and kind 1 the user's, and the path must agree with the kind.
  EXPECT_NE(path.find(kind == 0 ? "System.VLZs" : "User.VLZu"), std::string::npos) << path;
  // Hits are numbered from 0, so the number found is the first index without details.
  EXPECT_EQ(dictionary.vzGetDetail(static_cast<unsigned>(found), kind, path, detail), 0);
  // Every headword that begins with the word.
  EXPECT_GT(dictionary.vzGetEntry("cat", 50, hits, 1), found);
  EXPECT_TRUE(boxes.texts.empty());
}

// Long enough that the job still runs while the test acts on it.
std::string ManySentences(int n) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += (i ? " " : "") + std::string("The dog ran to the park with the children.");
  return text;
}

TEST_F(RealServers, ASecondStartDuringAJobIsIgnored) {
  const std::string text = ManySentences(20);
  logic->vzTranslateEx(text.c_str());
  logic->vzTranslateEx("Something else entirely.");
  ASSERT_TRUE(PumpUntil([&] { return window.ends == 1; }));
  // Had the second text replaced the first or been added to it, this text or the count of 20
  // sentences would differ.
  EXPECT_EQ(std::string(logic->vzGetTranslatedE()), text);
  EXPECT_EQ(window.sentences.size(), 20u);
}

TEST_F(RealServers, AnEmptyTextCompletesWithEmptyTexts) {
  // Even an empty text must report an end, or the wait in TranslateAsync would fail.
  TranslateAsync("");
  EXPECT_STREQ(logic->vzGetTranslatedE(), "");
  EXPECT_STREQ(logic->vzGetTranslatedJ(), "");
  EXPECT_TRUE(window.sentences.empty());
}

TEST_F(RealServers, AStopKeepsTheSentencesSoFarAndLateOnesAreIgnored) {
  const std::string text = ManySentences(200);
  logic->vzTranslateEx(text.c_str());
  ASSERT_TRUE(PumpUntil([&] { return window.sentences.size() >= 2; }));
  logic->vzStopTranslation();
  // Taken after the stop has returned and before pumping goes on, so a late sentence that got
  // through would raise the count.
  const size_t kept = window.sentences.size();
  // A stopped job still reports its end, once.
  ASSERT_TRUE(PumpUntil([&] { return window.ends == 1; }));
  EXPECT_EQ(window.sentences.size(), kept);
  // Fewer than 200 shows that the stop cut the job short and did not merely come after its last
  // sentence.
  EXPECT_LT(kept, 200u);
  EXPECT_EQ(logic->Table().Sentences().size(), kept);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
  // The frame translates again.
  TranslateAsync("The cat sat on the mat.");
  // The window keeps its record across jobs, so the new sentence adds to those kept.
  EXPECT_EQ(window.sentences.size(), kept + 1);
}

TEST_F(RealServers, DestroyingTheFrameDuringAJobLeavesNothingBehind) {
  const std::string text = ManySentences(200);
  logic->vzTranslateEx(text.c_str());
  ASSERT_TRUE(PumpUntil([&] { return !window.sentences.empty(); }));
  window.Attach(nullptr);
  // The frame's end is played out in order: window detached, OnDestroy, then the objects released.
  // TearDown repeats the resets on empty pointers, which does nothing.
  logic->OnDestroy();
  logic.reset();
  velza.reset();
  const size_t kept = window.sentences.size();
  // The job ends with Done and perhaps a last sentence: both find the objects detached.
  PumpFor(std::chrono::milliseconds(1500));
  EXPECT_EQ(window.sentences.size(), kept);
  EXPECT_EQ(window.ends, 0);
  // A new client must still get a translation after the abandoned job.
  CVelza again;
  again.vzInitialize();
  EXPECT_NE(again.vzTranslate("The cat sat on the mat."), nullptr);
}

// The frame window: the Qt loop serves the engine's calls and delivers the end message.
class RecordingFrame final : public CVelzaFrame {
 public:
  int ends = 0;
  std::vector<std::thread::id> threads;

 protected:
  void OnEndTranslation() override { ++ends; }
  void OnRegisterSentence(const std::u16string&, const std::u16string&) override {
    // One entry per sentence, so the size of the list is also the number of sentences delivered.
    threads.push_back(std::this_thread::get_id());
  }
};

TEST_F(RealServers, TheFrameWindowTranslatesWhileTheQtLoopRuns) {
  RecordingFrame frame;
  frame.show();
  frame.vzInitialize();
  frame.vzTranslateEx(kThreeSentences.c_str());
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.ends == 1; }, 60000));
  ASSERT_EQ(frame.threads.size(), 3u);
  for (const std::thread::id& t : frame.threads) EXPECT_EQ(t, std::this_thread::get_id());
  EXPECT_EQ(std::string(frame.vzGetTranslatedE()), kThreeSentences);
  EXPECT_TRUE(HasJapanese(frame.vzGetTranslatedJ()));
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(RealServers, DeletingTheFrameWindowDuringAJobLeavesNothingBehind) {
  auto frame = std::make_unique<RecordingFrame>();
  frame->show();
  frame->vzInitialize();
  const std::string text = ManySentences(200);
  frame->vzTranslateEx(text.c_str());
  // The first sentence has arrived, so the window is deleted in the middle of the job.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->threads.empty(); }, 60000));
  frame.reset();
  // Keeps the Qt loop running for 1.5 seconds, so that calls still under way arrive after the
  // window is gone.
  QTest::qWait(1500);
  CVelza again;
  again.vzInitialize();
  EXPECT_NE(again.vzTranslate("The cat sat on the mat."), nullptr);
  EXPECT_TRUE(boxes.texts.empty());
}

// The settings library serves the two pages its object names; the frame shows the first alone
// or both.
TEST_F(RealServers, TheSettingsPropertyFrameShowsThePagesTheSettingsName) {
  const std::string caption = platform::text::Utf8ToCp932("英和翻訳");
  CVelzaPref pref;
  pref.vzInitializePreferences();
  PropertyFrameCloser closer;
  pref.vzShowPropertyPage(nullptr, QPoint(0, 0), caption.c_str(), false);
  EXPECT_EQ(closer.tabs, std::vector<QString>{QString::fromUtf8("英和翻訳")});
  pref.vzShowPropertyPage(nullptr, QPoint(0, 0), caption.c_str(), true);
  // The closer's tabs are those of the latest frame, two and not three, while its frame count adds
  // up over both calls.
  EXPECT_EQ(closer.tabs,
            (std::vector<QString>{QString::fromUtf8("英和翻訳"), QString::fromUtf8("英和専門辞書")}));
  EXPECT_EQ(closer.frames, 2);
  EXPECT_TRUE(boxes.texts.empty());
}

// Last: the server is killed, and the next client starts another.
TEST_F(RealServers, ZAFailingCallShowsExactlyOneBox) {
  // The fixture's vzInitialize has already connected velza, so a server is running at this point.
  const uint32_t server = RunningEngineServer();
  ASSERT_NE(server, 0u);
  ASSERT_EQ(kill(static_cast<pid_t>(server), SIGKILL), 0);
  // A result of 0 from kill means that the signal was sent, not that the process has ended, so the
  // test waits until that server is no longer the one found.
  PumpUntil([&] { return RunningEngineServer() != server; }, std::chrono::seconds(5));
  boxes.Clear();
  // velza still holds its connection to the dead process. The call returns null after its box and
  // does not throw.
  EXPECT_EQ(velza->vzTranslate("The cat sat on the mat."), nullptr);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "The RPC server is unavailable.\nCVelza::vzTranslate() #1\n");
}

}  // namespace
}  // namespace vzclient::testing

// The asynchronous translation of the frame over a fake engine and a fake message queue: the
// test plays the engine's job on the frame's objects and delivers the posted messages.
#include "clients/vzclient/frame_logic.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "clients/vzclient/tests/client_fixture.h"
#include "platform/com/safearray.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"

namespace vzclient::testing {
namespace {

using platform::text::Utf8ToCp932;

// Takes the window's side of the logic: posted messages wait in a queue until a test drains it,
// and the hooks record what they are told. Done from the engine therefore only queues the end
// message, and a test can look at the state between the job's end and its handling. The frame's
// completion hook and the return to "not translating" come when Deliver hands that message to the
// logic. Everything runs on the test's thread, so the order of calls in a test is the order of
// events.
class FakeWindow final : public VelzaFrameWindow {
 public:
  bool PostToFrame(platform::win::UINT message) override {
    if (gone) return false;
    posted.push_back(message);
    return true;
  }
  void OnRegisterSentence(const std::u16string& source, const std::u16string& target) override {
    sentences.emplace_back(source, target);
    // Runs after the pair is stored, so a test can call back into the logic from inside the hook
    // and still find the sentence recorded.
    if (onSentence) onSentence();
  }
  void OnEndTranslation() override { ++ends; }

  std::function<void()> onSentence;
  std::deque<platform::win::UINT> posted;
  std::vector<std::pair<std::u16string, std::u16string>> sentences;
  int ends = 0;
  bool gone = false;
};

// Holds one initialized frame logic per test. The logic is built on references to the CVelza
// object and the window, so both must outlive it.
class FrameLogic : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    velza = std::make_unique<CVelza>();
    logic = std::make_unique<VelzaFrameLogic>(*velza, window);
    logic->vzInitialize();
  }
  // Goes in the reverse order of SetUp: the logic refers to *velza, so it goes first, and both go
  // before the base fixture is torn down. A test that has already reset either pointer is fine,
  // since resetting an empty one does nothing.
  void TearDown() override {
    logic.reset();
    velza.reset();
    ClientTest::TearDown();
  }
  // The frame's message loop: every posted message goes to the handler.
  void Deliver() {
    while (!window.posted.empty()) {
      const platform::win::UINT m = window.posted.front();
      // The message leaves the queue before it is handled, so one posted by the handler itself
      // lands behind it and is still delivered by this loop.
      window.posted.pop_front();
      // Another message number would be dropped here without a sign; a test that cares about what
      // was posted looks at window.posted before it delivers.
      if (m == VelzaFrameLogic::EndTranslationMessage()) logic->OnVelzaEndTranslation(0, 0);
    }
  }
  // The engine made last, so a test that builds a second CVelza gets the newer one from here on.
  // The list must not be empty when this is called.
  FakeEngine& Engine() { return servers->Engine(); }
  // One whole job: the source read, the sentences written, Done, and the end message handled.
  void Run(const char* text, const std::vector<EngineSentence>& sentences) {
    logic->vzTranslateEx(text);
    ReadWholeSource(Engine().source.get());
    // A failed ASSERT leaves only Run, not the test that called it; the test goes on with a job
    // that was never completed.
    for (const EngineSentence& s : sentences) ASSERT_EQ(WriteSentence(Engine().sink.get(), s), S_OK);
    ASSERT_EQ(Done(Engine().progress.get()), S_OK);
    Deliver();
  }

  FakeWindow window;
  std::unique_ptr<CVelza> velza;
  std::unique_ptr<VelzaFrameLogic> logic;
};

// "The cat sleeps. A dog ran." as two sentences, translated word for word.
const char* kTwoSentences = "The cat sleeps. A dog ran.";
// Word positions count UTF-16 units from the start of their own sentence, not of the whole text.
// The units consumed add up to the whole source, 16 + 10 = 26, so nothing stays pending after both
// sentences.
std::vector<EngineSentence> TwoSentences() {
  EngineSentence first;
  // One entry for each pair of words. The fourth number of a word is an index into this list, and
  // sharing it links the two sides: cat and 猫 both name entry 0, sleeps and 寝る entry 1.
  first.entries = {{1, 1}, {1, 1}};
  first.sourceWords = {{4, 3, 10, 0}, {8, 6, 20, 1}};  // cat, sleeps
  first.translation = u"猫が寝る。";
  first.targetWords = {{0, 1, 11, 0}, {2, 2, 21, 1}};  // 猫, 寝る
  first.consumed = 16;                                 // with the blank after it
  EngineSentence second;
  second.entries = {{2, 1}, {1, 1}};
  // Counting begins again at zero: dog is at 2 here and at 16 + 2 = 18 in the whole text.
  second.sourceWords = {{2, 3, 10, 0}, {6, 3, 20, 1}};  // dog, ran
  second.translation = u"犬が走った。";
  second.targetWords = {{0, 1, 11, 0}, {2, 3, 21, 1}};  // 犬, 走った
  second.consumed = 10;
  return {first, second};
}

// Follows one job through its stages: started, source read, sentences written, Done, message
// handled. The checks between them pin down which stage makes a result visible.
TEST_F(FrameLogic, ACompletedJobRebuildsBothTextsAndCallsEachHookOnce) {
  logic->vzTranslateEx(kTwoSentences);
  EXPECT_EQ(logic->vzIsTranslating(), 1);
  EXPECT_EQ(Engine().starts, 1);
  // The engine reads the whole text once, then an empty chunk ends it.
  EXPECT_EQ(ReadWholeSource(Engine().source.get()), u"The cat sleeps. A dog ran.");
  for (const EngineSentence& s : TwoSentences()) ASSERT_EQ(WriteSentence(Engine().sink.get(), s), S_OK);
  // Before the completion nothing has a position yet.
  long start = -7, end = -7;
  // Both sentences are written by now, yet the query finds nothing and leaves start at the value
  // given to it.
  EXPECT_EQ(logic->vzGetWordE(4, start, end), nullptr);
  EXPECT_EQ(start, -7);
  ASSERT_EQ(Done(Engine().progress.get()), S_OK);
  // Done posts exactly one message and calls no completion hook itself; that waits for the
  // handler.
  ASSERT_EQ(window.posted.size(), 1u);
  EXPECT_EQ(window.ends, 0);
  Deliver();
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
  ASSERT_EQ(window.sentences.size(), 2u);
  EXPECT_EQ(window.sentences[0].first, u"The cat sleeps. ");
  EXPECT_EQ(window.sentences[1].second, u"犬が走った。");
  EXPECT_STREQ(logic->vzGetTranslatedE(), kTwoSentences);
  EXPECT_EQ(std::string(logic->vzGetTranslatedJ()), Utf8ToCp932("猫が寝る。犬が走った。"));
}

// Callers count bytes in the two whole texts, while the engine counts characters in a sentence.
// The English is one byte a character, the Japanese two: 走った is at character 2 of a sentence that
// begins at byte 10, so it spans 10 + 4 = 14 to 14 + 6 = 20. Ends are exclusive throughout.
TEST_F(FrameLogic, PositionsAreBytesOfTheWholeCodePage932Texts) {
  Run(kTwoSentences, TwoSentences());
  struct Case {
    const char* query;
    unsigned position;
    const char* text;  // UTF-8; null: nothing there
    long start, end;
  };
  // The crossing queries take a position on one side and answer with the text and range of the
  // other. WordEtoJ at 22 falls on "ran" (16 + 6), whose entry leads to 走った at 14 to 20; WordJtoE
  // at 4 falls on 寝る and leads to "sleeps" at 8 to 14.
  const Case cases[] = {
      {"SentenceE", 0, "The cat sleeps. ", 0, 16},
      {"SentenceE", 15, "The cat sleeps. ", 0, 16},
      {"SentenceE", 16, "A dog ran.", 16, 26},  // a sentence's end belongs to the next
      {"SentenceE", 26, nullptr, 0, 0},         // past the whole text
      {"SentenceJ", 9, "猫が寝る。", 0, 10},
      {"SentenceJ", 10 + 11, "犬が走った。", 10, 22},
      {"WordE", 5, "cat", 4, 7},
      {"WordE", 7, nullptr, 0, 0},  // the blank between words
      {"WordE", 18, "dog", 18, 21},
      {"WordJ", 1, "猫", 0, 2},
      {"WordJ", 15, "走った", 14, 20},  // a Japanese word of three characters is six bytes
      {"WordEtoJ", 9, "寝る", 4, 8},
      {"WordEtoJ", 22, "走った", 14, 20},
      {"WordJtoE", 4, "sleeps", 8, 14},
      {"WordJtoE", 10, "dog", 18, 21},
      {"WordJtoE", 8, nullptr, 0, 0},  // 。 is no word
  };
  for (const Case& c : cases) {
    // No valid range holds -1, so a query that finds nothing but still writes its outputs is
    // caught.
    long start = -1, end = -1;
    const std::string q = c.query;
    // The last branch takes every name not listed above it, so a new kind of query in the table
    // needs its own branch here.
    const char* got = q == "SentenceE"   ? logic->vzGetSentenceE(c.position, start, end)
                      : q == "SentenceJ" ? logic->vzGetSentenceJ(c.position, start, end)
                      : q == "WordE"     ? logic->vzGetWordE(c.position, start, end)
                      : q == "WordJ"     ? logic->vzGetWordJ(c.position, start, end)
                      : q == "WordEtoJ"  ? logic->vzGetWordEtoJ(c.position, start, end)
                                         : logic->vzGetWordJtoE(c.position, start, end);
    const std::string where = q + " " + std::to_string(c.position);
    if (!c.text) {
      EXPECT_EQ(got, nullptr) << where;
      EXPECT_EQ(start, -1) << where;  // untouched
      EXPECT_EQ(end, -1) << where;
      continue;
    }
    // Must stop the test when null: the next line builds a std::string from the pointer.
    ASSERT_NE(got, nullptr) << where;
    EXPECT_EQ(std::string(got), Utf8ToCp932(c.text)) << where;
    EXPECT_EQ(start, c.start) << where;
    EXPECT_EQ(end, c.end) << where;
  }
}

// The job under way is half done when the second start comes. One sentence stored and "A dog ran."
// still pending show that the call neither cleared the table nor replaced the source, and the job
// then completes as if it had not been made.
TEST_F(FrameLogic, ASecondStartDuringAJobIsIgnored) {
  logic->vzTranslateEx(kTwoSentences);
  ReadWholeSource(Engine().source.get());
  ASSERT_EQ(WriteSentence(Engine().sink.get(), TwoSentences()[0]), S_OK);
  logic->vzTranslateEx("Something else.");
  EXPECT_EQ(Engine().starts, 1);
  EXPECT_EQ(logic->Table().Sentences().size(), 1u);
  EXPECT_EQ(logic->Table().PendingSource(), u"A dog ran.");
  ASSERT_EQ(WriteSentence(Engine().sink.get(), TwoSentences()[1]), S_OK);
  Done(Engine().progress.get());
  Deliver();
  EXPECT_STREQ(logic->vzGetTranslatedE(), kTwoSentences);
}

TEST_F(FrameLogic, AJobThatEndsWhileTheStartIsAwaitedCompletes) {
  // The engine's calls reach this thread while it waits for StartTranslation, up to Done; a
  // hook that starts again meanwhile is ignored.
  Engine().duringStart = [](FakeEngine& e) {
    ReadWholeSource(e.source.get());
    for (const EngineSentence& s : TwoSentences()) EXPECT_EQ(WriteSentence(e.sink.get(), s), S_OK);
    EXPECT_EQ(Done(e.progress.get()), S_OK);
  };
  // The hook fires for each sentence of this job. Were its start let through, the engine would
  // count a second one and the texts below would be lost.
  window.onSentence = [&] { logic->vzTranslateEx("Started from a hook."); };
  logic->vzTranslateEx(kTwoSentences);
  EXPECT_EQ(Engine().starts, 1);
  // The end message was posted from inside the start and has to survive the start's return; the
  // job completes only when it is delivered.
  ASSERT_EQ(window.posted.size(), 1u);
  Deliver();
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
  EXPECT_STREQ(logic->vzGetTranslatedE(), kTwoSentences);
}

// Translates a real text first, so that the empty results at the end show the old texts replaced
// and not merely never set.
TEST_F(FrameLogic, AnEmptyTextCompletesWithEmptyTexts) {
  Run("Old text.", {{{}, {}, {}, 9, u"古い。"}});
  ASSERT_STREQ(logic->vzGetTranslatedE(), "Old text.");
  logic->vzTranslateEx("");
  ComPtr<ej::ITranslationSource> source = Engine().source.as<ej::ITranslationSource>();
  Bstr chunk;
  // Reads the chunk directly rather than through ReadWholeSource, because the difference between
  // an empty string and a null one matters here.
  ASSERT_EQ(source->ReadCharacters(chunk.Receive()), S_OK);
  ASSERT_NE(chunk.Get(), nullptr);  // empty, not null
  EXPECT_EQ(SysStringLen(chunk.Get()), 0u);
  EXPECT_EQ(source->ReadCharacters(nullptr), STG_E_INVALIDPOINTER);
  Done(Engine().progress.get());
  Deliver();
  // Two, since the first translation's end is counted as well: an empty text still gets its
  // completion hook.
  EXPECT_EQ(window.ends, 2);
  EXPECT_STREQ(logic->vzGetTranslatedE(), "");
  EXPECT_STREQ(logic->vzGetTranslatedJ(), "");
}

TEST_F(FrameLogic, TheProgressObjectAsksForNoByteCounts) {
  logic->vzTranslateEx("x");
  auto progress = Engine().progress.as<ej::ISimpleTranslationProgress>();
  float frequency = 0;
  ASSERT_EQ(progress->get_NotificationFrequency(&frequency), S_OK);
  // The byte count below is accepted all the same, but it posts nothing to the frame.
  EXPECT_EQ(frequency, -1.0f);
  EXPECT_EQ(progress->NoteBytesProcessed(5), S_OK);
  EXPECT_TRUE(window.posted.empty());
}

// Stopping only asks the job to terminate. The fake job counts the request and does nothing more,
// so the test has to send the Done that a stopped job still owes.
TEST_F(FrameLogic, AStopTerminatesTheJobAndALateSentenceIsIgnored) {
  logic->vzStopTranslation();  // before any start: nothing
  logic->vzTranslateEx(kTwoSentences);
  ReadWholeSource(Engine().source.get());
  ASSERT_EQ(WriteSentence(Engine().sink.get(), TwoSentences()[0]), S_OK);
  logic->vzStopTranslation();
  EXPECT_EQ(Engine().job->terminated, 1);
  // Still translating until the job's Done has been handled.
  EXPECT_EQ(logic->vzIsTranslating(), 1);
  logic->vzTranslateEx("Ignored.");
  EXPECT_EQ(Engine().starts, 1);
  // The late sentence is answered with S_OK, not an error, and is dropped: the table still holds
  // one sentence at the end.
  EXPECT_EQ(WriteSentence(Engine().sink.get(), TwoSentences()[1]), S_OK);
  // Done with 0 reports an end that was not normal. The frame completes as usual and keeps what
  // was stored before the stop.
  Done(Engine().progress.get(), 0);
  Deliver();
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
  EXPECT_EQ(logic->Table().Sentences().size(), 1u);
  EXPECT_STREQ(logic->vzGetTranslatedE(), "The cat sleeps. ");
}

TEST_F(FrameLogic, AnEndMessageWithoutItsJobsEndIsIgnored) {
  // A message for no translation at all, as another program may post.
  logic->OnVelzaEndTranslation(0, 0);
  EXPECT_EQ(window.ends, 0);
  logic->vzTranslateEx(kTwoSentences);
  // Before Done: waiting for it would never end, since it comes on this thread.
  logic->OnVelzaEndTranslation(0, 0);
  EXPECT_EQ(window.ends, 0);
  EXPECT_EQ(logic->vzIsTranslating(), 1);
  Done(Engine().progress.get());
  // Done has posted one message and this adds a second. The first ends the translation, so the
  // second finds none to end and the hook count stays at 1.
  window.posted.push_back(VelzaFrameLogic::EndTranslationMessage());  // the same message twice
  Deliver();
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
}

// Check answers 1 once after Done and clears what it reports. The message handler must not depend
// on that flag, or a caller that polls would keep the translation from ever completing.
TEST_F(FrameLogic, CheckTakesTheEndFlagAndTheMessageStillCompletes) {
  logic->vzTranslateEx("x");
  EXPECT_EQ(logic->Check(), 0);
  Done(Engine().progress.get());
  EXPECT_EQ(logic->Check(), 1);
  EXPECT_EQ(logic->Check(), 0);
  Deliver();
  EXPECT_EQ(window.ends, 1);
  EXPECT_EQ(logic->vzIsTranslating(), 0);
}

TEST_F(FrameLogic, DestroyingTheFrameDuringAJobTerminatesItAndDetachesItsObjects) {
  logic->vzTranslateEx(kTwoSentences);
  // The test's own references keep these objects alive after the frame is gone, as an engine still
  // at work would.
  ComPtr<IUnknown> sink = Engine().sink, progress = Engine().progress;
  ComPtr<FakeJob> job = Engine().job;
  logic->OnDestroy();
  EXPECT_EQ(job->terminated, 1);
  logic.reset();
  velza.reset();
  // The engine still ends its job: the objects it holds find no frame.
  EXPECT_EQ(WriteSentence(sink.get(), TwoSentences()[0]), S_OK);
  EXPECT_EQ(Done(progress.get()), S_OK);
  EXPECT_TRUE(window.posted.empty());
  EXPECT_TRUE(window.sentences.empty());
}

// Here the destructor alone has to cut the link. Without that, Done would call into a destroyed
// object.
TEST_F(FrameLogic, DestroyingTheLogicWithoutOnDestroyAlsoDetaches) {
  logic->vzTranslateEx(kTwoSentences);
  ComPtr<IUnknown> progress = Engine().progress;
  logic.reset();
  EXPECT_EQ(Done(progress.get()), S_OK);
  EXPECT_TRUE(window.posted.empty());
}

// A failed start throws, shows one box and must leave the previous table and its alternative query
// usable. The label's number tells the failing step: #1 for handing over the settings, #2 for the
// engine's start.
TEST_F(FrameLogic, AStartThatFailsKeepsTheLastTranslation) {
  Run(kTwoSentences, TwoSentences());
  std::vector<std::string> list;
  Engine().alternatives = {{u"猫", 11, 1, 1}, {u"ネコ", 11, 1, 1}};
  ASSERT_EQ(logic->vzGetReplaceList(5, list), 2);

  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* label;
  };
  const Case cases[] = {
      {"the settings refuse", [&] { servers->settings->setResult = E_FAIL; },
       "CVelzaFrame::vzTranslateEx() #1"},
      {"the engine refuses", [&] { Engine().startResult = E_OUTOFMEMORY; },
       "CVelzaFrame::vzTranslateEx() #2"},
  };
  for (const Case& c : cases) {
    // Both results are restored before each case, so that only the failure under test is active.
    servers->settings->setResult = S_OK;
    Engine().startResult = S_OK;
    c.spoil();
    boxes.Clear();
    EXPECT_THROW(logic->vzTranslateEx("New text."), long) << c.name;
    EXPECT_EQ(boxes.Labels(), std::vector<std::string>{c.label}) << c.name;
    EXPECT_EQ(logic->vzIsTranslating(), 0) << c.name;
    EXPECT_EQ(logic->Table().Sentences().size(), 2u) << c.name;
    long start = 0, end = 0;
    EXPECT_STREQ(logic->vzGetWordE(5, start, end), "cat") << c.name;
    // The alternative query lives on.
    std::string text;
    // The result is the new word's length in bytes: ネコ is two characters, so 4. The first pass
    // already puts it into the text, and the second repeats the replacement from the same query.
    EXPECT_EQ(logic->vzReplaceAltWord(1, text), 4) << c.name;
  }
  // The objects the failed start attached are detached again.
  EXPECT_EQ(WriteSentence(Engine().sink.get(), TwoSentences()[0]), S_OK);
  EXPECT_EQ(logic->Table().Sentences().size(), 2u);
  // And the next start goes through.
  servers->settings->setResult = S_OK;
  Engine().startResult = S_OK;
  Run("Fine.", {{{}, {}, {}, 5, u"よし。"}});
  EXPECT_STREQ(logic->vzGetTranslatedE(), "Fine.");
}

// The consumed count decides how much of the pending source a sentence takes: 5 units cut "One. "
// and leave "Two. Three.". Counts of zero and counts beyond what is left are the edges tried here.
TEST_F(FrameLogic, ASentenceIsCutFromThePendingSource) {
  logic->vzTranslateEx("One. Two. Three.");
  ReadWholeSource(Engine().source.get());
  // A sentence that consumed nothing is not stored, and its translation is lost.
  ASSERT_EQ(WriteSentence(Engine().sink.get(), {{}, {}, {}, 0, u"無。"}), S_OK);
  ASSERT_EQ(WriteSentence(Engine().sink.get(), {{}, {}, {}, 5, u"一。"}), S_OK);
  // More than is left takes all that is left.
  ASSERT_EQ(WriteSentence(Engine().sink.get(), {{}, {}, {}, 1000, u"二、三。"}), S_OK);
  EXPECT_TRUE(logic->Table().PendingSource().empty());
  // A translation is cut at its first zero.
  ASSERT_EQ(WriteSentence(Engine().sink.get(), {{}, {}, {}, 3, std::u16string(u"後\0x", 3)}), S_OK);
  Done(Engine().progress.get());
  Deliver();
  // Four were written and three arrived; the one that consumed nothing, 無。, is also missing from
  // the whole text below.
  ASSERT_EQ(window.sentences.size(), 3u);
  EXPECT_EQ(window.sentences[1].first, u"Two. Three.");
  // Once the source is used up a sentence's source is empty.
  EXPECT_EQ(window.sentences[2].first, u"");
  EXPECT_EQ(window.sentences[2].second, u"後");
  EXPECT_STREQ(logic->vzGetTranslatedE(), "One. Two. Three.");
  EXPECT_EQ(std::string(logic->vzGetTranslatedJ()), Utf8ToCp932("一。二、三。後"));
}

// Arrays 0 and 1 describe the entries, 2 to 5 the source words and 6 to 9 the target words; within
// a group the sizes must agree. A refusal must come before anything is changed, so the table stays
// empty and the pending source whole.
TEST_F(FrameLogic, AMalformedSentenceIsRefusedWhole) {
  logic->vzTranslateEx(kTwoSentences);
  // Calls the interface itself, since the WriteSentence helper builds its own well-formed arrays
  // and leaves no room to spoil one.
  ComPtr<ej::IFancyTranslationSink> sink = Engine().sink.as<ej::IFancyTranslationSink>();
  struct Case {
    const char* name;
    std::function<void(std::array<Variant, 10>&)> spoil;
  };
  const Case cases[] = {
      {"not an array", [](auto& a) { a[3] = Variant::fromI4(4); }},
      {"an array without data",
       [](auto& a) {
         // Frees the vector first; overwriting parray alone would leak it.
         VariantClear(&a[0]);
         a[0].vt = VT_ARRAY | VT_UI4;
         a[0].parray = nullptr;
       }},
      {"a reference to an array", [](auto& a) { a[2].vt |= VT_BYREF; }},
      {"entry arrays of two sizes",
       [](auto& a) {
         // Three elements against the two of the other entry array.
         a[1] = SentenceArrays({{{1, 1}, {2, 2}, {3, 3}}, {}, {}, 0, u""})[0];
       }},
      {"source arrays of two sizes",
       [](auto& a) {
         a[4] = SentenceArrays({{{1, 1}}, {}, {}, 0, u""})[0];
       }},
      {"target arrays of two sizes",
       [](auto& a) {
         a[9] = SentenceArrays({{{1, 1}, {2, 2}, {3, 3}}, {}, {}, 0, u""})[0];
       }},
  };
  for (const Case& c : cases) {
    // Fresh arrays for each case, so one case's damage does not reach the next.
    std::array<Variant, 10> a = SentenceArrays(TwoSentences()[0]);
    c.spoil(a);
    Bstr text(u"猫が寝る。");
    EXPECT_EQ(sink->WriteSentence(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], 16, text.Get()),
              E_INVALIDARG)
        << c.name;
    // A VARIANT marked as a reference does not own its array, so the mark is taken off before the
    // Variants are destroyed.
    for (Variant& v : a) v.vt &= static_cast<VARTYPE>(~VT_BYREF);
    EXPECT_TRUE(logic->Table().Sentences().empty()) << c.name;
    EXPECT_EQ(logic->Table().PendingSource(), u"The cat sleeps. A dog ran.") << c.name;
  }
  // Arrays of two-byte numbers are read four bytes at a time, within the array.
  std::array<Variant, 10> a;
  for (Variant& v : a) {
    v.vt = VT_ARRAY | VT_I2;
    // Two elements of two bytes are four bytes, so each array yields one number, hence one entry
    // and one target word below. Taking the element count as the number of values would read past
    // the end.
    v.parray = SafeArrayCreateVector(VT_I2, 0, 2);
  }
  Bstr text(u"x");
  EXPECT_EQ(sink->WriteSentence(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], 4, text.Get()),
            S_OK);
  ASSERT_EQ(logic->Table().Sentences().size(), 1u);
  EXPECT_EQ(logic->Table().Sentences()[0].entries.size(), 1u);
  EXPECT_EQ(logic->Table().Sentences()[0].targetWords.size(), 1u);
}

// Both target words name entry 0. The answer is the one listed first, at character 1, so bytes 2
// to 4; the second would be 4 to 6.
TEST_F(FrameLogic, TheFirstTargetWordOfAnEntryIsTheLinkedOne) {
  EngineSentence s;
  s.entries = {{1, 1}};
  s.sourceWords = {{0, 3, 1, 0}};
  s.translation = u"猫猫猫";
  s.targetWords = {{1, 1, 1, 0}, {2, 1, 1, 0}};
  s.consumed = 3;
  Run("cat", {s});
  long start = 0, end = 0;
  EXPECT_NE(logic->vzGetWordEtoJ(0, start, end), nullptr);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
}

// The new word is two characters longer, which is four bytes. Everything behind it has to move by
// that much: the second sentence from 10 to 14, and 走った from 14 to 18.
TEST_F(FrameLogic, ReplacingAWordMovesTheWordsAndSentencesAfterIt) {
  // 寝る, two characters, becomes the four of 眠りこむ.
  Run(kTwoSentences, TwoSentences());
  Engine().alternatives = {{u"寝る", 21, 1, 1}, {u"眠りこむ", 23, 2, 7}};
  std::string text;
  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 0);  // before any list
  EXPECT_TRUE(text.empty());
  // A leftover element shows that the list is replaced, not added to.
  std::vector<std::string> list{"stale"};
  ASSERT_EQ(logic->vzGetReplaceList(9, list), 2);  // "sleeps"
  EXPECT_EQ(list, (std::vector<std::string>{Utf8ToCp932("寝る"), Utf8ToCp932("眠りこむ")}));
  // This reference points into a vector that grows with the engine's next request, so it is used
  // up before vzReplaceAltWord is called.
  const FakeEngine::Request& asked = Engine().alternativeRequests.back();
  EXPECT_EQ(asked.sourceWord, u"sleeps");
  EXPECT_EQ(asked.targetWord, u"寝る");
  EXPECT_EQ(asked.sourcePartOfSpeech, 20u);
  EXPECT_EQ(asked.targetPartOfSpeech, 21u);
  EXPECT_EQ(asked.dictionaryWordLength, 1u);

  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 8);
  EXPECT_EQ(text, Utf8ToCp932("眠りこむ"));
  EXPECT_EQ(std::string(logic->vzGetTranslatedJ()), Utf8ToCp932("猫が眠りこむ。犬が走った。"));
  long start = 0, end = 0;
  // Byte 5 lies in 眠りこむ, which now covers 4 to 12. The link back to the source word survives the
  // replacement because the entry index stays the same.
  EXPECT_EQ(std::string(logic->vzGetWordJtoE(5, start, end)), "sleeps");
  // The next sentence moved by the four bytes more.
  EXPECT_EQ(std::string(logic->vzGetWordJ(18, start, end)), Utf8ToCp932("走った"));
  EXPECT_EQ(start, 18);
  EXPECT_EQ(std::string(logic->vzGetSentenceJ(14, start, end)), Utf8ToCp932("犬が走った。"));
  EXPECT_EQ(start, 14);
  // The replaced word took the alternative's part of speech and its entry the alternative's.
  const Sentence_V& first = logic->Table().Sentences()[0];
  EXPECT_EQ(first.targetWords[1].partOfSpeech, 23);
  EXPECT_EQ(first.targetWords[1].length, 4);
  EXPECT_EQ(first.entries[1].dictionaryId, 7);
  EXPECT_EQ(first.entries[1].dictionaryWordLength, 2);
  // The engine was asked about the word as the list was made.
  EXPECT_EQ(Engine().alternativeRequests.back().targetWord, u"寝る");
  // A request for a list leaves this at -1, so 1 also shows that the last request was for the
  // chosen word.
  EXPECT_EQ(Engine().alternativeRequests.back().chosen, 1);
  EXPECT_TRUE(boxes.texts.empty());
}

// 、 separates two words of one sentence. ああ grows from two characters to four, so いい moves from
// character 3 to 5, which is byte 10.
TEST_F(FrameLogic, ALaterWordOfTheSentenceMovesByTheChangeInCharacters) {
  EngineSentence s;
  s.entries = {{1, 1}, {1, 1}};
  s.sourceWords = {{0, 1, 1, 0}, {2, 1, 1, 1}};
  s.translation = u"ああ、いい";
  s.targetWords = {{0, 2, 1, 0}, {3, 2, 1, 1}};
  s.consumed = 3;
  Run("a b", {s});
  Engine().alternatives = {{u"うううう", 1, 1, 1}};
  std::vector<std::string> list;
  ASSERT_EQ(logic->vzGetReplaceList(0, list), 1);
  std::string text;
  ASSERT_EQ(logic->vzReplaceAltWord(0, text), 8);
  const Sentence_V& got = logic->Table().Sentences()[0];
  EXPECT_EQ(got.targetText, u"うううう、いい");
  EXPECT_EQ(got.targetWords[1].start, 5);
  long start = 0, end = 0;
  EXPECT_EQ(std::string(logic->vzGetWordEtoJ(2, start, end)), Utf8ToCp932("いい"));
  EXPECT_EQ(start, 10);
}

// The two calls report failure differently: vzGetReplaceList throws and shows nothing, while
// vzReplaceAltWord returns 0 and shows a box when the engine fails. A position without a word is
// no failure and just gives 0.
TEST_F(FrameLogic, AlternativesFailWithoutRecordsOrWithAWrongAnswer) {
  Run(kTwoSentences, TwoSentences());
  Engine().alternatives = {{u"寝る", 21, 1, 1}, {u"眠りこむ", 23, 2, 7}};
  std::vector<std::string> list;
  EXPECT_EQ(logic->vzGetReplaceList(7, list), 0);  // no word there
  EXPECT_EQ(logic->vzGetReplaceList(100, list), 0);
  // The engine's or the array checks' failures reach the caller; no box.
  Engine().alternativesResult = E_FAIL;
  EXPECT_THROW(logic->vzGetReplaceList(9, list), long);
  Engine().alternativesResult = S_OK;
  Engine().spoilAlternatives = [](VARIANT*, VARIANT* poses, VARIANT*, VARIANT*) {
    VariantClear(poses);
    *poses = Variant::fromI4(1);
  };
  EXPECT_THROW(logic->vzGetReplaceList(9, list), long);
  Engine().spoilAlternatives = [](VARIANT*, VARIANT*, VARIANT* lengths, VARIANT*) {
    VariantClear(lengths);
    // One element, where the other lists have one for each of the two alternatives.
    Variant one = SentenceArrays({{{1, 1}}, {}, {}, 0, u""})[0];
    // Copies the array, so the answer stays valid when the local Variant is destroyed.
    VariantCopy(lengths, &one);
  };
  EXPECT_THROW(logic->vzGetReplaceList(9, list), long);
  EXPECT_TRUE(boxes.texts.empty());
  Engine().spoilAlternatives = nullptr;
  // Makes a good list again, which the replacements below need; the last attempts all failed.
  ASSERT_EQ(logic->vzGetReplaceList(9, list), 2);

  std::string text = "stale";
  // An index the list did not have: nothing, and the engine is not asked.
  const size_t asked = Engine().alternativeRequests.size();
  // The list has two items, so 2 is the first index past its end.
  EXPECT_EQ(logic->vzReplaceAltWord(2, text), 0);
  EXPECT_EQ(logic->vzReplaceAltWord(-1, text), 0);
  EXPECT_EQ(Engine().alternativeRequests.size(), asked);
  EXPECT_TRUE(text.empty());
  // No text from the engine: nothing.
  Engine().chosenTextNull = true;
  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 0);
  // A failure is shown with the engine's error information.
  Engine().chosenTextNull = false;
  Engine().chosenResult = E_INVALIDARG;
  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  // The box joins the engine's own source and description, the system's text for the result code
  // and, last, the label of the failing step.
  EXPECT_EQ(boxes.texts[0],
            "[ZorvVzcore.TranslationEngine] no such alternative\nThe parameter is incorrect.\n"
            "CVelzaFrame::vzReplaceAltWord() #1\n");
  EXPECT_EQ(std::string(logic->vzGetTranslatedJ()), Utf8ToCp932("猫が寝る。犬が走った。"));
}

TEST_F(FrameLogic, ANewTranslationOrAClearEndsTheAlternativeQuery) {
  Run(kTwoSentences, TwoSentences());
  Engine().alternatives = {{u"寝る", 21, 1, 1}, {u"眠りこむ", 23, 2, 7}};
  std::vector<std::string> list;
  ASSERT_EQ(logic->vzGetReplaceList(9, list), 2);
  logic->vzClearInformation();
  std::string text;
  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 0);
  // The whole texts stay after a clear.
  EXPECT_STREQ(logic->vzGetTranslatedE(), kTwoSentences);

  Run(kTwoSentences, TwoSentences());
  ASSERT_EQ(logic->vzGetReplaceList(9, list), 2);
  logic->vzTranslateEx("Another.");
  EXPECT_EQ(logic->vzReplaceAltWord(1, text), 0);
  // The last request is still the one for the list, so the refused replacement never reached the
  // engine.
  EXPECT_EQ(Engine().alternativeRequests.back().chosen, -1);
}

TEST_F(FrameLogic, InitializationNeedsTheAlternativeWordsOfTheEngine) {
  // The old logic refers to the CVelza object that is replaced below, so it has to go first.
  logic.reset();
  // Must be set before the new engine is made; later it would have no effect on it.
  servers->prepareEngine = [](FakeEngine& e) { e.answersAlternateWord = false; };
  velza = std::make_unique<CVelza>();
  logic = std::make_unique<VelzaFrameLogic>(*velza, window);
  boxes.Clear();
  EXPECT_THROW(logic->vzInitialize(), long);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaFrame::vzInitialize() #1"});
}

TEST_F(FrameLogic, TheTypeLibraryIsRegisteredForThisLibrary) {
  EXPECT_EQ(logic->RegisterMyTypeLib(), 0);
  EXPECT_TRUE(boxes.texts.empty());
  std::string path;
  platform::registry::HKEY key = nullptr;
  // Stops the test on failure, since the value is read through this key.
  ASSERT_EQ(platform::registry::RegOpenKeyEx(platform::registry::HKEY_CLASSES_ROOT,
                                             "TypeLib\\{2653DFD1-363C-11D2-B24B-006008C3D39C}\\1.0\\0\\linux",
                                             0, 0x20019, &key),
            platform::registry::ERROR_SUCCESS);
  platform::registry::RegGetString(key, nullptr, &path);
  platform::registry::RegCloseKey(key);
  // Only the file name is compared, as the directory depends on where the library was built.
  EXPECT_NE(path.find("libvzclient.so"), std::string::npos) << path;
}

}  // namespace
}  // namespace vzclient::testing

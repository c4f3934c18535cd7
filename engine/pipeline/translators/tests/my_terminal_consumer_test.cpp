/*
 * Runs MyTerminalConsumer on scripted tokens and fake clients, and checks what reaches the sink
 * and the progress object. The fixture plays the upstream stages: Word and End build the token
 * stream and, along with it, fill the stores in which the consumer looks up texts and sentences. A
 * test scripts the tokens first, then makes the consumer and calls Step once, which works through
 * the whole script unless it throws.
 */
#include "engine/pipeline/translators/my_terminal_consumer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/translators/tests/fake_client.h"
#include "engine/pipeline/translators/user_canceled_exception.h"

namespace ej {
namespace {

// A consumer from Make keeps pointers into this object, so the fixture must outlive it and stay
// where it is. `factory` is declared before `upstream`, which is built from it.
struct ConsumerFixture {
  TokenFactory factory;
  TokenTextStore texts;
  SentenceTokensDatabase sentences;
  testing::ScriptedProducer upstream{factory};
  std::vector<Token> sentence;  // tokens since the last end, filed at each End()
  std::map<std::uint32_t, std::vector<TranslatedWordLinks>> words;

  // Puts one token in three places: the stream, the text store and the list of the open sentence.
  // Tokens added through `upstream.Text` are not in that list.
  Token Word(std::string_view text) {
    const Token t = upstream.Add(tk::Word);
    texts.SetText(t, text);
    sentence.push_back(t);
    return t;
  }
  Token End() {
    const Token t = upstream.Add(tk::EndOfSentence);
    sentence.push_back(t);
    // The list includes the end token and is filed under it, so a sentence is found by its end;
    // clearing the list starts the next one.
    sentences.Put(t, sentence);
    sentence.clear();
    return t;
  }
  std::unique_ptr<MyTerminalConsumer> Make(ITranslationSink* sink,
                                           ISimpleTranslationProgress* progress = nullptr,
                                           MyProducer* source = nullptr) {
    return std::make_unique<MyTerminalConsumer>(
        &upstream, sink, progress, &texts, source,
        [this](Token eos) -> const std::vector<TranslatedWordLinks>* {
          auto it = words.find(SerialOf(eos));
          // Null means that no words were scripted for this sentence; otherwise the pointer leads
          // into `words`, so a test fills that map before Step.
          return it == words.end() ? nullptr : &it->second;
        },
        &sentences);
  }
};

TEST(MyTerminalConsumer, WritesEachSentenceAsPlainTextAndNotTheTail) {
  ConsumerFixture f;
  f.Word("Hello");
  f.upstream.Text("!");
  f.End();
  f.End();  // an empty sentence is still written, as an empty string
  f.Word("a\nb");
  f.upstream.Text("\n");
  f.End();
  f.Word("tail");
  auto sink = testing::FakeSink::create();
  auto consumer = f.Make(sink.get());
  EXPECT_FALSE(consumer->Step());
  // The line feed inside the word's text comes out as CR LF, while the one sent on its own stays a
  // bare LF here, where the consumer has no source producer. "tail" is missing because no end
  // follows it.
  EXPECT_EQ(sink->writes, (std::vector<std::u16string>{u"Hello!", u"", u"a\r\nb\n"}));
}

TEST(MyTerminalConsumer, FancySinkGetsTheWordArraysInOrder) {
  ConsumerFixture f;
  const Token the = f.Word("The");
  f.Word(" ");
  const Token cat = f.Word("cat");
  // The rows below give id, target part of speech, dictionary length and source part of speech,
  // then source and target tokens. In "The cat" the tokens {the, cat} start at 0 with length 3 + 1
  // + 3 = 7, the blank between them included, and {cat} alone starts at 4 with length 3.
  const Token eos = f.End();
  // Pass-through output: the target tokens are the source tokens.
  f.words[SerialOf(eos)] = {
      {-5, 0x21, 3, 0x1001, {the}, {the}},
      {30002, 0x22, 7, 0x1002, {the, cat}, {cat}},
      {1, 0, 0, 0, {}, {}},  // found nowhere: start and length 0
  };
  f.Word("Next");
  f.End();
  auto sink = testing::FakeFancySink::create();
  auto consumer = f.Make(sink.get());
  ASSERT_TRUE(consumer->fancy());
  consumer->Step();
  EXPECT_EQ(sink->plainWrites, 0);
  ASSERT_EQ(sink->sentences.size(), 2u);
  const testing::SentenceCall& s = sink->sentences[0];
  using V = std::vector<std::uint32_t>;
  EXPECT_EQ(s.arrays[0], (V{0xFFFFFFFBu, 30002, 1}));  // dictionary ids, sign-extended
  EXPECT_EQ(s.arrays[1], (V{3, 7, 0}));                // dictionary word lengths
  EXPECT_EQ(s.arrays[2], (V{0, 0, 0}));                // source starts
  EXPECT_EQ(s.arrays[3], (V{3, 7, 0}));                // source lengths: "The", "The cat"
  EXPECT_EQ(s.arrays[4], (V{0x1001, 0x1002, 0}));      // source parts of speech
  EXPECT_EQ(s.arrays[5], (V{0, 1, 2}));
  EXPECT_EQ(s.arrays[6], (V{0, 4, 0}));  // target starts
  EXPECT_EQ(s.arrays[7], (V{3, 3, 0}));  // target lengths
  EXPECT_EQ(s.arrays[8], (V{0x21, 0x22, 0}));
  EXPECT_EQ(s.arrays[9], (V{0, 1, 2}));
  EXPECT_EQ(s.consumed, 7);
  EXPECT_EQ(s.text, u"The cat");
  // A sentence without words: ten empty arrays and still its text.
  for (const V& a : sink->sentences[1].arrays) EXPECT_TRUE(a.empty());
  EXPECT_EQ(sink->sentences[1].text, u"Next");
}

TEST(MyTerminalConsumer, ProgressNotesFollowTheFrequency) {
  struct Case {
    float frequency;
    HRESULT frequencyResult;
    std::vector<std::uint32_t> ticks;  // the clock at each reading
    std::size_t notes;
  };
  // The ticks of the last case fit three checks, at 500, 1200 and 2300: the first is too early,
  // the other two lead to notes, and the clock is read again after each note (1300 and 2400).
  const Case cases[] = {
      {0.0f, S_OK, {}, 3},                             // after every sentence
      {-1.0f, S_OK, {}, 0},                            // none
      {0.0f, E_FAIL, {}, 0},                           // frequency unknown: none
      {1.0f, S_OK, {500, 1200, 1300, 2300, 2400}, 2},  // at 1200 and at 2300
  };
  for (const Case& c : cases) {
    ConsumerFixture f;
    for (int i = 0; i < 3; ++i) {
      f.Word("w");
      f.End();
    }
    auto sink = testing::FakeSink::create();
    auto progress = testing::FakeProgress::create();
    progress->frequency = c.frequency;
    progress->frequencyResult = c.frequencyResult;
    auto consumer = f.Make(sink.get(), progress.get());
    std::size_t tick = 0;
    if (!c.ticks.empty()) {
      // Past the last tick the clock stands still instead of running off the vector; the check for
      // an empty list keeps `size() - 1` from wrapping.
      consumer->SetClock([&]() { return c.ticks[std::min(tick++, c.ticks.size() - 1)]; });
    }
    consumer->Step();
    EXPECT_EQ(progress->notes.size(), c.notes) << c.frequency;
  }
}

TEST(MyTerminalConsumer, ProgressCountsTheSourceAndAFailingNoteStopsNotes) {
  TokenFactory factory;
  TokenTextStore texts;
  SentenceTokensDatabase sentences;
  auto source = testing::FakeSource::create();
  source->chunks = {u"ab"};
  MyProducer producer(&factory, source.get());
  // Each byte of the source followed by an end.
  struct Ends : Producer {
    MyProducer* p;
    TokenFactory* f;
    bool end = false;
    Token NextToken() override {
      // Flipped before use, so the calls give a, end, b, end and then the source's own end of
      // text.
      end = !end;
      return end ? p->NextToken() : f->NewToken(tk::EndOfSentence);
    }
  } upstream;
  upstream.p = &producer;
  upstream.f = &factory;
  auto sink = testing::FakeSink::create();
  auto progress = testing::FakeProgress::create();
  progress->noteResult = E_FAIL;
  MyTerminalConsumer consumer(&upstream, sink.get(), progress.get(), &texts, &producer, nullptr, &sentences);
  consumer.Step();
  // Only "a" has been read when the first sentence ends, so the note says 1. The count below still
  // goes on to 2 after the notes have stopped.
  EXPECT_EQ(progress->notes, (std::vector<int>{1}));  // the second note is never tried
  EXPECT_EQ(consumer.progress_count(), 2);
  EXPECT_EQ(sink->writes.size(), 2u);
}

TEST(MyTerminalConsumer, FailuresReachTheCaller) {
  ConsumerFixture f;
  f.Word("w");
  f.End();
  auto sink = testing::FakeSink::create();
  sink->failWith = E_OUTOFMEMORY;
  auto failing = f.Make(sink.get());
  try {
    failing->Step();
    FAIL() << "no exception";
  } catch (const HResultError& e) {
    EXPECT_EQ(e.code, E_OUTOFMEMORY);
  }
  auto cancelled = f.Make(testing::FakeSink::create().get());
  // Set before this consumer's first Step, so the exception does not depend on what the other
  // consumer left in the script.
  cancelled->Cancel();
  EXPECT_THROW(cancelled->Step(), UserCanceledException);
}

}  // namespace
}  // namespace ej

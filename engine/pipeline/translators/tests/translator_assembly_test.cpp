#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/translation_core_lock.h"
#include "engine/pipeline/translators/tests/fake_client.h"
#include "engine/pipeline/translators/translator_factory.h"
#include "engine/pipeline/translators/tsejb_translator.h"
#include "engine/pipeline/translators/user_canceled_exception.h"
#include "platform/text/cp932.h"

namespace ej {
namespace {

TEST(TranslatorAssembly, PlainChainInOrderFromTheTerminalBack) {
  auto source = testing::FakeSource::create();
  auto sink = testing::FakeSink::create();
  TSEJBTranslator t(source.get(), sink.get(), nullptr, {});
  t.Run();
  std::vector<const void*> chain;
  for (Producer* p = t.terminal_consumer().GetProducer(); p != nullptr;) {
    chain.push_back(p);
    auto* consumer = dynamic_cast<Consumer*>(p);
    p = consumer ? consumer->GetProducer() : nullptr;
  }
  const std::vector<const void*> expected = {
      static_cast<Producer*>(&t.pos_retriever()),       static_cast<Producer*>(&t.digit_converter()),
      static_cast<Producer*>(t.GetEtoJTranslator()),    static_cast<Producer*>(&t.sentence_retriever()),
      static_cast<Producer*>(&t.sentence_end_finder()), static_cast<Producer*>(&t.tokenizer()),
      static_cast<Producer*>(&t.source_producer())};
  EXPECT_EQ(chain, expected);
}

TEST(TranslatorAssembly, PassThroughRoundTripGivesTheTextBackSentenceBySentence) {
  auto source = testing::FakeSource::create();
  source->chunks = {u"He left. She stayed.\r\nIntroduction\r\n", u"The end is near. "};
  auto sink = testing::FakeSink::create();
  auto t = MakeTranslator(TranslatorKind::kPlain, source.get(), sink.get(), nullptr, {});
  t->Run();
  // The blank after the last sentence end is never written.
  EXPECT_EQ(sink->writes, (std::vector<std::u16string>{u"He left.", u" She stayed.", u"\r\nIntroduction",
                                                       u"\r\nThe end is near."}));
}

TEST(TranslatorAssembly, FancySinkCountsInTheClientsOwnText) {
  // Bare LF and bare CR line ends: the consumed counts add up to the client's text exactly.
  const std::u16string text = u"First line here.\nSecond one.\rThird and last one.\n";
  auto source = testing::FakeSource::create();
  source->chunks = {text};
  auto sink = testing::FakeFancySink::create();
  TSEJBTranslator t(source.get(), sink.get(), nullptr, {});
  t.Run();
  int consumed = 0;
  for (const auto& s : sink->sentences) consumed += s.consumed;
  // All but the line end after the last sentence, which no sentence holds.
  EXPECT_EQ(consumed, static_cast<int>(text.size()) - 1);
  EXPECT_EQ(sink->sentences.size(), 3u);
}

TEST(TranslatorAssembly, DigitModesAndWeights) {
  struct Case {
    int digits;
    int mode;
  };
  for (const Case c : {Case{0, DigitConverter::kToFullWidth}, Case{1, DigitConverter::kToAscii},
                       Case{2, DigitConverter::kPassThrough}}) {
    TranslationSettings settings;
    settings.digits = c.digits;
    auto source = testing::FakeSource::create();
    auto sink = testing::FakeSink::create();
    TSEJBTranslator t(source.get(), sink.get(), nullptr, settings);
    t.Run();
    EXPECT_EQ(t.digit_converter().mode(), c.mode);
  }
  const DictionaryWeights w =
      ComputeDictionaryWeights(std::vector<std::int16_t>{10000, 5, 10001, 150, 151, 30002, 30001, 10000, 0});
  EXPECT_DOUBLE_EQ(w.weights.at(10000), 1.0);
  EXPECT_DOUBLE_EQ(w.weights.at(10001), 1.01);
  EXPECT_DOUBLE_EQ(w.weights.at(5), 2.0);
  EXPECT_DOUBLE_EQ(w.weights.at(150), 3.0);
  EXPECT_DOUBLE_EQ(w.weights.at(151), 3.01);
  EXPECT_DOUBLE_EQ(w.weights.at(30002), 32767.0);
  EXPECT_DOUBLE_EQ(w.weights.at(30001), 2.0);
  EXPECT_DOUBLE_EQ(w.weights.at(0), 2.0);
  EXPECT_EQ(w.weights.size(), 8u);
}

// Counts the Build and ApplySettings calls reaching the seam of the sentence translator, and
// checks that each runs under the translation-core lock.
struct CountingStage : PassThroughSentenceTranslator {
  int wired = 0;
  int applied = 0;
  bool lockHeld = true;
  void SetDictionaryWeights(const DictionaryWeights&) override { ++wired; }
  void ApplySettings(const TranslationSettings&) override {
    ++applied;
    // Another thread cannot take the lock while this one holds it.
    bool taken = false;
    std::thread([&] {
      taken = TranslationCoreLock().try_lock();
      if (taken) TranslationCoreLock().unlock();
    }).join();
    lockHeld = lockHeld && !taken;
  }
};

TEST(TranslatorAssembly, SecondRunDoesNotRewireAndSettingsApplyUnderTheLock) {
  CountingStage stage;
  SetSentenceTranslatorMaker(
      [&] { return std::unique_ptr<SentenceTranslatorStage>(new PassThroughSentenceTranslator); });
  auto source = testing::FakeSource::create();
  auto sink = testing::FakeSink::create();
  TSEJBTranslator t(source.get(), sink.get(), nullptr, {});
  SetSentenceTranslatorMaker(nullptr);
  t.SetEtoJTranslator(&stage);
  t.Run();
  t.Run();
  EXPECT_EQ(stage.wired, 1);
  EXPECT_EQ(stage.applied, 2);
  EXPECT_TRUE(stage.lockHeld);
}

TEST(TranslatorAssembly, CancelStopsTheRun) {
  auto source = testing::FakeSource::create();
  source->chunks = {u"One. Two. Three."};
  auto sink = testing::FakeSink::create();
  auto t = MakeTranslator(TranslatorKind::kPlain, source.get(), sink.get(), nullptr, {});
  t->Cancel();
  EXPECT_THROW(t->Run(), UserCanceledException);
  EXPECT_TRUE(sink->writes.empty());
}

// Past the wrap of the token serials every sentence is still its own: no text, sentence list or
// label period of a token 8,388,608 tokens back is found under a new token.
TEST(TranslatorAssembly, SentencesPastTheSerialWrapAreTheirOwn) {
  std::u16string first;
  std::u16string second;
  for (int i = 0; i < 1000; ++i) {
    first += u"Sentence number " + platform::text::Utf8ToUtf16(std::to_string(i)) + u" is here. ";
    second += u"And " + platform::text::Utf8ToUtf16(std::to_string(i * 7)) + u" goes there. ";
  }
  auto source = testing::FakeSource::create();
  source->chunks = {first, second};
  auto sink = testing::FakeFancySink::create();
  TSEJBTranslator t(source.get(), sink.get(), nullptr, {});
  // The second chunk's tokens reuse the serials of the first chunk's, which the stores still
  // hold.
  source->onRead = [&](int read) {
    if (read == 2) t.token_factory().SkipTo(TokenFactory::kSerialCount);
  };
  t.Run();
  ASSERT_EQ(sink->sentences.size(), 2000u);
  std::u16string written;
  int consumed = 0;
  for (const auto& s : sink->sentences) {
    written += s.text;
    consumed += s.consumed;
  }
  const std::u16string all = first + second;
  const std::u16string expected = all.substr(0, all.size() - 1);  // the last blank is no sentence's
  EXPECT_TRUE(written == expected) << "a sentence past the wrap was written wrong";
  EXPECT_EQ(consumed, static_cast<int>(expected.size()));
  EXPECT_GT(t.token_factory().count(), TokenFactory::kSerialCount);
}

}  // namespace
}  // namespace ej

#include "engine/pipeline/translators/eos_detector.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline/tokens/testing/scripted_producer.h"
#include "engine/pipeline/tokens/token_factory.h"

namespace ej {
namespace {

TEST(EOSDetector, FindsOneSentenceAtATime) {
  TokenFactory factory;
  testing::ScriptedProducer source(factory);
  source.Text("He left. She stayed.");
  EXPECT_EQ(FindNextSentence(source, 0, {}), "He left.");
  testing::ScriptedProducer again(factory);
  again.Text("He left. She stayed.");
  EXPECT_EQ(FindNextSentence(again, 8, {}), " She stayed.");
}

TEST(EOSDetector, EdgeCases) {
  struct Case {
    const char* text;
    int count;
    const char* sentence;
  };
  const Case cases[] = {
      {"He left.", 8, ""},                                  // at the end
      {"He left.", 20, ""},                                 // past the end
      {"no end at all", 0, "no end at all"},                // the whole text
      {"one%END%two", 0, "one"},                            // the end token's text is not part of it
      {"\x93\xFA\x96\x7B is here. Next.", 2, " is here."},  // two double-byte characters skipped
  };
  for (const Case& c : cases) {
    TokenFactory factory;
    testing::ScriptedProducer source(factory);
    source.Text(c.text);
    EXPECT_EQ(FindNextSentence(source, c.count, {}), c.sentence) << c.text;
  }
}

TEST(EOSDetector, LineStartAfterTheSkip) {
  // "Introduction" is a short line only when it begins on a new line.
  struct Case {
    const char* text;
    int count;
    const char* sentence;
  };
  const Case cases[] = {
      {"x\n  Introduction\nThe text goes on.", 2, "  Introduction"},
      {"x Introduction\nThe text goes on.", 1, " Introduction\nThe text goes on."},
  };
  for (const Case& c : cases) {
    TokenFactory factory;
    testing::ScriptedProducer source(factory);
    source.Text(c.text);
    EXPECT_EQ(FindNextSentence(source, c.count, {}), c.sentence) << c.text;
  }
}

}  // namespace
}  // namespace ej

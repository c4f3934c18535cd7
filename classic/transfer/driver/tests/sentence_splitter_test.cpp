// Cutting a text into sentences by the reading settings.
#include "classic/transfer/driver/sentence_splitter.h"

#include <gtest/gtest.h>

#include "platform/text/testing/sjis_literal.h"

namespace classic {
namespace {

using Sentences = std::vector<std::string>;

// Gives the default settings with one change applied, so that a table row can state its difference
// in place. A lambda without captures converts to the function pointer; a null pointer leaves the
// defaults.
ReadingSettings With(void (*change)(ReadingSettings&)) {
  ReadingSettings s;
  if (change) change(s);
  return s;
}

// A delimiter that is kept belongs to the sentence it ends, and what follows opens the next one:
// in "Hi! OK?" the blank goes to " OK?". Tabs and line breaks are dropped even where they end a
// sentence, and a cut with nothing before it makes no sentence, so "b\n\nc" gives two.
TEST(SentenceSplitter, DelimitersAndDroppedCharactersFollowTheSettings) {
  const struct {
    const char* name;
    std::string text;  // UTF-8
    ReadingSettings settings;
    Sentences expected;
  } cases[] = {
      {"kuten ends and stays", "私は本を読む。彼も読む。", {}, {"私は本を読む。", "彼も読む。"}},
      {"no kuten",
       "私は本を読む。彼も読む。",
       With([](ReadingSettings& s) { s.kutenEnds = false; }),
       {"私は本を読む。彼も読む。"}},
      {"half-width kuten", "ｱ｡ｲ", {}, {"ｱ｡", "ｲ"}},
      {"marks end", "Hi! OK? ！？", {}, {"Hi!", " OK?", " ！", "？"}},
      {"marks do not end",
       "Hi! OK?",
       With([](ReadingSettings& s) { s.exclamationEnds = s.questionEnds = false; }),
       {"Hi! OK?"}},
      {"blanks dropped", "a b　c", With([](ReadingSettings& s) { s.keepBlanks = false; }), {"abc"}},
      {"blanks end and stay",
       "a b　c",
       With([](ReadingSettings& s) { s.blankEnds = true; }),
       {"a ", "b　", "c"}},
      {"blanks end and go",
       "a b",
       With([](ReadingSettings& s) { s.blankEnds = true, s.keepBlanks = false; }),
       {"a", "b"}},
      {"periods dropped", "a.b．c", With([](ReadingSettings& s) { s.keepPeriods = false; }), {"abc"}},
      {"periods kept, never ending", "a.b．c", {}, {"a.b．c"}},
      {"tabs and line breaks dropped", "a\tb\r\nc", {}, {"abc"}},
      {"tabs end", "a\tb", With([](ReadingSettings& s) { s.tabEnds = true; }), {"a", "b"}},
      {"line breaks end",
       "a\r\nb\n\nc",
       With([](ReadingSettings& s) { s.lineBreakEnds = true; }),
       {"a", "b", "c"}},
      {"nothing but delimiters", "。。\r\n", {}, {"。", "。"}},
      {"empty", "", {}, {}},
  };
  for (const auto& c : cases) {
    // The splitter works on Shift-JIS, so both the text and the expected sentences are converted
    // from the UTF-8 of the table.
    Sentences expected;
    for (const auto& e : c.expected) expected.push_back(Sjis(e));
    EXPECT_EQ(SplitSentences(Sjis(c.text), c.settings), expected) << c.name;
  }
}

// Without a delimiter a stretch is cut at 240 bytes, or one byte earlier if a two-byte character
// would straddle that place. "a" and 119 characters make 239 bytes, the next character would make
// 241, so the pieces are 239, 240 and 22.
TEST(SentenceSplitter, ALongStretchIsCutAt240BytesWithoutSplittingACharacter) {
  const struct {
    const char* name;
    std::string text;  // Shift-JIS
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"single bytes", std::string(500, 'a'), {240, 240, 20}},
      {"two-byte characters", std::string(250 * 2, '\0'), {240, 240, 20}},
      {"a character across the cut", "a" + std::string(250 * 2, '\0'), {239, 240, 22}},
      {"exactly 240", std::string(240, 'a'), {240}},
  };
  // Each row is copied, because its text is changed below.
  for (auto c : cases) {
    // Fill the two-byte stretches with "あ".
    for (std::size_t i = 0; i + 1 < c.text.size(); ++i) {
      // Zero bytes stand for the characters still to be filled in. The additional step of i passes
      // over the second byte just written, so the pairs stay aligned even behind the single "a".
      if (c.text[i] == '\0') {
        c.text[i] = '\x82';
        c.text[i + 1] = '\xa0';
        ++i;
      }
    }
    std::vector<std::size_t> sizes;
    for (const auto& s : SplitSentences(c.text, {})) sizes.push_back(s.size());
    EXPECT_EQ(sizes, c.sizes) << c.name;
  }
}

// A stretch too long for one sentence is cut where a word ends, never inside one: every piece
// begins with the phrase the stretch repeats, whose only word end is its own.
TEST(SentenceSplitter, ALongStretchIsCutWhereAWordEnds) {
  // In the first row 34 words of 7 bytes make 238, so a cut at 240 would leave "Su" behind and
  // begin the next piece with "nday". The cut has to go back to the blank.
  const struct {
    const char* name;
    const char* word;   // UTF-8, repeated into a stretch of more than 240 bytes
    const char* first;  // how every piece begins
  } cases[] = {
      {"words between blanks", "Sunday ", "Sunday"},
      {"clauses after commas", "今日は、", "今日は"},
      {"particles before the next word", "猫が", "猫"},
      {"particles before a katakana word", "テストの", "テスト"},
  };
  for (const auto& c : cases) {
    std::string text;
    while (text.size() < 600) text += Sjis(c.word);
    const Sentences pieces = SplitSentences(text, {});
    // More than 600 bytes in pieces of at most 240 need at least three, so two cuts or more are
    // checked.
    ASSERT_GE(pieces.size(), 3u) << c.name;
    std::string joined;
    for (const auto& p : pieces) {
      EXPECT_LE(p.size(), kSentenceBytes) << c.name;
      // rfind from position 0 can match only at the very beginning, which makes this a test of how
      // the piece starts.
      EXPECT_EQ(p.rfind(Sjis(c.first), 0), 0u) << c.name << ": " << p;
      joined += p;
    }
    // The blank or comma at a cut stays in one of the two pieces: put together again, they give
    // the text byte for byte.
    EXPECT_EQ(joined, text) << c.name;
  }
}

// 0x82 opens a two-byte character whose second byte is missing. The splitter takes it as a byte by
// itself, neither reading past the end nor dropping it.
TEST(SentenceSplitter, ALeadByteAtTheEndIsKeptAlone) {
  EXPECT_EQ(SplitSentences("ab\x82", {}), Sentences{"ab\x82"});
  // The list ends each sentence with a line break, the last one included.
  EXPECT_EQ(SentenceList({"a", "b"}), "a\r\nb\r\n");
}

}  // namespace
}  // namespace classic

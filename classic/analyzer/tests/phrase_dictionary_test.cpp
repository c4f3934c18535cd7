#include "classic/analyzer/phrase_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;
using classic::testing::TempDir;

PhraseDictionary Phrases(std::initializer_list<std::pair<const char*, const char*>> list) {
  PhraseDictionary d;
  for (const auto& [japanese, english] : list) EXPECT_TRUE(d.Insert({Sjis(japanese), english}));
  return d;
}

TEST(PhraseDictionary, RecordsLoadSortedAndDamagedOnesAreLeftOut) {
  PhraseDictionary d = Phrases({{"ありがとう", "Thank you"}, {"おはよう", "Good morning"}, {"いいえ", "No"}});
  EXPECT_EQ(d[0].japanese, Sjis("ありがとう"));
  EXPECT_EQ(d[1].japanese, Sjis("いいえ"));
  std::string data = d.Serialize();
  ASSERT_EQ(data.size(), 3 * PhraseDictionary::kRecordSize);
  PhraseDictionary loaded;
  EXPECT_EQ(loaded.Parse(data + std::string(10, 'x')), 0u);  // a remainder is ignored
  EXPECT_EQ(loaded.Count(), 3u);
  // A record whose Japanese or English has no NUL in its field is left out.
  std::string damaged = data;
  std::fill(damaged.begin(), damaged.begin() + PhraseDictionary::kJapaneseField, 'x');
  std::fill(damaged.begin() + 2 * PhraseDictionary::kRecordSize + PhraseDictionary::kJapaneseField,
            damaged.end(), 'y');
  EXPECT_EQ(loaded.Parse(damaged), 2u);
  ASSERT_EQ(loaded.Count(), 1u);
  EXPECT_EQ(loaded[0].english, "No");
  EXPECT_EQ(loaded.Parse(std::string(547, '\0')), 0u);
  EXPECT_EQ(loaded.Count(), 0u);
}

TEST(PhraseDictionary, AtMostAHundredPhrases) {
  PhraseDictionary d;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(d.Insert({Sjis("定型") + std::to_string(1000 + i), "x"}));
  EXPECT_FALSE(d.Insert({Sjis("もう一つ"), "x"}));
  d.Remove(0);
  EXPECT_TRUE(d.Insert({Sjis("もう一つ"), "x"}));
  PhraseDictionary small;
  EXPECT_FALSE(small.Insert({std::string(241, 'a'), "x"}));
  EXPECT_FALSE(small.Insert({"a", std::string(307, 'b')}));
}

TEST(PhraseDictionary, AFailedSaveKeepsThePreviousFile) {
  TempDir dir;
  const std::string path = dir.path + PhraseDictionary::kFileName;
  PhraseDictionary d = Phrases({{"はい", "Yes"}});
  std::string message;
  ASSERT_TRUE(d.Save(path, &message));
  std::filesystem::create_directories(path + ".tmp/x");
  d.Insert({Sjis("いいえ"), "No"});
  EXPECT_FALSE(d.Save(path, &message));
  EXPECT_TRUE(d.Modified());
  PhraseDictionary loaded;
  loaded.Load(path);
  EXPECT_EQ(loaded.Count(), 1u);
  loaded.Load(dir.path + "missing.dat");
  EXPECT_EQ(loaded.Count(), 0u);
}

TEST(FixedPhraseMatching, Wildcards) {
  const struct {
    std::vector<std::pair<const char*, const char*>> phrases;
    const char* sentence;
    std::optional<std::string> english;
  } cases[] = {
      // A star before two fixed characters takes the first three; the period comes back.
      {{{"＊です", "It is *"}}, "日本語です。", "It is " + Sjis("日本語") + "."},
      // The phrase whose first wildcard comes later wins; fixed text before a star beats a star.
      {{{"＊", "any"}, {"こん＊", "later"}, {"＊ちは", "earlier"}}, "こんにちは", "later"},
      {{{"＊", "star alone"}, {"こん＊", "two fixed"}}, "こんばんは", "two fixed"},
      // Without wildcards only the same length matches.
      {{{"こんにちは", "Hello"}}, "こんにちは。", "Hello."},
      {{{"こんにちは", "Hello"}}, "こんにちはは", std::nullopt},
      // A run of two ？ takes exactly two characters, put in once for a run of "?".
      {{{"第？？図参照", "Refer to figure ??."}}, "第１２図参照。", "Refer to figure 12."},
      {{{"第？？図参照", "Refer to figure ??."}}, "第１図参照", std::nullopt},
      {{{"第？図参照", "Refer to figure ?."}}, "第３図参照", "Refer to figure 3."},
      // A star that matches nothing removes the "*".
      {{{"はい＊", "Yes*!"}}, "はい", "Yes!"},
      // The English is normalised: full-width letters become ASCII.
      {{{"やあ", "Ｈｉ"}}, "やあ！", std::nullopt},
      {{{"やあ", "Ｈｉ"}}, "やあ", "Hi"},
  };
  for (const auto& c : cases) {
    PhraseDictionary d;
    for (const auto& [japanese, english] : c.phrases) ASSERT_TRUE(d.Insert({Sjis(japanese), Sjis(english)}));
    EXPECT_EQ(MatchFixedPhrase(Euc(c.sentence), d), c.english) << c.sentence;
  }
  EXPECT_EQ(MatchFixedPhrase(Euc("はい"), PhraseDictionary{}), std::nullopt);
}

}  // namespace

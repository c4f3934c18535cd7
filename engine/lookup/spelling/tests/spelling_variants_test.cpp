#include "engine/lookup/spelling/spelling_variants.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ej {
namespace {

class Collect : public SpellingVariantOutput {
 public:
  void Output(const char* variant) override { variants.emplace_back(variant); }
  std::vector<std::string> variants;
};

std::vector<std::string> Variants(const std::string& word) {
  Collect c;
  SpellingVariants(word.c_str(), c);
  return c.variants;
}

using V = std::vector<std::string>;

TEST(SpellingVariants, GiveTheBritishAndAmericanSpellingsAndPluralsInRuleOrder) {
  struct Case {
    const char* word;
    V expected;
  } cases[] = {
      {"colour", {"color"}},
      {"favourite", {"favorite"}},
      {"realised", {"realized"}},
      {"anaemia", {"anemia"}},
      {"travelling", {"traveling"}},
      {"traveled", {"travelled"}},
      {"hippopotami", {"hippopotamuses"}},
      {"cactuses", {"cacti"}},
      {"catalogue", {"catalog"}},
      {"bureaux", {"bureaus"}},
      {"formulae", {"formule", "formulas"}},
      {"centre", {"center"}},
      {"organisation", {"organization"}},
      {"exercise", {"exercize"}},
      {"colours", {"colors"}},
      {"cacti", {}},          // the stem of 3 bytes is below the rule's 6
      {"as", {"ae"}},         // too short for the infix rules, not for the suffix rules
      {"COLOUR", {"COLor"}},  // the infix is found without case, replaced as stored
      {"table", {}},
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the memo where it can
    for (const Case& c : cases) {
      EXPECT_EQ(Variants(c.word), c.expected) << c.word << " pass " << pass;
    }
  }
}

TEST(SpellingVariants, EveryOccurrenceOfAnInfixGivesItsOwnVariant) {
  EXPECT_EQ(Variants("aeroaeon"), (V{"eroaeon", "aeroeon"}));
}

TEST(SpellingVariants, WordsSharingAMemoSlotNeverAnswerForEachOther) {
  ClearSpellingVariantMemo();
  // "colour" and "coluor" have the same byte sum, so the same slot.
  EXPECT_EQ(Variants("colour"), V{"color"});
  EXPECT_EQ(Variants("coluor"), V{});
  EXPECT_EQ(Variants("colour"), V{"color"});
  // A word with two variants withdraws its slot; the empty word then finds nothing stale.
  EXPECT_EQ(Variants("formulae"), (V{"formule", "formulas"}));
  EXPECT_EQ(Variants("formulae"), (V{"formule", "formulas"}));
  EXPECT_EQ(Variants(""), V{});
  // Words of 25 bytes or more are computed every time.
  const std::string longWord = "xinternationalisationtres";
  ASSERT_EQ(longWord.size(), 25u);
  EXPECT_EQ(Variants(longWord), V{"xinternationalisationters"});
  EXPECT_EQ(Variants(longWord), V{"xinternationalisationters"});
}

// The memo is process-wide; callers on several threads (sentence lookups of two jobs, an
// alternative-word request) take turns under the translation-core lock and always get the
// variants of their own words.
TEST(SpellingVariants, ThreadsSharingTheMemoEachGetTheirOwnWordsVariants) {
  const std::vector<std::pair<std::string, V>> words = {{"colour", {"color"}},
                                                        {"coluor", {}},
                                                        {"centre", {"center"}},
                                                        {"travelling", {"traveling"}},
                                                        {"formulae", {"formule", "formulas"}},
                                                        {"catalogue", {"catalog"}}};
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20000; ++i) {
        const auto& [word, expected] = words[static_cast<std::size_t>(i + t) % words.size()];
        if (Variants(word) != expected) ++failures[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(ApplySuffixPattern, MatchesClassesAndRefusesShortStemsAndSmallBuffers) {
  struct Case {
    const char* word;
    const char* pattern;
    const char* replacement;
    int minimumStem;
    std::size_t size;
    const char* expected;  // null: no match
  } cases[] = {
      {"churches", "hes", "h", 0, 160, "church"},
      {"plays", "Vys", "Vy", 0, 160, "play"},
      {"pllys", "Vys", "Vy", 0, 160, nullptr},  // l is no vowel
      {"hippopotami", "Ci", "Cuses", 6, 91, "hippopotamuses"},
      {"cacti", "Ci", "Cuses", 6, 91, nullptr},
      {"s", "s", "", 0, 160, ""},                  // matches; the affix rules refuse the empty result
      {"as", "ses", "s", 0, 160, nullptr},         // the word is shorter than the pattern
      {"CHURCHES", "hes", "h", 0, 160, "CHURCh"},  // literal bytes compare without case
      {"churches", "hes", "h", 0, 6, nullptr},     // stem 5 + 1 + NUL does not fit in 6
      {"batted", "CCed", "C", 0, 160, "bat"},      // the second C must repeat the first
      {"barted", "CCed", "C", 0, 160, nullptr},
      {"barted", "DDed", "DD", 0, 160, "bart"},
  };
  for (const Case& c : cases) {
    char out[160] = "untouched";
    const bool matched = ApplySuffixPattern(out, c.size, c.word, c.replacement, c.pattern, c.minimumStem);
    EXPECT_EQ(matched, c.expected != nullptr) << c.word << " " << c.pattern;
    EXPECT_STREQ(out, c.expected != nullptr ? c.expected : "untouched") << c.word << " " << c.pattern;
  }
}

}  // namespace
}  // namespace ej

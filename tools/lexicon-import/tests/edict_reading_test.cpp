// EDICT lines split into senses, and WordNet read from its own line formats.
#include <gtest/gtest.h>

#include <vector>

#include "lexicon/edict_entry.h"
#include "lexicon/english_inflection.h"
#include "wordnet_fixture.h"

namespace lexicon {
namespace {

using Strings = std::vector<std::string>;

TEST(EdictLine, SensesCarryTheirTags) {
  auto e = ParseEdictLine("〇 [ゼロ] /(n) (1) zero/nought/nil/(n) (2) (uk) nothing/zilch/(P)/");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->written, "〇");
  EXPECT_EQ(e->reading, "ゼロ");
  EXPECT_TRUE(e->common);
  ASSERT_EQ(e->senses.size(), 2u);
  EXPECT_EQ(e->senses[0].glosses, (Strings{"zero", "nought", "nil"}));
  EXPECT_EQ(e->senses[1].misc, (Strings{"uk"}));
  EXPECT_EQ(e->senses[1].glosses, (Strings{"nothing", "zilch"}));
}

TEST(EdictLine, SequenceNumberOfEdict2LinesIsNoGloss) {
  auto e = ParseEdictLine("語 [ご] /(n) word/term/(P)/EntL1234567X/");
  ASSERT_TRUE(e);
  ASSERT_EQ(e->senses.size(), 1u);
  EXPECT_EQ(e->senses[0].glosses, (Strings{"word", "term"}));
  EXPECT_TRUE(e->common);
}

TEST(EdictLine, PartOfSpeechCarriesOverAndFieldsAndQualifiersAreSeparated) {
  auto e = ParseEdictLine("開く [ひらく] /(v5k,vi) (1) to open (e.g. a door)/(2) (comp) to open (a file)/");
  ASSERT_TRUE(e);
  ASSERT_EQ(e->senses.size(), 2u);
  EXPECT_EQ(e->senses[1].pos, (Strings{"v5k", "vi"}));  // carried from sense 1
  EXPECT_EQ(e->senses[1].fields, (Strings{"comp"}));
  EXPECT_EQ(e->senses[0].glosses, (Strings{"to open"}));
  EXPECT_FALSE(e->common);
  auto kana = ParseEdictLine("ヽ /(unc) repetition mark in katakana/");
  ASSERT_TRUE(kana);
  EXPECT_EQ(kana->reading, "");
  EXPECT_EQ(kana->senses[0].pos, (Strings{"unc"}));
}

TEST(EdictLine, LinesThatAreNoEntryGiveNothing) {
  for (const char* line : {"", "no-gloss-fields", "語 [ご /(n) word/", "語 [ご] (n) word",
                           "語 [ご] /(n) word (open/", "語 [ご] /(P)/", " /(n) x/"})
    EXPECT_FALSE(ParseEdictLine(line)) << line;
  EXPECT_FALSE(ParseEdictLine(std::string_view("語\0 [ご] /(n) word/", 21)));
  EXPECT_FALSE(ParseEdictLine("語\t語 [ご] /(n) word/"));
}

TEST(WordNetFixture, LemmasFormsValencyAndClasses) {
  WordNet wn = testing::FixtureWordNet();
  EXPECT_TRUE(wn.Has(WordNetPos::kNoun, "post office"));
  EXPECT_TRUE(wn.Has(WordNetPos::kNoun, "Apple"));
  EXPECT_FALSE(wn.Has(WordNetPos::kVerb, "apple"));
  EXPECT_EQ(wn.Irregular(WordNetPos::kVerb, "eat"), (Strings{"ate", "eaten"}));
  EXPECT_EQ(wn.NounFile("apple"), 13);
  EXPECT_FALSE(wn.NounFile("pear"));
  struct Case {
    const char* verb;
    bool transitive, intransitive;
  } cases[] = {
      {"eat", true, true},     {"open", true, true}, {"go", false, true},
      {"depend", false, true}, {"lie", false, true},  // frame 8 belongs to the synset's second word only
      {"pear", false, false}};
  for (const Case& c : cases) {
    VerbValency v = wn.Valency(c.verb);
    EXPECT_EQ(v.transitive, c.transitive) << c.verb;
    EXPECT_EQ(v.intransitive, c.intransitive) << c.verb;
  }
}

TEST(EnglishInflection, RegularAndIrregularForms) {
  WordNet wn = testing::FixtureWordNet();
  struct NounCase {
    const char* noun;
    const char* plural;
  } nouns[] = {{"apple", "apples"},   {"box", "boxes"},      {"city", "cities"},
               {"day", "days"},       {"child", "children"}, {"post office", "post offices"},
               {"church", "churches"}};
  for (const auto& c : nouns) EXPECT_EQ(NounPlural(wn, c.noun), c.plural) << c.noun;
  struct VerbCase {
    const char* verb;
    const char *third, *past, *participle, *gerund;
  } verbs[] = {
      {"eat", "eats", "ate", "eaten", "eating"},
      {"go", "goes", "went", "gone", "going"},
      {"lie", "lies", "lay", "lain", "lying"},
      {"stop", "stops", "stopped", "", "stopping"},
      {"cry", "cries", "cried", "", "crying"},
      {"bake", "bakes", "baked", "", "baking"},
      {"look up", "looks up", "looked up", "", "looking up"},
      {"begin", "begins", "began", "begun", "beginning"},
  };
  for (const auto& c : verbs) {
    VerbForms f = InflectVerb(wn, c.verb);
    EXPECT_EQ(f.third, c.third) << c.verb;
    EXPECT_EQ(f.past, c.past) << c.verb;
    EXPECT_EQ(f.participle, c.participle) << c.verb;
    EXPECT_EQ(f.gerund, c.gerund) << c.verb;
  }
}

}  // namespace
}  // namespace lexicon

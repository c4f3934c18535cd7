/*
 * Runs LookUpDerivedWord on made-up words and names and checks how many readings come out, in
 * which order and under which headword. The cases cover the ending families, capitalised words
 * with and without proper-noun mode, and a name matched by an affix rule.
 */
#include "engine/lookup/derived/derived_word.h"

#include <gtest/gtest.h>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

struct Made {
  std::string headword;
  int pos;
  std::string text;
  std::int16_t pValue;
};

// Each call starts from a new temporary dictionary, so readings from one word cannot be found by
// the next. The results are copied into plain values in output order.
std::vector<Made> Derive(const std::string& word, bool properNoun) {
  Dictionary_EX d = CreateTemporaryDictionary();
  std::vector<Paraphrase_EX> out;
  LookUpDerivedWord(out, word, properNoun, d);
  std::vector<Made> made;
  for (const Paraphrase_EX& p : out) {
    FinePOS_EX f = p.FinePOS();
    made.push_back({f.Entry().Headword(), f.Rep()->POSCode(f.Position()), p.Text(),
                    f.Rep()->PValue(f.Position(), false)});
  }
  return made;
}

TEST(LookUpDerivedWord, GuessesEveryReadingOfTheEndingFamilyForAnUnknownWord) {
  const std::vector<Made> made = Derive("flurbed", false);
  ASSERT_EQ(made.size(), 7u);
  // Follows the name order of the "ed" family: noun, two intransitive and transitive pairs,
  // adjective, adverb.
  const int expectedPos[] = {22, 51, 54, 51, 54, 3, 5};
  const char* expectedText[] = {"zxqUSE_SURFACE_FORM",     "zxqUSE_SURFACE_FORM su-",
                                "zxqUSE_SURFACE_FORM su-", "zxqUSE_SURFACE_FORM su-",
                                "zxqUSE_SURFACE_FORM su-", "zxqUSE_SURFACE_FORM",
                                "zxqUSE_SURFACE_FORM ni"};
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].headword, "flurbed");
    EXPECT_EQ(made[i].pos, expectedPos[i]) << i;
    EXPECT_EQ(made[i].text, expectedText[i]) << i;
  }
  // "ing" has seven names like "ed", while "ly" and the family for other words have five.
  EXPECT_EQ(Derive("flurbing", false).size(), 7u);
  EXPECT_EQ(Derive("flurbly", false).size(), 5u);
  EXPECT_EQ(Derive("flurb", false).size(), 5u);
}

TEST(LookUpDerivedWord, ACapitalisedPluralGetsLowerCaseGuessesAndAProperNounHeadedAsWritten) {
  const std::vector<Made> made = Derive("Smiths", false);
  // Five guesses of the "s" family plus one proper noun, which comes last because that step runs
  // last.
  ASSERT_EQ(made.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(made[i].headword, "smiths") << i;
  EXPECT_EQ(made[5].headword, "Smiths");
  EXPECT_EQ(made[5].pValue, -815);  // PN_PL
  // Proper-noun mode drops the five guesses and leaves only the reading headed as written.
  const std::vector<Made> proper = Derive("Smiths", true);
  ASSERT_EQ(proper.size(), 1u);
  EXPECT_EQ(proper[0].headword, "Smiths");
  const std::vector<Made> london = Derive("London", true);
  ASSERT_EQ(london.size(), 1u);
  EXPECT_EQ(london[0].pValue, -815);  // PN_SING
}

TEST(LookUpDerivedWord, AMacNameTakesTheDerivedFormOnlyRuleAndNoEndingGuesses) {
  const std::vector<Made> made = Derive("MacDonald", false);
  // One reading from the affix rule, then the proper noun; ending guesses would have raised the
  // count to seven.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].headword, "MacDonald");
  EXPECT_EQ(made[0].pos, *FindGrammarSymbol("N"));
  EXPECT_EQ(made[0].text, "{MacDonald}");
  EXPECT_EQ(made[0].pValue, 10856);
  EXPECT_EQ(made[1].pValue, -815);  // PN_SING
}

}  // namespace
}  // namespace ej

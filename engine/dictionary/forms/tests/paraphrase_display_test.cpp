#include "engine/dictionary/forms/paraphrase_display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

TargetSymbol Target(const char* name) {
  const auto table = TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (std::strcmp(table[i], name) == 0) return static_cast<TargetSymbol>(i);
  }
  ADD_FAILURE() << name;
  return 0;
}

GrammarCode Pos(const char* name) { return FindGrammarSymbol(name).value(); }

struct DisplayCase {
  const char* text;    // stored paraphrase (UTF-8 for the kanji)
  const char* target;  // target symbol name
  const char* pos;     // grammar symbol of the English reading
  const char* shown;   // UTF-8
};

class ParaphraseDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ParaphraseDisplayTextTest, Shows) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(ParaphraseDisplayText(Sjis(c.text), Target(c.target), Pos(c.pos)), Sjis(c.shown)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParaphraseDisplayTextTest,
    ::testing::Values(
        // Plain romaji, and texts that are no romaji at all.
        DisplayCase{"toukyou", "N", "N", "とうきょう"}, DisplayCase{"gaQkou", "N", "N", "がっこう"},
        DisplayCase{"xxabc", "N", "N", ""}, DisplayCase{"Tokyo", "N", "N", ""},
        DisplayCase{"hasiru-MO", "N", "N", "はしる"},
        // Coded forms through the conjugation tables' dictionary-form endings.
        DisplayCase{"{書}k-", "VCk", "VT01", "書く"}, DisplayCase{"{見}-", "VV", "VT01", "見る"},
        DisplayCase{"{高}-", "ADJ", "ADJ", "高い"}, DisplayCase{"{静か}-", "NAna", "ADJ", "静かな"},
        DisplayCase{"{走}Q-", "ADJTAcr", "ADJ", "走った"},
        DisplayCase{"{勉強}su-", "Vsu", "VI01", "勉強する"},
        // A target without a table row goes back through the form rule that coded it.
        DisplayCase{"{す}beki-", "NAbeki", "ADJ", "すべき"},
        DisplayCase{"{}s-", "ADJTAtecs", "ADJ", "している"}, DisplayCase{"{書}k-", "VCk", "NP", "書く"},
        // VADJzu has no conjugation category: the adjective rule "zuru" restores the ending, and
        // only for an adjectival reading.
        DisplayCase{"{信}zu-", "VADJzu", "ADJ", "信ずる"}, DisplayCase{"{信}zu-", "VADJzu", "N", "信ず"}));

TEST(ParaphraseDisplayTextTest, UnknownCodedFormsFallBackToTheRomaji) {
  // No rule of the noun kind has the class VCw: the text is converted as it stands.
  EXPECT_EQ(ParaphraseDisplayText("{a}wa", Target("N"), Pos("N")), "a" + Sjis("わ"));
  EXPECT_EQ(ParaphraseDisplayText("", Target("N"), Pos("N")), "");
  EXPECT_EQ(ParaphraseDisplayText("kaki", Target("N"), kFirstInnerNodeCode), Sjis("かき"));
}

TEST(ConjugationTableRowsTest, KeysAndEndings) {
  const auto verbs = ConjugationTableRows(kVerbConjugationTable);
  ASSERT_EQ(verbs.size(), 17u);
  EXPECT_EQ(verbs[0].categoryCode, 42u);
  EXPECT_EQ(verbs[3].categoryCode, 45u);
  EXPECT_STREQ(verbs[3].dictionaryFormEnding, "uru");
  EXPECT_EQ(verbs[16].categoryCode, 41u);
  const auto adjectival = ConjugationTableRows(kAdjectivalConjugationTable);
  ASSERT_EQ(adjectival.size(), 67u);
  EXPECT_EQ(adjectival[0].categoryCode, 101u);
  EXPECT_STREQ(adjectival[0].dictionaryFormEnding, "i");
  EXPECT_STREQ(adjectival[4].dictionaryFormEnding, "");
  EXPECT_EQ(adjectival[10].categoryCode, 0u);
  EXPECT_EQ(adjectival[66].categoryCode, 139u);
  EXPECT_TRUE(ConjugationTableRows(2).empty());
}

}  // namespace
}  // namespace ej

/*
 * Tests the affix rules at two levels. The first tests feed words to the tables and compare the
 * base forms, positions and pattern results, with no dictionary involved. The last one builds noun
 * readings in a temporary dictionary, derives plural readings from them and reads the results
 * back. The expected lists depend on the order of groups and entries, so a change to a table shows
 * up here.
 */
#include "engine/lookup/affix/affix_rules.h"

#include <gtest/gtest.h>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

struct Yield {
  std::string base;
  int position;  // where the next call starts
};

// Drives ApplyAffixRules as a caller does, passing the same position back in. The loop ends
// because a match always moves the position forward and a call without one returns a null rule.
std::vector<Yield> AllYields(const char* word) {
  std::vector<Yield> out;
  int position = 0;
  for (;;) {
    AffixMatch m = ApplyAffixRules(position, word);
    if (m.rule == nullptr) break;
    out.push_back({m.baseForm, position});
  }
  return out;
}

std::vector<std::string> Bases(const char* word) {
  std::vector<std::string> out;
  for (const Yield& y : AllYields(word)) out.push_back(y.base);
  return out;
}

using S = std::vector<std::string>;

TEST(AffixRules, YieldOneBaseFormPerGroupInTableOrder) {
  // churches: R1, R2, R3, R4 (ies entries skipped), R5, R8.
  EXPECT_EQ(Bases("churches"), S(6, "church"));
  // houses: ses to s in R1-R5, then ses to sis before ses to se in R8: never house.
  EXPECT_EQ(Bases("houses"), (S{"hous", "hous", "hous", "hous", "hous", "housis"}));
  // Five groups match the vowel pattern "Vys"; R5 gets the same result from its plain "ys" entry.
  EXPECT_EQ(Bases("plays"), S(6, "play"));
  // Only the fourth and sixth results, from R4 and R8, come from an "ies" entry; the rest lose
  // just the "s".
  EXPECT_EQ(Bases("cities"), (S{"citie", "citie", "citie", "city", "citie", "city"}));
  EXPECT_EQ(Bases("s"), S{});  // an empty base form is no match
  EXPECT_EQ(Bases("table"), S{});
}

TEST(AffixRules, MacAndMcPrefixesKeepTheCapitalAndMarkTheDerivedFormOnlyRule) {
  int position = 0;
  AffixMatch m = ApplyAffixRules(position, "MacDonald");
  EXPECT_EQ(m.baseForm, "Donald");
  EXPECT_FALSE(m.rule->Flag());
  EXPECT_EQ(position, 2);  // past entry 1 of the group
  m = ApplyAffixRules(position, "MacDonald");
  EXPECT_EQ(m.baseForm, "Donald");
  EXPECT_TRUE(m.rule->Flag());
  EXPECT_EQ(m.rule->ResultPValue(0), 10856);
  // A lower-case word keeps a lower-case base form, and both prefix groups answer.
  EXPECT_EQ(Bases("mcintosh"), (S{"intosh", "intosh"}));
  // Removing the prefix leaves nothing, which counts as no match.
  EXPECT_EQ(Bases("Mac"), S{});
}

TEST(AffixRules, PatternsTemplatesAndTranslationTemplates) {
  const AffixRule& r1 = *PluralAffixTable()[0].rule;
  const AffixRule& r6 = *PrefixAffixTable()[0].rule;
  // The text has 'M' at index 11, where the pattern wants '1'; the '1' that follows it is one
  // place too late.
  EXPECT_FALSE(r1.MatchInputPattern("SSSC1101110M1__", 0));
  EXPECT_TRUE(r1.MatchInputPattern("SSSC11011101___", 0));
  EXPECT_FALSE(r1.MatchInputPattern("S", 0));            // the pattern's 1 is not past the text
  EXPECT_TRUE(r1.MatchInputPattern("SSSC11011101", 0));  // the rest of the pattern is '*'
  EXPECT_FALSE(r1.MatchInputPattern("PSSC11011101___", 0));
  EXPECT_FALSE(r1.MatchInputPattern("SSSC11011101___x", 0));  // longer than the pattern
  // Places 3-6 ("C110") and 12-14 ("M0_") come from the text, the others from the template.
  EXPECT_EQ(r1.FillFeatureTemplate("SSSC11011101M0_", 0), "CCCC11002031M0_");
  EXPECT_EQ(r1.FillFeatureTemplate("SSS", 0), "CCC");  // a kept place past the text ends it
  // The template is "@", so the word and the stem have no effect.
  EXPECT_EQ(r1.ExpandTranslation("ie", "churches", "church"), "ie");
  EXPECT_EQ(r6.ExpandTranslation("ie", "MacDonald", "Donald"), "{MacDonald}");
  EXPECT_EQ(r1.InputSymbolIndex(), *FindGrammarSymbol("N"));
  // The rule's code is 0, so the base's code is handed back.
  EXPECT_EQ(r1.ResultCode(134), 134u);
}

std::string Form(const FinePOS_EX& f, int i) {
  FormStringSet s;
  f.Rep()->FormStrings(s, f.Position());
  return s.field[static_cast<std::size_t>(i)].data();
}

// Sets only the first form string, so the other two are left to the star patterns. The class is 3
// so that its reset to 0 in the derived reading can be seen.
FinePOS_EX MakeNoun(const Dictionary_EX& d, const std::string& headword, const char* form1, std::int16_t p0,
                    std::int16_t p1) {
  Entry_EX e = d.AddEntry(headword);
  FinePOS_EX f = e.Rep()->AddFinePOS();
  f.Rep()->SetPOSCode(f.Position(), static_cast<std::int16_t>(*FindGrammarSymbol("N")));
  FormStringSet s;
  // 25 bytes hold the longest form string, 24 characters, and its NUL.
  std::snprintf(s.field[0].data(), 25, "%s", form1);
  f.Rep()->SetFormStrings(f.Position(), s);
  f.Rep()->SetPValue(f.Position(), p0, false);
  f.Rep()->SetPValue(f.Position(), p1, true);
  f.Rep()->SetFinePOSClass(f.Position(), 3);
  Paraphrase_EX q = f.Rep()->AddParaphrase(f.Position());
  q.Rep()->SetParaphraseText(q.Position(), "kyoukai");
  q.Rep()->SetParaphraseInflectionCode(q.Position(), 134);
  SemanticFrame frame = SemanticFrame::Parse("N building");
  q.Rep()->SetSemanticSlots(q.Position(), frame.data());
  return f;
}

TEST(DeriveAffixReading, RewritesFormStringsClassesAndPValuesOfAFittingBaseReading) {
  Dictionary_EX d = CreateTemporaryDictionary();
  // The two p values differ so that the checks below can tell which one was the source.
  FinePOS_EX base = MakeNoun(d, "church", "SSSC11011101M0_", -300, -700);
  Entry_EX derived = d.AddEntry("churches");
  const AffixRule& r1 = *PluralAffixTable()[0].rule;
  ASSERT_TRUE(DeriveAffixReading(r1, "churches", derived, base, "church"));
  FinePOS_EX made = derived.FinePOSes().Current();
  EXPECT_EQ(Form(made, 0), "CCCC11002031M0_");
  EXPECT_EQ(made.Rep()->PValue(made.Position(), false), -700);  // both from the base's PValue 1
  EXPECT_EQ(made.Rep()->PValue(made.Position(), true), -700);
  EXPECT_EQ(made.Rep()->FinePOSClass(made.Position()), 0);
  Paraphrase_EX p = made.Paraphrases().Current();
  EXPECT_EQ(p.Text(), "kyoukai");
  const SemanticSlot* slots = p.Rep()->SemanticSlotsInPlace(p.Position());
  // The base's "building" is replaced, not joined, by the rule's single class.
  EXPECT_EQ(slots[0].Code(0), SemanticClassNumber("human"));
  EXPECT_EQ(slots[0].CodeCount(), 1);

  // R4 keeps the base's slots ("*"); R1 refuses a base reading whose class place is not 1.
  FinePOS_EX other = MakeNoun(d, "box", "SSSC11011106M0_", 0, 0);
  // The digit at index 11 is 6. The refusal comes before any copy, so no reading is added that
  // could be mistaken for the one R4 makes below.
  EXPECT_FALSE(DeriveAffixReading(r1, "boxes", d.AddEntry("boxes"), other, "box"));
  // Index 24 follows the three groups of eight entries for R1 to R3.
  const AffixRule& r4 = *PluralAffixTable()[24].rule;
  Entry_EX boxes = d.AddEntry("boxes");
  ASSERT_TRUE(DeriveAffixReading(r4, "boxes", boxes, other, "box"));
  Paraphrase_EX kept = boxes.FinePOSes().Current().Paraphrases().Current();
  EXPECT_EQ(kept.Rep()->SemanticSlotsInPlace(kept.Position())[0].Code(0), SemanticClassNumber("building"));
}

}  // namespace
}  // namespace ej

/*
 * Checks that FinePOSParaphraseText returns a paraphrase's text without its trailing marker and
 * hands out the target symbol through a pointer. Each paraphrase is built in a temporary
 * dictionary by MakeParaphrase, which stores the target as the inflection code.
 */
#include "engine/analysis/grammar/fine_pos_paraphrase_text.h"

#include <gtest/gtest.h>

#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// A paraphrase of a fresh temporary dictionary entry with the given text and target symbol.
Paraphrase_EX MakeParaphrase(Dictionary_EX& dict, const std::string& text, int target) {
  Entry_EX entry = dict.AddEntry("run");
  FinePOS_EX pos = entry.Rep()->AddFinePOS();
  Paraphrase_EX p = pos.Rep()->AddParaphrase(pos.Position());
  p.Rep()->SetParaphraseText(p.Position(), text);
  p.Rep()->SetParaphraseInflectionCode(p.Position(), target);
  return p;
}

TEST(FinePOSParaphraseTextTest, StripsMarkersAndGivesTheTargetSymbol) {
  Dictionary_EX dict = CreateTemporaryDictionary();
  struct Case {
    const char* text;
    int target;
    const char* expected;
  };
  // Only the hyphen that belongs to "-MO" goes, so "{hasi}r--MO2" keeps its first one. The last
  // two texts give an empty result, yet their target symbol is still reported.
  const Case cases[] = {
      {"{hasi}r--MO2", 17, "{hasi}r-"}, {"hasiru-MO", 5, "hasiru"}, {"Tokyo", 3, ""}, {"xxabc", 1, ""}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a missing write shows up.
    TargetSymbol target = 999;
    EXPECT_EQ(FinePOSParaphraseText(MakeParaphrase(dict, c.text, c.target), &target), c.expected) << c.text;
    EXPECT_EQ(target, c.target) << c.text;
  }
}

// A null paraphrase must overwrite the old 7 with 0, and a caller that does not want the symbol
// may pass a null pointer.
TEST(FinePOSParaphraseTextTest, NullParaphraseGivesNothing) {
  TargetSymbol target = 7;
  EXPECT_EQ(FinePOSParaphraseText(Paraphrase_EX(), &target), "");
  EXPECT_EQ(target, 0);
  Dictionary_EX dict = CreateTemporaryDictionary();
  EXPECT_EQ(FinePOSParaphraseText(MakeParaphrase(dict, "kaki", 2), nullptr), "kaki");
}

}  // namespace
}  // namespace ej

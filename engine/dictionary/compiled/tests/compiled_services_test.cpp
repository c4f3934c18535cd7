// The services of a compiled dictionary: idiom lists, the grammatical-form table, the named
// lookup facilities, and the answers of GetInterface.
#include "engine/dictionary/compiled/compiled_services.h"

#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/facilities/lookup_facilities.h"

namespace ej {
namespace {

using dictc::testing::OpenLexicon;

// The fixture gives each facility something to accept and something to reject: "Mr." is
// capitalised with a noend reading, "apple" is a nobegin noun, "e.g. something" has periods before
// its space, and "etc." is a single small-letter word. "Whether" stands only in the @gramform line
// and is not an entry, so a hit on it must come from the table. Changing a line here shifts
// expectations in several tests below.
constexpr const char* kLexicon = R"lex(
@idiom "e.g." "Yahoo!" "(a)" "Q&A?"
@gramform "Whether"
the
  ART
and
  CONJ
in
  PREP
apple
  N  nobegin
Mr.
  TITLE  noend
e.g. something
  N
etc.
  N
)lex";

// An idiom is filed under each mark it contains, and the number beside it is the byte offset of
// that mark, counted from 0. "e.g." has periods at offsets 1 and 3, so it appears twice in list 0,
// while "Q&A?" has its question mark at 3 and "(a)" its closing bracket at 2.
TEST(CompiledServices, IdiomListsByPunctuation) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  AlmightyIdiomInterface_* idioms = d.GetAlmightyIdiomInterface();
  ASSERT_NE(idioms, nullptr);
  using List = AlmightyIdiomInterface_::IdiomListType;
  EXPECT_EQ(idioms->IdiomList(0), (List{{"e.g.", 1}, {"e.g.", 3}}));
  EXPECT_EQ(idioms->IdiomList(1), (List{{"Q&A?", 3}}));
  EXPECT_EQ(idioms->IdiomList(2), (List{{"Yahoo!", 5}}));
  EXPECT_EQ(idioms->IdiomList(6), (List{{"(a)", 2}}));
  EXPECT_TRUE(idioms->IdiomList(7).empty());
  EXPECT_EQ(&idioms->IdiomList(0), &idioms->IdiomList(0));  // read once, kept
  // A list of -1 stands for a null answer. "?x" shows that only the first byte decides, and the
  // comparison by address below shows that the very list kept by the facility is returned, not a
  // copy.
  struct Case {
    const char* text;
    int list;
  } cases[] = {{".", 0}, {"?x", 1}, {"!", 2}, {"-", 3},  {"\"", 4},
               {"'", 5}, {")", 6},  {"]", 7}, {"a", -1}, {"", -1}};
  for (const auto& c : cases) {
    const List* list = idioms->IdiomListForPunctuation(c.text);
    if (c.list < 0)
      EXPECT_EQ(list, nullptr) << c.text;
    else
      EXPECT_EQ(list, &idioms->IdiomList(c.list)) << c.text;
  }
  EXPECT_EQ(idioms->IdiomListForPunctuation(nullptr), nullptr);
  // A dictionary without an idiom table offers no idiom facility.
  EXPECT_EQ(OpenLexicon("x\n  N\n").GetAlmightyIdiomInterface(), nullptr);
}

// The dynamic_cast pins down that this dictionary answers from its own table class and not from
// the general lookup class. Both table words and queries match without regard to ASCII case, and
// only in full: "th" and "thee" fail beside "the".
TEST(CompiledServices, GrammaticalFormTable) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  GrammaticalFormWordsInterface_* g = d.GetGrammaticalFormWordsInterface();
  ASSERT_NE(g, nullptr);
  EXPECT_NE(dynamic_cast<Dictionary40Compiled_GrammaticalFormInterface*>(g), nullptr);
  for (const char* yes : {"the", "THE", "And", "in", "whether"})
    EXPECT_TRUE(g->IsGrammaticalFormWord(yes)) << yes;
  for (const char* no : {"apple", "th", "thee", "", "zzz", "a"})
    EXPECT_FALSE(g->IsGrammaticalFormWord(no)) << no;
}

// Lookup itself ignores ASCII case, so the capital or small first letter of the query decides
// several of these results. "MR." finds "Mr." and is accepted, but "mr." finds the same entry and
// is refused because the headword does not begin with a small letter.
TEST(CompiledServices, NamedLookupFacilities) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  auto* single = d.GetSingleWordsWithPeriodsInterface();
  auto* use_up = d.GetCanUseUpPeriodInterface();
  auto* no_end = d.GetCannotEndSentInterface();
  auto* no_begin = d.GetCannotBeginSentInterface();
  auto* lower = d.GetLowerCaseWordsInterface();
  ASSERT_TRUE(single && use_up && no_end && no_begin && lower);
  EXPECT_TRUE(single->IsSingleWordWithPeriods("Mr."));
  EXPECT_FALSE(single->IsSingleWordWithPeriods("mr."));  // found, but its headword is capitalised
  EXPECT_TRUE(single->IsSingleWordWithPeriods("etc."));
  EXPECT_FALSE(single->IsSingleWordWithPeriods("e.g. something"));
  EXPECT_TRUE(use_up->CanUseUpPeriod("e.g. something"));
  EXPECT_TRUE(use_up->CanUseUpPeriod("Mr."));
  EXPECT_FALSE(use_up->CanUseUpPeriod("apple"));
  EXPECT_TRUE(no_end->CannotEndSent("Mr."));
  EXPECT_TRUE(no_end->CannotEndSent("MR."));
  EXPECT_FALSE(no_end->CannotEndSent("mr."));
  EXPECT_FALSE(no_end->CannotEndSent("apple"));
  EXPECT_TRUE(no_begin->CannotBeginSent("apple"));
  EXPECT_TRUE(no_begin->CannotBeginSent("Apple"));
  EXPECT_FALSE(no_begin->CannotBeginSent("Mr."));
  // The query is lower-cased before the search, so "The" and "APPLE" reach small-letter headwords.
  // "Mr." is found as well, but its headword begins with a capital.
  EXPECT_TRUE(lower->IsLowerCaseWord("The"));
  EXPECT_TRUE(lower->IsLowerCaseWord("APPLE"));
  EXPECT_FALSE(lower->IsLowerCaseWord("Mr."));
  EXPECT_FALSE(lower->IsLowerCaseWord("unknown"));
  // Words longer than a lookup takes answer false.
  std::string huge(300, 'a');
  // 300 bytes is over the 255 a lookup takes, so the answer comes from the length check before the
  // rep is searched.
  EXPECT_FALSE(lower->IsLowerCaseWord(huge.c_str()));
  EXPECT_FALSE(single->IsSingleWordWithPeriods(huge.c_str()));
}

// The lookup class is built directly on the rep because the dictionary's own getter hands out the
// table version. The reading of "and" has the bare code 15000, which is no longer a symbol code,
// so the word is refused although an article, preposition or conjunction would pass. The object
// takes no share of the rep, so d has to outlive it.
TEST(CompiledServices, GrammaticalFormLookupNeverPassesInnerNodeCodes) {
  Dictionary_EX d = OpenLexicon("and\n  15000\nor\n  CONJ\n");
  GrammaticalFormWordsInterface_Lookup lookup(d.GetRep());
  EXPECT_FALSE(lookup.IsGrammaticalFormWord("and"));
  EXPECT_TRUE(lookup.IsGrammaticalFormWord("or"));
  EXPECT_TRUE(lookup.IsGrammaticalFormWord("OR"));
  EXPECT_FALSE(lookup.IsGrammaticalFormWord("nor"));
}

TEST(CompiledServices, GetInterfaceAnswers) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  for (const char* name : {"LowerCaseWordsInterface_", "CannotBeginSentInterface_", "CannotEndSentInterface_",
                           "CanUseUpPeriodInterface_", "SingleWordsWithPeriodsInterface_",
                           "GrammaticalFormWordsInterface_", "AlmightyIdiomInterface_"}) {
    DictionaryInterface_* first = d.GetInterface(name);
    EXPECT_NE(first, nullptr) << name;
    EXPECT_EQ(d.GetInterface(name), first) << name;  // made once, handed out again
  }
  // Names this dictionary does not serve answer null. The match is exact, so the small-letter
  // spelling of a served name fails too.
  EXPECT_EQ(d.GetInterface("DictionaryLearningInterface"), nullptr);
  EXPECT_EQ(d.GetInterface("Dictionary_EX_40Compiled_LearningFileLockingInterface_kInterfaceName"), nullptr);
  EXPECT_EQ(d.GetInterface("Dictionary_EJ_35UserDict_LockingInterface"), nullptr);
  EXPECT_EQ(d.GetInterface("InOrderDictionaryIteratorInterface"), nullptr);
  EXPECT_EQ(d.GetInterface("lowercasewordsinterface_"), nullptr);
  EXPECT_EQ(d.GetLearningInterface(), nullptr);
}

}  // namespace
}  // namespace ej

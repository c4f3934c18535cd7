// The lookup facilities over a dictionary of another kind (the temporary in-memory one): the
// classes answer from any rep's Lookup and entry operations.
#include "engine/dictionary/facilities/lookup_facilities.h"

#include <gtest/gtest.h>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// A small in-memory dictionary to which each test adds the entries it needs. It owns the handle
// that keeps the rep alive, so it must outlive any facility built on the raw pointer from GetRep.
struct Fixture {
  Dictionary_EX d = CreateTemporaryDictionary();
  // Adds one entry with a single reading. The reading is addressed as a rep plus a position, so
  // the code and both flags are set through the same r.Position().
  void Add(const char* headword, const char* symbol, bool no_begin = false, bool no_end = false) {
    Entry_EX e = d.AddEntry(headword);
    FinePOS_EX r = e.Rep()->AddFinePOS();
    auto code = FindGrammarSymbol(symbol);
    // A symbol name that is not found becomes 15000, the first code that the grammatical-form test
    // refuses.
    r.Rep()->SetPOSCode(r.Position(), static_cast<std::int16_t>(code ? *code : 15000));
    r.Rep()->SetCannotBeginSent(r.Position(), no_begin);
    r.Rep()->SetCannotEndSent(r.Position(), no_end);
  }
};

// Runs the six lookup classes on a rep that is not a compiled dictionary, which shows that they
// depend only on the common rep operations. The expectations on case match those for compiled
// dictionaries: "mr." does not accept the headword "Mr.", but "However" accepts "however".
TEST(LookupFacilities, AnswerOverAnyDictionaryRep) {
  Fixture f;
  f.Add("Mr.", "TITLE", false, true);
  f.Add("e.g. something", "N");
  f.Add("the", "ART");
  f.Add("however", "ADV", true);
  f.Add("inner", "none");  // POS code 15000: an inner node, no symbol
  DictionaryRep_<Entry_EX>* rep = f.d.GetRep();

  SingleWordsWithPeriodsInterface_Lookup single(rep);
  EXPECT_TRUE(single.IsSingleWordWithPeriods("Mr."));
  EXPECT_FALSE(single.IsSingleWordWithPeriods("mr."));
  EXPECT_FALSE(single.IsSingleWordWithPeriods("e.g. something"));
  EXPECT_FALSE(single.IsSingleWordWithPeriods("unknown."));
  CanUseUpPeriodInterface_Lookup use_up(rep);
  EXPECT_TRUE(use_up.CanUseUpPeriod("e.g. something"));
  EXPECT_FALSE(use_up.CanUseUpPeriod("the"));
  CannotEndSentInterface_Lookup no_end(rep);
  EXPECT_TRUE(no_end.CannotEndSent("Mr."));
  EXPECT_FALSE(no_end.CannotEndSent("mr."));
  CannotBeginSentInterface_Lookup no_begin(rep);
  EXPECT_TRUE(no_begin.CannotBeginSent("however"));
  EXPECT_TRUE(no_begin.CannotBeginSent("However"));
  LowerCaseWordsInterface_Lookup lower(rep);
  EXPECT_TRUE(lower.IsLowerCaseWord("The"));
  // The lowered query "mr." does find an entry; it fails because the headword "Mr." begins with a
  // capital.
  EXPECT_FALSE(lower.IsLowerCaseWord("MR."));
  GrammaticalFormWordsInterface_Lookup gram(rep);
  EXPECT_TRUE(gram.IsGrammaticalFormWord("THE"));
  EXPECT_FALSE(gram.IsGrammaticalFormWord("however"));
  EXPECT_FALSE(gram.IsGrammaticalFormWord("inner"));
  // Null must answer false and not reach the length count.
  EXPECT_FALSE(gram.IsGrammaticalFormWord(nullptr));
}

// Compares the reference count before and after a query, so a handle that leaked from the call
// would show as a higher count. The count is read before the facility is constructed, which also
// proves that holding a facility adds no share.
TEST(LookupFacilities, TheQueryHoldsTheDictionaryForItsCall) {
  Fixture f;
  f.Add("word", "N");
  DictionaryRep_<Entry_EX>* rep = f.d.GetRep();
  std::int32_t before = rep->ReferenceCount();
  LowerCaseWordsInterface_Lookup lower(rep);
  EXPECT_TRUE(lower.IsLowerCaseWord("word"));
  EXPECT_EQ(rep->ReferenceCount(), before);  // no share kept after the call
}

}  // namespace
}  // namespace ej

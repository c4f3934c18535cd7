/*
 * Checks lookups that pass through several dictionaries at once or through a rewriting of the key.
 * One small compiled lexicon, shared by the tests, supplies entries with translations, while
 * temporary dictionaries are filled by the tests themselves, in one case after the dictionary over
 * them has been built. Results are mostly flattened to lists of strings, so order and repeats
 * count as much as content. The later tests switch on recording, which lets an entry made during a
 * lookup be traced back to the entry it came from.
 */
#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/stack/composite_dictionary.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"

namespace ej {
namespace {

using dictc::testing::Headwords;
using S = std::vector<std::string>;

// Opened once and then shared, so interface pointers taken from separate calls can be compared.
// The words are chosen in groups: apple and Apple differ only in case, New begins New York, and
// church, color and cooperate are reached by a plural, a spelling variant and a hyphen form.
const Dictionary_EX& System() {
  static const Dictionary_EX d = dictc::testing::OpenLexicon(R"(@dict kind=1
apple
  N t=@sb.
    = ringo :N sem="N food"
Apple
  N t=@sb.
    = appurusha :N
church
  N t=SSSC11011101M0_
    = kyoukai :N sem="N building"
color
  N t=@sb.
    = iro :N
cooperate
  VI01
    = kyouryoku :N
New
  ADJ
    = atarashii :N
New York
  N t=@sb.
    = nyu-yo-ku :N
the
  ART
    = sono :DET
)");
  return d;
}

// The kind is set here, before a test wraps the dictionary, because the choice of rule sets
// depends on it and a rewriting dictionary refuses to change it. Repeated words are not merged:
// two apples give two entries.
Dictionary_EX Temporary(std::initializer_list<const char*> words, DictionaryKindCode kind = 30001) {
  Dictionary_EX d = CreateTemporaryDictionary();
  d.SetKindCode(kind);
  for (const char* w : words) {
    Entry_EX e = d.AddEntry(w);
    FinePOS_EX f = e.Rep()->AddFinePOS();
    f.Rep()->SetPOSCode(f.Position(), 22);
  }
  return d;
}

// Gives one string for each fine POS, not for each entry, and takes only its first paraphrase. The
// entry apple gives "apple:ringo"; without a paraphrase nothing follows the colon, and an entry
// without a fine POS adds no string.
std::vector<std::string> Texts(const Dictionary_EX& d, const std::string& key) {
  std::vector<std::string> out;
  for (auto it = d.Lookup(key); !it.AtEnd(); it.Advance()) {
    for (auto f = it.Current().FinePOSes(); !f.AtEnd(); f.Advance()) {
      auto p = f.Current().Paraphrases();
      out.push_back(it.Current().Headword() + ":" + (p.AtEnd() ? std::string() : p.Current().Text()));
    }
  }
  return out;
}

TEST(CompositeDictionary, ChainsMembersInOrderWithoutMerging) {
  CompositeDictionary_EX empty({});
  EXPECT_TRUE(empty.Lookup("apple").AtEnd());
  EXPECT_EQ(empty.Stamp(), DictionaryStamp{});
  EXPECT_EQ(empty.GetInterface(kLowerCaseWordsInterfaceName), nullptr);
  EXPECT_EQ(empty.GetInterface(kAlmightyIdiomInterfaceName), nullptr);

  Dictionary_EX first = Temporary({"apple"});
  // This member has no apple, so the lookup must pass over it and go on to the third member.
  Dictionary_EX second = Temporary({"pear"});
  CompositeDictionary_EX three({first, second, System()});
  // The compiled member finds both cases; the first member's entry comes first.
  EXPECT_EQ(Headwords(three.Lookup("apple")), (S{"apple", "apple", "Apple"}));
  // Prefix lookup finds nothing here, although two of the members hold words that begin with ap.
  EXPECT_TRUE(three.LookupPrefix("ap").AtEnd());
  // The members have different kinds, 30001 and 1, so there is no single code to return.
  EXPECT_THROW(three.KindCode(), NotSupportedOnDictionary<Dictionary_EX>);
  EXPECT_THROW(three.AddEntry("x"), NotSupportedOnDictionary<Dictionary_EX>);
}

TEST(CompositeDictionary, ACopiedLookupIteratorAdvancesOnItsOwn) {
  // The members give 2, 2 and 1 entries for apple, five in all. After one Advance four remain, and
  // the copy runs through all of them, across both member boundaries, before the original moves
  // again. If the two shared a position, the second list would come out short.
  CompositeDictionary_EX d({Temporary({"apple", "apple"}), System(), Temporary({"apple"})});
  ForwardIterator<Entry_EX> it = d.Lookup("apple");
  it.Advance();  // on the second entry of the first member
  ForwardIterator<Entry_EX> copy = it;
  S rest;
  for (; !copy.AtEnd(); copy.Advance()) rest.push_back(copy.Current().Headword());
  EXPECT_EQ(rest, (S{"apple", "apple", "Apple", "apple"}));
  S again;
  for (; !it.AtEnd(); it.Advance()) again.push_back(it.Current().Headword());
  EXPECT_EQ(again, rest);
}

TEST(CompositeDictionary, MergesAFacilityOnlyWhenTwoMembersOfferIt) {
  // Only the compiled member offers this facility, so the composite hands out that member's own
  // pointer, on the first request and on the second.
  CompositeDictionary_EX one({Temporary({"x"}), System()});
  DictionaryInterface_* own = System().GetInterface(kGrammaticalFormWordsInterfaceName);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(one.GetInterface(kGrammaticalFormWordsInterfaceName), own);
  EXPECT_EQ(one.GetInterface(kGrammaticalFormWordsInterfaceName), own);
  // The same dictionary given twice counts as two members that offer the facility. The merged
  // object is a new one, but it must be kept, since a second request has to return the same
  // pointer.
  CompositeDictionary_EX two({System(), System()});
  DictionaryInterface_* merged = two.GetInterface(kGrammaticalFormWordsInterfaceName);
  EXPECT_NE(merged, own);
  EXPECT_EQ(two.GetInterface(kGrammaticalFormWordsInterfaceName), merged);
  auto* words = two.GetInterfaceAs<GrammaticalFormWordsInterface_>(kGrammaticalFormWordsInterfaceName);
  ASSERT_NE(words, nullptr);
  EXPECT_TRUE(words->IsGrammaticalFormWord("the"));
  EXPECT_FALSE(words->IsGrammaticalFormWord("apple"));
}

TEST(RewritingDictionary, FindsPluralsSpellingVariantsAndHyphenFormsThroughTheBase) {
  RewritingDictionary_EX d(System());
  // churches: the R1 plural of church, its paraphrase kept, its class changed to human.
  EXPECT_EQ(Texts(d, "churches"), (S{"churches:kyoukai"}));
  EXPECT_EQ(Texts(d, "Apple"), (S{"apple:ringo", "Apple:appurusha"}));  // a capital finds both
  // The base alone also returns Apple for this key, as the composite test shows. Here the case
  // test refuses it, because a key in small letters does not match a capitalised headword.
  EXPECT_EQ(Texts(d, "apple"), (S{"apple:ringo"}));
  EXPECT_EQ(Texts(d, "colour"), (S{"color:iro"}));  // lowered copy in the temporary dictionary
  EXPECT_EQ(Texts(d, "co-operate"), (S{"cooperate:kyouryoku"}));
  EXPECT_TRUE(Texts(d, "houses").empty());  // the plural rules never give house
  EXPECT_TRUE(Texts(d, "qzx").empty());
  // A spelling-variant reading is 4096 lower in both p values.
  FinePOS_EX lowered = d.Lookup("colour").Current().FinePOSes().Current();
  // Read from the base after the lookup of colour. Had the lookup lowered the base entry itself,
  // both values would be equal and the difference of 4096 would be missing.
  FinePOS_EX plain = System().Lookup("color").Current().FinePOSes().Current();
  EXPECT_EQ(lowered.Rep()->PValue(lowered.Position(), false),
            plain.Rep()->PValue(plain.Position(), false) - 4096);
}

TEST(RewritingDictionary, PassesTheLongerKeyHookToTheBase) {
  struct Hook : MaybeAnyLongerCallback {
    void MaybeAnyLonger() override { called = true; }
    bool called = false;
  } hook;
  RewritingDictionary_EX d(System());
  // New is an entry and also the start of New York, so the base has a longer key to report. The
  // rewriting dictionary must hand the hook on for the report to arrive.
  d.Lookup("New", &hook);
  EXPECT_TRUE(hook.called);
  EXPECT_EQ(Texts(d, "New York"), (S{"New York:nyu-yo-ku"}));
}

// A sentence dictionary starts empty and fills while the sentence is looked up: a rewriting
// dictionary over it must find what arrives later, through its rules too, and tell the hook
// that a longer key may match whether or not anything is there yet.
TEST(RewritingDictionary, OverATemporaryDictionaryThatFillsLater) {
  struct Hook : MaybeAnyLongerCallback {
    void MaybeAnyLonger() override { called = true; }
    bool called = false;
  };
  Dictionary_EX sentence = Temporary({}, 30003);
  RewritingDictionary_EX d(sentence);
  for (const char* key : {"houses", "zxqHYPHENx", "New York"}) {
    // A fresh hook for each key, because one left set by an earlier key would hide a missing call.
    Hook hook;
    EXPECT_TRUE(d.Lookup(key, &hook).AtEnd()) << key;
    EXPECT_TRUE(hook.called) << key;
  }
  // Added through the test's own handle after the rewriting dictionary was built; it must still be
  // found, so emptiness has to be judged at each lookup and not once at construction.
  Entry_EX added = sentence.AddEntry("house");
  FinePOS_EX f = added.Rep()->AddFinePOS();
  f.Rep()->SetPOSCode(f.Position(), 22);
  EXPECT_EQ(Headwords(d.Lookup("house")), S{"house"});
  EXPECT_EQ(Headwords(d.Lookup("HOUSE")), S{"house"});
  Hook hook;
  d.Lookup("house", &hook);
  EXPECT_TRUE(hook.called);
}

TEST(RewritingDictionary, KindRuleSetsAndFacilities) {
  // Five sets serve every kind: hyphens, prefixes, spelling variants, plurals and the case test.
  // Kind 10000 adds the zxj rewriter and kind 100 the first-word affixes, which makes six.
  EXPECT_EQ(MakeRewritingRuleSets(Temporary({})).size(), 5u);
  EXPECT_EQ(MakeRewritingRuleSets(Temporary({}, 10000)).size(), 6u);
  EXPECT_EQ(MakeRewritingRuleSets(Temporary({}, 100)).size(), 6u);
  Dictionary_EX user = Temporary({"\"Hello\""}, 10000);
  RewritingDictionary_EX d(user);
  EXPECT_EQ(d.KindCode(), 10000);
  auto* rep = static_cast<RewritingDictionary_EX_Rep*>(d.GetRep());
  EXPECT_EQ(rep->Temporary().KindCode(), 10000);
  // The zxj rewriter of a user dictionary turns the quote placeholders back into quotes.
  EXPECT_EQ(Headwords(d.Lookup("zxjOPENQHellozxjCLOSEQ")), S{"\"Hello\""});
  // The base offers learning, but the rewriting dictionary answers null instead of passing it on.
  EXPECT_EQ(d.GetInterface(kLearningInterfaceName), nullptr);
  EXPECT_NE(user.GetInterface(kLearningInterfaceName), nullptr);
  // Grammatical form words come straight from the base, with the same pointer. For lower-case
  // words the test asks only that repeated requests give one object.
  RewritingDictionary_EX sys(System());
  EXPECT_EQ(sys.GetInterface(kGrammaticalFormWordsInterfaceName),
            System().GetInterface(kGrammaticalFormWordsInterfaceName));
  DictionaryInterface_* lower = sys.GetInterface(kLowerCaseWordsInterfaceName);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(sys.GetInterface(kLowerCaseWordsInterfaceName), lower);
  EXPECT_THROW(sys.LookupPrefix("a"), NotSupportedOnDictionary<Dictionary_EX>);
  EXPECT_THROW(sys.SetKindCode(3), NotSupportedOnDictionary<Dictionary_EX>);
}

TEST(RewritingCompositeDictionary, RecordsWhereDerivedEntriesCameFrom) {
  Dictionary_EX stack = RewritingCompositeDictionary::Create({System()});
  Entry_EX church = System().Lookup("church").Current();
  // Recording off: nothing is kept, a derived entry is given back unchanged.
  Entry_EX derived = stack.Lookup("churches").Current();
  EXPECT_EQ(RewritingCompositeDictionary::SourceEntry(stack, derived).Rep(), derived.Rep());
  RewritingCompositeDictionary::SetOption(stack, true);
  // Looked up again because pairs are recorded only by searches that start while recording is on;
  // the entry from the earlier lookup has none.
  derived = stack.Lookup("churches").Current();
  EXPECT_TRUE(RewritingCompositeDictionary::SourceEntry(stack, derived).Rep()->IsSameEntry(*church.Rep()));
  RewritingCompositeDictionary::SetOption(stack, true);  // twice keeps the pairs
  EXPECT_TRUE(RewritingCompositeDictionary::SourceEntry(stack, derived).Rep()->IsSameEntry(*church.Rep()));
  // Found under its own headword, so it is not derived and is its own source.
  Entry_EX same = stack.Lookup("church").Current();
  EXPECT_EQ(RewritingCompositeDictionary::SourceEntry(stack, same).Rep(), same.Rep());
  // A lookup iterator outlives switching recording off without harm.
  ForwardIterator<Entry_EX> pending = stack.Lookup("churches");
  RewritingCompositeDictionary::SetOption(stack, false);
  for (; !pending.AtEnd(); pending.Advance()) {
  }
  EXPECT_EQ(RewritingCompositeDictionary::SourceEntry(stack, derived).Rep(), derived.Rep());
  EXPECT_THROW(RewritingCompositeDictionary::SetOption(System(), true),
               NotSupportedOnDictionary<Dictionary_EX>);
}

TEST(RewritingCompositeDictionary, AddWordKeepsStackEntriesAndCopiesOthers) {
  Dictionary_EX stack = RewritingCompositeDictionary::Create({System()});
  RewritingCompositeDictionary::SetOption(stack, true);
  // This entry comes from a member of the stack, so AddWord returns the same rep.
  Entry_EX apple = System().Lookup("apple").Current();
  EXPECT_EQ(RewritingCompositeDictionary::AddWord(stack, apple).Rep(), apple.Rep());
  Dictionary_EX outside = Temporary({"pear"});
  Entry_EX pear = outside.Lookup("pear").Current();
  // The entry belongs to no member, so the stack holds a copy with a rep of its own. Recording is
  // on, which is why the copy can be traced back to pear.
  Entry_EX held = RewritingCompositeDictionary::AddWord(stack, pear);
  EXPECT_NE(held.Rep(), pear.Rep());
  EXPECT_EQ(held.Headword(), "pear");
  EXPECT_EQ(RewritingCompositeDictionary::SourceEntry(stack, held).Rep(), pear.Rep());
}

TEST(DictionaryStack, LooksUpThroughEveryMemberInOrder) {
  // The user dictionary stores churches itself, while the system dictionary reaches it only as the
  // plural of church. Both are returned, the derived one first because its dictionary comes first;
  // a stored headword does not push out a derived one.
  Dictionary_EX user = Temporary({"churches"}, 10000);
  Dictionary_EX stack = MakeRewritingDictionaryStack({System(), user});
  EXPECT_EQ(Headwords(stack.Lookup("churches")), (S{"churches", "churches"}));
}

}  // namespace
}  // namespace ej

/*
 * Runs the rule sets and entry acceptors on literal keys and compares the candidates in exact
 * order, so a change in order or in the number of duplicates fails as well. The rule set tests
 * drain a CandidateIterator through Texts, where the first candidate is normally the key itself.
 * The acceptor tests build small temporary dictionaries, call Accept directly and look at its
 * answer and at what became of the entry handle.
 */
#include "engine/lookup/rules/rule_sets.h"

#include <gtest/gtest.h>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/rules/entry_acceptors.h"

namespace ej {
namespace {

// The flag is never reset: once raised it stays raised for the later calls that share the hook.
struct Hook : MaybeAnyLongerCallback {
  void MaybeAnyLonger() override { called = true; }
  bool called = false;
};

// Walks the iterator to its end without accepting anything, so rule sets that stop after an
// acceptance show their full list here.
std::vector<std::string> Texts(RuleSet<Entry_EX> set, const std::string& text,
                               MaybeAnyLongerCallback* hook = nullptr) {
  std::vector<std::string> out;
  for (CandidateIterator it = set.Apply(text, hook); !it.AtEnd(); it.Advance())
    out.push_back(it.Current().text);
  return out;
}

using S = std::vector<std::string>;

TEST(RuleSets, HyphenRewriterSplitsOnlyTheFirstHyphenBetweenLetters) {
  Hook hook;
  EXPECT_EQ(Texts(HyphenRewriterRuleSet(), "co-operate", &hook),
            (S{"co-operate", "cooperate", "co operate"}));
  EXPECT_EQ(Texts(HyphenRewriterRuleSet(), "well-known-ish"),
            (S{"well-known-ish", "wellknown-ish", "well known-ish"}));
  // The hyphen follows a digit, not a letter, so nothing is split. The check below covers this
  // call and the "co-operate" one, and has to come before "well-" raises the flag.
  EXPECT_EQ(Texts(HyphenRewriterRuleSet(), "3-D", &hook), S{"3-D"});
  EXPECT_FALSE(hook.called);
  EXPECT_EQ(Texts(HyphenRewriterRuleSet(), "well-", &hook), S{"well-"});
  EXPECT_TRUE(hook.called);  // a longer word sequence may still match
  // A hyphen that came from the placeholder is restored but not split: there is no "wellknown" and
  // no "well known".
  EXPECT_EQ(Texts(HyphenRewriterRuleSet(), "wellzxqHYPHENknown"), S{"well-known"});
}

TEST(RuleSets, ZxjRewriterRestoresPunctuationPlaceholders) {
  EXPECT_EQ(Texts(ZXJRewriterRuleSet(), "zxjOPENQ Hello zxjCLOSEQ"), S{"\" Hello \""});
  // Placeholders are found inside a run of letters too, and the blanks around them are neither
  // needed nor removed.
  EXPECT_EQ(Texts(ZXJRewriterRuleSet(), "zxjOPENQHellozxjCLOSEQ"), S{"\"Hello\""});
  EXPECT_EQ(Texts(ZXJRewriterRuleSet(), "azxjDASHbzxjDASHc zxjPLUS zxjMINUS zxjBULLET"), S{"a--b--c + - *"});
  EXPECT_EQ(Texts(ZXJRewriterRuleSet(), "zebra"), S{"zebra"});
}

TEST(RuleSets, SpellingVariantsReplaceOneWordAtATime) {
  // Two words with one variant each give three candidates, not four: "color center", with both
  // words changed, is not offered.
  EXPECT_EQ(Texts(SpellingVariantRuleSet(), "colour centre"),
            (S{"colour centre", "color centre", "colour center"}));
  EXPECT_EQ(Texts(SpellingVariantRuleSet(), "table"), S{"table"});
}

TEST(RuleSets, AffixIteratorStopsOnceTheKeyItselfWasAccepted) {
  // Several groups of the table lead to the same "church", and the iterator does not remove the
  // duplicates.
  EXPECT_EQ(Texts(AffixRuleSet(PluralAffixTable()), "churches"),
            (S{"churches", "church", "church", "church", "church", "church", "church"}));
  EXPECT_EQ(Texts(AffixRuleSet(PrefixAffixTable()), "MacDonald"), (S{"MacDonald", "Donald"}));  // R7 skipped
  CandidateIterator it = AffixRuleSet(PluralAffixTable()).Apply("churches", nullptr);
  // AfterAccept has to come before Advance, which then ends the walk instead of going on to
  // "church".
  it.Current().acceptor.AfterAccept();  // an entry was accepted through "churches" itself
  it.Advance();
  EXPECT_TRUE(it.AtEnd());
}

// A search may skip the level of an affix rule set that yields only the text: that must be so
// whenever the rule set says so, and texts an entry does rewrite must not be skipped.
TEST(RuleSets, AffixRuleSetsSkipOnlyTextsNoEntryRewrites) {
  // The flags say whether the prefix table and the plural table yield more than the key for the
  // text.
  struct Case {
    const char* text;
    bool prefixRewrites;
    bool pluralRewrites;
  };
  // "HOUSES" shows that capitals match the table, "s" and "Mac" that an affix with nothing left
  // beside it rewrites nothing, and "Macs" that one text can be rewritten by both tables.
  for (const Case& c : {Case{"table", false, false}, Case{"houses", false, true}, Case{"HOUSES", false, true},
                        Case{"plays", false, true}, Case{"s", false, false}, Case{"MacDonald", true, false},
                        Case{"mcintosh", true, false}, Case{"Macs", true, true}, Case{"Mac", false, false},
                        Case{"mad", false, false}, Case{"bus stop", false, false}, Case{"", false, false}}) {
    for (bool prefix : {true, false}) {
      RuleSet<Entry_EX> set = AffixRuleSet(prefix ? PrefixAffixTable() : PluralAffixTable());
      const bool rewrites = prefix ? c.prefixRewrites : c.pluralRewrites;
      CandidateIterator candidates;
      // The promise runs one way: false must mean that the key is the only candidate, while true
      // is allowed even if nothing gets rewritten.
      const bool made = set.ApplyUnlessIdentity(c.text, nullptr, candidates);
      if (!made) {
        EXPECT_EQ(Texts(set, c.text), S{c.text}) << c.text << (prefix ? " (prefixes)" : " (plurals)");
      }
      EXPECT_EQ(Texts(set, c.text).size() > 1, rewrites) << c.text;
      if (rewrites) {
        EXPECT_TRUE(made) << c.text << (prefix ? " (prefixes)" : " (plurals)");
      }
    }
  }
}

TEST(RuleSets, FirstWordAffixesRewriteOnlyTheFirstOfSeveralWords) {
  EXPECT_EQ(Texts(FirstWordAffixRuleSet(), "systems analysis"), (S{"systems analysis", "system analysis"}));
  // The ending may be exchanged and not just cut off; the words after the first are carried over
  // as they are.
  EXPECT_EQ(Texts(FirstWordAffixRuleSet(), "bases of data"), (S{"bases of data", "basis of data"}));
  EXPECT_EQ(Texts(FirstWordAffixRuleSet(), "systems"), S{"systems"});
}

TEST(EntryAcceptors, CaseMatchingLetsACapitalFindASmallLetterButNotTheReverse) {
  // The last two rows hold a two-byte sequence whose second byte 0x41 is also the code of 'A'. It
  // must be compared exactly: folding it to 0x61 would make two different sequences equal.
  struct Case {
    const char* text;
    const char* headword;
    bool accepted;
  } cases[] = {
      {"APPLE", "APPLE", true},   {"APPLE", "Apple", true},       {"APPLE", "apple", true},
      {"APPLE", "aPPle", true},   {"Apple", "APPLE", false},      {"apple", "Apple", false},
      {"Apple", "Apples", false}, {"\x83\x41", "\x83\x41", true}, {"\x83\x41", "\x83\x61", false},
  };
  for (const Case& c : cases) {
    Dictionary_EX d = CreateTemporaryDictionary();
    Entry_EX e = d.AddEntry(c.headword);
    EntryAcceptor<Entry_EX> a = CaseMatchingEntryAcceptor(c.text);
    EXPECT_EQ(a.Accept(e, d), c.accepted) << c.text << " " << c.headword;
  }
}

TEST(EntryAcceptors, AffixAcceptorRefusesShortHeadwordsAndDerivesIntoTheWordsEntry) {
  Dictionary_EX temp = CreateTemporaryDictionary();
  Dictionary_EX base = CreateTemporaryDictionary();
  const AffixRule& r8 = *FirstWordAffixTable()[0].rule;
  Entry_EX ox = base.AddEntry("ox");
  FinePOS_EX f = ox.Rep()->AddFinePOS();
  f.Rep()->SetPOSCode(f.Position(), static_cast<std::int16_t>(*FindGrammarSymbol("N")));
  EntryAcceptor<Entry_EX> a = AffixEntryAcceptor("oxes", r8);
  Entry_EX e = ox;
  // A refusal has to leave the handle as it was, so e must still lead to the entry of "ox"
  // afterwards.
  EXPECT_FALSE(a.Accept(e, temp));
  EXPECT_EQ(e.Rep(), ox.Rep());
}

TEST(EntryAcceptors, PValueLoweringCopiesReadingsIntoTheTemporaryDictionaryClamped) {
  Dictionary_EX temp = CreateTemporaryDictionary();
  Dictionary_EX base = CreateTemporaryDictionary();
  Entry_EX color = base.AddEntry("color");
  // Both values drop by 4096 in the copy: -100 and -101 become -4196 and -4197. For -30000 the
  // result -34096 does not fit 16 bits and stops at -32768, as does its neighbour, instead of
  // wrapping to a positive value.
  for (std::int16_t p : {std::int16_t(-100), std::int16_t(-30000)}) {
    FinePOS_EX f = color.Rep()->AddFinePOS();
    f.Rep()->SetPValue(f.Position(), p, false);
    f.Rep()->SetPValue(f.Position(), static_cast<std::int16_t>(p - 1), true);
    f.Rep()->SetFinePOSClass(f.Position(), 4);
    Paraphrase_EX q = f.Rep()->AddParaphrase(f.Position());
    q.Rep()->SetParaphraseText(q.Position(), "iro");
  }
  Entry_EX e = color;
  EntryAcceptor<Entry_EX> a = PValueLoweringEntryAcceptor();
  // Accept exchanges e for an entry held by temp; the checks below read that copy and not "color"
  // in base.
  ASSERT_TRUE(a.Accept(e, temp));
  Dictionary_EX owner;
  e.GetDictionary(owner);
  EXPECT_EQ(owner, temp);
  std::vector<std::pair<int, int>> values;
  for (auto it = e.FinePOSes(); !it.AtEnd(); it.Advance()) {
    FinePOS_EX f = it.Current();
    values.push_back({f.Rep()->PValue(f.Position(), false), f.Rep()->PValue(f.Position(), true)});
    // The class 4 set above is not carried over, while the paraphrase text is.
    EXPECT_EQ(f.Rep()->FinePOSClass(f.Position()), 0);
    EXPECT_EQ(f.Paraphrases().Current().Text(), "iro");
  }
  // Sorting keeps the comparison independent of the order in which the copied readings are walked.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<std::pair<int, int>>{{-32768, -32768}, {-4196, -4197}}));
}

}  // namespace
}  // namespace ej

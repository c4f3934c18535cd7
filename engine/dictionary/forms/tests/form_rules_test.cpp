/*
 * Pins down how the ending of a word selects a form rule and what that rule yields: a coded text,
 * in which braces hold the stem and a tail stands for the ending, and the number of a form class.
 * FormStemText gives the coding of one form, LookupCodedEntry lists the forms and base forms of
 * the rule, and FormIsAlternative and FirstAlternativeForm answer questions about that list. Words
 * written in UTF-8 go through Sjis first, because the rules work on Shift-JIS bytes.
 */
#include "engine/dictionary/forms/form_rules.h"

#include <gtest/gtest.h>

#include "engine/dictionary/forms/form_classes.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

struct CodedCase {
  int kind;
  const char* word;       // UTF-8
  const char* coded;      // UTF-8, "{stem}tail"
  const char* formClass;  // tag of the first form
};

class FormStemTextTest : public ::testing::TestWithParam<CodedCase> {};

TEST_P(FormStemTextTest, CodesTheWord) {
  const CodedCase& c = GetParam();
  std::string coded;
  int formClass = 0;
  // A failed call stops the case here, since the texts compared below would then still hold their
  // initial values.
  ASSERT_EQ(FormStemText(&coded, &formClass, c.kind, Sjis(c.word)), 0) << c.word;
  EXPECT_EQ(coded, Sjis(c.coded)) << c.word;
  EXPECT_STREQ(JapaneseFormClassTag(formClass), c.formClass) << c.word;
}

// The kind decides as much as the ending: 射る is VV as a verb but VADJvv as an adjective. In 書く the
// kanji is the stem and the consonant of "ku" stays in the tail, giving "{書}k-". 赤 has no listed
// ending, so the whole word goes into the braces and no "-" follows.
INSTANTIATE_TEST_SUITE_P(
    Words, FormStemTextTest,
    ::testing::Values(CodedCase{word_kind::kAdjective, "高い", "{高}-", "ADJ"},
                      CodedCase{word_kind::kAdjective, "している", "{}si-", "ADJTAtesu"},
                      CodedCase{word_kind::kAdjective, "走った", "{走}Q-", "ADJTAcr"},
                      CodedCase{word_kind::kAdjective, "来ている", "{来}-", "ADJTAteku"},
                      CodedCase{word_kind::kAdjective, "静かな", "{静か}-", "NAna"},
                      CodedCase{word_kind::kAdjective, "すべき", "{す}beki-", "NAbeki"},
                      CodedCase{word_kind::kAdjective, "赤", "{赤}", "NAno"},
                      CodedCase{word_kind::kVerb, "書く", "{書}k-", "VCk"},
                      CodedCase{word_kind::kVerb, "見る", "{見}-", "VV"},
                      CodedCase{word_kind::kVerb, "来る", "{来}-", "Vku"},
                      CodedCase{word_kind::kVerb, "行く", "{行}k-", "VCik"},
                      CodedCase{word_kind::kVerb, "勉強する", "{勉強}su-", "Vsu"},
                      CodedCase{word_kind::kVerb, "信ずる", "{信}zu-", "Vzu"},
                      CodedCase{word_kind::kVerb, "買う", "{買}w-", "VCw"},
                      CodedCase{word_kind::kVerb, "待つ", "{待}t-", "VCt"},
                      // The kanji of 射る and 煮る are whole two-byte characters: both are one-row verbs.
                      CodedCase{word_kind::kVerb, "射る", "{射}-", "VV"},
                      CodedCase{word_kind::kVerb, "煮る", "{煮}-", "VV"},
                      CodedCase{word_kind::kAdjective, "射る", "{射}-", "VADJvv"},
                      CodedCase{word_kind::kAdjective, "煮る", "{煮}-", "VADJvv"},
                      CodedCase{word_kind::kNoun, "東京", "{東京}", "N"},
                      CodedCase{word_kind::kAdverb, "とても", "{とても}", "ADV"},
                      CodedCase{word_kind::kConjunction, "しかし", "{しかし}", "CONJ"},
                      CodedCase{word_kind::kPrepositionAdjectival, "日本の", "{日本}-", "NAno"},
                      CodedCase{word_kind::kPrepositionAdjectival, "上", "{上}", "DET"},
                      CodedCase{word_kind::kPrepositionAdverbial, "上で", "{上で}", "ADV"}));

TEST(FormRulesTest, OtherVerbsEndingInRuKeepTheirOwnRule) {
  // 走る has no kanji row and no kana before る: the generic godan rule applies.
  int formClass = 0;
  std::string coded;
  ASSERT_EQ(FormStemText(&coded, &formClass, word_kind::kVerb, Sjis("走る")), 0);
  EXPECT_EQ(coded, Sjis("{走}r-"));
  EXPECT_STREQ(JapaneseFormClassTag(formClass), "VCr");
  // The trail bytes of 射 (0xCB) and 煮 (0xCF) alone are no character of a word: no special rule.
  ASSERT_EQ(FormStemText(&coded, &formClass, word_kind::kVerb, Sjis("測る")), 0);
  EXPECT_STREQ(JapaneseFormClassTag(formClass), "VCr");
}

TEST(FormRulesTest, ShiteiruOffersTwoBaseForms) {
  CodedEntryLookup lookup;
  ASSERT_EQ(LookupCodedEntry(lookup, word_kind::kAdjective, Sjis("している")), 0);
  EXPECT_EQ(lookup.severalForms, 1);
  ASSERT_EQ(lookup.baseFormCount, 2u);
  EXPECT_EQ(lookup.baseForms[0], Sjis("する"));
  EXPECT_EQ(lookup.baseForms[1], Sjis("す"));

  std::string coded;
  int formClass = 0;
  // The last argument names the wanted base form. す is the second of the two, so the second form
  // is coded, with class 4 instead of 3.
  ASSERT_EQ(FormStemText(&coded, &formClass, word_kind::kAdjective, Sjis("している"), Sjis("す")), 0);
  EXPECT_EQ(coded, "{}s-");
  EXPECT_EQ(formClass, 4);
  ASSERT_EQ(FormStemText(&coded, &formClass, word_kind::kAdjective, Sjis("している"), Sjis("くる")), 0);
  EXPECT_EQ(formClass, 3);  // no such base form: the first
}

// The stem 待 joined to each of four kana gives the four base forms. Their tails are all "Q-", so
// the coded text alone cannot tell them apart; the base form or the form class has to.
TEST(FormRulesTest, QtaOffersFourBaseForms) {
  CodedEntryLookup lookup;
  ASSERT_EQ(LookupCodedEntry(lookup, word_kind::kAdjective, Sjis("待った")), 0);
  ASSERT_EQ(lookup.baseFormCount, 4u);
  const char* expected[] = {"待る", "待つ", "待く", "待う"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lookup.baseForms[i], Sjis(expected[i]));
  for (const FormRuleForm& f : lookup.forms) EXPECT_STREQ(f.tail, "Q-");
  EXPECT_TRUE(FormIsAlternative(word_kind::kAdjective, Sjis("待った"), Sjis("待つ")));
  EXPECT_FALSE(FormIsAlternative(word_kind::kAdjective, Sjis("待った"), Sjis("待す")));
  // With several forms to choose from, naming none is not accepted; a rule with one form treats
  // this the other way round.
  EXPECT_FALSE(FormIsAlternative(word_kind::kAdjective, Sjis("待った"), std::nullopt));
  EXPECT_EQ(FirstAlternativeForm(word_kind::kAdjective, Sjis("待った")), Sjis("待る"));
}

// For these verbs the listed base forms are past forms, not dictionary forms: 変えた points to the
// one-row verb and 変えった to the r-verb. Passing 変えった therefore selects the tail "r-".
TEST(FormRulesTest, VerbsWithTwoReadingsAreKindThreeSeveralForms) {
  CodedEntryLookup lookup;
  ASSERT_EQ(LookupCodedEntry(lookup, word_kind::kVerb, Sjis("着る")), 0);
  EXPECT_EQ(lookup.severalForms, 0);  // 着る has its own one-form row
  // 変える ends in the kana "eru": a one-row verb or a godan r-verb.
  ASSERT_EQ(LookupCodedEntry(lookup, word_kind::kVerb, Sjis("変える")), 0);
  EXPECT_EQ(lookup.severalForms, 2);
  ASSERT_EQ(lookup.baseFormCount, 2u);
  EXPECT_EQ(lookup.baseForms[0], Sjis("変えた"));
  EXPECT_EQ(lookup.baseForms[1], Sjis("変えった"));
  std::string coded;
  int formClass = 0;
  ASSERT_EQ(FormStemText(&coded, &formClass, word_kind::kVerb, Sjis("変える"), Sjis("変えった")), 0);
  EXPECT_EQ(coded, Sjis("{変え}r-"));
  EXPECT_EQ(formClass, form_class::kVcr);
}

// A rule with one form leaves nothing to choose, so its list is empty. Only an absent or empty
// base form is accepted, and even the word itself is refused.
TEST(FormRulesTest, OneFormRulesListNoBaseForm) {
  // The added "x" spoils the ending. The result is the same empty text as for a one-form rule, so
  // this call alone does not tell a caller which case it met.
  EXPECT_EQ(FirstAlternativeForm(word_kind::kVerb, Sjis("書く") + "x"), "");  // no rule at all
  EXPECT_EQ(FirstAlternativeForm(word_kind::kVerb, Sjis("泳ぐ")), "");
  EXPECT_TRUE(FormIsAlternative(word_kind::kVerb, Sjis("泳ぐ"), std::nullopt));
  EXPECT_TRUE(FormIsAlternative(word_kind::kVerb, Sjis("泳ぐ"), ""));
  EXPECT_FALSE(FormIsAlternative(word_kind::kVerb, Sjis("泳ぐ"), Sjis("泳ぐ")));
}

TEST(FormRulesTest, KanaStartNeedsTheEndingToBeginAKana) {
  // "i" must begin a kana's romaji: 高い ends in the kana い; "ki" + "i" would not count.
  EXPECT_TRUE(HasFormRule(Sjis("高い"), word_kind::kAdjective));
  CodedEntryLookup lookup;
  // キ romanises to "ki": its "i" is inside the syllable, so the adjective rule "i" does not apply
  // and the catch-all noun-like item does.
  ASSERT_EQ(LookupCodedEntry(lookup, word_kind::kAdjective, Sjis("ミキ")), 0);
  EXPECT_EQ(lookup.forms[0].formClass, form_class::kNaNo);
}

TEST(FormRulesTest, WordsNotValidShiftJisHaveNoRule) {
  const std::string cut = Sjis("書く").substr(0, 3);  // a lead byte with nothing after it
  CodedEntryLookup lookup;
  EXPECT_EQ(LookupCodedEntry(lookup, word_kind::kNoun, cut), kNoFormRule);
  // The explicit length keeps the NUL and the "b" in the word; a plain literal would end after "a"
  // and test something else.
  EXPECT_EQ(LookupCodedEntry(lookup, word_kind::kNoun, std::string("a\0b", 3)), kNoFormRule);
  // 0x82 opens a two-byte character, but 0x20 lies below the trail bytes, which start at 0x40.
  EXPECT_EQ(LookupCodedEntry(lookup, word_kind::kNoun, "\x82\x20"), kNoFormRule);
  EXPECT_FALSE(HasFormRule(cut, word_kind::kNoun));
  // The preset text shows that a call without a matching rule leaves the output string as it was.
  std::string coded = "kept";
  EXPECT_EQ(FormStemText(&coded, nullptr, word_kind::kNoun, cut), kNoFormRule);
  EXPECT_EQ(coded, "kept");
}

// Verbs have no catch-all item while adjectives do, so the empty word fails for one kind and
// passes for the other. Kind numbers outside the table answer false as well.
TEST(FormRulesTest, VerbsNeedAKnownEnding) {
  EXPECT_FALSE(HasFormRule(Sjis("書か"), word_kind::kVerb));
  EXPECT_FALSE(HasFormRule("", word_kind::kVerb));
  EXPECT_TRUE(HasFormRule("", word_kind::kAdjective));  // the empty ending takes anything
  EXPECT_FALSE(HasFormRule(Sjis("書く"), 7));
  EXPECT_FALSE(HasFormRule(Sjis("書く"), -1));
}

// Guards the compiled-in table: a lost or doubled item changes a count, and each form must have a
// class number that has a tag and non-null texts, with "" standing for an empty one.
TEST(FormRuleTableTest, KindsHoldTheirItems) {
  const std::size_t counts[] = {54, 1, 1, 29, 1, 2, 1};
  for (int k = 0; k < word_kind::kCount; ++k) EXPECT_EQ(FormRuleItems(k).size(), counts[k]) << k;
  for (int k = 0; k < word_kind::kCount; ++k) {
    for (const FormRuleItem& item : FormRuleItems(k)) {
      EXPECT_GE(item.forms.size(), 1u);
      EXPECT_LE(item.forms.size(), kMaxRuleForms);
      for (const FormRuleForm& f : item.forms) {
        EXPECT_GE(f.formClass, 1);
        EXPECT_LE(f.formClass, kJapaneseFormClassCount);
        EXPECT_NE(f.formEnding, nullptr);
        EXPECT_NE(f.tail, nullptr);
      }
    }
  }
  // These endings join a Shift-JIS kanji to romaji. They are checked by position, so an item moved
  // in front of them is noticed too.
  EXPECT_STREQ(FormRuleItems(0)[25].romajiEnding, Sjis("射ru").c_str());
  EXPECT_STREQ(FormRuleItems(0)[31].romajiEnding, Sjis("煮ru").c_str());
  EXPECT_STREQ(FormRuleItems(3)[4].romajiEnding, Sjis("射ru").c_str());
  EXPECT_STREQ(FormRuleItems(3)[10].romajiEnding, Sjis("煮ru").c_str());
}

// Comparing bytes from the end is not enough in a two-byte encoding. る is found at byte 2, where a
// character starts, and the empty suffix at byte 4, the end of the word.
TEST(SjisSuffixPositionTest, OnlyAtCharacterBoundaries) {
  const std::string word = Sjis("射る");  // 0x8E 0xCB 0x82 0xE9
  EXPECT_EQ(SjisSuffixPosition(word, Sjis("る")), 2u);
  EXPECT_EQ(SjisSuffixPosition(word, ""), 4u);
  // These three bytes do end the word, but they begin at byte 1, inside 射, so there is no match.
  EXPECT_EQ(SjisSuffixPosition(word, "\xCB\x82\xE9"), std::nullopt);  // starts on a trail byte
  EXPECT_EQ(SjisSuffixPosition(word, Sjis("射る")), 0u);
  EXPECT_EQ(SjisSuffixPosition(word, "x" + word), std::nullopt);
  EXPECT_EQ(SjisSuffixPosition("abc", "bc"), 1u);
}

}  // namespace
}  // namespace ej

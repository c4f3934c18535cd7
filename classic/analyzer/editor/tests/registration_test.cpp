/*
 * Tests the registration of words, from single field checks up to whole dialogs that add, change
 * and delete entries. The check functions are called directly with tables of inputs. The registrar
 * runs against a scripted host: a test queues edits for the dialogs and answers for the questions,
 * makes a call, then looks at the messages told, the questions asked, the dialogs opened or the
 * words in the table. Table, list view, host and registrar last for one whole test, so later steps
 * build on the words left by earlier ones.
 */
#include <gtest/gtest.h>

#include "classic/analyzer/editor/registration_checks.h"
#include "classic/analyzer/editor/tests/scripted_host.h"
#include "classic/analyzer/editor/word_registrar.h"

namespace {

using namespace classic;
using classic::testing::Cancel;
using classic::testing::Euc;
using classic::testing::Keep;
using classic::testing::Noun;
using classic::testing::S;
using classic::testing::ScriptedHost;
using classic::testing::Verb;

TEST(RegistrationChecks, FieldFindingsByKind) {
  struct Case {
    const char* text;
    FieldKind kind;
    const char* findings;
  };
  // ﾂｸｴ1 holds both kinds of half-width characters, but only the katakana finding is given. In a
  // pattern a run such as ？？ counts as one wildcard, so ？？を＊ passes with one of each, while a
  // second ＊ or a separate second ？ is refused.
  const Case cases[] = {
      {"机", FieldKind::kJapanese, ""},
      {"ﾂｸｴ", FieldKind::kJapanese, "\n日本語に半角カタカナ文字が含まれています。"},
      {"ﾂｸｴ1", FieldKind::kJapanese, "\n日本語に半角カタカナ文字が含まれています。"},
      {"", FieldKind::kJapanese, "\n日本語が入力されていません。"},
      {"机1", FieldKind::kJapanese, "\n日本語に半角文字が含まれています。"},
      {"desk 1", FieldKind::kEnglish, ""},
      {"＊を＊", FieldKind::kPattern, "\n日本語にワイルドカード（＊、？）が複数存在します。"},
      {"？？を？", FieldKind::kPattern, "\n日本語にワイルドカード（＊、？）が複数存在します。"},
      {"？？を＊", FieldKind::kPattern, ""},
      {"＊です。", FieldKind::kPattern, "\n日本語の末尾が句点（。．）で終わっています。"},
      {"a＊", FieldKind::kPattern, "\n日本語に半角文字が含まれています。"},
  };
  for (const Case& c : cases) {
    std::string m;
    CheckField(S(c.text), c.kind, "日本語", &m);
    // A finding starts with its line break so that several can be appended to one text; the
    // messages the host receives in the tests below begin without it.
    EXPECT_EQ(m, c.findings) << c.text;
  }
}

TEST(RegistrationChecks, ConjugationTypeFromTheEnding) {
  struct Case {
    const char* headword;
    int type;
    std::vector<int> choices;
  };
  // A longer ending wins over a shorter one when a stem stands before it: 勉強する is 20 but する alone
  // 13, 感じる is 11 but じる 8. A lone る has no stem and fits nothing. The derived type heads its
  // choices; for 走る the ending cannot separate 8 from 10, so both are offered.
  const Case cases[] = {
      {"感じる", 11, {11, 8, 10}},
      {"じる", 8, {8, 10}},
      {"くる", 12, {12, 8, 10}},
      {"来る", 12, {12, 8, 10}},
      {"する", 13, {13, 8, 10}},
      {"勉強する", 20, {20, 13, 8, 10}},
      {"行く", 14, {14, 1}},
      {"書く", 1, {1}},
      {"泳ぐ", 2, {2}},
      {"話す", 3, {3}},
      {"待つ", 4, {4}},
      {"死ぬ", 5, {5}},
      {"遊ぶ", 6, {6}},
      {"読む", 7, {7}},
      {"走る", 8, {8, 10}},
      {"買う", 9, {9}},
      {"る", 0, {}},
      {"run", 0, {}},
      {"机", 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConjugationTypeOf(S(c.headword)), c.type) << c.headword;
    EXPECT_EQ(ConjugationChoices(c.type), c.choices) << c.headword;
  }
  EXPECT_EQ(PreselectedChoice({8, 10}, 10), 1);
  EXPECT_EQ(PreselectedChoice({8, 10}, 3), 0);
  EXPECT_EQ(PreselectedChoice({}, 3), -1);
  EXPECT_EQ(EndingLength(11), 4);
  EXPECT_EQ(EndingLength(8), 2);
}

TEST(RegistrationChecks, EnglishWordsAndFirstSound) {
  EXPECT_EQ(EnglishWords("  machine   tool "), (std::vector<std::string>{"machine", "tool"}));
  EXPECT_TRUE(FirstSoundIsVowel("   Apple"));
  EXPECT_TRUE(FirstSoundIsVowel("order"));
  // The test goes by letters: y is not among the vowels, and an empty text counts as no vowel.
  EXPECT_FALSE(FirstSoundIsVowel("year"));
  EXPECT_FALSE(FirstSoundIsVowel(""));
}

using Words = std::vector<std::pair<std::string, int>>;

class Registration : public ::testing::Test {
 protected:
  // The host points back to the registrar, which is itself built from the host, so the link is set
  // once both exist.
  Registration() { host_.registrar = &registrar_; }
  void SetUp() override { registrar_.SetView(&view_); }

  Words Listed() const {
    Words out;
    for (int slot = 0; slot < table_.Count(); ++slot)
      if (table_.Holds(slot))
        out.emplace_back(FromSjis(EucToSjis(table_[slot].headword)), table_[slot].wordClass);
    return out;
  }
  // Turns a word into its line in the list view, since Modify and Delete take lines and not slots;
  // -1 when the table lacks the word.
  int LineOf(const char* headword, int wordClass) const {
    const int slot = registrar_.FindWord(Euc(headword), wordClass);
    return slot < 0 ? -1 : view_.LineOf(slot);
  }

  // The order matters: members are constructed top down, and the view and the registrar are built
  // from the table and the host above them.
  UserWordDictionary table_;
  WordListView view_{table_};
  ScriptedHost host_;
  WordRegistrar registrar_{table_, host_};
};

TEST_F(Registration, NounChecksAreCollectedInOneMessage) {
  struct Case {
    ScriptedHost::Edit edit;
    const char* message;
  };
  auto noSemantics = [](WordEntry& f, RegistrationSession&) {
    f.headword = S("机1");
    f.english = "";
    return true;
  };
  // する adds two characters to form the verb, so a サ変 noun of 18 already gives 20, and these 19
  // would give 21.
  auto longSahen = [](WordEntry& f, RegistrationSession&) {
    f.headword = S("あいうえおかきくけこさしすせそたちつて");  // 19 characters
    f.english = "x";
    f.subcategory = 1;
    f.semantics.set(0);
    return true;
  };
  auto irregular = [](WordEntry& f, RegistrationSession&) {
    f.headword = S("男");
    f.english = "man";
    f.semantics.set(0);
    f.plural = 1;
    return true;
  };
  const Case cases[] = {
      {noSemantics,
       "日本語に半角文字が含まれています。\n英語が入力されていません。\n意味情報が選択されていません。"},
      {longSahen, "日本語が長すぎます（サ変名詞は日本語は１８文字までです）。"},
      {irregular, "複数形が入力されていません。"},
  };
  for (const Case& c : cases) {
    host_.told.clear();
    host_.edits = {c.edit};
    EXPECT_FALSE(registrar_.Register(kNoun));
    ASSERT_EQ(host_.told.size(), 1u);
    EXPECT_EQ(host_.told[0], c.message);
  }
  // The same 19 characters as a plain noun are taken.
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
    f.headword = S("あいうえおかきくけこさしすせそたちつて");
    f.english = "x";
    f.semantics.set(0);
    return true;
  }};
  EXPECT_TRUE(registrar_.Register(kNoun));
  // Slots 0 and 1 belong to する and くる, so the first ordinary word lands in slot 2.
  EXPECT_EQ(table_[2].wordClass, kNoun);
  EXPECT_TRUE(table_.Dirty());
}

TEST_F(Registration, DuplicatesAreFoundWithinTheirClassGroup) {
  host_.edits = {Noun("机", "desk")};
  ASSERT_TRUE(registrar_.Register(kNoun));
  host_.edits = {Noun("机", "table")};
  EXPECT_FALSE(registrar_.Register(kNoun));
  EXPECT_EQ(host_.told.back(), "「机」はすでに登録されています。");
  // Conjunctions and prefixes are separate groups.
  for (int c : {kConjunction, kPrefix}) {
    host_.edits = {[](WordEntry& f, RegistrationSession&) {
      f.headword = S("また");
      f.english = "also";
      return true;
    }};
    EXPECT_TRUE(registrar_.Register(c)) << c;
  }
  EXPECT_EQ(FindDuplicate(table_, Euc("また"), kPrefix), registrar_.FindWord(Euc("また"), kPrefix));
  // A サ変 noun is looked up in the same group as a plain one, so 机 is found, while the verb group
  // has no entry for it.
  EXPECT_EQ(FindDuplicate(table_, Euc("机"), kSahenNoun), registrar_.FindWord(Euc("机"), kNoun));
  EXPECT_EQ(FindDuplicate(table_, Euc("机"), kVerb), -1);
}

TEST_F(Registration, ASahenNounRegistersItsVerbThroughThePartnerDialog) {
  // The verb's edit passes an empty headword, yet 勉強する is listed below: it is formed from the
  // noun.
  host_.edits = {Noun("勉強", "study", true), Verb("", "study")};
  ASSERT_TRUE(registrar_.Register(kSahenNoun));
  EXPECT_EQ(Listed(), (Words{{"勉強", kSahenNoun}, {"勉強する", kSahenVerb}}));
  // The partner dialog of a pair is recorded as 100 plus the class, which sets it apart from one
  // opened directly. The サ変 noun itself uses the plain noun dialog.
  EXPECT_EQ(host_.dialogs, (std::vector<int>{kNoun, 100 + kSahenVerb}));
  // The 8 EUC-JP bytes less 4 for する leave 勉強, the same key as the noun's.
  EXPECT_EQ(table_[registrar_.FindWord(Euc("勉強する"), kSahenVerb)].keyLength, 4);

  // Cancelling the verb dialog keeps the noun dialog open; cancelling that adds nothing.
  host_.edits = {Noun("運動", "exercise", true), Cancel(), Cancel()};
  EXPECT_FALSE(registrar_.Register(kSahenNoun));
  EXPECT_EQ(Listed().size(), 2u);

  // A verb of type サ変 asks for its noun; cancelling both adds nothing.
  host_.edits = {Verb("料理する", "cook")};
  EXPECT_FALSE(registrar_.Register(kVerb));
  EXPECT_EQ(host_.dialogs.back(), 100 + kSahenNoun);
  EXPECT_EQ(host_.told.back(), "「料理」の情報も登録してください。");
  EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(Registration, AVerbOfTypeSahenAsksForItsNounAndTakesOverAPlainOne) {
  host_.edits = {Noun("料理", "cooking")};
  ASSERT_TRUE(registrar_.Register(kNoun));
  host_.edits = {Verb("料理する", "cook"), Keep()};
  // Yes to the question changes the class of the existing 料理 instead of adding a second entry.
  host_.answers = {true};
  ASSERT_TRUE(registrar_.Register(kVerb));
  EXPECT_EQ(host_.asked.back(), "「料理」はすでに登録済みです。\nサ変名詞に変更してもよろしいですか？");
  EXPECT_EQ(Listed(), (Words{{"料理", kSahenNoun}, {"料理する", kSahenVerb}}));
}

TEST_F(Registration, IrregularVerbsGoToTheirSlotsAndKuruEqualsKitaru) {
  host_.edits = {Verb("する", "do")};
  ASSERT_TRUE(registrar_.Register(kVerb));
  EXPECT_TRUE(table_.Holds(0));
  EXPECT_EQ(DecodeRecord(table_[0].wordClass, table_[0].headword, table_[0].english, table_[0].record)
                .inflectionType,
            13);
  host_.edits = {Verb("くる", "come")};
  ASSERT_TRUE(registrar_.Register(kVerb));
  EXPECT_TRUE(table_.Holds(1));
  host_.edits = {Verb("来る", "come")};
  EXPECT_FALSE(registrar_.Register(kVerb));
  EXPECT_EQ(host_.told.back(), "「くる」はすでに登録されています。\n「くる」と「来る」は同一単語扱いです。");
  // A three-character ザ変 verb keys by its first character.
  host_.edits = {Verb("感じる", "feel")};
  ASSERT_TRUE(registrar_.Register(kVerb));
  EXPECT_EQ(table_[registrar_.FindWord(Euc("感じる"), kVerb)].keyLength, 2);
  // ASCII only: half-width and no conjugation.
  host_.edits = {Verb("run", "run")};
  EXPECT_FALSE(registrar_.Register(kVerb));
  EXPECT_EQ(
      host_.told.back(),
      "日本語に半角文字が含まれています。\n活用形が決まりません。（日本語は終止形で入力してください。）");
}

TEST_F(Registration, AnAdjectiveWithAContinuativeTranslationOpensItsAdverbForm) {
  auto adjective = [](WordEntry& f, RegistrationSession&) {
    f.headword = S("素早い");
    f.english = "quick";
    f.adverbForm = "quickly";
    return true;
  };
  // The first Cancel closes the adverb dialog and returns to the adjective's, which the second one
  // closes. That dialog is not opened anew, so only two are recorded.
  host_.edits = {adjective, Cancel(), Cancel()};
  EXPECT_FALSE(registrar_.Register(kAdjective));
  EXPECT_EQ(host_.told.back(), "形容詞の連用形（素早く）に関する情報も入力してください。");
  EXPECT_EQ(host_.dialogs, (std::vector<int>{kAdjective, kAdverb}));
  EXPECT_TRUE(Listed().empty());
  host_.edits = {adjective, Keep()};
  ASSERT_TRUE(registrar_.Register(kAdjective));
  // One word holds both forms: the key drops い and keeps the 4 bytes of 素早, and "quickly" is
  // stored in the adjective's own record.
  const UserWord& w = table_[2];
  EXPECT_EQ(w.keyLength, 4);
  EXPECT_EQ(w.extraEnglish, 1);
  EXPECT_EQ(DecodeRecord(w.wordClass, w.headword, w.english, w.record).adverbForm, "quickly");

  struct Case {
    int wordClass;
    const char* headword;
    const char* message;
  };
  // だ alone has the right ending but nothing before it, so it gets the finding about the stem and
  // not the one about the ending.
  const Case cases[] = {
      {kAdjectivalNoun, "迅速", "日本語の末尾が「だ」で終わっていません。"},
      {kAdjectivalNoun, "だ", "日本語の語幹がありません。"},
      {kAdjective, "赤", "日本語の末尾が「い」で終わっていません。"},
  };
  for (const Case& c : cases) {
    host_.edits = {[&](WordEntry& f, RegistrationSession&) {
      f.headword = S(c.headword);
      f.english = "x";
      return true;
    }};
    EXPECT_FALSE(registrar_.Register(c.wordClass));
    EXPECT_EQ(host_.told.back(), c.message);
  }
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
    f.headword = S("迅速だ");
    f.english = "quick";
    return true;
  }};
  ASSERT_TRUE(registrar_.Register(kAdjectivalNoun));
  EXPECT_EQ(table_[registrar_.FindWord(Euc("迅速だ"), kAdjectivalNoun)].Key(), Euc("迅速"));
}

TEST_F(Registration, DeleteTakesTheSahenPartnerEvenWhenItIsNotListed) {
  host_.edits = {Noun("勉強", "study", true), Verb("", "study")};
  ASSERT_TRUE(registrar_.Register(kSahenNoun));
  // With this filter only one half of the pair is listed, so the partner has to be found in the
  // table and not in the view.
  view_.SetFilter(1);
  ASSERT_EQ(view_.Count(), 1);
  ASSERT_TRUE(registrar_.Delete(0));
  EXPECT_EQ(host_.asked.back(), "「勉強」を削除します。\n「勉強する」も同時に削除します。");
  EXPECT_TRUE(Listed().empty());

  // A サ変 verb whose noun is gone: the verb goes, the noun is reported missing.
  view_.SetFilter(0);
  host_.edits = {Noun("運動", "exercise", true), Verb("", "exercise")};
  ASSERT_TRUE(registrar_.Register(kSahenNoun));
  // RemoveWord takes just the noun and leaves its verb without a partner; Delete still succeeds on
  // such a verb.
  registrar_.RemoveWord(Euc("運動"), kSahenNoun);
  ASSERT_TRUE(registrar_.Delete(LineOf("運動する", kSahenVerb)));
  EXPECT_EQ(host_.told.back(), "「運動」が見つかりません。");
  EXPECT_TRUE(Listed().empty());
  // Cancel keeps the word.
  host_.edits = {Noun("机", "desk")};
  ASSERT_TRUE(registrar_.Register(kNoun));
  host_.answers = {false};
  EXPECT_FALSE(registrar_.Delete(0));
  EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(Registration, ModifyKeepsPairsTogether) {
  host_.edits = {Noun("勉強", "study", true), Verb("", "study")};
  ASSERT_TRUE(registrar_.Register(kSahenNoun));

  // Same headword, new English: replaced in place, both halves stay, the line stays selected.
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
                   f.english = "learning";
                   return true;
                 },
                 Keep()};
  // Modify returns 1 for a change, 0 for a cancelled dialog and -1 for a line it cannot take. The
  // first edit serves the noun's dialog and Keep() the verb's.
  ASSERT_EQ(registrar_.Modify(LineOf("勉強", kSahenNoun)), 1);
  EXPECT_EQ(Listed(), (Words{{"勉強", kSahenNoun}, {"勉強する", kSahenVerb}}));
  // Picks the larger of the two lines: the selection is expected on the half further down the
  // list.
  EXPECT_EQ(view_.Selection(), LineOf("勉強", kSahenNoun) < LineOf("勉強する", kSahenVerb)
                                   ? LineOf("勉強する", kSahenVerb)
                                   : LineOf("勉強", kSahenNoun));
  EXPECT_EQ(table_[registrar_.FindWord(Euc("勉強"), kSahenNoun)].english, "learning");

  // The サ変 box cleared: the noun becomes plain and its verb a plain verb of サ変非名.
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
    f.subcategory = 0;
    return true;
  }};
  host_.answers = {true};
  ASSERT_EQ(registrar_.Modify(LineOf("勉強", kSahenNoun)), 1);
  EXPECT_EQ(Listed(), (Words{{"勉強", kNoun}, {"勉強する", kVerb}}));
  const UserWord& v = table_[registrar_.FindWord(Euc("勉強する"), kVerb)];
  EXPECT_EQ(DecodeRecord(v.wordClass, v.headword, v.english, v.record).inflectionType, 13);

  // A new headword for a サ変 pair, answered "replace": the old pair goes, the new one comes.
  table_.Clear();
  view_.Rebuild();
  host_.edits = {Noun("運動", "exercise", true), Verb("", "exercise")};
  ASSERT_TRUE(registrar_.Register(kSahenNoun));
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
                   f.headword = S("体操");
                   return true;
                 },
                 Keep()};
  host_.answers = {false};
  // Only two lines exist, so the one that is not the verb's is the noun's.
  ASSERT_EQ(registrar_.Modify(LineOf("運動する", kSahenVerb) == 0 ? 1 : 0), 1);
  EXPECT_EQ(Listed(), (Words{{"体操", kSahenNoun}, {"体操する", kSahenVerb}}));

  // Answered "register beside": both pairs are there.
  host_.edits = {[](WordEntry& f, RegistrationSession&) {
                   f.headword = S("運動");
                   return true;
                 },
                 Keep()};
  // The yes keeps the 体操 pair, so two nouns and two verbs make 4 words.
  host_.answers = {true};
  ASSERT_EQ(registrar_.Modify(LineOf("体操", kSahenNoun)), 1);
  EXPECT_EQ(Listed().size(), 4u);

  // A word of an unknown class is refused; cancel changes nothing.
  host_.edits = {Cancel()};
  EXPECT_EQ(registrar_.Modify(0), 0);
  EXPECT_EQ(registrar_.Modify(99), -1);
}

}  // namespace

// The records of the transfer dictionaries: EDICT's categories and glosses as the grammar reads
// them, which entry wins a headword, the core's lines and its faults.
#include "tools/classic-je-dict/je_dictionary_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "classic/common/kanji_code.h"
#include "tools/classic-je-dict/name_romanizer.h"

namespace classic {
namespace {

// Numbers the categories for the tests: the position in kNames plus 100, so N is 100, V is 101 and
// GW is 107. A name outside the list gives nullopt, which is what makes NOUN a bad category in the
// last test. The tests dereference the result directly, so they may ask only for names in the
// list.
std::optional<std::uint16_t> Category(const std::string& name) {
  static const char* const kNames[] = {"N", "V", "ADJ", "ADJV", "ADV", "DET", "PREP", "GW"};
  for (std::uint16_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<std::uint16_t>(100 + i);
  return std::nullopt;
}

// Gives the first value of the named property, or an empty string when the record lacks it. An
// expected "" in the tests therefore means that the property is not set. A property with several
// values, such as FEAT=A,B, has to be read from the record itself.
std::string Property(const PhaseRecord& r, const std::string& name) {
  for (const auto& [n, values] : r.properties)
    if (n == name && !values.empty()) return values[0];
  return {};
}

// The headword is compared in EUC, so the UTF-8 literal is converted first; text that does not
// convert finds nothing. The result points into the given vector, so a caller must keep the vector
// in a variable for as long as it uses the record.
const PhaseRecord* Find(const std::vector<PhaseRecord>& records, const std::string& utf8,
                        std::uint16_t category) {
  const auto euc = Utf8ToEuc(utf8);
  for (const auto& r : records)
    if (euc && r.headword == *euc && r.secondKey == category) return &r;
  return nullptr;
}

// Each pair becomes one sense with a single gloss, in the order given, and the two lists between
// the parts of speech and the glosses stay empty. A test that needs several glosses in a sense, or
// a mark such as "obs", fills in the entry by hand.
lexicon::EdictEntry Entry(const std::string& written, const std::string& reading, bool common,
                          std::vector<std::pair<std::vector<std::string>, std::string>> senses) {
  lexicon::EdictEntry e{written, reading, common, {}};
  for (auto& [pos, gloss] : senses) e.senses.push_back({pos, {}, {}, {gloss}});
  return e;
}

TEST(JeDictionarySource, TakesTheCategoriesOfTheTree) {
  // A null category means that the tags give no category at all. Both sides turn that into "-", so
  // the two cases compare as plain strings and a failure prints readably.
  const struct {
    std::vector<std::string> pos;
    const char* category;
  } cases[] = {{{"n"}, "N"},        {{"n", "vs"}, "N"},  {{"v5k", "vt"}, "V"}, {{"v1"}, "V"},
               {{"vk"}, "V"},       {{"adj-i"}, "ADJ"},  {{"adj-na"}, "ADJV"}, {{"adv"}, "ADV"},
               {{"adj-pn"}, "DET"}, {{"ctr"}, "SUFFIX"}, {{"exp"}, nullptr},   {{"int"}, nullptr}};
  for (const auto& c : cases) {
    const auto category = TreeCategory(c.pos);
    EXPECT_EQ(category.value_or("-"), c.category ? c.category : "-") << c.pos[0];
  }
}

TEST(JeDictionarySource, NamesAreWrittenInLatinLetters) {
  // Long vowels are written short (トウキョウ is Tokyo, メアリー is Meari), but the ou of イノウエ stays. A
  // reading with anything other than katakana in it, here a digit or hiragana, gives an empty
  // string, as does an empty reading.
  const struct {
    const char* reading;
    bool foreign;
    const char* latin;
  } cases[] = {
      {"ヤマダ", false, "Yamada"},    {"トウキョウ", false, "Tokyo"}, {"ユウコ", false, "Yuko"},
      {"イノウエ", false, "Inoue"},   {"キョウコ", false, "Kyoko"},   {"シンイチ", false, "Shinichi"},
      {"ハットリ", false, "Hattori"}, {"トム", true, "Tom"},          {"ジャック", true, "Jack"},
      {"ジョン", true, "Jon"},        {"メアリー", true, "Meari"},    {"ティナ", true, "Tina"},
      {"ヤマダ1", false, ""},         {"やまだ", false, ""},          {"", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RomanizeName(c.reading, c.foreign), c.latin) << c.reading;
}

TEST(JeDictionarySource, NamesOfPeopleComeFromTheirRowsWithTheirKind) {
  // This lookup knows N alone, which is enough because names are expected as nouns.
  JeDictionarySource source(
      [](const std::string& name) -> std::optional<std::uint16_t> {
        if (name == "N") return 3;
        return std::nullopt;
      },
      IrregularVerbs{});
  // The first column is the written form, the sixth to eighth tell a personal or place name from
  // other nouns, and the twelfth is the reading. Of the two 山田 rows the first is expected to win,
  // which also has the lower number in the fourth column. The name written in hiragana, the common
  // noun 本 and the row with too few columns give no record.
  source.AddNames(
      "山田,1290,1290,4494,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
      "山田,1290,1290,8372,名詞,固有名詞,人名,姓,*,*,山田,ヤマタ,ヤマタ\n"
      "トム,1291,1291,4581,名詞,固有名詞,人名,名,*,*,トム,トム,トム\n"
      "ありま,1290,1290,9000,名詞,固有名詞,人名,姓,*,*,ありま,アリマ,アリマ\n"
      "東京,1293,1293,3003,名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー\n"
      "本,1285,1285,4000,名詞,一般,*,*,*,*,本,ホン,ホン\n"
      "broken,row\n");
  std::map<std::string, std::string> found;  // headword: E_LEX and E_NAMEKIND
  for (const PhaseRecord& r : source.Records(1)) {
    std::string lex, kind;
    for (const auto& [name, values] : r.properties) {
      if (name == "E_LEX") lex = values.at(0);
      if (name == "E_NAMEKIND") kind = values.at(0);
    }
    found[r.headword] = lex + "/" + kind;
  }
  const std::map<std::string, std::string> expected = {
      {*Utf8ToEuc("山田"), WideEnglish("Yamada") + "/SURNAME"},
      {*Utf8ToEuc("トム"), WideEnglish("Tom") + "/GIVEN"},
      {*Utf8ToEuc("東京"), WideEnglish("Tokyo") + "/PLACE"}};
  // Comparing the whole map, not single lookups, also catches a headword that should have been
  // left out, such as ありま or 本.
  EXPECT_EQ(found, expected);
}

TEST(JeDictionarySource, GlossesBecomeTheGrammarsEnglish) {
  // The "to " is dropped for a verb and kept for a noun.
  EXPECT_EQ(GrammarGloss("to write", "V").value_or("-"), "write");
  EXPECT_EQ(GrammarGloss("to write", "N").value_or("-"), "to write");
  EXPECT_EQ(GrammarGloss("lake", "N").value_or("-"), "lake");
  EXPECT_FALSE(GrammarGloss("\xe6\xb9\x96", "N"));  // 湖: no English
  EXPECT_EQ(GrammarGloss("3 o'clock", "N").value_or("-"), "3 o'clock");
  EXPECT_FALSE(GrammarGloss("3 o'clock \xc5\x8d", "N"));
  // Each letter becomes 0xA3 and its ASCII code with the high bit set, so g (0x67) is A3 E7. The
  // underscore becomes the full-width space A1 A1.
  EXPECT_EQ(WideEnglish("go_out"), "\xa3\xe7\xa3\xef\xa1\xa1\xa3\xef\xa3\xf5\xa3\xf4");
}

TEST(JeDictionarySource, ACommonEntryWinsItsHeadwordAndVerbsGetTheirForms) {
  IrregularVerbs verbs;
  std::string why;
  // A line holds the base form, the past and the participle; a line starting with # is skipped.
  ASSERT_TRUE(verbs.Parse("write wrote written\nbe was been\n# comment\n", why)) << why;
  JeDictionarySource source(Category, verbs);
  // The uncommon entry goes in first, so the "write" expected below shows that being common
  // decides, not being added first.
  source.AddEdict(Entry("書く", "かく", false, {{{"v5k"}, "to scratch"}}));
  source.AddEdict(Entry("書く", "かく", true, {{{"v5k"}, "to write"}, {{"n"}, "writing"}}));
  source.AddEdict(Entry("勉強", "べんきょう", true, {{{"n", "vs"}, "study"}}));
  source.AddEdict(Entry("止める", "とめる", true, {{{"v1"}, "to stop"}}));
  source.AddEdict(Entry("消す", "けす", true, {{{"v5s"}, "to turn off"}}));
  source.AddEdict(Entry("混む", "こむ", true, {{{"v5m"}, "to be crowded"}}));
  source.AddEdict(Entry("保存", "ほぞん", true, {{{"n", "vs"}, "preservation"}}));
  const auto t = source.Records(1);
  const PhaseRecord* write = Find(t, "書く", *Category("V"));
  ASSERT_TRUE(write);
  EXPECT_EQ(NarrowEuc(Property(*write, "E_LEX")), "write");
  EXPECT_EQ(NarrowEuc(Property(*write, "E_PAST")), "wrote");
  // The type stays REGULAR although the past is irregular: "wrote" is carried by E_PAST. DOUBLE,
  // expected for "stop" below, marks a verb that doubles its last consonant, as in "stopped".
  EXPECT_EQ(Property(*write, "E_TYPE"), "REGULAR");
  EXPECT_TRUE(Find(t, "書く", *Category("N")));
  // Found by its reading too, and a noun that takes する is a verb as well.
  EXPECT_TRUE(Find(t, "かく", *Category("V")));
  EXPECT_TRUE(Find(t, "勉強", *Category("V")));
  // A gloss that is only a noun makes no verb.
  EXPECT_TRUE(Find(t, "保存", *Category("N")));
  EXPECT_FALSE(Find(t, "保存", *Category("V")));
  EXPECT_EQ(Property(*Find(t, "止める", *Category("V")), "E_TYPE"), "DOUBLE");
  // The word builders inflect one word: a verb with a particle has its forms written out.
  const PhaseRecord* off = Find(t, "消す", *Category("V"));
  ASSERT_TRUE(off);
  // The first word is inflected and the rest is put back after it: "turn off" gives "turned" and
  // then "off".
  EXPECT_EQ(NarrowEuc(Property(*off, "E_PAST")), "turned off");
  EXPECT_EQ(NarrowEuc(Property(*off, "E_3S")), "turns off");
  EXPECT_EQ(NarrowEuc(Property(*off, "E_ING")), "turning off");
  const PhaseRecord* crowded = Find(t, "混む", *Category("V"));
  ASSERT_TRUE(crowded);
  // "was" comes from the line "be was been" given to the verbs above; "is" and "being" are not in
  // that line.
  EXPECT_EQ(NarrowEuc(Property(*crowded, "E_PAST")), "was crowded");
  EXPECT_EQ(NarrowEuc(Property(*crowded, "E_3S")), "is crowded");
  EXPECT_EQ(NarrowEuc(Property(*crowded, "E_ING")), "being crowded");
}

// The classes the grammar reads: a person (E_HUMAN), a mass noun (E_MASS), an irregular plural
// (E_PLURAL), from EDICT's English and from the core's; a verb that takes no object (E_VI).
TEST(JeDictionarySource, NounsAndVerbsGetTheirClasses) {
  IrregularVerbs verbs;
  std::string why;
  ASSERT_TRUE(verbs.Parse("sleep slept slept\n", why)) << why;
  JeDictionarySource source(Category, verbs);
  // The core line gives nothing but E_LEX=child, so the E_HUMAN and E_PLURAL expected below must
  // be worked out from the English word.
  ASSERT_TRUE(source.AddCore("T 子供 N E_LEX=child\n", why)) << why;
  source.AddEdict(Entry("水", "みず", true, {{{"n"}, "water"}}));
  source.AddEdict(Entry("医者", "いしゃ", true, {{{"n"}, "doctor"}}));
  source.AddEdict(Entry("湖", "みずうみ", true, {{{"n"}, "lake"}}));
  source.AddEdict(Entry("眠る", "ねむる", true, {{{"v5r", "vi"}, "to sleep"}}));
  source.AddEdict(Entry("開ける", "あける", true, {{{"v1", "vt"}, "to open"}}));
  // Tagged both vi and vt, this verb can take an object, so it must not get E_VI; 眠る, tagged vi
  // alone, does.
  source.AddEdict(Entry("閉じる", "とじる", true, {{{"v1", "vi", "vt"}, "to close"}}));
  const auto t = source.Records(1);
  const struct {
    const char* word;
    const char* category;
    const char* property;
    const char* value;
  } cases[] = {
      {"水", "N", "E_MASS", "T"},    {"水", "N", "E_HUMAN", ""}, {"医者", "N", "E_HUMAN", "T"},
      {"医者", "N", "E_MASS", ""},   {"湖", "N", "E_HUMAN", ""}, {"湖", "N", "E_MASS", ""},
      {"子供", "N", "E_HUMAN", "T"}, {"眠る", "V", "E_VI", "T"}, {"開ける", "V", "E_VI", ""},
      {"閉じる", "V", "E_VI", ""},
  };
  for (const auto& c : cases) {
    const PhaseRecord* r = Find(t, c.word, *Category(c.category));
    ASSERT_TRUE(r) << c.word;
    EXPECT_EQ(Property(*r, c.property), c.value) << c.word << " " << c.property;
  }
  const PhaseRecord* child = Find(t, "子供", *Category("N"));
  ASSERT_TRUE(child);
  EXPECT_EQ(NarrowEuc(Property(*child, "E_PLURAL")), "children");
}

// A godan verb's potential is a verb of its own, FEAT POTENTIAL, with the core's English of the
// verb when the core has one; a word EDICT spells the same way keeps its own entry.
TEST(JeDictionarySource, GodanVerbsGiveTheirPotential) {
  // The last kana moves from the u row to the e row and る is added: 話す becomes 話せ and then 話せる. A
  // null potential marks the verbs that give none: the ichidan 食べる, the irregular ある and する, and
  // う, which has no stem before its ending.
  const struct {
    const char* verb;
    std::vector<std::string> pos;
    const char* potential;
  } forms[] = {
      {"話す", {"v5s", "vt"}, "話せる"}, {"書く", {"v5k"}, "書ける"}, {"泳ぐ", {"v5g"}, "泳げる"},
      {"待つ", {"v5t"}, "待てる"},       {"読む", {"v5m"}, "読める"}, {"遊ぶ", {"v5b"}, "遊べる"},
      {"死ぬ", {"v5n"}, "死ねる"},       {"帰る", {"v5r"}, "帰れる"}, {"買う", {"v5u"}, "買える"},
      {"行く", {"v5k-s"}, "行ける"},     {"食べる", {"v1"}, nullptr}, {"ある", {"v5r-i"}, nullptr},
      {"する", {"vs-i"}, nullptr},       {"う", {"v5u"}, nullptr},
  };
  for (const auto& f : forms) {
    const auto got = PotentialForm(f.verb, f.pos);
    EXPECT_EQ(got.value_or("-"), f.potential ? f.potential : "-") << f.verb;
  }
  IrregularVerbs verbs;
  std::string why;
  ASSERT_TRUE(verbs.Parse("speak spoke spoken\n", why)) << why;
  JeDictionarySource source(Category, verbs);
  ASSERT_TRUE(source.AddCore("T 話す V E_LEX=speak\n", why)) << why;
  // EDICT says "to talk" where the core says "speak"; the potential 話せる must follow the core.
  source.AddEdict(Entry("話す", "はなす", true, {{{"v5s"}, "to talk"}}));
  source.AddEdict(Entry("読む", "よむ", true, {{{"v5m"}, "to read"}}));
  source.AddEdict(Entry("切る", "きる", true, {{{"v5r"}, "to cut"}}));
  // 切る would give 切れる as its potential, the same spelling as this entry. The entry has to win, so
  // the record reads "break" and carries no FEAT.
  source.AddEdict(Entry("切れる", "きれる", true, {{{"v1"}, "to break"}}));
  const auto t = source.Records(1);
  const PhaseRecord* speak = Find(t, "話せる", *Category("V"));
  ASSERT_TRUE(speak);
  EXPECT_EQ(NarrowEuc(Property(*speak, "E_LEX")), "speak");
  EXPECT_EQ(Property(*speak, "FEAT"), "POTENTIAL");
  const PhaseRecord* read = Find(t, "読める", *Category("V"));
  ASSERT_TRUE(read);
  EXPECT_EQ(NarrowEuc(Property(*read, "E_LEX")), "read");
  // A common word of EDICT's own is not a potential.
  const PhaseRecord* broken = Find(t, "切れる", *Category("V"));
  ASSERT_TRUE(broken);
  EXPECT_EQ(NarrowEuc(Property(*broken, "E_LEX")), "break");
  EXPECT_EQ(Property(*broken, "FEAT"), "");
}

TEST(JeDictionarySource, FurtherGlossesOfTheCategoryAreTheWordsAlternatives) {
  IrregularVerbs verbs;
  JeDictionarySource source(Category, verbs);
  lexicon::EdictEntry e{"\xe6\x9c\xac", "\xe3\x81\xbb\xe3\x82\x93", true, {}};  // 本, ほん
  // The first gloss, "book", becomes E_LEX. The later senses each try one reason for leaving a
  // gloss out: marked obsolete, already given, or of another category.
  e.senses.push_back({{"n"}, {}, {}, {"book", "volume"}});
  e.senses.push_back({{"n"}, {"obs"}, {}, {"origin"}});
  e.senses.push_back({{"n"}, {}, {}, {"main", "book", "script"}});
  e.senses.push_back({{"ctr"}, {}, {}, {"counter for long cylindrical things"}});
  source.AddEdict(e);
  source.AddEdict(Entry("湖", "みずうみ", true, {{{"n"}, "lake"}}));
  const auto t = source.Records(1);
  const PhaseRecord* book = Find(t, "本", *Category("N"));
  ASSERT_TRUE(book);
  EXPECT_EQ(NarrowEuc(Property(*book, "E_LEX")), "book");
  EXPECT_EQ(Property(*book, "B_FLAG"), "1");
  // One rendering only: nothing to offer, so no flag.
  EXPECT_EQ(Property(*Find(t, "湖", *Category("N")), "B_FLAG"), "");
  const auto alternatives = source.Alternatives();
  // An entry is keyed by the EUC headword together with the category number, so both have to
  // match.
  const auto it = std::find_if(alternatives.begin(), alternatives.end(), [&](const AlternativesEntry& a) {
    return a.key == *Utf8ToEuc("本") && a.number == *Category("N");
  });
  // The alternatives form one string parted by NUL bytes. Its length is given as 18 (6 + 1 + 4 + 1
  // + 6) because a string built from the bare literal would end at the first NUL, after "volume".
  ASSERT_NE(it, alternatives.end());
  // The chosen one and the obsolete sense are left out, a repeated gloss is given once.
  EXPECT_EQ(it->items, (std::vector<std::string>{std::string("volume\0main\0script", 18)}));
  // The reading is a key of its own.
  EXPECT_TRUE(std::any_of(alternatives.begin(), alternatives.end(),
                          [&](const AlternativesEntry& a) { return a.key == *Utf8ToEuc("ほん"); }));
  EXPECT_FALSE(std::any_of(alternatives.begin(), alternatives.end(),
                           [&](const AlternativesEntry& a) { return a.key == *Utf8ToEuc("湖"); }));
}

TEST(JeDictionarySource, CoreRecordsComeFirstAndBadLinesAreTold) {
  IrregularVerbs verbs;
  JeDictionarySource source(Category, verbs);
  std::string why;
  ASSERT_TRUE(
      source.AddCore("T 湖 N E_LEX=lake E_ART=THE # the lake\nG BE-3S GW E_LEX=is\n"
                     "G COMMA GW E_LEX=\\, FEAT=A,B\n",
                     why))
      << why;
  // This entry is common, yet "pond" must not replace the core's "lake".
  source.AddEdict(Entry("湖", "みずうみ", true, {{{"n"}, "pond"}}));
  const auto t = source.Records(1);
  const PhaseRecord* lake = Find(t, "湖", *Category("N"));
  ASSERT_TRUE(lake);
  EXPECT_EQ(NarrowEuc(Property(*lake, "E_LEX")), "lake");
  // Codes of the grammar stay as they are; English is full-width.
  EXPECT_EQ(Property(*lake, "E_ART"), "THE");
  // Lines starting with G are read back with 2, those starting with T with 1.
  const auto g = source.Records(2);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].headword, "BE-3S");
  // "\," is a comma inside a value; "," parts the values of a set.
  EXPECT_EQ(NarrowEuc(Property(g[1], "E_LEX")), ",");
  // The count must hold before the second property is indexed. It also shows that a G line gets no
  // properties beyond those written, kept in their order.
  ASSERT_EQ(g[1].properties.size(), 2u);
  EXPECT_EQ(g[1].properties[1].second, (std::vector<std::string>{"A", "B"}));

  const struct {
    const char* line;
    const char* reason;
  } bad[] = {{"X 湖 N E_LEX=lake", "PHASE HEADWORD CATEGORY"},
             {"T 湖", "PHASE HEADWORD CATEGORY"},
             {"T 湖 NOUN E_LEX=lake", "category NOUN"},
             {"T 湖 N E_LEX", "NAME=VALUE"},
             {"T 湖 N =lake", "NAME=VALUE"}};
  for (const auto& b : bad) {
    JeDictionarySource other(Category, verbs);
    // The line break put in front makes the faulty line the second one, so the message must say
    // "2: ". This checks that blank lines are counted too.
    EXPECT_FALSE(other.AddCore(std::string("\n") + b.line + "\n", why)) << b.line;
    EXPECT_NE(why.find("2: "), std::string::npos) << why;
    EXPECT_NE(why.find(b.reason), std::string::npos) << why;
  }
  // Two columns are not enough: the participle is missing.
  EXPECT_FALSE(verbs.Parse("go went\n", why));
}

}  // namespace
}  // namespace classic

// Detail texts of fixture entries: header lines with their forms, sub-headings, the shown
// readings, repeated lines, priority marks, framing and the cut at a character boundary.
#include "lexicon/detail_text.h"

#include <gtest/gtest.h>

#include <string>

#include "dictc/fixture_dictionary.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "platform/text/cp932.h"

namespace {

using namespace vzlexicon;

// Detail texts are code page 932 bytes, so expected Japanese is converted before it is compared.
std::string sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

// One small dictionary is compiled for the whole suite and only read by the tests, which makes
// them independent of their order.
class Details : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dictionary_ = new ej::Dictionary_EX(dictc::testing::OpenLexicon(R"(@dict kind=1 stamp=
eat
  VT01  t=S
    cf eats  t=P
    cf eaten  t=X2
    cf ate  t=X2xD
    = 食べる :VV
get up
  VI01  t=S
    cf gets up VI01 t=P
    = 起きる :VV
sleep
  VI03  t=S
    = 眠る :VCr
only
  VT31  t=S
    = だけ :N
  VI16  t=S
    = のみ :N
bank
  N  t=S
    = 銀行 :N
  N  t=S
    = 銀行 :N
  VT01  t=S
    = 預ける :VV
swim
  VI03  t=S/apart_from
    = 泳ぐ :VCg
)"));
  }
  static void TearDownTestSuite() { delete dictionary_; }
  // A missing headword is recorded as a failure and answered with a marker, so the iterator is not
  // read at its end. ASSERT cannot be used here, since it needs a function that returns void.
  static std::string details(const char* headword) {
    auto it = dictionary_->Lookup(headword);
    EXPECT_FALSE(it.AtEnd()) << headword;
    return it.AtEnd() ? "<none>" : BuildFinePOSDetails(it.Current());
  }
  static inline ej::Dictionary_EX* dictionary_ = nullptr;
};

// A semicolon separates kinds of form and a comma the forms of one kind. The rule table further
// down gives x2 number 1 and x2xD number 2, the order in which eaten and ate appear.
TEST_F(Details, HeaderLineGroupsTheFormsByTheirOwnKind) {
  const std::string text = details("eat");
  // eat (own) first; eats a present form; eaten and ate the same kind, numbered by their codes.
  EXPECT_EQ(text.substr(0, text.find('\n')), "eat " + sjis("【動詞】") + " eats; eaten, ate");
  // The sub-heading is indented by two spaces and the equivalent under it by four.
  EXPECT_NE(text.find("\n  " + sjis("《他動詞》") + "\n    "), std::string::npos);
}

// The particle goes from the headword and from its inflected form alike: "get up" becomes "get"
// and "gets up" becomes "gets".
TEST_F(Details, PhrasalVerbsLoseTheirParticleAndTheIntransitiveMark) {
  const std::string text = details("get up");
  EXPECT_EQ(text.substr(0, text.find('\n')), "get " + sjis("【動詞】") + " gets");
  EXPECT_EQ(text.find(sjis("《自動詞》")), std::string::npos);
  const std::string sleep = details("sleep");
  EXPECT_EQ(sleep.find(sjis("《自動詞》")), std::string::npos);  // VI03, not VI01
}

// Both readings of "only" yield no text, so the entry's details are empty, yet the framed text
// still carries its two closing line ends.
TEST_F(Details, ReadingsThatAreNeverShown) {
  EXPECT_EQ(details("only"), "");
  EXPECT_EQ(FramedDetailText(dictionary_->Lookup("only").Current()), "\r\n\r\n");
}

TEST_F(Details, GroupsAndRepeatedLines) {
  const std::string text = details("bank");
  // Nouns before verbs; the noun group prints its equivalent once.
  const std::string noun = "bank " + sjis("【名詞】");
  ASSERT_EQ(text.substr(0, noun.size()), noun);
  const std::string line = "\n    " + sjis("銀行");
  // The first and last occurrence coincide, so the second noun reading did not print the
  // equivalent again.
  EXPECT_EQ(text.find(line), text.rfind(line));
  EXPECT_NE(text.find("\nbank " + sjis("【動詞】") + "\n  " + sjis("《他動詞》")), std::string::npos);
}

// The underscore of apart_from comes out as a space, and the phrase follows the headword in the
// sub-heading.
TEST_F(Details, LowerCaseFormStringsJoinTheSubHeading) {
  const std::string text = details("swim");
  EXPECT_NE(text.find("\n  swim apart from\n"), std::string::npos);
}

// Each pass builds a new one-reading entry from "sleep" with only the fields needed for its line,
// so the mark is the one thing that varies between passes.
TEST_F(Details, PriorityMarksFollowEachLine) {
  ej::Dictionary_EX scratch = ej::CreateTemporaryDictionary();
  const ej::Entry_EX source = dictionary_->Lookup("sleep").Current();
  for (int mark : {5, 2, 0}) {
    ej::Entry_EX e = scratch.AddEntry("sleep");
    ej::FinePOS_EX r = source.FinePOSes().Current();
    ej::FinePOS_EX copy = e.Rep()->AddFinePOS();
    e.Rep()->SetPOSCode(copy.Position(), r.Rep()->POSCode(r.Position()));
    e.Rep()->SetFinePOSClass(copy.Position(), mark);
    const ej::Paraphrase_EX p = e.Rep()->AddParaphrase(copy.Position());
    const ej::Paraphrase_EX from = r.Paraphrases().Current();
    e.Rep()->SetParaphraseText(p.Position(), from.Text());
    e.Rep()->SetParaphraseInflectionCode(p.Position(), from.Rep()->ParaphraseInflectionCode(from.Position()));
    const std::string text = BuildFinePOSDetails(e);
    const std::string expected = mark == 5 ? sjis("  **最優先") : mark == 2 ? sjis("  **品詞優先") : "";
    // Without this stop a text shorter than the mark would make the unsigned subtraction below
    // wrap, and substr would throw.
    ASSERT_GE(text.size(), expected.size()) << mark;
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << mark;
    // With an empty expected ending the comparison above holds for every text, so the absence of a
    // mark needs its own check.
    if (mark == 0) {
      EXPECT_EQ(text.find("**"), std::string::npos);
    }
  }
}

// A matching beginning does not settle the category: NP is 0 but NPPOS1 is 5, and ADJ01 is 2 but
// ADJUNCT is 5. The empty name also gives 5.
TEST(DetailRules, CategoriesParticlesAndFormKinds) {
  struct Category {
    const char* name;
    int category;
  } categories[] = {{"N", 0},     {"N1", 0},     {"NP", 0},    {"NPPOS1", 5},  {"VT01", 1},
                    {"VI03b", 1}, {"VP", 5},     {"ADJ01", 2}, {"ADJUNCT", 5}, {"ADV02", 3},
                    {"PREP2", 4}, {"CONJso", 7}, {"PP", 6},    {"V", 5},       {"", 5}};
  for (const Category& c : categories) EXPECT_EQ(SymbolCategory(c.name), c.category) << c.name;

  // Stripping needs the symbol VI01 and a known particle after another word; letter case and
  // repeated spaces do not matter. "forward" stays because it is not taken as a particle, and a
  // lone "up" stays whole.
  EXPECT_EQ(StripParticle("get up", "VI01"), "get");
  EXPECT_EQ(StripParticle("give  UP", "VI01"), "give");
  EXPECT_EQ(StripParticle("get up", "VT01"), "get up");
  EXPECT_EQ(StripParticle("look forward", "VI01"), "look forward");
  EXPECT_EQ(StripParticle("up", "VI01"), "up");

  // For VT01 an empty code and a bare "x" fall into the same kind as "P", while x2, x2xD and xxxD
  // share kind 6 and differ only in their number, 1 to 3.
  struct Form {
    const char* symbol;
    const char* code;
    int kind, number;
  } forms[] = {{"N", "P", 4, 0},      {"N", "S", 3, 0},     {"VT01", "P", 5, 0},    {"VT01", "S", 7, 0},
               {"VT01", "xxG", 8, 0}, {"VT01", "x2", 6, 1}, {"VT01", "x2xD", 6, 2}, {"VT01", "xxxD", 6, 3},
               {"VT01", "", 5, 0},    {"VT01", "x", 5, 0},  {"ADJ", "", 1, 0},      {"ADV", "", 2, 0},
               {"PREP", "P", 0, 0}};
  for (const Form& f : forms) {
    auto k = FormKind(f.symbol, f.code);
    EXPECT_EQ(k.kind, f.kind) << f.symbol << " " << f.code;
    EXPECT_EQ(k.number, f.number) << f.symbol << " " << f.code;
  }
}

// A limit inside a two-byte character drops that character whole: 5 bytes would split the second
// one, so 4 remain, and 3 leaves only "ab".
TEST(DetailRules, CutsOnlyBetweenCharacters) {
  const std::string text = "ab" + sjis("漢字");  // 2 + 4 bytes
  EXPECT_EQ(CutAtCharacter(text, 6), text);
  EXPECT_EQ(CutAtCharacter(text, 5), "ab" + sjis("漢"));
  EXPECT_EQ(CutAtCharacter(text, 3), "ab");
  EXPECT_EQ(CutAtCharacter(text, 0), "");
}

}  // namespace

// The headword search over fixture dictionaries: order, repeats, the display filter with its
// rebuilt hits, the per-dictionary maximum, patterns, the cursor and the exact-match sequence.
#include "lexicon/dictionary_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dictc/fixture_dictionary.h"
#include "lexicon/headword_pattern.h"

namespace {

using vzlexicon::DictionarySet;
using vzlexicon::HeadwordPattern;

// Ten headwords, among them three spellings of one word, a three-word verb and a phrase with a
// noun and a verb reading. The expected counts below depend on this list, so an added headword can
// change several tests.
constexpr const char* kSystemLex = R"(@dict kind=1 stamp=
apple
  N  t=@sb.
    = りんご :N
Apple
  N  t=@sb.
    = アップル :N
APPLE
  N  t=@sb.
    = エーピーピーエルイー :N
application
  N  t=@sb.
    = 応用 :N
run
  VI03  t=@intr.
    = 走る :VCr
put up with
  VT01  t=@trans.
    = 我慢 :N
jack in the box
  N  t=@sb.
    = びっくり箱 :N
  VT01  t=@trans.
    = 驚かす :VCs
translation
  N  t=@sb.
    = 翻訳 :N
transmit
  VT01  t=@trans.
    = 送る :VCr
station
  N  t=@sb.
    = 駅 :N
)";

// Shares "run" with the system dictionary, and its kind code 100 is higher than the system's 1,
// which decides the order of equal headwords.
constexpr const char* kTechnicalLex = R"(@dict kind=100 stamp=
run
  N  t=@sb.
    = 実行 :N
runtime
  N  t=@sb.
    = 実行時 :N
)";

// The tests work on the one set of the process, so open dictionaries and hits would leak from one
// test to the next; closing everything before and after each test prevents that.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = dictc::testing::WriteTempFile(dictc::testing::CompileOrFail(kSystemLex), ".VLZs");
    technical_ = dictc::testing::WriteTempFile(dictc::testing::CompileOrFail(kTechnicalLex), ".VLZo");
    set().CloseAllDictionaries();
  }
  void TearDown() override { set().CloseAllDictionaries(); }
  static DictionarySet& set() { return DictionarySet::Instance(); }

  // Headword and dictionary number of every hit, through the cursor.
  static std::vector<std::pair<std::string, int>> hits() {
    // Reading moves the shared cursor to its end, so the tests call this once after each search.
    // The loop ends on -1, which is no dictionary number.
    std::vector<std::pair<std::string, int>> out;
    std::string h;
    for (int n; (n = set().NextHit(&h)) != -1;) out.emplace_back(h, n);
    return out;
  }
  using Hits = std::vector<std::pair<std::string, int>>;

  std::string system_, technical_;
};

// A refused file must leave the set as it was: three failures keep the count at 0, and the two
// good files then bring it to 2.
TEST_F(Search, OpensOnlyDictionaryFiles) {
  const std::string shortFile = system_ + ".short";
  std::ofstream(shortFile) << "Tessarine E2J 4.0 CompiledDictFormat";  // the magic but under 64 bytes
  const std::string foreign = system_ + ".foreign";
  std::ofstream(foreign) << std::string(200, 'x');
  EXPECT_FALSE(set().OpenDictionaryFile(shortFile));
  EXPECT_FALSE(set().OpenDictionaryFile(foreign));  // neither compiled nor a user dictionary
  EXPECT_FALSE(set().OpenDictionaryFile("/no/such/file.VLZs"));
  EXPECT_EQ(set().OpenCount(), 0u);
  EXPECT_TRUE(set().OpenDictionaryFile(technical_));
  EXPECT_TRUE(set().OpenDictionaryFile(system_));
  EXPECT_EQ(set().OpenCount(), 2u);
  std::remove(shortFile.c_str());
  std::remove(foreign.c_str());
}

TEST_F(Search, OrderRepeatsAndNumbers) {
  // Dictionary numbers follow the order of opening here, so the technical one is 0 and the system
  // one is 1 in the expected hits.
  ASSERT_TRUE(set().OpenDictionaryFile(technical_));
  ASSERT_TRUE(set().OpenDictionaryFile(system_));
  EXPECT_EQ(set().SearchHeadwords("run", 10, false), 3);
  // The same headword from two dictionaries stays twice, with each one's number.
  // Equal headwords: the dictionary with the higher kind code (technical, 100) first.
  EXPECT_EQ(hits(), (Hits{{"run", 0}, {"run", 1}, {"runtime", 0}}));
  // Letter case is ignored in matching but kept in the result, so all three spellings of "apple"
  // are separate hits, followed by the longer "application".
  EXPECT_EQ(set().SearchHeadwords("app", 10, false), 4);
  EXPECT_EQ(hits(), (Hits{{"apple", 1}, {"Apple", 1}, {"APPLE", 1}, {"application", 1}}));
  EXPECT_EQ(set().SearchHeadwords("apple", 10, true), 3);  // whole headwords only
  // Four system headwords begin with these letters and none of the technical ones do, so the
  // system dictionary's cut at 2 is the whole result.
  EXPECT_EQ(set().SearchHeadwords("APP", 2, false), 2);    // the maximum, counted per dictionary
  EXPECT_EQ(set().SearchHeadwords("app", 0, false), 0);
  std::string h;
  // A search without hits leaves nothing under the cursor; the repeated calls further down show
  // that -1 is also the answer after the end was reported.
  EXPECT_EQ(set().NextHit(&h), -1);
  EXPECT_EQ(set().SearchHeadwords("", 10, false), 0);
  EXPECT_EQ(set().NextHit(&h), -1);
  EXPECT_EQ(set().NextHit(&h), -1);
  // An overlong word simply finds nothing.
  EXPECT_EQ(set().SearchHeadwords(std::string(300, 'a'), 10, false), 0);
}

TEST_F(Search, DisplayFilterHidesAndRebuilds) {
  ASSERT_TRUE(set().OpenDictionaryFile(system_));
  EXPECT_EQ(set().SearchHeadwords("put up", 10, false), 0);  // three words, verbs only
  // The entry stays in the list through its noun reading. The assertion stops the test here if
  // there is no hit 0 to ask for.
  ASSERT_EQ(set().SearchHeadwords("jack", 10, false), 1);
  std::string detail;
  // The number is still the system dictionary's 0, although the hit is a rebuilt entry in the
  // scratch dictionary.
  EXPECT_EQ(set().DetailOfHit(0, &detail), 0);
  // The rebuilt hit holds the noun reading only.
  EXPECT_NE(detail.find("\x82\xd1\x82\xc1\x82\xad\x82\xe8\x94\xa0"), std::string::npos);  // びっくり箱
  EXPECT_EQ(detail.find("\x8b\xc1"), std::string::npos);                                  // no 驚
  // With one hit only index 0 is valid. The text from the previous call must be emptied, not left
  // standing.
  EXPECT_EQ(set().DetailOfHit(1, &detail), -1);
  EXPECT_EQ(detail, "");
  EXPECT_EQ(set().DetailOfHit(-1, &detail), -1);
}

// Unlike a plain word, a pattern has to cover the headword to its end, and its hits come in the
// same display order as those of a prefix search.
TEST_F(Search, PatternsMatchWholeHeadwords) {
  ASSERT_TRUE(set().OpenDictionaryFile(system_));
  struct Case {
    const char* word;
    std::vector<std::string> headwords;
  } cases[] = {
      {"trans*", {"translation", "transmit"}},
      {"*tion", {"application", "station", "translation"}},
      {"*ATION", {"application", "station", "translation"}},
      {"?un", {"run"}},
      {"a*e", {"apple", "Apple", "APPLE"}},
      {"*",
       {"apple", "Apple", "APPLE", "application", "jack in the box", "run", "station", "translation",
        "transmit"}},
      {"x*", {}},
  };
  // The maximum of 50 is above the ten headwords of the fixture, so nothing is cut. "*" still
  // gives nine, because "put up with" has no reading that may be shown.
  for (const Case& c : cases) {
    set().SearchHeadwords(c.word, 50, false);
    std::vector<std::string> got;
    for (const auto& [h, n] : hits()) got.push_back(h);
    EXPECT_EQ(got, c.headwords) << c.word;
  }
  // The maximum applies to patterns too: two of the nine possible hits.
  EXPECT_EQ(set().SearchHeadwords("*", 2, false), 2);
}

TEST_F(Search, PatternMatching) {
  struct Case {
    const char* pattern;
    const char* headword;
    bool matches;
  } cases[] = {{"*tion", "station", true},
               {"*tion", "stations", false},
               {"a*b*c", "aXXbYYc", true},
               {"a*b*c", "acb", false},
               {"??", "\x88\xa4", false},
               {"?", "\x88\xa4", true},
               {"*\x88\xa4", "x\x88\xa4", true},
               {"**", "", true},
               {"a?", "a", false}};
  for (const Case& c : cases)
    EXPECT_EQ(HeadwordPattern(c.pattern).Matches(c.headword), c.matches) << c.pattern;
  // The prefix ends at the first wildcard, even though more literal text follows it.
  EXPECT_EQ(HeadwordPattern("tr?ns*").LiteralPrefix(), "tr");
  EXPECT_FALSE(HeadwordPattern("trans").HasWildcards());
}

// With twelve candidates the limit of ten shows: calls 1 to 10 give a hit, call 11 gives -1 and
// call 12 begins again.
TEST_F(Search, MatchNextGivesUpToTenThenStartsOver) {
  // Twelve exact hits: spellings of one word that differ only in case.
  const char* spellings[] = {"echo", "Echo", "ECHO", "eCho", "ecHo", "echO",
                             "ECho", "EcHo", "EchO", "eCHo", "eChO", "ecHO"};
  std::string lex = "@dict kind=1 stamp=\n";
  for (const char* s : spellings) lex += std::string(s) + "\n  N  t=@sb.\n    = 反響 :N\n";
  const std::string many = dictc::testing::WriteTempFile(dictc::testing::CompileOrFail(lex), ".VLZs");
  // Opened first, so its hits carry number 0; the system dictionary has no "echo" to add.
  ASSERT_TRUE(set().OpenDictionaryFile(many));
  ASSERT_TRUE(set().OpenDictionaryFile(system_));
  std::string text;
  std::vector<int> numbers;
  for (int i = 0; i < 12; ++i) numbers.push_back(set().MatchNext("echo", &text));
  EXPECT_EQ(numbers, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0}));
  // The text comes from the twelfth call, the first hit of the new round, whose headword is the
  // first spelling.
  EXPECT_EQ(text.substr(0, 5), "echo ");
  // A search for another word in between ends the sequence.
  set().SearchHeadwords("apple", 10, false);
  // The twelfth call had left a round in progress with one hit given, so this -1 comes from the
  // search in between. The next call then starts a fresh round.
  EXPECT_EQ(set().MatchNext("echo", &text), -1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(set().MatchNext("echo", &text), 0);
}

}  // namespace

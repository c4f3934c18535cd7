// Western names in katakana: read from the proper-name dictionary, taken where IPADIC knows the
// spelling as a person's name, and merged into the lexicon without taking an English word's place.
#include "lexicon/person_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace lexicon {
namespace {

constexpr const char* kNames =
    "トム /(g) Tom/Thom/Tomu/\n"
    "メアリ /(f) Mary/\n"
    "メアリー /(f) Mary/\n"
    "田中 [たなか] /(s) Tanaka/\n"
    "多中 [たなか] /(s) Tanaka/\n"
    "タナカ /(u) Tanaka/\n"
    "ウイル /(u) Will/\n"
    "ジョン /(g) John/\n"
    "ゼッド /(m) Zed/\n"
    "スコット /(g) Scot/\n"
    "トムハンクス /(h) Tom Hanks/\n"
    "ロンドン /(p) Lond/\n"
    "カーズ /(u) Cars/\n"
    "broken line without glosses\n";

// IPADIC rows: the spellings it knows as a person's name, with their costs.
constexpr const char* kIpadic =
    "トム,1291,1291,4581,名詞,固有名詞,人名,名,*,*,トム,トム,トム\n"
    "メアリ,1291,1291,4600,名詞,固有名詞,人名,名,*,*,メアリ,メアリ,メアリ\n"
    "メアリー,1291,1291,4692,名詞,固有名詞,人名,名,*,*,メアリー,メアリー,メアリー\n"
    "タナカ,1291,1291,4000,名詞,固有名詞,人名,姓,*,*,タナカ,タナカ,タナカ\n"
    "ウイル,1291,1291,4000,名詞,固有名詞,人名,名,*,*,ウイル,ウイル,ウイル\n"
    "ジョン,1291,1291,4375,名詞,固有名詞,人名,名,*,*,ジョン,ジョン,ジョン\n"
    "スコット,1291,1291,4375,名詞,固有名詞,人名,名,*,*,スコット,スコット,スコット\n"
    "カーズ,1291,1291,4000,名詞,固有名詞,人名,名,*,*,カーズ,カーズ,カーズ\n"
    "ロンドン,1293,1293,3000,名詞,固有名詞,地域,一般,*,*,ロンドン,ロンドン,ロンドン\n";

constexpr const char* kFreeDict =
    "Mary //ˈmɛə.ɹi// <pn>\n"
    "1. マリア\n"
    "2. マリー, メアリー\n"
    "Scot //skɒt// <pn>\n"
    "スコット\n";

Candidate Rendering(const char* text, bool common) {
  Candidate c;
  c.japanese = {text, "N"};
  c.common = common;
  return c;
}

TEST(PersonNames, ChoosesTheSpellingTwoSourcesAgreeOn) {
  PersonNames names;
  names.AddText(kNames);
  WordCosts costs;
  costs.AddCsv(kIpadic);
  FreeDict freedict;
  freedict.AddText(kFreeDict);
  const auto chosen = names.Chosen(costs, &freedict);
  struct Case {
    const char* name;
    const char* katakana;  // nullptr: not taken
  } cases[] = {
      {"Tom", "トム"},                               // the first gloss and a later one alike
      {"Thom", "トム"},       {"Mary", "メアリー"},  // FreeDict's spelling beats IPADIC's cheaper メアリ
      {"Tanaka", nullptr},                           // written in kanji more often: a Japanese name
      {"Zed", nullptr},                              // IPADIC does not know ゼッド
      {"Lond", nullptr},                             // a place, not a person
      {"Hanks", nullptr},                            // only inside a full name
      {"Tom Hanks", nullptr},
  };
  for (const Case& c : cases) {
    auto it = chosen.find(c.name);
    if (!c.katakana) {
      EXPECT_EQ(it, chosen.end()) << c.name;
      continue;
    }
    ASSERT_NE(it, chosen.end()) << c.name;
    EXPECT_EQ(it->second.katakana, c.katakana) << c.name;
  }
  // Without FreeDict the cheaper spelling wins.
  EXPECT_EQ(names.Chosen(costs, nullptr).at("Mary").katakana, "メアリ");
}

TEST(PersonNames, MergesOnlyWhereNoEnglishWordStands) {
  PersonNames names;
  names.AddText(kNames);
  WordCosts costs;
  costs.AddCsv(kIpadic);
  FreeDict freedict;
  freedict.AddText(kFreeDict);
  EnglishLexicon lexicon;
  lexicon["will"].readings[Family::kNoun].candidates.push_back(Rendering("意志", true));
  lexicon["Mary"].readings[Family::kNoun].candidates.push_back(Rendering("マリア", false));
  lexicon["car"].readings[Family::kNoun].candidates.push_back(Rendering("車", true));
  lexicon["Scot"].readings[Family::kNoun].candidates.push_back(Rendering("スコットランド人", true));
  const auto counts = names.MergeInto(lexicon, costs, &freedict,
                                      [](const std::string& headword) { return headword == "John"; });
  struct Case {
    const char* headword;
    const char* first;  // nullptr: no headword
  } cases[] = {
      {"Tom", "トム"},               // added
      {"Mary", "メアリー"},          // the saint's uncommon rendering gives way
      {"Scot", "スコットランド人"},  // a common rendering stays
      {"Will", nullptr},             // will is an English word
      {"John", nullptr},             // the core has it
      {"Cars", nullptr},             // the plural of car
  };
  for (const Case& c : cases) {
    auto it = lexicon.find(c.headword);
    if (!c.first) {
      EXPECT_EQ(it, lexicon.end()) << c.headword;
      continue;
    }
    ASSERT_NE(it, lexicon.end()) << c.headword;
    const Reading& noun = it->second.readings.at(Family::kNoun);
    ASSERT_FALSE(noun.candidates.empty()) << c.headword;
    EXPECT_EQ(noun.candidates.front().japanese.text, c.first) << c.headword;
  }
  EXPECT_EQ(lexicon.at("Tom").readings.at(Family::kNoun).candidates.front().nounFile, 18);  // noun.person
  EXPECT_EQ(counts.replaced, 1u);
  EXPECT_EQ(counts.added, 3u);  // Tom, Thom and Tomu
}

TEST(PersonNames, LoadsEucJpAndRefusesWhatHoldsNoName) {
  std::string error;
  EXPECT_FALSE(PersonNames::Load("/nonexistent/enamdict", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  const std::string path = ::testing::TempDir() + "person_names_test.enamdict";
  {
    std::ofstream out(path, std::ios::binary);
    out << "no entries here\n\xff\xfe not EUC-JP\n";
  }
  EXPECT_FALSE(PersonNames::Load(path, error));
  EXPECT_NE(error.find("holds no name"), std::string::npos);
  {
    // The real file is EUC-JP: トム /(g) Tom/, after a line that does not decode.
    std::ofstream out(path, std::ios::binary);
    out << "\x8e\xff\xff broken\n\xa5\xc8\xa5\xe0 /(g) Tom/\n";
  }
  auto names = PersonNames::Load(path, error);
  ASSERT_TRUE(names) << error;
  EXPECT_EQ(names->Size(), 1u);
  WordCosts costs;
  costs.AddCsv(kIpadic);
  EXPECT_EQ(names->Chosen(costs, nullptr).at("Tom").katakana, "トム");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace lexicon

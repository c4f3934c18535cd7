// How the import ranks and trims the Japanese for an English word, on the faults a review
// found: a frequent Japanese word of the word's common sense before a rare one, no
// sound-symbolic or loanword first choice where a common native word exists, no Latin letters
// or place names, a general word that computing also uses kept general, transitivity from
// EDICT's vt beside WordNet's frames, a noun class per sense, and no reading of a part of
// speech the word is never used in.
#include <gtest/gtest.h>

#include <sstream>

#include "lexicon/edict_entry.h"
#include "lexicon/edict_inversion.h"
#include "lexicon/lex_emitter.h"
#include "lexicon/word_costs.h"
#include "lexicon/wordnet.h"

namespace lexicon {
namespace {

WordNet RankingWordNet() {
  WordNet wn;
  wn.AddIndex(WordNetPos::kNoun,
              "human n 2 0 2 2 02472293 02474924\n"
              "possibility n 1 0 1 1 05918712\n"
              "small n 1 0 1 0 05560787\n"
              "network n 2 0 2 2 08434259 03820728\n"
              "bank n 2 0 2 2 08420278 09213565\n"
              "know n 1 0 1 0 05814291\n"
              "rome n 1 0 1 0 08858942\n"
              "italy n 1 0 1 0 08801678\n"
              "inflation n 1 0 1 0 13456567\n"
              "soccer n 1 0 1 0 00478262\n"
              "japan n 1 0 1 0 08921850\n");
  wn.AddData(WordNetPos::kNoun,
             "02472293 05 n 04 homo 0 man 0 human_being 0 human 0 000 | a human\n"
             "02474924 05 n 01 human 0 000 | a primate\n"
             "05918712 09 n 02 possibility 0 possible_action 0 000 | a possible alternative\n"
             "05560787 08 n 01 small 0 000 | the slender part of the back\n"
             "08434259 14 n 02 network 0 web 0 000 | an interconnected system\n"
             "03820728 06 n 02 network 0 electronic_network 0 000 | a system of computers\n"
             "08420278 14 n 03 bank 0 depository_financial_institution 0 banking_company 0 000 | a "
             "financial institution\n"
             "09213565 17 n 02 bank 0 embankment 0 000 | sloping land\n"
             "05814291 09 n 01 know 0 000 | being aware\n"
             "08858942 15 n 01 rome 0 000 | the capital of italy\n"
             "08801678 15 n 02 italy 0 italia 0 000 | a republic in southern Europe\n"
             "13456567 22 n 02 inflation 0 rising_prices 0 000 | a general rise in prices\n"
             "00478262 04 n 02 soccer 0 association_football 0 000 | a football game\n"
             "08921850 15 n 02 japan 0 nippon 0 000 | a constitutional monarchy in Asia\n");
  wn.AddIndex(WordNetPos::kVerb, "know v 1 0 1 1 00594621\nfinish v 2 0 2 2 02609764 01640855\n");
  wn.AddData(WordNetPos::kVerb,
             "00594621 31 v 01 know 0 000 01 + 08 00 | be cognizant\n"
             "02609764 30 v 01 finish 0 000 01 + 01 00 | come to an end\n"
             "01640855 36 v 01 finish 0 000 01 + 01 00 | finish a task\n");
  wn.AddIndex(WordNetPos::kAdv, "slowly r 1 0 1 1 00065599\n");
  wn.AddSenseCounts(
      "human%1:05:00:: 1 50\nhuman%1:05:01:: 2 1\nknow%2:31:00:: 1 954\npossibility%1:09:00:: 1 20\n"
      "bank%1:14:00:: 1 20\nbank%1:17:00:: 2 15\nfinish%2:30:00:: 1 40\nfinish%2:36:00:: 2 12\n");
  return wn;
}

WordCosts RankingCosts() {
  WordCosts costs;
  costs.AddCsv(
      "人間,1285,1285,3306,名詞,一般,*,*,*,*,人間,ニンゲン,ニンゲン\n"
      "仁,1285,1285,6322,名詞,一般,*,*,*,*,仁,ジン,ジン\n"
      "ゆっくり,1,1,2601,副詞,助詞類接続,*,*,*,*,ゆっくり,ユックリ,ユックリ\n"
      "ずるずる,1,1,6048,副詞,一般,*,*,*,*,ずるずる,ズルズル,ズルズル\n"
      "ネットワーク,1285,1285,2809,名詞,一般,*,*,*,*,ネットワーク,ネットワーク,ネットワーク\n"
      "終える,1,1,7181,動詞,自立,*,*,一段,基本形,終える,オエル,オエル\n"
      "終え,1,1,7181,動詞,自立,*,*,一段,連用形,終える,オエ,オエ\n"
      "羅馬,1,1,5000,名詞,固有名詞,地域,一般,*,*,羅馬,ローマ,ローマ\n"
      "サッカー,1285,1285,2266,名詞,一般,*,*,*,*,サッカー,サッカー,サッカー\n"
      "ア式蹴球,1285,1285,3657,名詞,一般,*,*,*,*,ア式蹴球,アシキシュウキュウ,アシキシューキュー\n"
      "大和,1285,1285,5808,名詞,一般,*,*,*,*,大和,ヤマト,ヤマト\n"
      "日本,1294,1294,3490,名詞,固有名詞,地域,国,*,*,日本,ニッポン,ニッポン\n"
      "ジャパン,1294,1294,4420,名詞,固有名詞,地域,国,*,*,ジャパン,ジャパン,ジャパン\n"
      "bad,row\n");
  return costs;
}

struct Ranked {
  EnglishLexicon lexicon;
  InversionCounts counts;
  std::string lex;
};

Ranked Rank(const WordNet& wn, const WordCosts& costs) {
  EdictInversion inversion(
      wn, [](const std::string&, const std::string&) { return true; }, &costs);
  for (const char* line : {
           "仁 [じん] /(n) (1) benevolence/humanity/human/(P)/",
           "人間 [にんげん] /(n) human being/human/person/(P)/",
           "ずるずる /(adv,adv-to) (on-mim) slowly/trailing/(P)/",
           "ゆっくり /(adv) slowly/leisurely/(P)/",
           "ポシビリティー /(n) possibility/",
           "可能性 [かのうせい] /(n) possibility/potentiality/(P)/",
           "Ｓ /(n) small/",
           "網細工 [あみざいく] /(n) network/",
           "ネットワーク /(n) (1) (comp) network/(2) network/(P)/",
           "銀行 [ぎんこう] /(n) bank/banking company/(P)/",
           "土手 [どて] /(n) bank/embankment/(P)/",
           "終える [おえる] /(v1,vt) to finish/(P)/",
           "ノウ /(n) know/",
           "羅馬 [ろーま] /(n) rome/",
           "伊 [い] /(n) (abbr) Italy/",
           "イタリア /(n) Italy/Italia/",
           "インフレ /(n) (abbr) inflation/(P)/",
           "通貨膨張 [つうかぼうちょう] /(n) inflation/",
           "ア式蹴球 [アしきしゅうきゅう] /(n) association football/soccer/",
           "サッカー /(n) (1) soccer/(n) (2) seersucker/(P)/",
           "大和 [やまと] /(n) (1) (ancient) Japan/(n) (2) Yamato (former province)/(P)/",
           "日本 [にほん] /(n) Japan/(P)/",
           "ジャパン /(n) Japan/(P)/",
           "見る見る [みるみる] /(adv) (uk) very fast/in a twinkle/(P)/",
       }) {
    auto entry = ParseEdictLine(line);
    EXPECT_TRUE(entry.has_value()) << line;
    if (entry) inversion.Add(*entry);
  }
  Ranked r{inversion.Finish(6), inversion.Counts(), {}};
  std::ostringstream out;
  EmitLexicon(r.lexicon, wn, CoreCoverage{}, out);
  r.lex = out.str();
  return r;
}

const Ranked& Result() {
  static const WordNet wn = RankingWordNet();
  static const WordCosts costs = RankingCosts();
  static const Ranked r = Rank(wn, costs);
  return r;
}

std::string First(const std::string& english, Family family) {
  const auto& word = Result().lexicon.at(english);
  const auto& candidates = word.readings.at(family).candidates;
  return candidates.empty() ? "" : candidates.front().japanese.text;
}

TEST(ImportRanking, FirstChoicesAreTheCommonWordsOfTheCommonSense) {
  struct Case {
    const char* english;
    Family family;
    const char* first;
  } cases[] = {
      {"human", Family::kNoun, "人間"},            // the sense "human being", and a frequent word
      {"slowly", Family::kAdv, "ゆっくり"},        // not the sound-symbolic ずるずる
      {"possibility", Family::kNoun, "可能性"},    // not the loanword
      {"network", Family::kNoun, "ネットワーク"},  // a common loanword with no common native rival
      {"bank", Family::kNoun, "銀行"},
      {"Italy", Family::kNoun, "イタリア"},      // a name in katakana, not the kanji abbreviation 伊
      {"inflation", Family::kNoun, "インフレ"},  // a clipped loanword is the usual word
      // A gloss with no synonym still renders the word's one sense, and a long compound's default
      // IPADIC cost does not make it common: サッカー, not the old ア式蹴球.
      {"soccer", Family::kNoun, "サッカー"},
      {"Japan", Family::kNoun, "日本"},  // the place name's own cost; not "(ancient) Japan" 大和
  };
  for (const Case& c : cases) EXPECT_EQ(First(c.english, c.family), c.first) << c.english;
}

TEST(ImportRanking, LeavesOutWhatNoReaderExpects) {
  // "very fast" is very and fast, not a headword of its own (みるみる).
  EXPECT_EQ(Result().lexicon.count("very fast"), 0u);
  const Ranked& r = Result();
  // Latin letters and a place name for a common noun are never candidates.
  EXPECT_EQ(r.lexicon.count("small"), 0u);
  EXPECT_EQ(r.lexicon.count("rome"), 0u);
  EXPECT_EQ(r.counts.dropped, 2u);
  // The noun "know" is never seen beside the very common verb: no reading is written for it.
  EXPECT_EQ(r.lex.find("\nknow\n"), std::string::npos) << r.lex;
}

TEST(ImportRanking, GeneralWordsStayGeneralAndNounsKeepTheirSensesClass) {
  const std::string& lex = Result().lex;
  // ネットワーク has a general sense beside the computing one: it keeps the domain but is no
  // domain-only word, so outside computing "network" is not 網細工.
  EXPECT_NE(lex.find("network\n  N  t=@sb.\n    cf networks t=@PL_N\n    = ネットワーク :N domains=20 sem="),
            std::string::npos)
      << lex;
  EXPECT_EQ(lex.find("ネットワーク :N domains=20 domain-only"), std::string::npos);
  // 銀行 renders the institution (lexicographer file 14, a group), 土手 the sloping land (17).
  EXPECT_NE(lex.find("= 銀行 :N sem=\"N collection\""), std::string::npos) << lex;
  EXPECT_NE(lex.find("= 土手 :N rank=-617 sem=\"N natural_object\""), std::string::npos) << lex;
}

TEST(ImportRanking, TransitivityFromEdictAndWordNetTogether) {
  // WordNet's frames of "finish" are intransitive only; 終える is vt.
  const std::string& lex = Result().lex;
  EXPECT_NE(lex.find("finish\n  VT01  t=@trans."), std::string::npos) << lex;
  EXPECT_NE(lex.find("  VI01  t=@intr.\n    cf finishes"), std::string::npos) << lex;
}

TEST(WordCosts, KeepsTheDictionaryFormsLowestCostPerClass) {
  const WordCosts costs = RankingCosts();
  EXPECT_EQ(costs.Cost(WordClass::kNoun, "人間"), 3306);
  EXPECT_EQ(costs.Cost(WordClass::kVerb, "終える"), 7181);
  EXPECT_FALSE(costs.Cost(WordClass::kVerb, "終え"));  // a conjugated form
  EXPECT_FALSE(costs.Cost(WordClass::kVerb, "人間"));  // another class
  EXPECT_FALSE(costs.Cost(WordClass::kNoun, "羅馬"));  // only a name
  EXPECT_TRUE(costs.OnlyAName("羅馬"));
  EXPECT_FALSE(costs.OnlyAName("人間"));
  std::string error;
  EXPECT_FALSE(WordCosts::Load("/nonexistent-ipadic", error));
  EXPECT_NE(error.find("/nonexistent-ipadic"), std::string::npos);
  EXPECT_EQ(costs.NameCost("羅馬"), 5000);  // a place
  EXPECT_FALSE(costs.NameCost("人間"));
}

TEST(WordCosts, ACostSharedByARunOfWordsIsADefault) {
  WordCosts costs;
  std::string rows;
  for (int i = 0; i < 60; ++i) rows += "語" + std::to_string(i) + ",1285,1285,3657,名詞,一般,*,*,*,*,x,x,x\n";
  rows += "人間,1285,1285,3306,名詞,一般,*,*,*,*,人間,ニンゲン,ニンゲン\n";
  rows += "田中,1,1,3000,名詞,固有名詞,人名,姓,*,*,田中,タナカ,タナカ\n";
  costs.AddCsv(rows);
  EXPECT_TRUE(costs.DefaultCost(WordClass::kNoun, 3657));
  EXPECT_FALSE(costs.DefaultCost(WordClass::kNoun, 3306));
  EXPECT_FALSE(costs.DefaultCost(WordClass::kVerb, 3657));  // counted per class
  EXPECT_FALSE(costs.NameCost("田中"));                     // a person, not a place
}

}  // namespace
}  // namespace lexicon

// The second dictionary that confirms a rendering: its dictd text read into (English, family,
// Japanese) with the sense that gives it, and its agreement ranking EDICT's candidates.
#include "lexicon/freedict.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "lexicon/edict_entry.h"
#include "lexicon/edict_inversion.h"
#include "lexicon/wordnet.h"

namespace lexicon {
namespace {

// An entry is a headword, its pronunciation between double slashes and a tag, then either numbered
// senses or a single unnumbered line of translations. Lines in English explain a sense and are not
// renderings.
constexpr const char* kText =
    "00-database-info\n"
    "English-日本語 FreeDict+WikDict dictionary\n"
    "\n"
    "gate //ɡeɪt// <n>\n"
    "1. ゲート\n"
    "computing: logical pathway\n"
    "2. 門, 大門\n"
    "door-like structure outside\n"
    "study //ˈstʌdi// <v>\n"
    "勉強, 学ぶ\n"
    "to acquire knowledge\n"
    "quiet //ˈkwaɪət// <adj>\n"
    "静かな\n"
    "with little sound\n"
    "Mary //ˈmɛə.ɹi// <pn>\n"
    "1. マリア\n"
    "2. マリー, メアリー\n"
    "-ation //ˈeɪʃən// <suffix>\n"
    "化\n";

// Sense gives the number of the sense that has the rendering, 1 where the senses are unnumbered,
// and 0 when there is none. The Japanese is matched in dictionary form: 勉強 under a verb becomes
// 勉強する, and 静かな loses its な.
TEST(FreeDict, ReadsTheTranslationsOfEachSenseByFamily) {
  FreeDict d;
  d.AddText(kText);
  struct Case {
    const char* english;
    Family family;
    const char* japanese;
    int sense;
  } cases[] = {
      {"gate", Family::kNoun, "ゲート", 1},
      {"gate", Family::kNoun, "門", 2},
      {"gate", Family::kNoun, "大門", 2},
      {"gate", Family::kVerb, "門", 0},
      {"study", Family::kVerb, "勉強する", 1},
      {"study", Family::kVerb, "学ぶ", 1},
      {"quiet", Family::kAdj, "静か", 1},
      {"Mary", Family::kNoun, "メアリー", 2},
      {"gate", Family::kNoun, "computing: logical pathway", 0},
      {"-ation", Family::kNoun, "化", 0},  // no family of its own
      {"door-like structure outside", Family::kNoun, "門", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(d.Sense(c.english, c.family, c.japanese), c.sense) << c.english << " " << c.japanese;
  // Three renderings of gate, two of study, one of quiet and three of Mary make nine; the suffix
  // adds none.
  EXPECT_EQ(d.Size(), 9u);
}

TEST(FreeDict, LoadsCompressedOrPlainAndRefusesWhatIsNoDictionary) {
  std::string error;
  EXPECT_FALSE(FreeDict::Load("/nonexistent/freedict.dict.dz", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  const std::string path = ::testing::TempDir() + "freedict_test.dict";
  {
    // The inner scope closes the stream, so the text is on disk before Load opens the file.
    std::ofstream out(path, std::ios::binary);
    out << "no entries here\njust text\n";
  }
  EXPECT_FALSE(FreeDict::Load(path, error));
  EXPECT_NE(error.find("no dictionary entry"), std::string::npos);
  {
    // Opening the same path again truncates it, so nothing of the refused text is left.
    std::ofstream out(path, std::ios::binary);
    out << kText;
  }
  auto d = FreeDict::Load(path, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->Sense("gate", Family::kNoun, "門"), 2);
  std::remove(path.c_str());
}

// Of two renderings EDICT ranks alike, the one the second dictionary gives comes first.
TEST(FreeDict, AgreementRanksARenderingFirst) {
  WordNet wn;
  wn.AddIndex(WordNetPos::kNoun, "tool n 1 0 1 0 03924069\n");
  wn.AddData(WordNetPos::kNoun, "03924069 06 n 01 tool 0 000 | an implement\n");
  FreeDict d;
  // Sense 2 contains 道具 but not 用具, so agreement favours just one of the two EDICT lines below.
  d.AddText("tool //tuːl// <n>\n1. ツール\na software for developers\n2. 道具, 工具\n");
  // Each call builds its own inversion, so the run without the second dictionary cannot influence
  // the run with it.
  auto rank = [&](const FreeDict* freedict) {
    EdictInversion inversion(
        wn, [](const std::string&, const std::string&) { return true; }, nullptr, freedict);
    for (const char* line : {"用具 [ようぐ] /(n) tool/(P)/", "道具 [どうぐ] /(n) tool/(P)/"}) {
      auto e = ParseEdictLine(line);
      EXPECT_TRUE(e) << line;
      if (e) inversion.Add(*e);
    }
    // The text is returned by value, a copy made before the temporary lexicon from Finish is
    // destroyed.
    return inversion.Finish(6)["tool"].readings[Family::kNoun].candidates.front().japanese.text;
  };
  EXPECT_EQ(rank(nullptr), "用具");  // ties go by text
  EXPECT_EQ(rank(&d), "道具");
}

}  // namespace
}  // namespace lexicon

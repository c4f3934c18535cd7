// The import end to end on a sample EDICT (converted to EUC-JP like the real file) and the
// fixture WordNet: the ranking of Japanese choices, the readings and inflections made, the core
// taking precedence, and the lexicon source compiled and read back through the engine's reader.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <sstream>

#include "dictc/engine_resolver.h"
#include "dictc/fixture_dictionary.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "lexicon/edict_file.h"
#include "lexicon/edict_inversion.h"
#include "lexicon/lex_emitter.h"
#include "platform/text/cp932.h"
#include "wordnet_fixture.h"

namespace lexicon {
namespace {

std::string Sample() {
  std::ifstream in(std::string(QUOREL_LEXICON_IMPORT_FIXTURES) + "/edict_sample.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ToEucJp(const std::string& utf8) {
  iconv_t cd = iconv_open("EUC-JP", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* src = const_cast<char*>(utf8.data());
  std::size_t src_left = utf8.size(), dst_left = out.size();
  char* dst = out.data();
  EXPECT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

struct Imported {
  EnglishLexicon lexicon;
  EdictFileCounts file;
  std::string lex;
  EmitCounts emitted;
};

Imported Import(const CoreCoverage& core = {}) {
  static const WordNet wn = testing::FixtureWordNet();
  EdictInversion inversion(wn, &StorableJapanese);
  Imported r;
  // A line that is not EUC-JP is skipped, not fatal.
  r.file =
      ReadEdict(ToEucJp(Sample()) + "\xff\xfe /(n) bad/\n", [&](const EdictEntry& e) { inversion.Add(e); });
  r.lexicon = inversion.Finish(6);
  std::ostringstream out;
  r.emitted = EmitLexicon(r.lexicon, wn, core, out);
  r.lex = out.str();
  return r;
}

std::vector<std::string> Texts(const Reading& r) {
  std::vector<std::string> out;
  for (const auto& c : r.candidates) out.push_back(c.japanese.text + ":" + c.japanese.tag);
  return out;
}

TEST(EdictImport, RanksTheJapaneseChoices) {
  Imported im = Import();
  EXPECT_EQ(im.file.undecodable, 1u);
  const auto& eat = im.lexicon.at("eat").readings.at(Family::kVerb);
  // Common first sense first; the male word next; the honorific last.
  EXPECT_EQ(Texts(eat), (std::vector<std::string>{"食べる:VV", "食う:VCw", "召し上がる:VCr"}));
  // (uk): the kana spelling; a subject-field word keeps its domain and comes after.
  const auto& apple = im.lexicon.at("apple").readings.at(Family::kNoun);
  ASSERT_EQ(apple.candidates.size(), 2u);
  EXPECT_EQ(apple.candidates[0].japanese.text, "りんご");
  EXPECT_EQ(apple.candidates[1].domains, (std::set<int>{20}));
  // An adjectival noun glossed by an English adjective: the adjective, not the noun.
  EXPECT_EQ(Texts(im.lexicon.at("quiet").readings.at(Family::kAdj)),
            (std::vector<std::string>{"静か:NAna", "閑寂:NAna"}));
  EXPECT_EQ(im.lexicon.at("quiet").readings.count(Family::kNoun), 0u);
  // "to depend on": the verb; a phrase only when WordNet has it; pronouns are the core's.
  EXPECT_EQ(im.lexicon.count("depend"), 1u);
  EXPECT_EQ(im.lexicon.count("post office"), 1u);
  EXPECT_EQ(im.lexicon.count("grown-up"), 0u);
  EXPECT_EQ(im.lexicon.count("he"), 0u);
}

TEST(EdictImport, EmitsReadingsInflectionsAndPreferences) {
  Imported im = Import();
  const std::string& lex = im.lex;
  // Transitive and intransitive readings of "open" each take their own Japanese verb.
  EXPECT_NE(lex.find("  VT01  t=@trans.\n    cf opens t=@TRANS_3RD\n    cf opened t=@TRANS_PPL\n"
                     "    cf opening t=@TRANS_GERUND\n    = 開ける :VV\n"),
            std::string::npos)
      << lex;
  EXPECT_NE(lex.find("  VI01  t=@intr.\n    cf opens t=@TRANS_3RD\n    cf opened t=@TRANS_PPL\n"
                     "    cf opening t=@TRANS_GERUND\n    = 開く :VCk\n"),
            std::string::npos);
  // Irregular forms from WordNet; a reading with no common word is marked less likely.
  EXPECT_NE(lex.find("cf ate t=@TRANS_PAST\n    cf eaten t=@TRANS_PPL_ONLY"), std::string::npos);
  EXPECT_NE(lex.find("cf children t=@PL_N"), std::string::npos);
  EXPECT_NE(lex.find("stop\n  VI01  t=@intr. p=-617\n    cf stops t=@TRANS_3RD\n    cf stopped t=@TRANS_PPL"),
            std::string::npos);
  // An adjective of one syllable compares in -er and -est; the marks say もっと and 一番.
  EXPECT_NE(lex.find("quiet\n  ADJ  t=@adj.\n    cf quieter t=@adj.more\n    cf quietest t=@adj.most\n"),
            std::string::npos)
      << lex;
  // The domain word is domain-only because a general word stands beside it.
  EXPECT_NE(lex.find(":N rank=-617 domains=20 domain-only sem=\"N food\""), std::string::npos);
}

TEST(EdictImport, TheCoreWinsForWhatItDefines) {
  CoreCoverage core;
  std::vector<std::string> errors;
  core.AddSource("eat\n  VT01  t=@trans.\n    = 食べる :VV\nquickly\n  PREP\n    = hayaku :PostP\n", errors);
  ASSERT_TRUE(errors.empty());
  Imported im = Import(core);
  EXPECT_EQ(im.lex.find("\neat\n"), std::string::npos);
  EXPECT_EQ(im.lex.find("\nquickly\n"), std::string::npos);  // a closed-class word covers every reading
  EXPECT_NE(im.lex.find("\napple\n"), std::string::npos);
  EXPECT_EQ(im.emitted.left_to_core, 2u);
}

TEST(EdictImport, CompiledSourceReadsBackThroughTheEngine) {
  Imported im = Import();
  dictc::EngineLexResolver resolver;
  dictc::WriteResult written = dictc::CompileLexicon(im.lex, resolver);
  ASSERT_TRUE(written.errors.empty()) << written.errors[0].line << ": " << written.errors[0].message;
  ej::Dictionary_EX d = dictc::testing::OpenBytes(written.bytes);

  auto ate = d.Lookup("ate");
  ASSERT_FALSE(ate.AtEnd());
  ej::FinePOS_EX cf = ate.Current().FinePOSes().Current();
  ej::FinePOS_EX base = cf.BaseFinePOS();
  EXPECT_EQ(base.Entry().Headword(), "eat");
  EXPECT_EQ(base.Rep()->POSCode(base.Position()), *ej::FindGrammarSymbol("VT01"));
  auto p = base.Paraphrases();
  ASSERT_FALSE(p.AtEnd());
  EXPECT_EQ(platform::text::Cp932ToUtf8(p.Current().Text()), "{食べ}-");
  EXPECT_STREQ(ej::TargetSymbolName(static_cast<ej::TargetSymbol>(
                   base.Rep()->ParaphraseInflectionCode(p.Current().Position()))),
               "VV");
  p.Advance();
  EXPECT_EQ(platform::text::Cp932ToUtf8(p.Current().Text()), "{食}w-");
  EXPECT_EQ(base.Rep()->ParaphraseRank(p.Current().Position()), -617);

  auto apple = d.Lookup("apple").Current().FinePOSes().Current();
  auto ap = apple.Paraphrases();
  ej::SemanticSlot slots[3];
  apple.Rep()->SemanticSlots(slots, ap.Current().Position());
  ap.Advance();
  ej::DomainWordPair pair;
  apple.Rep()->ParaphraseValuePair(pair, ap.Current().Position());
  EXPECT_NE(pair.first & (1u << 19), 0u);  // domain 20
  EXPECT_TRUE(apple.Rep()->ParaphrasePreferred(ap.Current().Position()));
  // Both paraphrases name the class food, and share one stored frame.
  EXPECT_EQ(apple.Rep()->SemanticSlotsInPlace(ap.Current().Position()),
            apple.Rep()->SemanticSlotsInPlace(apple.Paraphrases().Current().Position()));

  auto stop = d.Lookup("stop").Current().FinePOSes().Current();
  EXPECT_EQ(stop.Rep()->PValue(stop.Position(), false), -617);
}

}  // namespace
}  // namespace lexicon

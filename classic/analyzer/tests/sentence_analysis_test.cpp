// The analysis of whole sentences into their tree files: golden trees for the shapes a sentence
// can take, the limits, the fallback tree, the answers and the word lookups, and the transfer
// engine's reader taking what the writer wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "classic/analyzer/alternative_groups.h"
#include "classic/analyzer/analyzer_dictionaries.h"
#include "classic/analyzer/dictionary_pickup.h"
#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/phrase_dictionary.h"
#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/segment_lattice.h"
#include "classic/analyzer/sentence_analyzer.h"
#include "classic/analyzer/technical_dictionary.h"
#include "classic/analyzer/tests/technical_dictionary_writer.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/analyzer/tree_file_writer.h"
#include "classic/analyzer/user_word_lookup.h"
#include "classic/common/engine_profile.h"
#include "classic/common/tree_file_name.h"
#include "classic/transfer/rules/tests/rule_areas_fixture.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Tree files are in EUC, and the text goes through Shift-JIS to reach UTF-8.
std::string Utf8(const std::string& euc) { return platform::text::Cp932ToUtf8(EucToSjis(euc)); }

// Builds a small dictionary in memory, writes it to a temporary folder and runs a real analyzer on
// it. The order matters: SetUp fills source_, a test adds its own words, Open writes the files and
// starts the analyzer, then Analyze runs a sentence. Words added after Open are not seen until the
// next Open. Tests with a table of cases call SetUp again for each case to start from the same
// words.
class Analysis : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = SmallSource();
    source_.propertyNames.push_back("E_LEX");
    source_.propertyNames.push_back("E_ADV");
    source_.propertyNames.push_back("J_KEEP_PARA");
    const auto english = [&](const char* e) {
      // E_LEX is the third name from the end, so size - 3 is its index. This holds only while the
      // three names above are the last ones; a name pushed before this call would shift it.
      return morphology::PropertyList({{static_cast<int>(source_.propertyNames.size()) - 3, e}});
    };
    AddWord("東京", kN, 30, english("Tokyo"));
    AddWord("京", kN, 31);
    AddWord("都", kN, 32);
    AddWord("東京都", kN, 33);
    AddWord("は", kPrep, 40);
    AddWord("今", kN, 34);
    AddWord("今", kAdv, 35);
    // Two records alike in all but uid: the analysis treats them as two usages of one word, while
    // 今 above differs in category.
    for (std::uint8_t uid : {1, 2}) {
      AddWord("橋", kN, 36);
      source_.words.back().uid = uid;
    }
    AddWord("を", kPrep, 41);
    // The particle を cannot end a sentence.
    for (int l = 0; l < source_.leftNumbers; ++l)
      source_.matrix[41 * source_.leftNumbers + l] = l == 77 ? 0 : 1;
    // A setting such as SYUGO from an earlier case would otherwise carry over into the next one.
    profile_.ClearSection("HONYAKU");
  }

  // Changes only source_. The one number is handed to Word twice, and the surface is converted to
  // EUC.
  void AddWord(const char* surface, int category, int number, std::string properties = {}) {
    source_.words.push_back(Word(Euc(surface), category, number, number, std::move(properties)));
  }

  // The default text has one value per line and becomes def_cur.dat, the source of the root's
  // default values. The dictionary files, this file and the DICP folder setting are all in place
  // before Init runs.
  void Open(const char* defaults = "A\nit\nPRESENT\nDECLARATIVE\nGENERAL\n") {
    std::string error;
    ASSERT_TRUE(morphology::WriteMorphologyDictionary(source_, dir_.path, &error)) << error;
    std::ofstream(dir_.path + "def_cur.dat", std::ios::binary) << defaults;
    profile_.Set("DICP", "dir", dir_.path);
    analyzer_ = std::make_unique<SentenceAnalyzer>(profile_);
    analyzer_->SetTreeFolder(dir_.path);
    ASSERT_TRUE(analyzer_->Init(&error)) << error;
    // The lookup is built on this analyzer's morphology dictionary, so a new analyzer needs a new
    // lookup, and Init has to succeed first.
    lookup_ = std::make_unique<UserWordLookup>(words_, *analyzer_->Morphology());
    dictionaries_.userWords = &words_;
    dictionaries_.userLookup = lookup_.get();
    // Tests that change dictionaries_ after Open call SetDictionaries again to hand over the
    // change.
    analyzer_->SetDictionaries(dictionaries_);
  }

  SentenceAnalyzer::Result Analyze(const std::string& utf8) {
    // The tree of an earlier sentence is removed first, so a file found afterwards was written by
    // this call. The tests that expect no tree depend on this.
    std::filesystem::remove(dir_.path + kTreeFileName);
    return analyzer_->AnalyzeSentence(Sjis(utf8));
  }

  // The tree file in UTF-8.
  std::string Tree() const { return Utf8(ReadAll(dir_.path + kTreeFileName)); }
  static std::string Golden(const std::string& name) {
    // Golden files are kept in UTF-8 and read as they are. The name is joined without a separator,
    // so the folder setting has to end in one.
    return ReadAll(std::string(CLASSIC_GOLDEN_DIR) + name);
  }
  // The tree file against its golden file. With CLASSIC_GOLDEN_OUT set to a folder, the tree as
  // written goes there too, for review.
  void ExpectGolden(const std::string& name) const {
    const std::string tree = Tree();
    if (const char* out = std::getenv("CLASSIC_GOLDEN_OUT"))
      std::ofstream(std::string(out) + "/" + name) << tree;
    EXPECT_EQ(tree, Golden(name)) << name;
  }

  morphology::Source source_;
  TempDir dir_;
  EngineProfile profile_;
  UserWordDictionary words_;
  std::unique_ptr<SentenceAnalyzer> analyzer_;
  // Members are destroyed in reverse order, so the lookup goes before the analyzer whose
  // morphology dictionary it was given. Keep it declared after analyzer_.
  std::unique_ptr<UserWordLookup> lookup_;
  SentenceAnalyzer::Dictionaries dictionaries_;
};

TEST_F(Analysis, GoldenTrees) {
  struct Case {
    const char* golden;
    const char* sentence;
    // Sets keepPara on 東京都. The same sentence then gives a stretch with two readings, 東京都 and 東京 +
    // 都, instead of the long word alone.
    bool keepLongWord;
  } cases[] = {
      {"unknown_character.tre", "ぬ", false},
      {"one_word.tre", "東京", false},
      {"long_word.tre", "東京都", false},
      {"ambiguous_stretch.tre", "東京都", true},
      {"shared_continuation.tre", "東京都は", true},
      {"unknown_stretch.tre", "東京ぬぬ都", false},
      {"usages.tre", "橋今", false},
  };
  for (const Case& c : cases) {
    // The framework has already called SetUp once; calling it again drops the keepPara flags of
    // the case before.
    SetUp();
    if (c.keepLongWord) {
      for (auto& w : source_.words) w.keepPara = w.surface == Euc("東京都");
    }
    Open();
    const auto result = Analyze(c.sentence);
    EXPECT_EQ(result.status, AnalysisStop::kAnalysed) << c.golden;
    // An empty limit tells a real analysis from one that ran into a limit and fell back.
    EXPECT_EQ(result.limit, "") << c.golden;
    ExpectGolden(c.golden);
  }
}

TEST_F(Analysis, ALongWordOverShortOnesThatOnlyRejoinItStandsAlone) {
  // 東, 京, 都, 庁 one by one lead only to where 東京都庁 ends; the path through them is pruned.
  AddWord("東", kN, 37);
  AddWord("庁", kN, 38);
  AddWord("東京都庁", kN, 39);
  Open();
  ASSERT_EQ(Analyze("東京都庁").status, AnalysisStop::kAnalysed);
  const std::string tree = Tree();
  // SCHC counts characters, so this is the one word 東京都庁. With no SORT_NO 2 there is no second
  // word in the tree, neither a part nor another reading.
  EXPECT_NE(tree.find("(SCHC,4)"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("(SORT_NO,2)"), std::string::npos) << tree;
}

TEST_F(Analysis, TheConjugatedFormOfARegisteredSahenVerbTakesTheVerbsIdentity) {
  source_.types.push_back(Euc("動詞特殊"));
  // The new type gets an empty entry in the endings as well, so the two lists stay in step.
  source_.endings.emplace_back();
  source_.propertyNames.push_back("J_SAHEN_CASE_TYPE");
  Open();
  MorphologyDictionary& d = *analyzer_->Morphology();
  const int special = d.FindType(Euc("動詞特殊"));
  ASSERT_GT(special, 0);
  struct Case {
    const char* caseType;
    // The uids expected after ordering. Case type T keeps the verb's own 91; TI stands for two
    // readings and gives 91 and 92, the second being the verb's uid plus one.
    std::vector<int> uids;
  } cases[] = {{"T", {91}}, {"TI", {91, 92}}};
  for (const Case& c : cases) {
    AnalysisState state;
    state.sentence = Euc("来た");
    // Hits are set up by hand here, without a dictionary search. Add returns an index, and the
    // index is what the hit list below stores.
    const std::size_t form = state.area.Add();
    state.area[form].category = kV;
    state.area[form].type = static_cast<std::int8_t>(special);
    state.area[form].form = 1;
    // The conjugated form comes from dictionary 1 and the registered verb from dictionary 3, so
    // the checks below can tell whose value was kept.
    state.area[form].dictionary = 1;
    state.area[form].lexical = state.area.AddLexical(Euc("来た"));
    const std::size_t verb = state.area.Add();
    state.area[verb].category = kV;
    state.area[verb].uid = 91;
    state.area[verb].dictionary = 3;
    state.area[verb].lexical = state.area.AddLexical(Euc("来る"));
    std::string list;
    // A property list is an index byte, the value, a zero byte, and 0xff at the very end. For case
    // type T that makes four bytes.
    list += static_cast<char>(d.PropertyIndex("J_SAHEN_CASE_TYPE"));
    list += c.caseType;
    list += '\0';
    list += '\xff';
    state.area[verb].properties = state.area.AddProperties(list);
    const std::size_t noun = state.area.Add();
    state.area[noun].category = kN;
    // All three hits cover the same span, the two characters of 来た, so the form, the verb and the
    // noun compete for one place.
    for (std::size_t w : {form, verb, noun}) state.hits.push_back({0, 2, static_cast<std::int32_t>(w), 0});
    HitConnections connections(d, state);
    connections.OrderHits();
    std::vector<int> uids;
    // Starts at 1 because after OrderHits the first entry is not one of the three words.
    for (std::size_t h = 1; h < state.hits.size(); ++h) {
      const WordRecord& w = state.area[static_cast<std::size_t>(state.hits[h].word)];
      if (w.category != kV) continue;
      uids.push_back(w.uid);
      // The result mixes both records: the form number comes from the conjugated word, the
      // dictionary and the lexical form from the registered verb.
      EXPECT_EQ(w.form, 1) << c.caseType;
      EXPECT_EQ(w.dictionary, 3) << c.caseType;
      EXPECT_EQ(state.area.Lexical(w.lexical), Euc("来る")) << c.caseType;
    }
    EXPECT_EQ(uids, c.uids) << c.caseType;
    // The noun of the same span stays.
    EXPECT_EQ(state.hits.size(), c.uids.size() + 2) << c.caseType;
  }
}

TEST_F(Analysis, TheDictionariesStartedWithTheAnalyzerServeTheAnalysis) {
  Open();
  // A user word dictionary, a technical term dictionary and a fixed phrase, named as a user
  // left them; a technical dictionary that is gone.
  UserWordDictionary words;
  UserWord w;
  w.headword = Euc("京都");
  w.english = "Kyoto";
  w.wordClass = kNoun;
  // The key length is in bytes: 京都 is two characters of two bytes each.
  w.keyLength = 4;
  w.record = EncodeRecord(WordEntry{});
  int position = 0;
  // Add takes the position found here, so the search has to come first.
  words.FindInsertPosition(w, &position);
  ASSERT_EQ(words.Add(w, position), UserWordDictionary::AddResult::kAdded);
  std::string message;
  ASSERT_TRUE(words.Save(dir_.path + "mine.usd", &message)) << message;
  WriteTechnicalDictionary(dir_.path + "BIO.sdc", {{Euc("細胞"), kNoun, "cell", "CON/"}});
  PhraseDictionary phrases;
  ASSERT_TRUE(phrases.Insert({Sjis("おはよう"), "Good morning"}));
  ASSERT_TRUE(phrases.Save(dir_.path + "teikei.dat", &message)) << message;
  profile_.ClearSection("USER_DICT");
  profile_.Set("USER_DICT", "USD", dir_.path + "mine.usd");
  profile_.Set("USER_DICT", "OPT1", dir_.path + "BIO.sdc");
  profile_.Set("USER_DICT", "OPT2", dir_.path + "gone.sdc");
  std::vector<std::string> reports;
  AnalyzerDictionaries dictionaries(profile_, [&](const std::string& m) { reports.push_back(m); });
  // The phrase file is not named in the settings and is found through the folder passed here. The
  // morphology dictionary comes from the analyzer, so Open must have run.
  dictionaries.Start(dir_.path, *analyzer_->Morphology());
  // One missing file is reported once and does not stop the others from loading, as the tree below
  // shows.
  EXPECT_EQ(reports.size(), 1u) << "the missing technical dictionary";
  EXPECT_EQ(profile_.Get("COND", "OPT_DIC", "-"), "DEACTIVE");
  // Replaces the fixture's own dictionaries, which Open had set.
  analyzer_->SetDictionaries(dictionaries.ForAnalysis());
  ASSERT_EQ(Analyze("京都の細胞").status, AnalysisStop::kAnalysed);
  const std::string tree = Tree();
  // English from the user and technical dictionaries is written in full-width letters.
  EXPECT_NE(tree.find("(E_LEX,Ｋｙｏｔｏ)"), std::string::npos) << tree;
  EXPECT_NE(tree.find("(OPT_OL,1@@@@@ｃｅｌｌ)"), std::string::npos) << tree;
  const auto result = Analyze("おはよう。");
  EXPECT_EQ(result.status, AnalysisStop::kFixedPhrase);
  // The phrase was stored without a full stop; the 。 of the sentence is set aside for the match
  // and comes back as a period.
  EXPECT_EQ(result.english, "Good morning.");
  ASSERT_TRUE(dictionaries.Finish());
  // After Finish the entry of the missing file is a dash, while the loaded one keeps its path.
  EXPECT_EQ(profile_.Get("USER_DICT", "OPT2", "?"), "-");
  EXPECT_EQ(profile_.Get("USER_DICT", "OPT1", "?"), dir_.path + "BIO.sdc");
}

TEST_F(Analysis, PreferredAlternatives) {
  // 御社員: 御社 + 員 or 御 + 社員.
  struct Case {
    const char* what;
    int honorific;  // the category of 御
    const char* userWord;
    const char* first;  // the first word of the preferred reading
  } cases[] = {
      {"a noun reading first", kN, nullptr, "御社"},
      {"a prefix reading before a noun", classic::testing::kPrefix, nullptr, "御"},
      {"a reading with a user word before the others", kN, "社員", "御"},
      {"a user word even before a prefix reading", classic::testing::kPrefix, "員", "御社"},
  };
  for (const Case& c : cases) {
    SetUp();
    // SetUp does not empty the user words, so the word of the last case is cleared here. The
    // object itself stays in place, as dictionaries_ points to it.
    words_ = UserWordDictionary();
    AddWord("御", c.honorific, 42);
    AddWord("御社", kN, 43);
    AddWord("社員", kN, 44);
    AddWord("員", kN, 45);
    if (c.userWord) {
      UserWord w;
      w.headword = Euc(c.userWord);
      w.english = "staff";
      w.wordClass = kNoun;
      w.keyLength = static_cast<std::uint8_t>(w.headword.size());
      w.record = EncodeRecord(WordEntry{});
      int position = 0;
      words_.FindInsertPosition(w, &position);
      ASSERT_EQ(words_.Add(w, position), UserWordDictionary::AddResult::kAdded);
    }
    Open();
    ASSERT_EQ(Analyze("御社員").status, AnalysisStop::kAnalysed) << c.what;
    const std::string tree = Tree();
    // Both readings must be in the tree; without a group the first word would say nothing about
    // preference.
    ASSERT_NE(tree.find("PHRASE_PARA"), std::string::npos) << c.what << "\n" << tree;
    const std::size_t lex = tree.find("[(J_LEX,");
    ASSERT_NE(lex, std::string::npos);
    // The searched text is 8 characters long, so the value starts at lex + 8 and runs to the
    // closing bracket. The first match is the first word of the first reading.
    EXPECT_EQ(tree.substr(lex + 8, tree.find(')', lex) - lex - 8), c.first) << c.what << "\n" << tree;
  }
}

TEST_F(Analysis, AGroupEndsWhereItsLastAlternativeJoins) {
  // 甲乙丙丁: 甲乙丙 + 丁, 甲乙 + 丙丁, and 甲 + 乙, which joins the second reading at 丙丁.
  AddWord("甲乙丙", kN, 46);
  AddWord("甲乙", kN, 47);
  // Lets the split 甲 + 乙 stay beside 甲乙; otherwise it could be dropped as only rejoining the
  // longer word.
  source_.words.back().keepPara = true;
  AddWord("甲", kN, 48);
  AddWord("乙", kN, 47);
  AddWord("丙丁", kN, 49);
  AddWord("丁", kN, 49);
  Open();
  ASSERT_EQ(Analyze("甲乙丙丁").status, AnalysisStop::kAnalysed);
  const AnalysisState& state = analyzer_->State();
  ASSERT_EQ(state.groups.size(), 2u);
  EXPECT_EQ(state.groups[1].alternatives.size(), 3u);
  EXPECT_EQ(state.groups[1].end, 4);
  const std::string tree = Tree();
  std::size_t phrases = 0;
  // The closing bracket in the search keeps PHRASE_PARA, the group itself, out of the count.
  for (std::size_t at = tree.find("$SYS$,PHRASE),"); at != std::string::npos;
       at = tree.find("$SYS$,PHRASE),", at + 1))
    ++phrases;
  EXPECT_EQ(phrases, 3u) << tree;
  // The shared 丙丁 is written in each reading that reaches it.
  std::size_t shared = 0;
  // 丙丁 starts at character 2, counted from zero, and is 2 long. The readings 甲乙 + 丙丁 and 甲 + 乙 +
  // 丙丁 each hold it; 甲乙丙 + 丁 does not.
  for (std::size_t at = tree.find("(SCHP,2),\n(SCHC,2)"); at != std::string::npos;
       at = tree.find("(SCHP,2),\n(SCHC,2)", at + 1))
    ++shared;
  EXPECT_EQ(shared, 2u) << tree;
}

TEST_F(Analysis, EveryWordOfALongSentenceKeepsItsProperties) {
  // Thirty words of 400-byte properties are more than the property area holds.
  AddWord("語", kN, 50,
          morphology::PropertyList(
              {{static_cast<int>(source_.propertyNames.size()) - 3, std::string(400, 'x')}}));
  Open();
  std::string sentence;
  for (int i = 0; i < 30; ++i) sentence += "語";
  ASSERT_EQ(Analyze(sentence).status, AnalysisStop::kAnalysed);
  const std::string tree = Tree();
  std::size_t written = 0;
  // Matches only where a value begins, so a value of 400 letters counts once and thirty matches
  // mean thirty words with properties.
  for (std::size_t at = tree.find("(E_LEX,x"); at != std::string::npos; at = tree.find("(E_LEX,x", at + 1))
    ++written;
  EXPECT_EQ(written, 30u);
}

TEST_F(Analysis, DefaultsOfTheRootFollowTheFileAndTheSettings) {
  struct Case {
    // One value per line: article, subject, tense, sentence kind, field, then two that may be left
    // out. With five lines the root ends at DEF_FIELD; with seven, DEF_YOUGENKA and DEF_SUBJ_NUM
    // follow.
    const char* file;
    const char* syugo;
    // Each text runs on to the bracket that closes the root's list, so an extra default at the end
    // would fail the match. In the first case THE becomes A and DECLARATIVE becomes PASSIVE, so
    // the settings override the file; in the second, SYUGO 0 turns the subject we into it.
    const char* expected;
  } cases[] = {
      // SYUGO 7 keeps the file's subject; UKEMI missing gives PASSIVE.
      {"THE\nwe\nPAST\nDECLARATIVE\nSCIENCE\n", "7",
       "(DEF_ARTICLE,A),\n(DEF_SUBJ_VI,we),\n(DEF_TENSE,PAST),\n(DEF_SENTENCE,PASSIVE),\n(DEF_FIELD,SCIENCE)]"
       "\n<"},
      {"A\nwe\nPAST\nDECLARATIVE\nSCIENCE\nT\nP\n", "0",
       "(DEF_SUBJ_VI,it),\n(DEF_TENSE,PAST),\n(DEF_SENTENCE,PASSIVE),\n(DEF_FIELD,SCIENCE),\n"
       "(DEF_YOUGENKA,T),\n(DEF_SUBJ_NUM,P)]\n<"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Has to stand between SetUp, which clears the section, and Open, which starts the analyzer.
    profile_.Set("HONYAKU", "SYUGO", c.syugo);
    Open(c.file);
    Analyze("東京");
    EXPECT_NE(Tree().find(c.expected), std::string::npos) << Tree();
  }
}

TEST_F(Analysis, TheFallbackTreeIsOneIdeographicSpace) {
  Open();
  const std::string fallback = Golden("fallback.tre");
  struct Case {
    const char* what;
    std::string sentence;
    AnalysisStop status;
    bool limit;
  } cases[] = {
      {"an empty sentence", "", AnalysisStop::kAnalysed, false},
      {"a line feed alone", "\n", AnalysisStop::kAnalysed, false},
      {"a sentence of one byte", "\x01", AnalysisStop::kAnalysed, false},
  };
  for (const Case& c : cases) {
    const auto result = analyzer_->AnalyzeSentence(c.sentence);
    // Neither the status nor the reply code sets these inputs apart from an analysed sentence;
    // only the tree does.
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(SentenceAnalyzer::ReplyCode(result.status), 1) << c.what;
    EXPECT_EQ(Tree(), fallback) << c.what;
  }
  // A trailing line feed is not part of the sentence.
  Analyze("東京\n");
  ExpectGolden("one_word.tre");
}

TEST_F(Analysis, SentenceLengthLimit) {
  Open();
  // 250 characters are 500 bytes: analysed. One more is answered as a failure, not fatal.
  std::string sentence;
  // 125 times two characters of two bytes each makes exactly 500 bytes.
  for (int i = 0; i < 125; ++i) sentence += "東京";
  auto result = Analyze(sentence);
  EXPECT_EQ(result.status, AnalysisStop::kAnalysed);
  // The last 東京 starts at character 248 of 250, counted from zero, so the sentence was analysed to
  // its end.
  EXPECT_NE(Tree().find("(SCHP,248)"), std::string::npos);
  result = Analyze(sentence + "都");
  EXPECT_EQ(result.status, AnalysisStop::kTooLong);
  EXPECT_EQ(SentenceAnalyzer::ReplyCode(result.status), 4);
  // A sentence that is too long leaves no tree at all, not even the fallback.
  EXPECT_FALSE(std::filesystem::exists(dir_.path + kTreeFileName));
  // Half-width katakana widen to two bytes each: 250 of them fit, 251 do not.
  EXPECT_EQ(Analyze(std::string(250, '\xb1')).status, AnalysisStop::kAnalysed);
  // The limit applies after widening: 251 bytes of input are far below 500, but they become 502.
  EXPECT_EQ(Analyze(std::string(251, '\xb1')).status, AnalysisStop::kTooLong);
}

TEST_F(Analysis, AFixedPhraseIsAnsweredWithoutATree) {
  Open();
  PhraseDictionary phrases;
  Phrase p;
  p.japanese = Sjis("東京＊");
  p.english = "Tokyo *";
  ASSERT_TRUE(phrases.Insert(p));
  // The analyzer gets a pointer, so the local phrase dictionary must live until the analysis is
  // done.
  dictionaries_.phrases = &phrases;
  analyzer_->SetDictionaries(dictionaries_);
  const auto result = Analyze("東京都。");
  EXPECT_EQ(result.status, AnalysisStop::kFixedPhrase);
  EXPECT_EQ(SentenceAnalyzer::ReplyCode(result.status), 3);
  // The star in the Japanese matched 都, which goes untranslated, in Shift-JIS, to the place of the
  // star in the English. The 。 is not part of the match and returns as a period.
  EXPECT_EQ(result.english, "Tokyo " + Sjis("都") + ".");
  EXPECT_FALSE(std::filesystem::exists(dir_.path + kTreeFileName));
}

TEST_F(Analysis, ALimitFallsBackAndIsReported) {
  // Twenty readings of one word: the head list is too long for the lattice.
  for (int i = 0; i < 20; ++i) AddWord("語", kN, 50 + i);
  Open();
  const auto result = Analyze("語");
  EXPECT_EQ(result.status, AnalysisStop::kLimit);
  // The reply is the same 1 as for an analysed sentence, because a usable tree exists; only the
  // status and the limit text tell what happened.
  EXPECT_EQ(SentenceAnalyzer::ReplyCode(result.status), 1);
  EXPECT_NE(result.limit.find("para_rule"), std::string::npos) << result.limit;
  ExpectGolden("fallback.tre");
  // An interrupt ends the analysis as such.
  analyzer_->SetInterruptCheck([] { return false; });
  EXPECT_EQ(Analyze("東京").status, AnalysisStop::kInterrupted);
  EXPECT_EQ(SentenceAnalyzer::ReplyCode(AnalysisStop::kInterrupted), 2);
}

TEST_F(Analysis, NineteenWordsMakeOneSegmentTwentyAreRefused) {
  for (int i = 0; i < 19; ++i) {
    // All nineteen share the number 50 and differ only in uid, so they go into one segment. The
    // twenty readings of the limit test above have twenty different numbers instead.
    AddWord("語", kN, 50);
    source_.words.back().uid = static_cast<std::uint8_t>(i);
  }
  Open();
  EXPECT_EQ(Analyze("語").status, AnalysisStop::kAnalysed);
  ExpectGolden("nineteen_words.tre");

  // The writer refuses a segment of twenty words rather than write a tree the reader cannot take.
  AnalysisState state;
  state.sentence = Euc("語");
  // Runs the stages of the analysis by hand, in their required order, so that the state can be
  // changed before writing. Each stage builds on what the one before left in state or in the
  // object passed on: words found, hits ordered and linked, reach computed, lattice built, groups
  // formed.
  DictionaryPickup pickup(*analyzer_->Morphology(), {});
  ASSERT_TRUE(pickup.Run(state));
  HitConnections connections(*analyzer_->Morphology(), state);
  connections.OrderHits();
  ASSERT_TRUE(connections.BuildNextLists());
  connections.ComputeReach();
  SegmentLattice lattice(*analyzer_->Morphology(), state, connections);
  ASSERT_TRUE(lattice.Build());
  AlternativeGroups groups(*analyzer_->Morphology(), state, lattice);
  ASSERT_TRUE(groups.Build());
  ASSERT_EQ(state.nodes.size(), 2u);
  // Adds word 1 once more to the word list, making it twenty long. It goes in before the last
  // entry of the area, which has to stay last.
  state.wordListArea.insert(state.wordListArea.end() - 1, 1);
  std::string tree, error;
  TreeFileWriter writer(*analyzer_->Morphology(), state, lattice, analyzer_->Defaults());
  EXPECT_FALSE(writer.Write(&tree, &error));
  EXPECT_NE(error.find("word_para is too many"), std::string::npos);
}

TEST_F(Analysis, TechnicalAlternativesGoIntoOptOl) {
  WriteTechnicalDictionary(dir_.path + "BIO.sdc", {{Euc("細胞"), kNoun, "cell", "CON/"}});
  WriteTechnicalDictionary(dir_.path + "ELEC.sdc", {{Euc("細胞"), kNoun, "battery cell", "CON/"},
                                                    {Euc("電池"), kNoun, "battery", "CON/"}});
  TechnicalDictionary bio, electric;
  std::string message;
  ASSERT_TRUE(bio.Load(dir_.path + "BIO.sdc", &message));
  ASSERT_TRUE(electric.Load(dir_.path + "ELEC.sdc", &message));
  Open();
  // The slot decides the digit in OPT_OL: slot 0 is written as 1 and slot 1 as 2, which is why 電池
  // below carries a 2.
  dictionaries_.technical[0] = &bio;
  dictionaries_.technical[1] = &electric;
  analyzer_->SetDictionaries(dictionaries_);
  EXPECT_EQ(Analyze("細胞").status, AnalysisStop::kAnalysed);
  ExpectGolden("technical_alternatives.tre");
  // A term of the second dictionary alone: DICT_ID 3 and its own digit.
  Analyze("電池");
  const std::string tree = Tree();
  EXPECT_NE(tree.find("(DICT_ID,3),\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("(B_FLAG,1),\n(OPT_OL,2@@@@@ｂａｔｔｅｒｙ),\n"), std::string::npos) << tree;
}

TEST_F(Analysis, TheTransferEnginesReaderTakesTheTree) {
  for (auto& w : source_.words) w.keepPara = w.surface == Euc("東京都");
  Open();
  ASSERT_EQ(Analyze("橋東京都は今ぬ").status, AnalysisStop::kAnalysed);
  RuleAreas areas;
  const std::uint16_t sys = areas.Declare("$SYS$", 'S');
  const std::uint16_t cat = areas.Declare("J_CAT", 'E');
  const std::uint16_t sort = areas.Declare("SORT_NO", 'E');
  // The reader gets the bytes of the file as written, in EUC, not the UTF-8 text the other tests
  // compare.
  std::string text = ReadAll(dir_.path + kTreeFileName);
  TreeCharStream stream(text, areas.diagnostics);
  const std::uint16_t root = areas.trees.ReadTree(stream);
  ASSERT_NE(root, kNoNode);
  EXPECT_TRUE(areas.diagnostics.errors.empty());
  EXPECT_EQ(areas.Values(root, sys), std::vector<std::string>{"ROOT"});
  // The segments: the usage node of 橋, the phrase group, は, the usage group of 今, the unknown.
  std::vector<std::string> kinds;
  std::vector<std::string> leaves;
  // Walks depth first, so the leaves come in the order of the tree. It is a std::function because
  // the lambda has to call itself.
  const std::function<void(std::uint16_t)> visit = [&](std::uint16_t n) {
    for (std::uint16_t c = areas.nodes[n].firstChild; c != kNoNode; c = areas.nodes[c].nextSibling) {
      const auto s = areas.Values(c, sys);
      // Groups and other structure nodes carry a $SYS$ value; a node without one is a word.
      if (s.empty()) {
        leaves.push_back(areas.Values(c, sort).at(0) + ":" + areas.Values(c, cat).at(0));
      }
      visit(c);
    }
  };
  for (std::uint16_t c = areas.nodes[root].firstChild; c != kNoNode; c = areas.nodes[c].nextSibling) {
    const auto s = areas.Values(c, sys);
    // Looks only at the root's direct children: a group gives its kind, a plain word its category.
    kinds.push_back(s.empty() ? areas.Values(c, cat).at(0) : s[0]);
  }
  visit(root);
  EXPECT_EQ(kinds, (std::vector<std::string>{"USAGE_PARA", "PHRASE_PARA", "PREP", "PARA", "UNKNOWN"}));
  // SORT_NO runs on through alternatives: two usages of 橋, three nouns for the two readings of
  // 東京都, then は, the noun and the adverb 今, and the unknown ぬ last.
  EXPECT_EQ(leaves, (std::vector<std::string>{"1:N", "2:N", "3:N", "4:N", "5:N", "6:PREP", "7:N", "8:ADV",
                                              "9:UNKNOWN"}));
}

TEST_F(Analysis, WordLookupsReplaceTheEarlierResults) {
  Open();
  // Leftovers of an earlier lookup, set by hand; the lookup must remove them even where it finds
  // nothing new to put there.
  profile_.Set("DIC_DISP\\UDIC", "T1", "old");
  profile_.Set("DIC_DISP\\UDIC", "T2", "old");
  profile_.Set("DIC_DISP\\UDIC", "INFO", "MORE DATA EXIST.");
  profile_.Set("DIC_DISP", "MOA", "old");
  EXPECT_EQ(analyzer_->AnalyzeSentence(Sjis("今"), AnalysisMode::kLookup).status, AnalysisStop::kAnalysed);
  // The noun and the adverb 今 have the same lexical form, so it is listed once, ended by a 1 byte.
  EXPECT_EQ(profile_.Get("DIC_DISP", "MOA", "-"), Sjis("今") + "\x01");
  EXPECT_EQ(profile_.Get("DIC_DISP", "F", "-"), "R");
  EXPECT_EQ(profile_.Get("DIC_DISP\\UDIC", "T1", "-"), "-");
  EXPECT_EQ(profile_.Get("DIC_DISP\\UDIC", "INFO", "-"), "-");
  EXPECT_EQ(profile_.Get("DIC_DISP\\UDIC", "F", "-"), "R");
  // Sections without a dictionary get their R as well.
  EXPECT_EQ(profile_.Get("DIC_DISP\\SDIC2", "F", "-"), "R");
  // A word with no system reading: MOA empty. The lookup wrote no tree.
  std::filesystem::remove(dir_.path + kTreeFileName);
  analyzer_->AnalyzeSentence(Sjis("ぬ"), AnalysisMode::kLookup);
  // The default is a dash, so an empty result means that the value was written and is empty, not
  // that it is missing.
  EXPECT_EQ(profile_.Get("DIC_DISP", "MOA", "-"), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.path + kTreeFileName));
  // An empty word is still answered, so that the asker's wait for F ends.
  profile_.Set("DIC_DISP\\UDIC", "F", "B");
  analyzer_->AnalyzeSentence("", AnalysisMode::kLookup);
  EXPECT_EQ(profile_.Get("DIC_DISP\\UDIC", "F", "-"), "R");
  EXPECT_FALSE(std::filesystem::exists(dir_.path + kTreeFileName));
}

TEST_F(Analysis, TwelveSystemReadingsKeepTen) {
  const char* const lexicals[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し"};
  for (const char* l : lexicals) {
    AddWord("語", kN, 50);
    // Different lexical forms keep the twelve readings apart; equal ones would be listed as one.
    source_.words.back().lexical = Euc(l);
  }
  Open();
  analyzer_->AnalyzeSentence(Sjis("語"), AnalysisMode::kLookup);
  std::string expected;
  // The first ten are kept in the order they were added, so さ and し are dropped.
  for (int i = 0; i < 10; ++i) expected += Sjis(lexicals[i]) + "\x01";
  EXPECT_EQ(profile_.Get("DIC_DISP", "MOA", "-"), expected);
}

TEST_F(Analysis, AUserWordLookupAndATechnicalTermWithAnAlternativeInTheOtherDictionary) {
  WriteTechnicalDictionary(dir_.path + "BIO.sdc", {{Euc("細胞"), kNoun, "cell", "CON/"}});
  WriteTechnicalDictionary(dir_.path + "ELEC.sdc", {{Euc("細胞"), kNoun, "battery cell", "CON/"}});
  TechnicalDictionary bio, electric;
  std::string message;
  ASSERT_TRUE(bio.Load(dir_.path + "BIO.sdc", &message));
  ASSERT_TRUE(electric.Load(dir_.path + "ELEC.sdc", &message));
  Open();
  dictionaries_.technical[0] = &bio;
  dictionaries_.technical[1] = &electric;
  analyzer_->SetDictionaries(dictionaries_);
  analyzer_->AnalyzeSentence(Sjis("細胞"), AnalysisMode::kLookup);
  EXPECT_EQ(profile_.Get("DIC_DISP\\SDIC1", "NAME", "-"), "BIO.sdc");
  // An entry is headword, class symbol and English, each ended by a 1 byte. The literal is split
  // before the English because a hex escape takes in all hex digits that follow, and the c of cell
  // is one.
  EXPECT_EQ(profile_.Get("DIC_DISP\\SDIC1", "T1", "-"), Sjis("細胞") +
                                                            "\x01N\x01"
                                                            "cell\x01");
  EXPECT_EQ(profile_.Get("DIC_DISP\\SDIC2", "T1", "-"), Sjis("細胞") +
                                                            "\x01N\x01"
                                                            "battery cell\x01");
  // Each dictionary reports only to the section of its own slot. The term found in both is T1 in
  // each, and no T2 appears.
  EXPECT_EQ(profile_.Get("DIC_DISP\\SDIC2", "T2", "-"), "-");
}

}  // namespace

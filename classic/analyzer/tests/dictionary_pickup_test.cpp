#include "classic/analyzer/dictionary_pickup.h"

#include <gtest/gtest.h>

#include "classic/analyzer/hit_connections.h"
#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/technical_dictionary.h"
#include "classic/analyzer/tests/technical_dictionary_writer.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/analyzer/user_word_lookup.h"

namespace {

using namespace classic;
using namespace classic::testing;

class Pickup : public ::testing::Test {
 protected:
  void SetUp() override {
    morphology::Source s = SmallSource();
    s.types.push_back(Euc("一段"));
    s.endings.push_back({{2, 21, ""}, {1, 22, Euc("る")}});
    // Two godan types alike but for the left exception of る: the first may not begin a sentence.
    s.types.push_back(Euc("ラ行五段"));
    s.endings.push_back({{1, 23, Euc("る"), {-95}}, {2, 24, Euc("り")}});
    s.types.push_back(Euc("ラ行五段"));
    s.endings.push_back({{1, 23, Euc("る")}, {2, 24, Euc("り")}});
    s.propertyNames.push_back("J_MODIF_CAT");
    const auto sub = [](const char* value) { return morphology::PropertyList({{2, value}}); };
    s.words.push_back(Word(Euc("東京"), kN, 30, 30));
    s.words.push_back(Word(Euc("京"), kN, 31, 31));
    s.words.push_back(Word(Euc("都"), kN, 32, 32));
    s.words.push_back(Word(Euc("東京都"), kN, 33, 33));
    s.words.push_back(Word(Euc("こと"), kN, 34, 34, sub("FORMN")));
    s.words.push_back(Word(Euc("は"), kPrep, 40, 40));
    s.words.push_back(Word(Euc("を"), kPrep, 41, 41));
    s.words.push_back(Word(Euc("ー"), kSym, 42, 42));
    auto verb = Word(Euc("はい"), kV, 50, 50);
    verb.type = 3;
    verb.form = 1;
    s.words.push_back(verb);
    for (const auto& [stem, type] : {std::pair{"散", 7}, std::pair{"張", 8}}) {
      auto godan = Word(Euc(stem), kV, 51, 51);
      godan.type = type;  // a stem: no form of its own, its endings give it one
      s.words.push_back(godan);
    }
    // The particle を cannot end a sentence.
    for (int l = 0; l < s.leftNumbers; ++l) s.matrix[41 * s.leftNumbers + l] = l == 77 ? 0 : 1;
    std::string error;
    ASSERT_TRUE(morphology::WriteMorphologyDictionary(s, dir_.path, &error)) << error;
    dict_ = MorphologyDictionary::Open(dir_.path, &error);
    ASSERT_TRUE(dict_) << error;
  }

  void AddUser(const char* headword, std::uint8_t wordClass, std::size_t keyLength, const char* english,
               WordEntry entry = {}) {
    entry.wordClass = wordClass;
    UserWord w;
    w.headword = Euc(headword);
    w.english = english;
    w.wordClass = wordClass;
    w.keyLength = static_cast<std::uint8_t>(keyLength);
    w.record = EncodeRecord(entry);
    int position = 0;
    words_.FindInsertPosition(w, &position);
    ASSERT_EQ(words_.Add(std::move(w), position), UserWordDictionary::AddResult::kAdded);
  }

  AnalysisState Analyze(const char* sentence, AnalysisMode mode = AnalysisMode::kSentence,
                        TechnicalDictionary* first = nullptr, TechnicalDictionary* second = nullptr) {
    AnalysisState state;
    state.sentence = Euc(sentence);
    state.mode = mode;
    UserWordLookup lookup(words_, *dict_);
    DictionaryPickup::Sources sources;
    sources.userWords = &lookup;
    sources.technical[0] = first;
    sources.technical[1] = second;
    DictionaryPickup pickup(*dict_, sources);
    EXPECT_TRUE(pickup.Run(state));
    HitConnections connections(*dict_, state);
    connections.OrderHits();
    EXPECT_TRUE(connections.BuildNextLists());
    connections.ComputeReach();
    return state;
  }

  std::vector<std::string> Hits(const AnalysisState& state) const {
    std::vector<std::string> hits;
    for (std::size_t h = 1; h < state.hits.size(); ++h) {
      const WordHit& hit = state.hits[h];
      const WordRecord& w = state.area[static_cast<std::size_t>(hit.word)];
      hits.push_back(std::to_string(hit.start) + "-" + std::to_string(hit.end) + " " +
                     std::string(dict_->CategoryName(w.category)) + " " + std::to_string(w.dictionary));
    }
    return hits;
  }

  TempDir dir_;
  std::unique_ptr<MorphologyDictionary> dict_;
  UserWordDictionary words_;
};

TEST_F(Pickup, HitsLongestFirstWithCategoryPriority) {
  const AnalysisState state = Analyze("東京都はい");
  // At 3 the verb はい (2 characters) comes before the particle は.
  EXPECT_EQ(Hits(state),
            (std::vector<std::string>{"0-3 N 1", "0-2 N 1", "1-2 N 1", "2-3 N 1", "3-5 V 1", "3-4 PREP 1"}));
  EXPECT_EQ(state.positionIndex, (std::vector<std::int16_t>{1, 3, 4, 5, 0, -1}));
}

TEST_F(Pickup, AUserNounShadowsAnOrdinarySystemNounButNotAFormalOne) {
  AddUser("東京", kNoun, 4, "Tokyo");
  AddUser("こと", kNoun, 4, "thing");
  const AnalysisState state = Analyze("東京はこと");
  const auto hits = Hits(state);
  EXPECT_EQ(hits, (std::vector<std::string>{"0-2 N 3", "1-2 N 1", "2-3 PREP 1", "3-5 N 3", "3-5 N 1"}));
  // The user noun took the system noun's connection numbers.
  EXPECT_EQ(state.area[static_cast<std::size_t>(state.hits[1].word)].left, 30);
  EXPECT_EQ(state.area[static_cast<std::size_t>(state.hits[1].word)].right, 30);
}

TEST_F(Pickup, VerbStemsTakeTheirEndingsAndTiVerbsTwoUsages) {
  WordEntry eat;
  eat.inflectionType = 10;
  eat.caseType = 2;  // TI
  AddUser("食べる", kVerb, 4, "eat", eat);
  const AnalysisState state = Analyze("食べる");
  std::vector<std::pair<int, int>> spans;
  std::vector<int> uids;
  for (std::size_t h = 1; h < state.hits.size(); ++h) {
    spans.emplace_back(state.hits[h].end, state.hits[h].ending > 0);
    uids.push_back(state.area[static_cast<std::size_t>(state.hits[h].word)].uid);
  }
  // Two records (usage 91 and 92), each with the stem alone and the stem with る.
  EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{3, 1}, {3, 1}, {2, 1}, {2, 1}}));
  EXPECT_EQ(uids, (std::vector<int>{91, 92, 91, 92}));
}

TEST_F(Pickup, WordLookupModesKeepOnlyParticlesBeyondTheStart) {
  const AnalysisState state = Analyze("東京は", AnalysisMode::kLookup);
  EXPECT_EQ(Hits(state), (std::vector<std::string>{"0-2 N 1", "2-3 PREP 1"}));
}

TEST_F(Pickup, TheSameTechnicalTermInBothDictionariesBecomesAnAlternative) {
  WriteTechnicalDictionary(dir_.path + "BIO.sdc", {{Euc("細胞"), kNoun, "cell", "CON/"}});
  WriteTechnicalDictionary(dir_.path + "ELEC.sdc", {{Euc("細胞"), kNoun, "battery cell", "CON/"}});
  TechnicalDictionary bio, electric;
  std::string message;
  ASSERT_TRUE(bio.Load(dir_.path + "BIO.sdc", &message));
  ASSERT_TRUE(electric.Load(dir_.path + "ELEC.sdc", &message));
  ASSERT_TRUE(bio.Open());
  ASSERT_TRUE(electric.Open());
  const AnalysisState state = Analyze("細胞", AnalysisMode::kSentence, &bio, &electric);
  ASSERT_EQ(state.hits.size(), 2u);
  EXPECT_EQ(state.area[static_cast<std::size_t>(state.hits[1].word)].dictionary, 40);
  ASSERT_EQ(state.alternatives.size(), 1u);
  EXPECT_EQ(state.alternatives[0],
            "\x01"
            "2@@@@@battery cell");
}

TEST_F(Pickup, ConnectionsAndReach) {
  // を may not end a sentence: its reach is 0; what leads only to it reaches its own end, where
  // an unknown stretch could follow.
  AnalysisState state = Analyze("東京を");
  ASSERT_EQ(state.hits.size(), 4u);
  EXPECT_EQ(state.reach[3], 0);  // を
  EXPECT_EQ(state.reach[1], 2);  // 東京 -> を
  // Mode 1 takes every hit at the start into the head list.
  state = Analyze("東京は", AnalysisMode::kLookup);
  EXPECT_NE(state.nextList[0], kEmptyList);
  // A hit followed by ー and nothing else reaches no further, unless it is a symbol.
  state = Analyze("京ーー");
  EXPECT_EQ(Hits(state), (std::vector<std::string>{"0-1 N 1", "1-2 SYM 1", "2-3 SYM 1"}));
  EXPECT_EQ(state.reach[1], 3);
  EXPECT_FALSE(HitConnections::CanBeginWord(state.sentence, 1));
  EXPECT_TRUE(HitConnections::CanBeginWord(Euc("京は"), 1));
}

TEST_F(Pickup, AnEndingsLeftExceptionDecidesWhetherTheWordBeginsASentence) {
  // 散る's ending forbids the sentence head (left number 95); 張る's is the same but for that.
  AnalysisState state = Analyze("散る");
  ASSERT_EQ(state.hits.size(), 2u);
  EXPECT_GT(state.hits[1].ending, 0);
  EXPECT_EQ(state.nextList[0], kEmptyList);
  state = Analyze("張る");
  ASSERT_EQ(state.hits.size(), 2u);
  EXPECT_NE(state.nextList[0], kEmptyList);
}

TEST_F(Pickup, AWordsRightExceptionForbidsWhatTheMatrixAllows) {
  // The record's own exception list: -40 forbids the particle は (left number 40) after it. (A
  // word standing for a system word would take that word's lists instead.)
  UserWord w;
  w.headword = Euc("細");
  w.english = "capital";
  w.wordClass = kNoun;
  w.keyLength = 2;
  w.record = "CON/J_SUBCAT,NOUN/J_SUB_POST_NO,-40/";
  words_.Add(w, 2);
  const AnalysisState state = Analyze("細は");
  ASSERT_EQ(state.hits.size(), 3u);
  EXPECT_EQ(state.nextList[1], kEmptyList);
}

}  // namespace

// The dictionary lookup client over a fake lookup service.
#include "clients/vzclient/velza_dictionary.h"

#include <gtest/gtest.h>

#include "clients/vzclient/tests/client_fixture.h"

namespace vzclient::testing {
namespace {

// Checks how CVelzaDictionary asks a fake lookup service and what it keeps of the answer. After
// vzInitializeDictionary, vzGetEntry opens the dictionaries, searches, hands the headwords to the
// caller and closes again; vzGetDetail then answers by hit number from what the last search kept.
// The fixture fills the fake with two dictionaries and three hits, and the tests change that data
// or make a chosen step fail.
class Dictionary : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    FakeLookup& l = *servers->lookup.get();
    l.dictionaries = {{"/d/User.VLZu", 1}, {"/d/System.VLZs", 0}};
    // A hit's last number is an index into the dictionaries, not a kind. Index 0 is User.VLZu,
    // whose kind is 1, and index 1 is System.VLZs, whose kind is 0, so mixing the two up shows at
    // once.
    l.hits = {{"cat", "cat: 猫", 1}, {"cat", "cat: ネコ", 0}, {"catalog", "catalog: 目録", 1}};
  }
  FakeLookup& Lookup() { return *servers->lookup.get(); }
};

TEST_F(Dictionary, CollectsTheHitsWithTheirDetailsAndClosesTheDictionaries) {
  CVelzaDictionary d;
  // The old entry shows that the list is cleared even when nothing is asked.
  std::vector<std::string> hits{"stale"};
  // Without a lookup object nothing is asked.
  EXPECT_EQ(d.vzGetEntry("cat", 10, hits, 0), 0);
  EXPECT_TRUE(hits.empty());
  d.vzInitializeDictionary();
  EXPECT_EQ(d.vzGetEntry("cat", 10, hits, 1), 3);
  EXPECT_EQ(hits, (std::vector<std::string>{"cat", "cat", "catalog"}));
  EXPECT_EQ(Lookup().searchedFor, u"cat");
  EXPECT_EQ(Lookup().mostAsked, 10);
  EXPECT_EQ(Lookup().opened, 1);
  EXPECT_EQ(Lookup().closed, 1);
  int kind = -1;
  std::string path, detail;
  ASSERT_EQ(d.vzGetDetail(1, kind, path, detail), 1);
  // The second hit has dictionary index 0, which leads to the user dictionary and so to kind 1.
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(path, "/d/User.VLZu");
  EXPECT_EQ(detail, "cat: ネコ");
  ASSERT_EQ(d.vzGetDetail(2, kind, path, detail), 1);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(path, "/d/System.VLZs");
  // One past the last hit: nothing, and the arguments stay.
  EXPECT_EQ(d.vzGetDetail(3, kind, path, detail), 0);
  EXPECT_EQ(detail, "catalog: 目録");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Dictionary, PrefixZeroAsksForWholeHeadwords) {
  CVelzaDictionary d;
  d.vzInitializeDictionary();
  std::vector<std::string> hits;
  // Just 0 asks for whole headwords; any other value, even -3, asks for prefixes, and the service
  // receives the flag inverted.
  for (const auto& [prefix, whole] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 0}}) {
    d.vzGetEntry("cat", 5, hits, prefix);
    EXPECT_EQ(Lookup().wholeAsked, whole) << prefix;
  }
}

TEST_F(Dictionary, NoHitsOrNoDictionaryGiveZeroWithoutABox) {
  CVelzaDictionary d;
  d.vzInitializeDictionary();
  std::vector<std::string> hits;
  Lookup().hits.clear();
  // Finding nothing returns 0, as a failure does; the caller can tell them apart by the box, which
  // appears for failures alone.
  EXPECT_EQ(d.vzGetEntry("zzz", 10, hits, 0), 0);
  int kind = 0;
  std::string path, detail;
  EXPECT_EQ(d.vzGetDetail(0, kind, path, detail), 0);
  Lookup().dictionaries.clear();
  EXPECT_EQ(d.vzGetEntry("cat", 10, hits, 0), 0);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Dictionary, EachFailureShowsOneBoxAndKeepsNothing) {
  for (int step = 1; step <= 6; ++step) {
    CVelzaDictionary d;
    d.vzInitializeDictionary();
    std::vector<std::string> hits;
    Lookup().failingStep = 0;
    // A search that succeeds comes first, so that there are old hits and details for the failing
    // one to drop.
    ASSERT_EQ(d.vzGetEntry("cat", 10, hits, 0), 3);
    Lookup().failingStep = step;
    // The counts are reset so that they cover the failing search alone.
    Lookup().opened = Lookup().closed = 0;
    boxes.Clear();
    EXPECT_EQ(d.vzGetEntry("cat", 10, hits, 0), 0) << step;
    EXPECT_TRUE(hits.empty()) << step;
    const std::string label = "CVelzaDictionary::vzGetEntry() #" + std::to_string(step);
    EXPECT_EQ(boxes.Labels(), std::vector<std::string>{label});
    ASSERT_EQ(boxes.texts.size(), 1u);
    // rfind with position 0 tests whether the text starts with the service's name.
    EXPECT_EQ(boxes.texts[0].rfind("[ZorvVzlexicon.TranslationDictionaries.1] ", 0), 0u) << boxes.texts[0];
    // Dictionaries opened are closed again (the failing close was the one close).
    EXPECT_EQ(Lookup().closed, step == 1 ? 0 : 1) << step;
    int kind = 0;
    std::string path, detail;
    // The details of the earlier, successful search must be gone as well.
    EXPECT_EQ(d.vzGetDetail(0, kind, path, detail), 0) << step;
  }
}

TEST_F(Dictionary, ADictionaryNumberTheServiceNeverListedGivesNoPath) {
  // With two dictionaries listed the valid indexes are 0 and 1, so 5 lies above the range and -1
  // below it.
  Lookup().hits = {{"cat", "cat: 猫", 5}, {"dog", "dog: 犬", -1}};
  CVelzaDictionary d;
  d.vzInitializeDictionary();
  std::vector<std::string> hits;
  ASSERT_EQ(d.vzGetEntry("c", 10, hits, 1), 2);
  for (unsigned i = 0; i < 2; ++i) {
    int kind = -1;
    // The old path must be emptied, not left standing, while the hit's own detail is still given.
    std::string path = "stale", detail;
    ASSERT_EQ(d.vzGetDetail(i, kind, path, detail), 1);
    EXPECT_EQ(kind, 2);  // unknown
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(detail.empty());
  }
}

TEST_F(Dictionary, ACopyKeepsTheDetailsAndTheLookupObject) {
  auto d = std::make_unique<CVelzaDictionary>();
  d->vzInitializeDictionary();
  std::vector<std::string> hits;
  ASSERT_EQ(d->vzGetEntry("cat", 10, hits, 0), 3);
  CVelzaDictionary copy(*d);
  // The original goes before the copy is used, so the copy must have its own details and its own
  // hold on the lookup object.
  d.reset();
  int kind = 0;
  std::string path, detail;
  EXPECT_EQ(copy.vzGetDetail(0, kind, path, detail), 1);
  EXPECT_EQ(detail, "cat: 猫");
  EXPECT_EQ(copy.vzGetEntry("cat", 10, hits, 0), 3);
}

TEST_F(Dictionary, AMissingServiceIsShownAndThrown) {
  servers->Withdraw("ZorvVzlexicon.TranslationDictionaries");
  CVelzaDictionary d;
  // Unlike a failed search, which returns 0, a failed start throws a long after showing its box.
  EXPECT_THROW(d.vzInitializeDictionary(), long);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaDictionary::vzInitializeDictionary() #1"});
}

}  // namespace
}  // namespace vzclient::testing

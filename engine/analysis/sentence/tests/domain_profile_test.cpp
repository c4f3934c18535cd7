// The domain profile: general or not, active domains, and the tests over readings.
#include "engine/analysis/sentence/domain_profile.h"

#include <gtest/gtest.h>

#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// A domain becomes active at its third count, or at once through MergeBits. A set is two 32-bit
// words in which domain d is bit d - 1 counted across both, so domain 58 is bit 58 - 33 = 25 of
// the second word.
TEST(DomainProfile, GeneralUntilACounterReachesThreeOrADomainIsActive) {
  DomainProfile p;
  EXPECT_TRUE(p.IsGeneral());
  p.AddCount(7);
  p.AddCount(7);
  EXPECT_TRUE(p.IsGeneral());
  EXPECT_FALSE(p.IsActive(7));
  p.AddCount(7);
  EXPECT_FALSE(p.IsGeneral());
  EXPECT_TRUE(p.IsActive(7));

  DomainProfile q;
  q.MergeBits({0, 1u << 25});  // domain 58
  EXPECT_FALSE(q.IsGeneral());
  EXPECT_TRUE(q.IsActive(58));
  // Bits 26 to 31 would be domains 59 to 64; the merge must drop them and keep bit 25.
  q.MergeBits({0, 0xFC000000u});  // bits beyond domain 58 are no domains
  EXPECT_EQ(q.ActiveSet().second, 1u << 25);

  DomainProfile t;
  // The technical kind alone ends the general state, with no domain counted or merged.
  t.SetKind(DomainProfile::kTechnical);
  EXPECT_FALSE(t.IsGeneral());
}

class DomainReadingTest : public ::testing::Test {
 protected:
  // Adds a new reading to the shared entry on each call, so the domains of earlier calls do not
  // mix in. The pairs keep the order given, which lets a test put a damaged number before a good
  // one.
  FinePOS_EX ReadingWithDomains(std::vector<std::uint32_t> domains) {
    FinePOS_EX r = entry.Rep()->AddFinePOS();
    CodePairList pairs;
    for (std::uint32_t d : domains) {
      pairs.push_back({d, 1});
    }
    entry.Rep()->SetCodePairs(r.Position(), pairs);
    return r;
  }
  // Must stay declared before the entry, whose initializer uses it.
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("word");
};

TEST_F(DomainReadingTest, EntryInActiveDomainSkipsDamagedDomainNumbers) {
  DomainProfile p;
  p.MergeBits({1u << 4, 0});  // domain 5
  EXPECT_TRUE(p.EntryInActiveDomain(ReadingWithDomains({5})));
  EXPECT_FALSE(p.EntryInActiveDomain(ReadingWithDomains({6})));
  EXPECT_FALSE(p.EntryInActiveDomain(ReadingWithDomains({})));
  // Numbers outside 1-58 are skipped, never an error, and the next pair still counts.
  EXPECT_NO_THROW(p.EntryInActiveDomain(ReadingWithDomains({0, 59, 4000000000u})));
  EXPECT_FALSE(p.EntryInActiveDomain(ReadingWithDomains({0, 59})));
  EXPECT_TRUE(p.EntryInActiveDomain(ReadingWithDomains({99, 5})));
  // Domain 1 counts for a technical sentence.
  EXPECT_FALSE(p.EntryInActiveDomain(ReadingWithDomains({1})));
  p.SetKind(DomainProfile::kTechnical);
  EXPECT_TRUE(p.EntryInActiveDomain(ReadingWithDomains({1})));
}

TEST_F(DomainReadingTest, ParaphraseDomainSets) {
  FinePOS_EX r = entry.Rep()->AddFinePOS();
  Paraphrase_EX para = entry.Rep()->AddParaphrase(r.Position());
  // Bit 1 of the second word: 33 + 1 = 34.
  entry.Rep()->SetParaphraseValuePair(para.Position(), {0, 1u << 1});  // domain 34
  DomainProfile p;
  EXPECT_FALSE(p.ParaphraseInActiveDomain(para));
  for (int i = 0; i < 3; ++i) {
    p.AddCount(34);
  }
  EXPECT_TRUE(p.ParaphraseInActiveDomain(para));
  EXPECT_TRUE(DomainSetHas({1, 0}, 1));
  // Even with all 64 bits set, a number above 58 is not in the set.
  EXPECT_FALSE(DomainSetHas({0xFFFFFFFFu, 0xFFFFFFFFu}, 59));
}

// The cases sit on the word edges: 32 is the last bit of the first word and 33 the first bit of
// the second. The false ones offer the wrong word or only the neighbours, such as 32 and 34 when
// 33 is active.
TEST(DomainProfile, AnyActiveInAsksEveryDomainOfTheSetAndNoOther) {
  const struct {
    int active;
    DomainWordPair set;
    bool want;
  } cases[] = {
      {1, {1u, 0}, true},
      {32, {1u << 31, 0}, true},
      {33, {0, 1u}, true},
      {58, {0, 1u << 25}, true},
      {58, {0xFFFFFFFFu, 0}, false},
      {33, {1u << 31, 1u << 1}, false},
      {7, {(1u << 2) | (1u << 6), 0}, true},
      {7, {0, 0}, false},
  };
  for (const auto& c : cases) {
    DomainProfile p;
    for (int i = 0; i < 3; ++i) p.AddCount(c.active);
    EXPECT_EQ(p.AnyActiveIn(c.set), c.want) << c.active;
  }
  DomainProfile q;
  q.MergeBits({0, 1u << 25});
  EXPECT_TRUE(q.AnyActiveIn({0, 0xFFFFFFFFu}));  // only domain 58 of the set is a domain
}

}  // namespace
}  // namespace ej

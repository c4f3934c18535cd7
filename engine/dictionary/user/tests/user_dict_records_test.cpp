// Records and keys of the user dictionary: the key of a headword, record order and refusals,
// the unit chains of record texts, removal and the learned words.
#include <gtest/gtest.h>

#include "engine/dictionary/user/user_dict_keys.h"
#include "user_dict_fixture.h"

namespace ej::testing {
namespace {

// Checks how a headword becomes a key and a bucket, then how records with such keys are stored,
// ordered, changed and removed. The first tests call plain functions and need no file. The later
// ones share a fixture that opens a new dictionary for each test, so unit numbers and counts start
// from the same state. AddOne takes and drops its own locks; tests that change records directly
// hold a WriteSession around the calls. Results are read back through the same ud_t, or from the
// raw bytes of the file where it matters what was written.
TEST(UserDictKeys, HeadwordsAreFiledUnderTheirFirstToken) {
  const struct {
    const char* headword;
    const char* key;
  } cases[] = {
      {"take off", "TAKE"}, {"Take", "TAKE"},       {"U.S.A.", "U.S.A"}, {"Mr. Smith", "MR"}, {"e-mail", "E"},
      {"don't", "DON"},     {"1,000 yen", "1,000"}, {"a_b c", "A_B"},    {"x,y", "X"},        {"_a", "_"},
  };
  for (const auto& c : cases) {
    const auto key = MakeUserDictKey(c.headword);
    ASSERT_TRUE(key.has_value()) << c.headword;
    EXPECT_EQ(*key, c.key) << c.headword;
  }
  // The closing period is split off and reported through the flag, while the inner periods stay
  // part of the token.
  bool period = false;
  EXPECT_EQ(SplitHeadwordTokens("U.S.A.", &period), "U.S.A");
  EXPECT_TRUE(period);
  EXPECT_EQ(SplitHeadwordTokens("e-mail"), "e - mail");
  // A token may have 79 bytes at most. MakeUserDictKey gives no key for a longer first token;
  // HeadwordHasLongToken also finds a long token further on.
  EXPECT_FALSE(MakeUserDictKey(std::string(80, 'a')).has_value());
  EXPECT_TRUE(MakeUserDictKey(std::string(79, 'a')).has_value());
  EXPECT_TRUE(HeadwordHasLongToken("go " + std::string(80, 'b')));
  EXPECT_FALSE(HeadwordHasLongToken("go " + std::string(79, 'b')));
}

TEST(UserDictKeys, BucketIsTheShiftedSumModuloTheBucketCount) {
  EXPECT_EQ(UserDictBucketOf("A"), 65u);
  // Lower case is folded first, so "ab" sums as "AB": 65 + 132 = 197.
  EXPECT_EQ(UserDictBucketOf("ab"), (65u + (66u << 1)) % 4001);
  // Shifts wrap after 32 bytes.
  const std::string longKey(33, 'A');
  // The sum wraps at 32 bits. Bytes 0 to 31 add 65 * (2^32 - 1) and byte 32, shifted by 0 again,
  // adds 65; together that is a multiple of 2^32, so the expected bucket is 0.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < 33; ++i) {
    sum += 65u << (i % 32);
  }
  EXPECT_EQ(UserDictBucketOf(longKey), sum % 4001);
}

TEST(UserDictKeys, TextRoutinesOfTheEditor) {
  EXPECT_EQ(CollapseSpaces("  take \t off  ", 255).value(), "take off");
  EXPECT_FALSE(CollapseSpaces("abcd", 3).has_value());
  // The limit applies to the collapsed result, not the input: five bytes come in, three remain.
  EXPECT_EQ(CollapseSpaces(" abc ", 3).value(), "abc");
  EXPECT_TRUE(IsAsciiText("take"));
  EXPECT_FALSE(IsAsciiText("t\x82\xa0"));
  // Full-width spaces go at both ends; a trail byte 0x40 inside a character stays.
  EXPECT_EQ(TrimSpacesSjis("\x81\x40 \x83\x40\x81\x40 "), "\x83\x40");
  EXPECT_EQ(TrimSpacesSjis("\x81\x40\x81\x40"), "");
}

class UserDictRecords : public ::testing::Test {
 protected:
  void SetUp() override { file_ = OpenUd(path_); }
  // Initialised with the fixture, before SetUp opens it. The file is empty at first and becomes a
  // new dictionary when the ud_t is built on it.
  std::string path_ = TempPath("ud-records");
  ud_t& ud() { return *file_->ud; }
  std::unique_ptr<OpenFile> file_;
};

TEST_F(UserDictRecords, RecordsSharingAKeyAreKeptInRecordOrder) {
  AddOne(ud(), Record("take off", "V_INF", "toru"));
  AddOne(ud(), Record("Take", "N_SING", "toru"));
  AddOne(ud(), Record("take", "V_INF", "toru"));
  EXPECT_EQ(HeadwordsUnder(ud(), "TAKE"),
            (std::vector<std::string>{"Take/N_SING", "take/V_INF", "take off/V_INF"}));
  // One node lists all three records, since the key is only the first token in upper case.
  EXPECT_EQ(ud().KeyNodeCount(), 1u);
  EXPECT_EQ(ud().RecordCount(), 3u);
}

TEST_F(UserDictRecords, DuplicatesAreRefusedOnlyWhenAsked) {
  AddOne(ud(), Record("take", "V_INF", "toru"));
  WriteSession session(ud());
  udrec_t again = Record("take", "V_INF", "toru");
  EXPECT_EQ(ud().AddRecord(again, true), ud_status::kDuplicate);
  // A different Japanese text is enough to make a record distinct. With the refused attempt
  // leaving nothing behind, the count ends at 3, one of them an identical copy.
  udrec_t other = Record("take", "V_INF", "motu");
  EXPECT_EQ(ud().AddRecord(other, true), 0);
  EXPECT_EQ(ud().AddRecord(again, false), 0);
  EXPECT_EQ(ud().RecordCount(), 3u);
}

TEST_F(UserDictRecords, UnusableHeadwordsAreRefusedBeforeAnyUnitChanges) {
  WriteSession session(ud());
  const struct {
    std::string headword;
    UDStatus status;
  } cases[] = {{"", 206}, {std::string(80, 'a'), 203}, {"go " + std::string(90, 'b'), 203}};
  for (const auto& c : cases) {
    udrec_t r = Record(c.headword);
    EXPECT_EQ(ud().AddRecord(r, true), c.status) << c.headword.size();
  }
  // Only unit 0 exists, so the refusals came before any allocation.
  EXPECT_EQ(ud().UnitCount(), 1u);
  EXPECT_EQ(ud().RecordCount(), 0u);
}

TEST_F(UserDictRecords, RecordTextsFillUnitChainsExactly) {
  const struct {
    std::array<std::size_t, 6> lengths;
    std::uint32_t units;
  } cases[] = {
      {{30, 6, 10, 0, 1, 2}, 2},  // 56 bytes: a first unit and one continuation
      {{9, 6, 10, 0, 1, 0}, 2},   // 32 bytes with the NULs: the final NUL opens a continuation
      {{8, 6, 10, 0, 1, 0}, 1},   // 31 bytes with the NULs: the final NUL still fits
      {{200, 31, 1023, 1039, 2, 8}, 1 + (2313 - 32 + 55) / 56},
  };
  for (const auto& c : cases) {
    // A file for each case keeps the unit count at unit 0 plus this one chain. The longest case
    // gives 1 + 2336 / 56 = 42 units, hence a count of 43.
    auto f = OpenUd(TempPath("ud-chain"));
    udrec_t r;
    for (std::size_t i = 0; i < 6; ++i) {
      // Each field has its own letter, so text that slips across a field boundary shows up in the
      // comparison.
      r.text[i] = std::string(c.lengths[i], static_cast<char>('a' + i));
    }
    // In the 30-byte headword the last blank lands on the final byte, and it must come back
    // untrimmed.
    for (std::size_t i = 5; i < r.text[0].size(); i += 6) {
      r.text[0][i] = ' ';  // keeps every token of a long headword short
    }
    const std::uint32_t first = AddOne(*f->ud, r);
    EXPECT_EQ(f->ud->UnitCount(), 1 + c.units) << c.lengths[0];
    f->ud->AddReadLock();
    udrec_t back;
    ASSERT_EQ(f->ud->ReadRecord(first, back), 0);
    EXPECT_EQ(back.text, r.text);
    f->ud->DropReadLock();
  }
}

TEST_F(UserDictRecords, OverlongStringsAreCutToTheirStoredLimits) {
  std::string headword;
  // Short words keep each token within its limit; otherwise the headword would be refused with 203
  // instead of being cut.
  while (headword.size() < 300) {
    headword += "word ";
  }
  udrec_t r = Record(headword, std::string(40, 'P'), std::string(1100, 'j'), "", "NY", std::string(12, 'k'));
  const std::uint32_t first = AddOne(ud(), r);
  ud().AddReadLock();
  udrec_t back;
  ASSERT_EQ(ud().ReadRecord(first, back), 0);
  ud().DropReadLock();
  EXPECT_EQ(back.text[0].size(), 255u);
  EXPECT_EQ(back.text[1].size(), 31u);
  EXPECT_EQ(back.text[2].size(), 1023u);
  EXPECT_EQ(back.text[5].size(), 8u);
}

TEST_F(UserDictRecords, RemovingTheLastRecordOfAKeyRemovesItsNodeAndFreesItsChain) {
  udrec_t longRecord = Record("dog", "N_SING", std::string(300, 'i'));
  const std::uint32_t dog = AddOne(ud(), longRecord);
  const std::uint32_t cat = AddOne(ud(), Record("cat"));
  const std::uint32_t units = ud().UnitCount();
  {
    WriteSession session(ud());
    EXPECT_EQ(ud().RemoveRecord(dog), 0);
    // The cat record fits in one unit, so every other unit after unit 0 belonged to the dog chain
    // and must now be free.
    for (std::uint32_t unit = 1; unit < units; ++unit) {
      EXPECT_EQ(ud().ReadUnitState(unit), unit == cat ? ud_t::kFirstUnit : ud_t::kFreeUnit) << unit;
    }
  }
  EXPECT_EQ(ud().FindKeyNode("DOG"), nullptr);
  EXPECT_EQ(ud().KeyNodeCount(), 1u);
  EXPECT_TRUE(HeadwordsUnder(ud(), "dog").empty());
  // The freed units are used again before the file grows.
  AddOne(ud(), Record("cow", "N_SING", std::string(100, 'u')));
  // By the sizes in the chain test, dog filled seven units and cow needs three, so the file need
  // not grow.
  EXPECT_EQ(ud().UnitCount(), units);
}

TEST_F(UserDictRecords, UseCounterStopsGrowingAtItsLimit) {
  const std::uint32_t unit = AddOne(ud(), Record("dog"));
  WriteSession session(ud());
  const struct {
    std::uint32_t start;
    std::uint32_t add;
    std::uint32_t expected;
  } cases[] = {{3999999999u, 1, 4000000000u},
               {4000000000u, 1, 4000000000u},
               {4000000005u, 7, 4000000005u},
               {3999999999u, 0xFFFFFFFFu, 0xFFFFFFFFu},
               {5, 6, 11}};
  for (const auto& c : cases) {
    ASSERT_EQ(ud().UpdateRecordWord(unit, 5, c.start), 0);
    ASSERT_EQ(ud().UpdateRecordWord(unit, 1, c.add), 0);
    EXPECT_EQ(ud().ReadUnitWord8(unit), c.expected) << c.start << "+" << c.add;
  }
  // The second argument selects the word and the operation: 5 sets word 8 and 1 adds to it, while
  // 6, 3 and 4 set words 12, 16 and 20.
  ud().UpdateRecordWord(unit, 6, 77);
  ud().UpdateRecordWord(unit, 3, 9);
  ud().UpdateRecordWord(unit, 4, 11);
  EXPECT_EQ(ud().ReadUnitWord12(unit), 77u);
  EXPECT_EQ(ud().ReadUnitWord16(unit), 9u);
  EXPECT_EQ(ud().ReadUnitWord20(unit), 11u);
}

TEST_F(UserDictRecords, LearnedWordsAreWrittenWithoutMovingTheChangeCounter) {
  const std::uint32_t unit = AddOne(ud(), Record("dog"));
  const std::uint32_t counter = WordAt(ReadFileBytes(path_), 36);
  // A read lock is enough for these writes. As the change counter stays put, other openers are not
  // told that their cached structures are stale.
  ud().AddReadLock();
  ud().WriteUnitWord8(unit, 42);
  ud().WriteUnitWord12(unit, 43);
  ud().DropReadLock();
  // Reading through a separate stream proves that the values reached the file; for unit 1, word 8
  // lies at 512 + 64 + 8 = 584.
  const Bytes b = ReadFileBytes(path_);
  EXPECT_EQ(WordAt(b, 36), counter);
  EXPECT_EQ(WordAt(b, 512 + 64 * unit + 8), 42u);
  EXPECT_EQ(WordAt(b, 512 + 64 * unit + 12), 43u);
  ud().AddReadLock();
  EXPECT_EQ(ud().ReadUnitWord8(unit), 42u);
  EXPECT_EQ(ud().ReadUnitWord12(unit), 43u);
  ud().DropReadLock();
}

TEST_F(UserDictRecords, ChangesFromInsideAVisitEndTheVisitWith205) {
  AddOne(ud(), Record("take", "V_INF", "a"));
  AddOne(ud(), Record("take", "V_INF", "b"));
  WriteSession session(ud());
  int calls = 0;
  const UDStatus status = ud().VisitRecordsWithKey("take", [&](const udrec_t&) {
    ++calls;
    // The new record has another key, TAKEN, yet the visit still ends before the second "take"
    // record: a change under any key counts.
    udrec_t added = Record("taken", "V_PASTP", "c");
    ud().AddRecord(added, true);
    return 0;
  });
  EXPECT_EQ(status, ud_status::kChangedDuringVisit);
  EXPECT_EQ(calls, 1);
  // The flag is cleared once the outermost visit is over.
  EXPECT_EQ(ud().VisitRecordsWithKey("take", [](const udrec_t&) { return 1; }), 0);
}

TEST_F(UserDictRecords, BaseRecordOfEndsEvenOnACycleOfLinks) {
  const std::uint32_t a = AddOne(ud(), Record("a"));
  const std::uint32_t b = AddOne(ud(), Record("b"));
  const std::uint32_t c = AddOne(ud(), Record("c"));
  WriteSession session(ud());
  // Word 3 links a record to its base, so the walk goes from c over b to a, which has no link set.
  ud().UpdateRecordWord(b, 3, a);
  ud().UpdateRecordWord(c, 3, b);
  EXPECT_EQ(ud().BaseRecordOf(c), a);
  ud().UpdateRecordWord(a, 3, c);  // damaged: a cycle
  const std::uint32_t base = ud().BaseRecordOf(c);
  // Which record comes back from a cycle is left open; the test requires only that the walk ends
  // on one of them.
  EXPECT_TRUE(base == a || base == b || base == c);
}

TEST_F(UserDictRecords, ListedUnitsThatAreNotRecordsAreCorruption) {
  WriteSession session(ud());
  ud().AllocateUnit();
  // Unit 1 is allocated but gets a default header, so it does not begin a record; unit 99 lies
  // past the end of the units. Both throw instead of returning a status.
  ud().WriteUnit(1, ud_t::UnitHeader{});
  udrec_t out;
  EXPECT_THROW(ud().ReadRecord(1, out), UserDictionaryFileCorrupt);
  EXPECT_THROW(ud().ReadRecord(99, out), UserDictionaryFileCorrupt);
}

}  // namespace
}  // namespace ej::testing

// The usage counters of user dictionary records through the learning interface: where they sit
// in the file, which handles reach them, and the reset walk.
#include "engine/dictionary/user/ud_statistics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <typeinfo>

#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "user_dict_view_fixture.h"

namespace ej::testing {
namespace {

constexpr std::size_t kDataStart = 512;

// Units are 64 bytes each and follow the 512-byte start, so byte 8 of unit 2 is at 512 + 128 + 8 =
// 648.
std::size_t CounterOffset(std::uint32_t unit, std::size_t byte) { return kDataStart + 64 * unit + byte; }

// Takes the first reading of the first entry found. A missing word is recorded as a test failure
// and gives an empty handle, since ADD_FAILURE does not stop the test.
FinePOS_EX FirstReading(const Dictionary_EX& d, const std::string& word) {
  auto entries = d.Lookup(word);
  if (entries.AtEnd()) {
    ADD_FAILURE() << "no entry for " << word;
    return {};
  }
  return entries.Current().FinePOSes().Current();
}

// The low 16 bits of a reading's position index its entry's list of units, which gives the unit
// whose counters the tests look up in the file.
std::uint32_t UnitOf(const FinePOS_EX& reading) {
  const auto* entry = dynamic_cast<const EntryRep_EJ_35UserDict*>(reading.Rep());
  return entry->Units()[reading.Position() & 0xFFFF];
}

// Keeps one writable opening in editor_ for the length of a test, while OnDisk reads the file by
// path. Checks can thus compare what the learning interface answers with what reached the disk.
class UDStatistics : public ::testing::Test {
 protected:
  // Stores the words with a writable opening and keeps it (its facility is on).
  void Store(const std::vector<std::string>& words) {
    editor_ = OpenDictionary(path_, true);
    for (const std::string& word : words) {
      GroupsOf(editor_).AddGroup(Simple(3, word, Sjis("犬")), true);
    }
  }
  DictionaryLearningInterface_EX& Learning() { return *editor_.GetLearningInterface(); }
  // Stores the words and gives each first reading the two counters; their units, in word order.
  std::vector<std::uint32_t> StoreCounted(const std::vector<std::string>& words, std::uint32_t count,
                                          std::uint32_t mark) {
    // Every word is stored before the first lookup, so the units returned are those of the
    // finished dictionary.
    Store(words);
    std::vector<std::uint32_t> units;
    for (const std::string& word : words) {
      const FinePOS_EX reading = FirstReading(editor_, word);
      Learning().SetFinePOSCount(reading, count);
      Learning().SetFinePOSMark(reading, mark);
      units.push_back(UnitOf(reading));
    }
    return units;
  }
  // Reads the whole file again on each call, so a value seen here was really written and is not
  // just held by editor_.
  std::uint32_t OnDisk(std::uint32_t unit, std::size_t byte) {
    return WordAt(ReadFileBytes(path_), CounterOffset(unit, byte));
  }

  std::string path_ = TempPath("ud-statistics");
  Dictionary_EX editor_;
};

TEST_F(UDStatistics, AttachedForWritingOnlyAndSwitchedByTheFlag) {
  Store({"dog"});
  ASSERT_NE(editor_.GetLearningInterface(), nullptr);
  EXPECT_EQ(editor_.GetInterface("DictionaryLearningInterface"), editor_.GetLearningInterface());
  Dictionary_EX reader = OpenDictionary(path_, false);
  EXPECT_EQ(reader.GetInterface("DictionaryLearningInterface"), nullptr);

  // A read-only opening starts without the interface, and the switch attaches it on request.
  UDStatisticsInterface* on = SwitchUDStatistics(reader, true);
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(SwitchUDStatistics(reader, true), on);  // the attached one, not a second
  EXPECT_EQ(reader.GetLearningInterface(), on);
  EXPECT_EQ(SwitchUDStatistics(reader, false), nullptr);
  EXPECT_EQ(reader.GetInterface("DictionaryLearningInterface"), nullptr);
  // Switching off when nothing is attached is harmless and gives null again.
  EXPECT_EQ(SwitchUDStatistics(reader, false), nullptr);

  // The switch works on user dictionaries only; a temporary one is refused with an exception, not
  // with null.
  EXPECT_THROW(SwitchUDStatistics(CreateTemporaryDictionary(), true), std::bad_cast);
}

TEST_F(UDStatistics, CountersAreBigEndianWordsAtBytes8And12OfTheFirstUnit) {
  Store({"dog", "cat"});
  const FinePOS_EX dog = FirstReading(editor_, "dog");
  const FinePOS_EX cat = FirstReading(editor_, "cat");
  const std::uint32_t dogUnit = UnitOf(dog);
  const std::uint32_t catUnit = UnitOf(cat);

  // Setting 7 and incrementing once must leave 8, which shows that the increment starts from the
  // stored value.
  Learning().SetFinePOSCount(dog, 7);
  Learning().IncrementFinePOSCount(dog);
  // Four different bytes make the order visible: 0x01 has to land at byte 12 and 0x04 at byte 15.
  Learning().SetFinePOSMark(dog, 0x01020304u);
  const Bytes b = ReadFileBytes(path_);
  EXPECT_EQ(WordAt(b, CounterOffset(dogUnit, 8)), 8u);
  EXPECT_EQ(b[CounterOffset(dogUnit, 12)], 0x01);
  EXPECT_EQ(b[CounterOffset(dogUnit, 15)], 0x04);
  // The other record still holds zeros, so the writes touched only the unit of their own reading.
  EXPECT_EQ(WordAt(b, CounterOffset(catUnit, 8)), 0u);
  EXPECT_EQ(WordAt(b, CounterOffset(catUnit, 12)), 0u);

  // Another opening of the file reads what was written.
  Dictionary_EX other = OpenDictionary(path_, true);
  const FinePOS_EX again = FirstReading(other, "dog");
  EXPECT_EQ(other.GetLearningInterface()->GetFinePOSCount(again), 8u);
  EXPECT_EQ(other.GetLearningInterface()->GetFinePOSMark(again), 0x01020304u);
  EXPECT_EQ(Learning().GetFinePOSCount(cat), 0u);
}

TEST_F(UDStatistics, ParaphraseHandlesReadZeroAndWriteNothing) {
  Store({"dog"});
  const FinePOS_EX dog = FirstReading(editor_, "dog");
  Learning().SetFinePOSCount(dog, 5);
  Learning().SetFinePOSMark(dog, 6);
  const Paraphrase_EX paraphrase = dog.Paraphrases().Current();
  // The snapshot is taken after the reading's own counters are set to 5 and 6, so any write by the
  // paraphrase calls would show as a difference.
  const Bytes before = ReadFileBytes(path_);

  EXPECT_EQ(Learning().GetParaphraseCount(paraphrase), 0u);
  EXPECT_EQ(Learning().GetParaphraseMark(paraphrase), 0u);
  Learning().SetParaphraseCount(paraphrase, 9);
  Learning().SetParaphraseMark(paraphrase, 9);
  Learning().IncrementParaphraseCount(paraphrase);
  Learning().SuppressFinePOSCount(dog);  // the stored count is not the chart's to erase
  EXPECT_EQ(ReadFileBytes(path_), before);
  // The count is still 5 through the interface too, so the suppress call changed neither the file
  // nor the answer.
  EXPECT_EQ(Learning().GetFinePOSCount(dog), 5u);
}

TEST_F(UDStatistics, ReadingsOfAnotherDictionaryAreRefused) {
  Store({"dog"});
  const std::string otherPath = TempPath("ud-statistics-other");
  Dictionary_EX other = OpenDictionary(otherPath, true);
  // The same word with the same translation goes into both files, so the handles differ only in
  // the dictionary they belong to.
  GroupsOf(other).AddGroup(Simple(3, "dog", Sjis("犬")), true);
  const FinePOS_EX foreign = FirstReading(other, "dog");
  const Bytes before = ReadFileBytes(path_);

  EXPECT_THROW(Learning().SetFinePOSCount(foreign, 3), std::bad_cast);
  EXPECT_THROW(Learning().GetFinePOSMark(foreign), std::bad_cast);
  // An empty handle is refused in the same way as a foreign one.
  EXPECT_THROW(Learning().GetFinePOSCount(FinePOS_EX()), std::bad_cast);
  EXPECT_EQ(ReadFileBytes(path_), before);
  EXPECT_EQ(other.GetLearningInterface()->GetFinePOSCount(foreign), 0u);
}

TEST_F(UDStatistics, AFailedWriteIsReportedNotPassedOver) {
  Store({"dog"});
  // Gives up the writable opening first, leaving the read-only one below as the test's sole
  // opening of the file.
  editor_ = Dictionary_EX();
  Dictionary_EX reader = OpenDictionary(path_, false);
  UDStatisticsInterface* statistics = SwitchUDStatistics(reader, true);
  const FinePOS_EX dog = FirstReading(reader, "dog");
  // The interface is attached, but the file is open for reading only, so the failure comes from
  // the write itself and must reach the caller.
  EXPECT_THROW(statistics->SetFinePOSCount(dog, 1), FileException);
  EXPECT_EQ(statistics->GetFinePOSCount(dog), 0u);
}

TEST_F(UDStatistics, ResetZeroesEveryRecordAndNeedsTheWriteLock) {
  const std::vector<std::uint32_t> units = StoreCounted({"dog", "cat", "cow"}, 11, 12);
  {
    // A reader in another opening holds the file: the reset cannot have the write lock.
    Dictionary_EX reader = OpenDictionary(path_, false);
    // Holding this reading while ClearAll runs is part of the setup, so keep it in the same scope
    // as the expected lock failure.
    const FinePOS_EX held = FirstReading(reader, "cat");
    EXPECT_THROW(Learning().ClearAll(), LockAttemptFailed);
    // units[1] belongs to "cat", the second word stored; its count of 11 shows that the lock is
    // asked for before any counter is cleared.
    EXPECT_EQ(OnDisk(units[1], 8), 11u);
  }
  // The reader went out of scope with the block above, so the same call can now take the lock.
  Learning().ClearAll();
  for (std::uint32_t unit : units) {
    EXPECT_EQ(OnDisk(unit, 8), 0u);
    EXPECT_EQ(OnDisk(unit, 12), 0u);
  }
}

TEST_F(UDStatistics, ResetStopsWith202AtAUnitOfUnknownState) {
  // None of these values is 1, 2 or 3, the free, first and continuation states.
  for (const std::uint32_t badState : {0u, 4u, 9u, 15u}) {
    // Has to be set before StoreCounted, which opens whatever path_ names.
    path_ = TempPath("ud-statistics-state");
    std::vector<std::uint32_t> units = StoreCounted({"dog", "cat", "cow"}, 21, 22);
    // StoreCounted returns units in word order, but the checks below need file order: units[0]
    // lies before the damaged unit and units[2] after it.
    std::sort(units.begin(), units.end());
    Bytes b = ReadFileBytes(path_);
    // The state is in the unit's first word, so only that word is replaced and the counters at
    // bytes 8 and 12 stay as stored.
    SetWordAt(b, kDataStart + 64 * units[1], badState);
    WriteFileBytes(path_, b);

    const auto* lock = dynamic_cast<SimpleFileLock_*>(editor_.GetLockingInterface());
    ASSERT_NE(lock, nullptr);
    // The count is not zero before the walk, so it is saved here and compared afterwards instead
    // of being expected to be zero.
    const std::int32_t readUses = lock->ReadUseCount();  // the group facility keeps one
    UDStatus status = 0;
    try {
      Learning().ClearAll();
    } catch (UDStatus raised) {
      // The status is thrown as a plain value. If nothing is thrown, status keeps its 0 and the
      // check for 202 fails.
      status = raised;
    }
    EXPECT_EQ(status, 202) << badState;
    // The walk does not undo its work: the record before the bad unit stays zeroed, while the one
    // after it keeps 21 and 22.
    EXPECT_EQ(OnDisk(units[0], 8), 0u) << badState;
    EXPECT_EQ(OnDisk(units[0], 12), 0u) << badState;
    EXPECT_EQ(OnDisk(units[2], 8), 21u) << badState;
    EXPECT_EQ(OnDisk(units[2], 12), 22u) << badState;
    // Both uses of the walk were given up.
    EXPECT_EQ(lock->ReadUseCount(), readUses) << badState;
    // A write use left behind by the exception would show here as a count above zero.
    EXPECT_EQ(lock->WriteUseCount(), 0) << badState;
  }
}

}  // namespace
}  // namespace ej::testing

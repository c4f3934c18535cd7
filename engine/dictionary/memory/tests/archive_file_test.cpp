/*
 * Builds small archives through QMV_File, changes bytes at known offsets and checks what the next
 * open, lookup or added pair makes of them. The fixture keeps one path, so an archive made later
 * in a test replaces the one before it. The offsets rest on a 48-byte header followed by 2000
 * cells of 20 bytes, which puts the first record at 48 + 2000 * 20 = 40048. A bad header shows up
 * at open, a bad record only when a lookup or an added pair reaches it.
 */
#include <gtest/gtest.h>

#include "engine/dictionary/memory/qmv_file.h"
#include "tm_test_support.h"

using namespace ej;
using tmtest::Pair;

namespace {

// Counts the repair reports and repairs nothing, so a damaged file keeps its damage while a test
// looks at it.
class CountingHelper : public QMVFile_Helper {
 public:
  int Ask(int code, const char*, const char*, const char*, const char*) override {
    asked.push_back(code);
    return answer;
  }
  void FileNeedsRepair(QMV_File&, const FilePath&, int argument) override {
    ++needsRepair;
    lastArgument = argument;
  }
  int needsRepair = 0;
  int lastArgument = 0;
  int answer = 1;
  std::vector<int> asked;
};

class ArchiveFileTest : public ::testing::Test {
 protected:
  tmtest::TempDir dir;
  std::string path = dir.File("memory.tma");
  CountingHelper helper;

  // A consistent archive with a few pairs, closed.
  void MakeArchive(int pairs) {
    tmtest::CreateEmpty(path);
    QMV_File f(nullptr, &helper);
    f.Open(FilePath(path.c_str()), true, 0);
    for (int i = 0; i < pairs; ++i) {
      QMVMatchRecord p = Pair("Sentence " + std::to_string(i), "t" + std::to_string(i));
      ASSERT_NE(f.AddPair(p), 0u);
    }
    f.Close();
  }
  // Works on the bytes of the file, not through QMV_File, so the archive has to be closed first. A
  // width other than 4 writes the low 16 bits of v.
  void Patch(std::size_t at, std::uint32_t v, int width = 4) {
    std::vector<unsigned char> b = tmtest::ReadBytes(path);
    if (width == 4)
      tmtest::PutU32(b, at, v);
    else
      tmtest::PutU16(b, at, static_cast<std::uint16_t>(v));
    tmtest::WriteBytes(path, b);
  }
};

TEST_F(ArchiveFileTest, OpeningAnEmptyFileForWritingCreatesAFreshArchive) {
  tmtest::CreateEmpty(path);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  EXPECT_EQ(f.PhysicalLength(), 40048u);
  EXPECT_EQ(f.Updating(), 0);
  EXPECT_EQ(f.CellEnd(), 40048u);
  EXPECT_EQ(f.Length(), 40048u);
  EXPECT_EQ(f.CellCount(), 2000u);
  // This is the file offset of the first free cell, not a count: 48 is the cell right behind the
  // header.
  EXPECT_EQ(f.FreeCells(), 48u);
  EXPECT_EQ(f.RecordCount(), 0u);
  f.Close();
  const std::vector<unsigned char> b = tmtest::ReadBytes(path);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "0.4 ");
  // Free cells chain through word 1, the last one ends the list.
  EXPECT_EQ(tmtest::U32(b, 48 + 4), 68u);
  // Cell 1999 is the last one, at 48 + 1999 * 20 = 40028. Its link can be 0 to end the list
  // because offset 0 belongs to the header and is no cell.
  EXPECT_EQ(tmtest::U32(b, 48 + 1999 * 20 + 4), 0u);
  EXPECT_EQ(helper.needsRepair, 0);
}

TEST_F(ArchiveFileTest, AnEmptyFileOpenedReadOnlyFailsOnTheFirstWriteAndCloses) {
  tmtest::CreateEmpty(path);
  QMV_File f(nullptr, &helper);
  // An empty file becomes an archive by being written during the open, which a read-only open
  // cannot do. The failed open leaves the object closed, so even reading the count throws.
  EXPECT_THROW(f.Open(FilePath(path.c_str()), false, 0), FileException);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_THROW(f.RecordCount(), QMV_File::QMVFileNotOpenErrorException);
}

TEST_F(ArchiveFileTest, AMissingFileRaisesAFileErrorWithItsName) {
  QMV_File f(nullptr, &helper);
  try {
    f.Open(FilePath(dir.File("absent.tma").c_str()), true, 0);
    FAIL();
  } catch (const FileException& e) {
    EXPECT_EQ(e.ErrorNumber(), ENOENT);
  }
}

// These headers contradict the file itself or name a format that is not supported, so the open
// throws instead of reporting a need for repair. For example, a cell start of 20 would put the
// cell table inside the 48-byte header.
TEST_F(ArchiveFileTest, UnusableHeadersAreRefused) {
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    int width;
  } cases[] = {
      {"format 5", 4, 5, 2},
      {"format 9", 4, 9, 2},
      {"length differs", 40, 50000, 4},
      {"cell end past the end", 16, 90000, 4},
      {"cell start inside the header", 12, 20, 4},
  };
  for (const Case& c : cases) {
    // Each case starts from a new archive, so the patches do not add up.
    MakeArchive(2);
    Patch(c.at, c.value, c.width);
    QMV_File f(nullptr, &helper);
    EXPECT_THROW(f.Open(FilePath(path.c_str()), false, 0), QMV_File::QMVBadFileErrorException) << c.name;
    EXPECT_FALSE(f.IsOpen()) << c.name;
  }
}

// The rest of the header stays consistent here, and the refusal has its own exception type, so a
// caller can tell a wrong character set from a damaged file.
TEST_F(ArchiveFileTest, AWrongCharacterSetPassesTheCheckButIsRefused) {
  MakeArchive(1);
  Patch(6, 1, 2);
  QMV_File f(nullptr, &helper);
  EXPECT_THROW(f.Open(FilePath(path.c_str()), false, 0), QMV_File::QMVWrongCharacterSetErrorException);
  EXPECT_FALSE(f.IsOpen());
}

// Damage that a repair can undo does not stop the open, not even a read-only one. The free-cell
// offset 45000 is such a case: it lies past 40048, where the cell table ends. Format 3 belongs
// here too, while formats 5 and 9 are refused.
TEST_F(ArchiveFileTest, FilesThatNeedRepairOpenAndAreReportedOnce) {
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    int width;
  } cases[] = {
      {"updating", 8, 1, 2},
      {"repair mark", 28, 7, 4},
      {"record count", 44, 9, 4},
      {"free cells outside the table", 32, 45000, 4},
      {"backward root outside the table", 24, 0, 4},
      {"old format", 4, 3, 2},
  };
  for (const Case& c : cases) {
    MakeArchive(3);
    Patch(c.at, c.value, c.width);
    // The helper is shared by the cases, so the count has to start from 0 for each one.
    helper.needsRepair = 0;
    QMV_File f(nullptr, &helper);
    EXPECT_NO_THROW(f.Open(FilePath(path.c_str()), false, 42)) << c.name;
    EXPECT_EQ(helper.needsRepair, 1) << c.name;
    EXPECT_EQ(helper.lastArgument, 42) << c.name;
  }
}

TEST_F(ArchiveFileTest, ARemovedRecordsSpaceGoesToTheSmallestFreeRecordThatFits) {
  tmtest::CreateEmpty(path);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  QMVMatchRecord big = Pair("A long sentence that takes room", "a translation that takes room too");
  QMVMatchRecord small = Pair("Short", "tiny");
  QMVMatchRecord keep = Pair("Keep", "kept");
  f.AddPair(big);
  f.AddPair(small);
  f.AddPair(keep);
  // The record offsets are read while the pairs are still stored; after the removal the nodes no
  // longer stand for them.
  const std::uint32_t bigAt = f.RecordOfNode(big.forwardNode);
  const std::uint32_t smallAt = f.RecordOfNode(small.forwardNode);
  f.RemovePair(big);
  f.RemovePair(small);
  const std::uint64_t length = f.PhysicalLength();
  QMVMatchRecord fits = Pair("Fits", "in");  // fits both: the smaller one is taken
  f.AddPair(fits);
  EXPECT_EQ(f.RecordOfNode(fits.forwardNode), smallAt);
  QMVMatchRecord second = Pair("Second one", "goes to the big");
  f.AddPair(second);
  EXPECT_EQ(f.RecordOfNode(second.forwardNode), bigAt);
  // The same length as before the two additions shows that both pairs went into freed space and
  // nothing was appended.
  EXPECT_EQ(f.PhysicalLength(), length);
  f.Close();
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

TEST_F(ArchiveFileTest, AFailedWriteLeavesTheUpdatingFlagSet) {
  MakeArchive(2);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  int writes = 0;
  // Set after the open, so the count covers the writes of AddPair alone. The third one throws,
  // which leaves the change half done.
  QMV_File::SetWriteObserverForTesting([&] {
    if (++writes == 3) throw FileNoSpaceError("");
  });
  QMVMatchRecord p = Pair("Disk full now", "full");
  EXPECT_THROW(f.AddPair(p), FileNoSpaceError);
  // The observer is static and would otherwise go on throwing in later tests, with a reference to
  // a local that is gone.
  QMV_File::SetWriteObserverForTesting(nullptr);
  EXPECT_FALSE(f.IsOpen());
  // The flag at offset 8 is still 1 on disk, which makes the next open report the file for repair.
  EXPECT_EQ(tmtest::U16(tmtest::ReadBytes(path), 8), 1);
}

TEST_F(ArchiveFileTest, DamagedRecordsRaiseTheArchiveErrorNotACrash) {
  MakeArchive(1);
  std::vector<unsigned char> b = tmtest::ReadBytes(path);
  // The first record starts where the cell table ends. Its size is at +0, the in-use mark at +2,
  // the source offset at +16 and the translation offsets from +18.
  const std::uint32_t record = 40048;
  struct Case {
    const char* name;
    std::size_t at;
    std::uint16_t value;
  } cases[] = {
      {"size past the end", record, 0xFFF0},
      {"size below the fixed part", record, 10},
      {"source offset too small", record + 16, 4},
      {"translation offset past the record", record + 18, 0x7000},
      {"third translation past the record", record + 22, 0x7000},
      {"not in use", record + 2, 0},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> d = b;
    tmtest::PutU16(d, c.at, c.value);
    tmtest::WriteBytes(path, d);
    QMV_File f(nullptr, &helper);
    // The open succeeds with each of these records, since the header is intact; the damage is
    // found when the trie leads the lookup to the record.
    f.Open(FilePath(path.c_str()), false, 0);
    std::string query = "Sentence 0";
    QMVMatchRecord out;
    EXPECT_THROW(f.Find(query, out, TrieDirection::kForward), QMV_File::QMVBadFileErrorException) << c.name;
  }
}

// A free-record list that lists a pair still in use is damage: a new pair must not take its
// place. The change is refused, the archive closed, and the listed pair stays stored.
TEST_F(ArchiveFileTest, AFreeListThatListsALivePairIsNotWrittenOver) {
  MakeArchive(2);
  // The first two bytes of a record hold its size, so adding them to its offset gives the record
  // that follows.
  const std::uint32_t second = 40048 + tmtest::U16(tmtest::ReadBytes(path), 40048);
  Patch(tma::header::kFreeRecords, second);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  // Adding a pair makes the archive look for space in the free list, whose head now points at the
  // live record of "Sentence 1".
  QMVMatchRecord p = Pair("Sentence 2", "t2");
  EXPECT_THROW(f.AddPair(p), QMV_File::QMVBadFileErrorException);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(tmtest::StoredSources(path), (std::multiset<std::string>{"Sentence 0", "Sentence 1"}));
}

TEST_F(ArchiveFileTest, ARecordRunningPastTheEndClosesTheArchive) {
  MakeArchive(1);
  Patch(40048, 0xFFF0, 2);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), false, 0);
  std::string query = "Sentence 0";
  QMVMatchRecord out;
  EXPECT_THROW(f.Find(query, out, TrieDirection::kForward), QMV_File::QMVBadFileErrorException);
  EXPECT_FALSE(f.IsOpen());
  // Set again so that the second lookup asks the same question, whatever the first did to the
  // string. The different exception shows that the damage closed the archive.
  query = "Sentence 0";
  EXPECT_THROW(f.Find(query, out, TrieDirection::kForward), QMV_File::QMVFileNotOpenErrorException);
}

TEST_F(ArchiveFileTest, CellsGrowByMovingRecordsOutOfTheWay) {
  tmtest::CreateEmpty(path);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  // Two cells a pair: the 1,001st pair needs more than the first 2,000 cells.
  for (int i = 0; i < 1100; ++i) {
    QMVMatchRecord p = Pair("Pair number " + std::to_string(i), "訳" + std::to_string(i));
    ASSERT_NE(f.AddPair(p), 0u) << i;
  }
  EXPECT_GT(f.CellCount(), 2000u);
  EXPECT_EQ(f.RecordCount(), 1100u);
  // Samples pairs from the whole range, stored before and after the growth. A growing cell table
  // needs the room of the first records, so this shows that moved records are still found by their
  // nodes. The lower-case query finds the capitalised source.
  for (int i = 0; i < 1100; i += 37) {
    std::string q = "pair number " + std::to_string(i);
    QMVMatchRecord out;
    ASSERT_TRUE(f.Find(q, out, TrieDirection::kForward)) << i;
    EXPECT_EQ(out.translation[0], "訳" + std::to_string(i));
  }
  f.Close();
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

}  // namespace

/*
 * Damages archives or writes them in an old format, then checks what a repair saves, drops or
 * refuses. A repair starts either from the helper, which is called inside Open and runs mode 1 in
 * place, or from the test itself, which turns the helper off and picks the mode. Mode 2 converts
 * an old format without a backup, mode 0 with one. The last tests stop a child process before each
 * write in turn and require that the file left behind still opens and can be used.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/dictionary/memory/qmv_dictionary.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "tm_test_support.h"

using namespace ej;
using tmtest::Pair;

namespace {

// Repairs in place whenever a file needs it, and accepts what a repair keeps.
class RepairingHelper : public QMVFile_Helper {
 public:
  // The text keeps the code and both counts: "5:4/5" is code 5 with 4 records kept out of 5
  // expected.
  int Ask(int code, const char* kept, const char* expected, const char*, const char*) override {
    asked.push_back(std::to_string(code) + ":" + kept + "/" + expected);
    return answer;
  }
  // Called while Open is still running, so a test that sees Open return can check the result at
  // once. With repair set to false the file stays as it is and the test calls Repair later.
  void FileNeedsRepair(QMV_File& file, const FilePath&, int) override {
    ++calls;
    if (repair) repaired = file.Repair(1);
  }
  bool repair = true;
  bool repaired = false;
  int calls = 0;
  int answer = 1;
  std::vector<std::string> asked;
};

class ArchiveRepairTest : public ::testing::Test {
 protected:
  void MakeArchive(int pairs) {
    tmtest::CreateEmpty(path);
    QMV_File f(nullptr, nullptr);
    f.Open(FilePath(path.c_str()), true, 0);
    for (int i = 0; i < pairs; ++i) {
      QMVMatchRecord p = Pair("Pair " + std::to_string(i), "訳 " + std::to_string(i));
      f.AddPair(p);
    }
    f.Close();
  }
  // Looks up a copy, so the caller's string stays untouched, and gives a fixed text for a miss so
  // that results can be compared as plain strings.
  std::string Lookup(QMV_File& f, const std::string& s) {
    std::string q = s;
    QMVMatchRecord r;
    return f.Find(q, r, TrieDirection::kForward) ? r.translation[0] : std::string("<none>");
  }

  tmtest::TempDir dir;
  std::string path = dir.File("memory.tma");
  RepairingHelper helper;
};

TEST_F(ArchiveRepairTest, RepairInPlaceRebuildsDamagedTries) {
  MakeArchive(30);
  std::vector<unsigned char> b = tmtest::ReadBytes(path);
  // Scramble the links of a few cells and mark the file as needing repair.
  for (std::size_t c = 48; c < 48 + 20 * 10; c += 20) tmtest::PutU32(b, c + 8, 0x12345678);
  // The scrambled cells are not what makes the open report the file; this mark in the header is.
  tmtest::PutU32(b, 28, 1);
  tmtest::WriteBytes(path, b);
  {
    QMV_File f(nullptr, &helper);
    f.Open(FilePath(path.c_str()), true, 0);
    EXPECT_TRUE(helper.repaired);
    // The records hold the texts themselves, so all 30 pairs come back although the tries leading
    // to them were broken.
    EXPECT_EQ(f.RecordCount(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Lookup(f, "pair " + std::to_string(i)), "訳 " + std::to_string(i));
    f.Close();
  }
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

TEST_F(ArchiveRepairTest, ADamagedRecordIsDroppedAndTheRestKept) {
  MakeArchive(5);
  std::vector<unsigned char> b = tmtest::ReadBytes(path);
  // The second record's source offset points into nowhere.
  const std::uint32_t second = 40048 + tmtest::U16(b, 40048);
  // An offset of 3 points into the fixed part of the record. The size field is still right, so the
  // repair can step over this record and reach the three behind it.
  tmtest::PutU16(b, second + 16, 3);
  // Sets the updating flag, so the open sees an unfinished change and reports the file.
  tmtest::PutU16(b, 8, 1);
  tmtest::WriteBytes(path, b);
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  EXPECT_TRUE(helper.repaired);
  EXPECT_EQ(helper.asked, std::vector<std::string>{"5:4/5"});
  EXPECT_EQ(f.RecordCount(), 4u);
  EXPECT_EQ(Lookup(f, "Pair 1"), "<none>");
  EXPECT_EQ(Lookup(f, "Pair 4"), "訳 4");
  f.Close();
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

TEST_F(ArchiveRepairTest, ARefusedRepairReportsFailureAndCloses) {
  MakeArchive(3);
  std::vector<unsigned char> b = tmtest::ReadBytes(path);
  const std::uint32_t second = 40048 + tmtest::U16(b, 40048);
  tmtest::PutU16(b, second, 0);  // the record chain stops here
  tmtest::PutU16(b, 8, 1);
  tmtest::WriteBytes(path, b);
  // A size of 0 gives no way to the next record, so just the first of the three can be reached.
  // Answering 0 turns down that loss: the repair returns false and the file object ends up closed.
  helper.answer = 0;
  QMV_File f(nullptr, &helper);
  f.Open(FilePath(path.c_str()), true, 0);
  EXPECT_FALSE(helper.repaired);
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(ArchiveRepairTest, AcceptedStopTurnsTheRestIntoFreeSpace) {
  MakeArchive(3);
  std::vector<unsigned char> b = tmtest::ReadBytes(path);
  const std::uint32_t second = 40048 + tmtest::U16(b, 40048);
  tmtest::PutU16(b, second, 0);
  tmtest::PutU16(b, 8, 1);
  tmtest::WriteBytes(path, b);
  {
    QMV_File f(nullptr, &helper);
    f.Open(FilePath(path.c_str()), true, 0);
    EXPECT_TRUE(helper.repaired);
    EXPECT_EQ(f.RecordCount(), 1u);
    EXPECT_EQ(Lookup(f, "Pair 0"), "訳 0");
    QMVMatchRecord more = Pair("After repair", "後");
    // The space behind the first record was given up with the lost pairs, and it must be usable
    // again for a new one.
    EXPECT_NE(f.AddPair(more), 0u);
    f.Close();
  }
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

TEST_F(ArchiveRepairTest, OldFormatsAreRefusedConvertedOrBackedUp) {
  // The last argument adds a free list holding "Stale record", which a conversion must not bring
  // back as a pair.
  const std::vector<unsigned char> old =
      tmtest::OldFormatArchive({{"First old", "一"}, {"Second old", "二"}}, true);
  struct Case {
    int mode;
    bool backup;
  } cases[] = {{2, false}, {0, true}};
  for (const Case& c : cases) {
    tmtest::WriteBytes(path, old);
    // Removed so that the check for a backup below speaks for this case alone.
    std::filesystem::remove(dir.File("memory35.tma"));
    RepairingHelper quiet;
    quiet.repair = false;
    QMV_File f(nullptr, &quiet);
    f.Open(FilePath(path.c_str()), true, 0);
    EXPECT_EQ(quiet.calls, 1);
    // Mode 1 does not convert an old format. The exception leaves the file open, so the same
    // object can go on to the next repair.
    EXPECT_THROW(f.Repair(1), QMV_File::QMVOldArchiveFormatErrorException);
    ASSERT_TRUE(f.Repair(c.mode)) << c.mode;
    EXPECT_EQ(f.Format(), 4);
    EXPECT_EQ(f.RecordCount(), 2u);
    EXPECT_EQ(Lookup(f, "First old"), "一");
    EXPECT_EQ(Lookup(f, "Stale record"), "<none>");  // on the old free list
    f.Close();
    EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{}) << c.mode;
    EXPECT_EQ(std::filesystem::exists(dir.File("memory35.tma")), c.backup);
    if (c.backup) {
      EXPECT_EQ(tmtest::ReadBytes(dir.File("memory35.tma")), old);
    }
    // No temporary file is left beside the archive.
    for (const std::string& n : dir.Names()) EXPECT_TRUE(n == "memory.tma" || n == "memory35.tma") << n;
  }
}

TEST_F(ArchiveRepairTest, AConversionOfALongerOldFileLeavesNoStaleTail) {
  std::vector<unsigned char> old = tmtest::OldFormatArchive({{"Kept sentence", "残る"}});
  // A large free record at the end makes the old file longer than the rebuilt one.
  const std::size_t at = old.size();
  // The size field has 16 bits, so 60000 still fits. It makes the old file longer than 60000
  // bytes, while a new archive with one short pair needs little more than 40048.
  old.resize(at + 60000, 0xEE);
  tmtest::PutU16(old, at, 60000);
  tmtest::PutU16(old, at + 2, 0);
  tmtest::WriteBytes(path, old);
  {
    RepairingHelper quiet;
    quiet.repair = false;
    QMV_File f(nullptr, &quiet);
    f.Open(FilePath(path.c_str()), true, 0);
    ASSERT_TRUE(f.Repair(2));
    f.Close();
  }
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
  RepairingHelper again;
  QMV_File f(nullptr, &again);
  f.Open(FilePath(path.c_str()), false, 0);
  // A tail left from the old file would make its length differ from the one in the header. Opening
  // without a report shows that the file was cut to size.
  EXPECT_EQ(again.calls, 0);
  EXPECT_EQ(Lookup(f, "Kept sentence"), "残る");
}

TEST_F(ArchiveRepairTest, AConversionThatCannotReadEveryRecordKeepsAnUnbackedArchive) {
  // With a free list too: a record listed as free but flagged in use stays as it was stored.
  for (bool withFreeList : {false, true}) {
    std::vector<unsigned char> old =
        tmtest::OldFormatArchive({{"Readable", "読める"}, {"Lost", "失"}}, withFreeList);
    // The last record's size is 0: the walk cannot go past it.
    std::size_t lost = 48 + tmtest::U16(old, 48);
    if (withFreeList) lost += tmtest::U16(old, lost);
    tmtest::PutU16(old, lost, 0);
    for (int mode : {2, 0}) {
      tmtest::WriteBytes(path, old);
      RepairingHelper quiet;
      quiet.repair = false;
      QMV_File f(nullptr, &quiet);
      f.Open(FilePath(path.c_str()), true, 0);
      // Both modes report failure because a pair was lost, but they leave different files behind.
      EXPECT_FALSE(f.Repair(mode));
      f.Close();
      if (mode == 2) {
        EXPECT_EQ(tmtest::ReadBytes(path), old);  // no backup: nothing is overwritten
      } else {
        // The backup holds the full old file, so here the archive may be replaced by what could be
        // read. In the second round memory35.tma already exists from the first, so an earlier
        // backup is replaced too.
        EXPECT_EQ(tmtest::ReadBytes(dir.File("memory35.tma")), old);
        EXPECT_EQ(tmtest::StoredSources(path), std::multiset<std::string>{"Readable"});
      }
    }
  }
}

TEST_F(ArchiveRepairTest, AConversionTouchesNoFileItDidNotMake) {
  tmtest::TempDir cwd;
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory is moved to an empty place so that a temporary file made by relative
  // name would be noticed there as well as beside the archive.
  std::filesystem::current_path(cwd.Path());
  const std::vector<unsigned char> keep{'k', 'e', 'e', 'p'};
  for (const std::string& p : {cwd.File("$%tma%$.$$"), dir.File("$%tma%$.$$"), dir.File("memory40.tma")})
    tmtest::WriteBytes(p, keep);
  tmtest::WriteBytes(path, tmtest::OldFormatArchive({{"One", "1"}}));
  {
    RepairingHelper quiet;
    quiet.repair = false;
    QMVDictionary d(nullptr, &quiet, 7);
    d.Open(FilePath(path.c_str()), true, 0);
    ASSERT_TRUE(d.File()->Repair(2));
    // The conversion has already put its result in place, so the two calls that follow a rebuild
    // must not take these files for their own, although the names look like it.
    EXPECT_FALSE(d.AdoptRebuiltFile());  // nothing left to adopt; the 40.tma file is not replaced
    EXPECT_TRUE(d.DeleteTemporaryFile());
    EXPECT_TRUE(d.IsOpen());
  }
  std::filesystem::current_path(before);
  for (const std::string& p : {cwd.File("$%tma%$.$$"), dir.File("$%tma%$.$$"), dir.File("memory40.tma")})
    EXPECT_EQ(tmtest::ReadBytes(p), keep) << p;
  EXPECT_EQ(cwd.Names(), std::vector<std::string>{"$%tma%$.$$"});
}

// ---- crash points ----

constexpr int kCompleted = 3;

// Runs `work` in a child process that stops dead before its n-th write to an archive. Returns
// true when the child got through without reaching it.
bool RunUntilWrite(int n, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int writes = 0;
    QMV_File::SetWriteObserverForTesting([&] {
      if (++writes == n) ::_exit(0);
    });
    try {
      work();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(kCompleted);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "the operation failed at write " << n;
  return WEXITSTATUS(status) == kCompleted;
}

TEST_F(ArchiveRepairTest, NoCrashPointLeavesAnArchiveThatCannotBeOpened) {
  MakeArchive(12);
  const std::vector<unsigned char> original = tmtest::ReadBytes(path);
  auto work = [&] {
    QMV_File f(nullptr, nullptr);
    f.Open(FilePath(path.c_str()), true, 0);
    QMVMatchRecord added = Pair("A new pair", "新しい");
    f.AddPair(added);
    std::string q = "Pair 3";
    QMVMatchRecord grown;
    f.Find(q, grown, TrieDirection::kForward);
    // The longer text does not fit the old record, so the replacement has to store a new one and
    // free the other, which adds more points to stop at.
    grown.translation[0] = "a translation long enough to need a new record";
    f.ReplacePair(grown);
    q = "Pair 7";
    QMVMatchRecord removed;
    f.Find(q, removed, TrieDirection::kForward);
    f.RemovePair(removed);
    f.Close();
  };
  int n = 1;
  // Each round starts from the same bytes and stops one write later. The first round in which the
  // work completes is checked like the others and then ends the loop; 1000 is just a bound.
  for (; n < 1000; ++n) {
    tmtest::WriteBytes(path, original);
    const bool completed = RunUntilWrite(n, work);
    RepairingHelper repairing;
    QMV_File f(nullptr, &repairing);
    ASSERT_NO_THROW(f.Open(FilePath(path.c_str()), true, 0)) << "crash before write " << n;
    ASSERT_TRUE(f.IsOpen()) << n;
    // A stop before the first write leaves a sound file, so no report is needed; where there is
    // one, the repair must succeed.
    if (repairing.calls) {
      EXPECT_TRUE(repairing.repaired) << n;
    }
    for (int i = 0; i < 12; ++i) {
      const std::string got = Lookup(f, "Pair " + std::to_string(i));
      // The two changed pairs may be in their old or new state, but nothing else: a replacement
      // must not lose both texts. The other ten must be unchanged at each stop.
      if (i == 3) {
        EXPECT_TRUE(got == "訳 3" || got.starts_with("a translation")) << n;
      } else if (i == 7) {
        EXPECT_TRUE(got == "訳 7" || got == "<none>") << n;
      } else {
        EXPECT_EQ(got, "訳 " + std::to_string(i)) << "crash before write " << n;
      }
    }
    f.Close();
    EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{}) << "crash before write " << n;
    if (completed) break;
  }
  // The loop ends at the first n that was not reached, so n above 20 means at least 20 writes.
  EXPECT_GT(n, 20);  // the operations really wrote
}

TEST_F(ArchiveRepairTest, AnInterruptedCreationOpensAsAFreshArchive) {
  for (int n = 1; n < 20; ++n) {
    tmtest::CreateEmpty(path);
    const bool completed = RunUntilWrite(n, [&] {
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(path.c_str()), true, 0);
    });
    // Read-only comes first and has the repair turned off, so the writable pass still finds the
    // file as the crash left it.
    for (bool writable : {false, true}) {
      // A file the crash left empty is no archive yet: read-only it stays a file error.
      if (!writable && std::filesystem::file_size(path) == 0) continue;
      RepairingHelper repairing;
      repairing.repair = writable;
      QMV_File f(nullptr, &repairing);
      ASSERT_NO_THROW(f.Open(FilePath(path.c_str()), writable, 0)) << n << " writable " << writable;
      // Whatever part of the creation was written, a lookup must find nothing instead of throwing.
      std::string q = "Anything";
      QMVMatchRecord r;
      EXPECT_FALSE(f.Find(q, r, TrieDirection::kForward));
      if (writable) {
        QMVMatchRecord p = Pair("Works", "動く");
        // Opening is not enough: the fresh archive must also take a pair. The file object then
        // closes at the end of its scope, before the invariants are checked on disk.
        EXPECT_NE(f.AddPair(p), 0u) << n;
      }
    }
    EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{}) << n;
    if (completed) break;
  }
}

}  // namespace

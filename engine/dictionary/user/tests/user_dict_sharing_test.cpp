// The user dictionary shared between processes and surviving interrupted writers: a reader and
// a writer in two processes, a writer killed at every write it makes, and read-only openers of a
// file whose stored structures a dead writer left invalid.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "user_dict_fixture.h"

namespace ej::testing {
namespace {

constexpr int kKilledAtStep = 77;

std::string Japanese(std::size_t n) { return std::string(n, 'j'); }

bool Has(ud_t& ud, const std::string& headword, const std::string& japanese) {
  bool found = false;
  ud.AddReadLock();
  ud.VisitRecordsWithKey(headword, [&](const udrec_t& r) {
    found = found || (r.text[0] == headword && r.text[2] == japanese);
    return 0;
  });
  ud.DropReadLock();
  return found;
}

// Every first unit reads as a whole record; the stored bitmap, when valid, matches the units.
void ExpectConsistent(const std::string& path, const std::string& what) {
  const Bytes b = ReadFileBytes(path);
  const std::uint32_t units = WordAt(b, 512);
  const std::uint32_t bitmap = WordAt(b, 12);
  ASSERT_NE(bitmap, 0u) << what;
  ASSERT_NE(WordAt(b, 16), 0u) << what;
  ASSERT_EQ(WordAt(b, bitmap + 4), units) << what;
  for (std::uint32_t unit = 1; unit < units; ++unit) {
    const std::uint32_t state = WordAt(b, 512 + 64 * unit) & 0xF;
    const bool free = (b[bitmap + 8 + unit / 8] >> (unit % 8)) & 1;
    EXPECT_EQ(free, state == 1) << what << " unit " << unit;
  }
  auto f = OpenUd(path, false);
  f->ud->AddReadLock();
  for (std::uint32_t unit = 1; unit < units; ++unit) {
    if (f->ud->ReadUnitState(unit) == ud_t::kFirstUnit) {
      udrec_t r;
      EXPECT_EQ(f->ud->ReadRecord(unit, r), 0) << what << " unit " << unit;
    }
  }
  f->ud->DropReadLock();
}

std::string SavedDictionary() {
  const std::string path = TempPath("ud-saved");
  auto f = OpenUd(path);
  for (const char* word : {"cat", "dog", "owl"}) {
    AddOne(*f->ud, Record(word, "N_SING", Japanese(90)));
  }
  // A removed word leaves free units inside the unit area, which the writer below reuses.
  const std::uint32_t gone = AddOne(*f->ud, Record("gnu", "N_SING", Japanese(400)));
  {
    WriteSession session(*f->ud);
    f->ud->RemoveRecord(gone);
  }
  f->ud->AddReadLock();
  f->ud->AdjustGroupCount(3);
  f->ud->DropReadLock();
  return path;
}

// The writer's work: two new records over several units, then the removal of one saved record.
void WriterWork(ud_t& ud) {
  AddOne(ud, Record("emu", "N_SING", Japanese(200)));
  AddOne(ud, Record("fox", "N_SING", Japanese(10)));
  WriteSession session(ud);
  udrec_t owl;
  ud.VisitRecordsWithKey("owl", [&](const udrec_t& r) {
    owl = r;
    return 1;
  });
  ud.RemoveRecord(owl.firstUnit);
}

TEST(UserDictCrash, AWriterKilledAtAnyWriteLosesNothingSaved) {
  const std::string saved = SavedDictionary();
  const Bytes savedBytes = ReadFileBytes(saved);
  int completedAt = 0;
  for (int step = 1; step < 400 && completedAt == 0; ++step) {
    const std::string path = TempPath("ud-crash");
    WriteFileBytes(path, savedBytes);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto f = OpenUd(path);
      f->ud->SetWriteStepHook([step](int at) {
        if (at == step) {
          _exit(kKilledAtStep);
        }
      });
      WriterWork(*f->ud);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) {
      completedAt = step;
    } else {
      ASSERT_EQ(WEXITSTATUS(status), kKilledAtStep);
    }
    const std::string what = "killed at write " + std::to_string(step);
    {
      // The engine opens read-only: it must read on without repairing.
      auto reader = OpenUd(path, false);
      EXPECT_TRUE(Has(*reader->ud, "cat", Japanese(90))) << what;
      EXPECT_TRUE(Has(*reader->ud, "dog", Japanese(90))) << what;
    }
    if (step % 2 == 0) {
      // A writer that cannot repair at once (a reader holds a slot) frees what the dead writer
      // left half-done at its first write lock.
      auto reader = OpenUd(path, false);
      reader->ud->AddReadLock();
      auto writer = OpenUd(path);
      EXPECT_TRUE(Has(*writer->ud, "cat", Japanese(90))) << what;
      reader->ud->DropReadLock();
      AddOne(*writer->ud, Record("yak", "N_SING", "ushi"));
      ExpectConsistent(path, what + " (repair deferred)");
    }
    {
      auto writer = OpenUd(path);
      EXPECT_TRUE(Has(*writer->ud, "cat", Japanese(90))) << what;
      EXPECT_TRUE(Has(*writer->ud, "dog", Japanese(90))) << what;
      // A record being added is there whole or not at all.
      bool emu = false;
      writer->ud->AddReadLock();
      writer->ud->VisitRecordsWithKey("emu", [&](const udrec_t& r) {
        EXPECT_EQ(r.text[2], Japanese(200)) << what;
        emu = true;
        return 0;
      });
      writer->ud->DropReadLock();
      if (completedAt != 0) {
        EXPECT_TRUE(emu);
        EXPECT_TRUE(Has(*writer->ud, "fox", Japanese(10)));
        EXPECT_FALSE(Has(*writer->ud, "owl", Japanese(90)));
      }
    }
    ExpectConsistent(path, what);
    std::filesystem::remove(path);
  }
  EXPECT_GT(completedAt, 10) << "the writer's work was never completed";
}

TEST(UserDictReadOnlyRecovery, AReadOnlyOpenerReadsOnWithoutWriting) {
  const std::string path = SavedDictionary();
  Bytes b = ReadFileBytes(path);
  SetWordAt(b, 12, 0);  // as left by a writer that died before writing back
  SetWordAt(b, 16, 0);
  WriteFileBytes(path, b);
  {
    auto reader = OpenUd(path, false);
    EXPECT_TRUE(Has(*reader->ud, "dog", Japanese(90)));
    EXPECT_TRUE(Has(*reader->ud, "owl", Japanese(90)));
    reader->ud->AddReadLock();
    EXPECT_EQ(reader->ud->GroupCount(), 3u);
    EXPECT_EQ(reader->ud->RecordCount(), 3u);
    reader->ud->DropReadLock();
  }
  EXPECT_EQ(ReadFileBytes(path), b) << "a read-only opener must not write";

  // A writable opener that cannot have the write lock (another holds a reader slot) reads on too.
  {
    auto other = OpenUd(path, false);
    other->ud->AddReadLock();
    auto writer = OpenUd(path);
    EXPECT_TRUE(Has(*writer->ud, "cat", Japanese(90)));
    other->ud->DropReadLock();
  }
  EXPECT_EQ(ReadFileBytes(path), b);

  // Only a writer that can lock repairs the file.
  {
    auto writer = OpenUd(path);
    EXPECT_TRUE(Has(*writer->ud, "cat", Japanese(90)));
  }
  ExpectConsistent(path, "repaired");
  const Bytes repaired = ReadFileBytes(path);
  EXPECT_EQ(WordAt(repaired, 36), WordAt(b, 36) + 2);
}

// Waits for one byte from the other process.
char Await(int fd) {
  char c = 0;
  EXPECT_EQ(read(fd, &c, 1), 1);
  return c;
}
void Signal(int fd, char c) { EXPECT_EQ(write(fd, &c, 1), 1); }

TEST(UserDictTwoProcesses, AReaderHoldsOffTheWriterAndThenSeesItsChanges) {
  const std::string path = SavedDictionary();
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  auto reader = OpenUd(path, false);
  reader->ud->AddReadLock();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      auto writer = OpenUd(path);
      writer->ud->AddReadLock();
      try {
        writer->ud->AddWriteLock();
        code = 1;  // must not get the write lock while the reader holds its slot
      } catch (const LockAttemptFailed&) {
      }
      writer->ud->DropReadLock();
      Signal(toParent[1], 'r');
      Await(toChild[0]);
      AddOne(*writer->ud, Record("yak", "N_SING", "ushi"));
      Signal(toParent[1], 'w');
      Await(toChild[0]);
      // The reader changed nothing structural: the cached structures stay valid.
      if (!Has(*writer->ud, "yak", "ushi")) {
        code = 2;
      }
    } catch (...) {
      code = 3;
    }
    _exit(code);
  }
  EXPECT_EQ(Await(toParent[0]), 'r');
  EXPECT_FALSE(Has(*reader->ud, "yak", "ushi"));
  reader->ud->DropReadLock();
  Signal(toChild[1], 'g');
  EXPECT_EQ(Await(toParent[0]), 'w');
  // The change counter tells the reader its caches are stale.
  EXPECT_TRUE(Has(*reader->ud, "yak", "ushi"));
  EXPECT_TRUE(Has(*reader->ud, "dog", Japanese(90)));
  Signal(toChild[1], 'e');
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
    close(fd);
  }
}

}  // namespace
}  // namespace ej::testing

/*
 * Tests a file lock with ten slots, where a reader holds one slot and a writer must hold all ten.
 * CountingLock gives each lock its own handle and counts the hook calls, so a test can tell a real
 * system lock from a nested use. Contention comes from several handles in this process and from
 * forked children, which report and wait over pipes. The later tests cover FileLockSet, which
 * takes a list of locks and must give back those already taken when one fails.
 */
#include "engine/dictionary/base/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/dictionary/base/file_routines.h"

namespace ej {
namespace {

// A lock over its own handle of the file, counting its hooks; any hook can be made to raise.
class CountingLock : public SimpleFileLock_ {
 public:
  // The default read-only handle serves for write locks as well; the tests below take them on it.
  explicit CountingLock(const std::string& path, bool read_only = true)
      : fd_(read_only ? OpenFileReadOnly(path.c_str()) : OpenFileReadWrite(path.c_str())) {
    AttachLockFile(fd_);
  }
  // Detaches while the overrides still exist and the descriptor is still open; after close() the
  // number could belong to another file.
  ~CountingLock() override {
    DetachLockFile();
    close(fd_);
  }
  int after_read = 0, after_write = 0, before_read = 0, before_write = 0;
  bool fail_after_read = false, fail_after_write = false, fail_before_write = false;

 protected:
  void AfterReadLock() override {
    // Counted before the throw, so a hook that raises still shows that it was reached.
    ++after_read;
    if (fail_after_read) throw std::runtime_error("hook");
  }
  void AfterWriteLock() override {
    ++after_write;
    if (fail_after_write) throw std::runtime_error("hook");
  }
  void BeforeReadUnlock() override { ++before_read; }
  void BeforeWriteUnlock() override {
    ++before_write;
    if (fail_before_write) throw std::runtime_error("flush failed");
  }

 private:
  int fd_;
};

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "quorel-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    path_ = dir_ + "/user.VLZu";
    close(CreateFileTruncated(path_.c_str()));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `body` in a child process; its exit code.
  template <class Body>
  int InChild(Body body) {
    pid_t child = fork();
    if (child == 0) {
      // 98 stands for an exception in the body, and 99 below for a child that did not exit
      // normally, so neither is mistaken for a result of the body.
      int code = 98;
      try {
        code = body();
      } catch (...) {
      }
      // _exit skips the exit handlers and stdio buffers copied from the test process, which would
      // otherwise run or print twice.
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  }

  // Starts a child that takes `readers` read locks and holds them until Release().
  void HoldInChild(int readers, bool write = false) {
    // Two pipes: the child reports on `ready` once its locks are settled, and the parent ends the
    // hold by writing to release_.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release_), 0);
    holder_ = fork();
    if (holder_ == 0) {
      std::vector<std::unique_ptr<CountingLock>> locks;
      char ok = 'y';
      try {
        for (int i = 0; i < readers; ++i) {
          locks.push_back(std::make_unique<CountingLock>(path_));
          locks.back()->AddReadLock();
        }
        // Needs at least one reader, because the write lock is taken on the last of them.
        if (write) locks.back()->AddWriteLock();
      } catch (...) {
        ok = 'n';
      }
      // Sent only after every lock was tried, so the parent, blocked in its read, never races with
      // the child's locking.
      if (::write(ready[1], &ok, 1) != 1) _exit(2);
      char c;
      // Blocks here with the locks held. _exit then runs no destructors; the slots come free when
      // the system closes the child's handles.
      if (read(release_[0], &c, 1) != 1) _exit(2);
      _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    close(ready[0]);
    close(ready[1]);
  }
  void Release() {
    ASSERT_EQ(write(release_[1], "x", 1), 1);
    int status = 0;
    // Waiting for the child to end matters: until then its handles may still be open and its slots
    // taken.
    waitpid(holder_, &status, 0);
    close(release_[0]);
    close(release_[1]);
  }

  std::string dir_, path_;
  pid_t holder_ = -1;
  int release_[2] = {-1, -1};
};

TEST_F(FileLockTest, EleventhReaderAcrossProcessesFails) {
  HoldInChild(6);
  std::vector<std::unique_ptr<CountingLock>> mine;
  for (int i = 0; i < 4; ++i) {
    mine.push_back(std::make_unique<CountingLock>(path_));
    ASSERT_NO_THROW(mine.back()->AddReadLock()) << i;
    // The child holds slots 0 to 5, so these four get 6, 7, 8 and 9 and the file is full.
    EXPECT_EQ(mine.back()->Slot(), 6 + i);  // the first free slots, in order
  }
  CountingLock eleventh(path_);
  try {
    eleventh.AddReadLock();
    ADD_FAILURE() << "eleventh reader got in";
  } catch (const LockAttemptFailed& e) {
    EXPECT_EQ(e.Lock(), &eleventh);
  }
  // A refused lock leaves no trace: no use is counted and the hook does not run.
  EXPECT_EQ(eleventh.ReadUseCount(), 0);
  EXPECT_EQ(eleventh.after_read, 0);
  Release();  // the child's handles close: its slots are free again
  EXPECT_NO_THROW(eleventh.AddReadLock());
  EXPECT_EQ(eleventh.Slot(), 0);
}

TEST_F(FileLockTest, EleventhReaderOfOneProcessFails) {
  std::vector<std::unique_ptr<CountingLock>> readers;
  for (int i = 0; i < 10; ++i) {
    readers.push_back(std::make_unique<CountingLock>(path_));
    readers.back()->AddReadLock();
  }
  CountingLock eleventh(path_);
  EXPECT_THROW(eleventh.AddReadLock(), LockAttemptFailed);
  // Frees slot 3, the only free one, so the waiting handle must land exactly there.
  readers[3]->DropReadLock();
  eleventh.AddReadLock();
  EXPECT_EQ(eleventh.Slot(), 3);
}

TEST_F(FileLockTest, WriterRefusedWhileAnotherProcessReads) {
  CountingLock me(path_);
  me.AddReadLock();
  // Remembered because a failed upgrade must leave the reader in the slot it had.
  const int my_slot = me.Slot();
  HoldInChild(1);
  EXPECT_THROW(me.AddWriteLock(), LockAttemptFailed);
  EXPECT_EQ(me.WriteUseCount(), 0);
  EXPECT_EQ(me.ReadUseCount(), 1);  // still a reader
  EXPECT_EQ(me.Slot(), my_slot);
  EXPECT_EQ(me.after_write, 0);
  Release();
  ASSERT_NO_THROW(me.AddWriteLock());
  EXPECT_EQ(me.after_write, 1);
  // A writer holds every slot: no reader of another process gets in, nor a second handle here.
  EXPECT_EQ(InChild([&] {
              // Opens its own handle in the child instead of using the inherited `me`, which
              // already holds the lock. The body returns 0 when the lock is refused and 1 when it
              // gets in.
              CountingLock other(path_);
              try {
                other.AddReadLock();
              } catch (const LockAttemptFailed&) {
                return 0;
              }
              return 1;
            }),
            0);
  CountingLock second(path_);
  EXPECT_THROW(second.AddReadLock(), LockAttemptFailed);
  // Gives up the write lock only; `me` keeps its read use, so one slot stays taken.
  me.DropWriteLock();
  EXPECT_EQ(me.before_write, 1);
  EXPECT_NO_THROW(second.AddReadLock());  // back to one slot each
}

TEST_F(FileLockTest, NestedUsesTakeTheSystemLockOnce) {
  CountingLock a(path_), b(path_);
  a.AddReadLock();
  // Raises the use count only: the hook count stays at 1 while the uses go to 2.
  a.AddReadLock();
  EXPECT_EQ(a.after_read, 1);
  EXPECT_EQ(a.ReadUseCount(), 2);
  a.AddWriteLock();
  a.AddWriteLock();
  EXPECT_EQ(a.after_write, 1);
  // The first of two drops, so the slots are kept and the unlock hook must not run yet.
  a.DropWriteLock();
  EXPECT_EQ(a.before_write, 0);
  a.DropWriteLock();
  EXPECT_EQ(a.before_write, 1);
  a.DropReadLock();
  EXPECT_EQ(a.before_read, 0);
  b.AddReadLock();
  EXPECT_EQ(b.Slot(), 1);  // slot 0 is still a's
  b.DropReadLock();
  a.DropReadLock();
  EXPECT_EQ(a.before_read, 1);
  b.AddReadLock();
  EXPECT_EQ(b.Slot(), 0);  // the second drop gave it up
  a.DropReadLock();        // no use left: ignored
  EXPECT_EQ(a.ReadUseCount(), 0);
}

TEST_F(FileLockTest, RaisingHooksUndoTheSystemLock) {
  CountingLock a(path_), b(path_);
  a.fail_after_read = true;
  // The hook runs once the slot is already held, so its exception has to undo the slot as well as
  // the count.
  EXPECT_THROW(a.AddReadLock(), std::runtime_error);
  EXPECT_EQ(a.ReadUseCount(), 0);
  b.AddReadLock();
  EXPECT_EQ(b.Slot(), 0);  // a's slot was given back
  b.DropReadLock();

  a.fail_after_read = false;
  a.AddReadLock();
  a.fail_after_write = true;
  EXPECT_THROW(a.AddWriteLock(), std::runtime_error);
  EXPECT_EQ(a.WriteUseCount(), 0);
  b.AddReadLock();  // the nine other slots are free again
  EXPECT_EQ(b.Slot(), 1);
  b.DropReadLock();

  // A flush that fails before the unlock still gives the slots up.
  a.fail_after_write = false;
  a.fail_before_write = true;
  a.AddWriteLock();
  EXPECT_THROW(a.DropWriteLock(), std::runtime_error);
  // The count falls to zero although the drop raised; a caller need not, and must not, drop again.
  EXPECT_EQ(a.WriteUseCount(), 0);
  b.AddReadLock();
  // Slot 1 shows that `a` is back to slot 0 alone.
  EXPECT_EQ(b.Slot(), 1);
}

TEST_F(FileLockTest, WriteNeedsARead) {
  CountingLock a(path_);
  EXPECT_THROW(a.AddWriteLock(), std::logic_error);
  EXPECT_EQ(a.WriteUseCount(), 0);
}

TEST_F(FileLockTest, ReadGuardOverThreeWhoseSecondFailsReleasesTheFirst) {
  std::string other = dir_ + "/second.sta", third = dir_ + "/third.tma";
  close(CreateFileTruncated(other.c_str()));
  close(CreateFileTruncated(third.c_str()));
  CountingLock first(path_), second(other), last(third);
  CountingLock writer(other);  // holds the second file for writing
  // A write lock is refused without a read lock on the same object, so the read comes first here
  // too.
  writer.AddReadLock();
  writer.AddWriteLock();
  SimpleFileLock_* list[] = {&first, &second, &last};
  // The guard's constructor throws, so its destructor never runs; the constructor itself must
  // release what it took.
  EXPECT_THROW(FileLockSet guard(list, 3), LockAttemptFailed);
  EXPECT_EQ(first.ReadUseCount(), 0);
  EXPECT_EQ(first.before_read, 1);  // taken, then given back
  EXPECT_EQ(second.ReadUseCount(), 0);
  EXPECT_EQ(last.after_read, 0);  // never reached
  CountingLock probe(path_);
  probe.AddReadLock();
  EXPECT_EQ(probe.Slot(), 0);
}

TEST_F(FileLockTest, GuardsTakeAndReleaseInOrderAndSkipNulls) {
  std::string other = dir_ + "/b";
  close(CreateFileTruncated(other.c_str()));
  CountingLock a(path_), b(other);
  SimpleFileLock_* list[] = {&a, nullptr, &b};
  {
    // The read guard encloses the write guard, because the write locks need the read uses and must
    // be dropped before them.
    FileLockSet read(list, 3);
    EXPECT_EQ(a.ReadUseCount(), 1);
    EXPECT_EQ(b.ReadUseCount(), 1);
    {
      FileLockSet write(list, 3, LockKind::kWrite);
      EXPECT_EQ(a.WriteUseCount(), 1);
      EXPECT_EQ(b.WriteUseCount(), 1);
    }
    EXPECT_EQ(a.WriteUseCount(), 0);
    EXPECT_EQ(b.before_write, 1);
    // Empties the guard, so its destructor at the closing brace has nothing left to drop and
    // before_read stays at 1.
    read.ReleaseAll();
    EXPECT_EQ(a.ReadUseCount(), 0);
  }  // already released: nothing more
  EXPECT_EQ(a.before_read, 1);
  // The cast selects the constructor for a single lock; a null lock is not stored, hence length 0.
  FileLockSet none(static_cast<SimpleFileLock_*>(nullptr));
  EXPECT_EQ(none.Length(), 0u);
}

TEST_F(FileLockTest, WriteGuardWhoseSecondFailsReleasesTheFirst) {
  std::string other = dir_ + "/b";
  close(CreateFileTruncated(other.c_str()));
  CountingLock a(path_), b(other), reader_of_b(other);
  SimpleFileLock_* list[] = {&a, &b};
  FileLockSet read(list, 2);
  // Takes a second slot of `b` through another handle, so the upgrade of `b` cannot get all ten.
  reader_of_b.AddReadLock();  // keeps b from being written
  EXPECT_THROW(FileLockSet write(list, 2, LockKind::kWrite), LockAttemptFailed);
  EXPECT_EQ(a.WriteUseCount(), 0);
  // The undo goes through the normal unlock, hook included.
  EXPECT_EQ(a.before_write, 1);
  CountingLock probe(path_);
  EXPECT_NO_THROW(probe.AddReadLock());  // a holds one slot again, not ten
}

}  // namespace
}  // namespace ej

#include "platform/files/byte_range_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/buffered_file.h"
#include "temp_dir.h"

namespace platform::files {
namespace {

using testing::TempDir;

constexpr std::uint64_t kHigh = 0xFFFFFFF6u;  // past any data, beyond 32-bit signed offsets

int MakeFile(const std::string& path) {
  int fd = OpenDescriptor(path, OpenMode::kCreateTruncate);
  if (fd >= 0) close(fd);
  return fd;
}

// Runs `body` in a child process and returns its exit code.
template <class Body>
int InChild(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(RangeLocker, ExclusiveBetweenTwoHandlesOfOneProcess) {
  TempDir dir;
  std::string path = dir.File("f");
  ASSERT_GE(MakeFile(path), 0);
  int fd1 = OpenDescriptor(path, OpenMode::kReadWrite);
  int fd2 = OpenDescriptor(path, OpenMode::kReadWrite);
  {
    RangeLocker a(fd1), b(fd2);
    ASSERT_TRUE(a.TryLock(kHigh, 1));
    EXPECT_TRUE(a.TryLock(kHigh, 1));  // the holder may take it again
    EXPECT_FALSE(b.TryLock(kHigh, 1));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_TRUE(b.TryLock(kHigh + 1, 1));  // other bytes are free
    a.Unlock(kHigh, 1);
    EXPECT_TRUE(b.TryLock(kHigh, 1));
    a.Unlock(kHigh + 5, 1);  // unlocking a byte not held is harmless
  }
  close(fd1);
  close(fd2);
}

TEST(RangeLocker, ClosingAnotherHandleReleasesNothing) {
  TempDir dir;
  std::string path = dir.File("f");
  ASSERT_GE(MakeFile(path), 0);
  int fd = OpenDescriptor(path, OpenMode::kReadWrite);
  RangeLocker holder(fd);
  ASSERT_TRUE(holder.TryLock(kHigh, 1));
  // With process-owned record locks this close would drop the lock above.
  close(OpenDescriptor(path, OpenMode::kReadOnly));
  EXPECT_EQ(InChild([&] {
              int other = OpenDescriptor(path, OpenMode::kReadWrite);
              RangeLocker l(other);
              return l.TryLock(kHigh, 1) ? 1 : 0;
            }),
            0);
  holder.Reset();  // the holder's end releases it
  EXPECT_EQ(InChild([&] {
              int other = OpenDescriptor(path, OpenMode::kReadWrite);
              RangeLocker l(other);
              return l.TryLock(kHigh, 1) ? 0 : 1;
            }),
            0);
  close(fd);
}

TEST(RangeLocker, ExclusiveBetweenProcessesAndReleasedByClose) {
  TempDir dir;
  std::string path = dir.File("f");
  ASSERT_GE(MakeFile(path), 0);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fd = OpenDescriptor(path, OpenMode::kReadOnly);  // a read-only handle still locks
    auto* l = new RangeLocker(fd);
    char c = l->TryLock(kHigh, 10) && l->Exclusive() ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    if (read(done[0], &c, 1) != 1) _exit(2);
    delete l;  // closes the lock's own description: the bytes are free again
    c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    close(fd);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  int fd = OpenDescriptor(path, OpenMode::kReadOnly);
  RangeLocker mine(fd);
  EXPECT_FALSE(mine.TryLock(kHigh + 3, 1));
  ASSERT_EQ(write(done[1], "x", 1), 1);
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_TRUE(mine.TryLock(kHigh + 3, 1));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(fd);
  for (int p : {ready[0], ready[1], done[0], done[1]}) close(p);
}

// A user who may only read the file: its locks are shared ones, which still keep it and a
// writer apart. Run as an unprivileged user in a child, since root may always write.
TEST(RangeLocker, WithoutWriteAccessFallsBackToSharedLocks) {
  TempDir dir;
  std::string path = dir.File("f");
  ASSERT_GE(MakeFile(path), 0);
  int writer_fd = OpenDescriptor(path, OpenMode::kReadWrite);  // opened before write access ends
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(chmod(std::filesystem::path(path).parent_path().c_str(), 0755), 0);
  RangeLocker writer(writer_fd);
  ASSERT_TRUE(writer.Exclusive());
  ASSERT_TRUE(writer.TryLock(kHigh + 1, 1));
  int code = InChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    int r1 = OpenDescriptor(path, OpenMode::kReadOnly);
    int r2 = OpenDescriptor(path, OpenMode::kReadOnly);
    if (r1 < 0 || r2 < 0) return 11;
    RangeLocker a(r1), b(r2);
    if (a.Exclusive()) return 12;
    if (!a.TryLock(kHigh, 1) || !b.TryLock(kHigh, 1)) return 13;  // shared between readers
    if (a.TryLock(kHigh + 1, 1)) return 14;                       // but not with the writer
    return 0;
  });
  EXPECT_EQ(code, 0);
  close(writer_fd);
}

TEST(RangeLocker, NoFile) {
  RangeLocker none;
  EXPECT_FALSE(none.TryLock(0, 1));
  EXPECT_EQ(errno, EBADF);
  RangeLocker bad(12345);
  EXPECT_FALSE(bad.HasFile());
}

}  // namespace
}  // namespace platform::files

/*
 * Exercises BufferedFile and OpenDescriptor on real files, a FIFO and devices, checking both the
 * returned counts and the error numbers. Tests that need a lowered descriptor limit or a second
 * writer fork a child, which reports only through its exit code and leaves with _exit, so it never
 * runs the parent's destructors or the remaining tests.
 */
#include "platform/files/buffered_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace platform::files {
namespace {

using testing::TempDir;

// Reads through a separate object, so it sees only bytes that have reached the file. A failed open
// gives a marker text that makes the caller's comparison fail.
std::string ReadAll(const std::string& path) {
  BufferedFile f;
  if (!f.Open(path, OpenMode::kReadOnly)) return "<unopenable>";
  std::string s(static_cast<std::size_t>(f.Length()), '\0');
  f.Read(s.data(), 1, s.size());
  return s;
}

// The 500-byte write goes straight to the file at the sizes up to 64 and stays pending at 4096.
// The 3-byte overwrite is direct at 0 and 1 and buffered from 7 up.
TEST(BufferedFile, RoundTripAtEveryBufferSize) {
  TempDir dir;
  for (std::size_t buffer : {0u, 1u, 7u, 64u, 4096u}) {
    std::string path = dir.File("f" + std::to_string(buffer));
    BufferedFile f;
    ASSERT_TRUE(f.Open(path, OpenMode::kCreateTruncate));
    // This has to come after Open, which restores the default size.
    f.SetBufferSize(buffer);
    std::string data;
    // 7 is odd, so the byte values repeat only after 256 steps and misplaced data shows up.
    for (int i = 0; i < 500; ++i) data += static_cast<char>(i * 7);
    EXPECT_EQ(f.Write(data.data(), 10, 50), 50u);
    EXPECT_EQ(f.Length(), 500);  // pending bytes count
    ASSERT_EQ(f.Seek(100, SEEK_SET), 0);
    EXPECT_EQ(f.Write("XYZ", 1, 3), 3u);  // overwrite in the middle
    ASSERT_EQ(f.Seek(-3, SEEK_CUR), 0);
    char back[5] = {};
    // The position is back at 100, so this returns the three new bytes and the old byte at 103,
    // and has to flush the overwrite first.
    EXPECT_EQ(f.Read(back, 1, 4), 4u);
    EXPECT_EQ(std::string(back, 4), "XYZ" + data.substr(103, 1));
    ASSERT_EQ(f.Seek(-2, SEEK_END), 0);
    char tail[4];
    EXPECT_EQ(f.Read(tail, 2, 2), 1u);  // one whole item, then end of file
    EXPECT_TRUE(f.Eof());
    EXPECT_FALSE(f.Error());
    EXPECT_EQ(f.Sync(), 0);
    EXPECT_EQ(f.Close(), 0);
    data.replace(100, 3, "XYZ");
    EXPECT_EQ(ReadAll(path), data) << "buffer " << buffer;
  }
}

TEST(BufferedFile, SeekErrorsAndClosedFile) {
  TempDir dir;
  BufferedFile f;
  ASSERT_TRUE(f.Open(dir.File("s"), OpenMode::kCreateTruncate));
  EXPECT_EQ(f.Seek(-1, SEEK_SET), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(f.Seek(0, 42), -1);
  // Neither failed seek has moved the position.
  EXPECT_EQ(f.Tell(), 0);
  f.Close();
  char c;
  EXPECT_EQ(f.Read(&c, 1, 1), 0u);
  EXPECT_EQ(f.LastError(), EBADF);
}

TEST(BufferedFile, ReadOnlyFileRefusesWrites) {
  TempDir dir;
  std::string path = dir.File("ro");
  {
    // The destructor at the end of this block writes out the three buffered bytes.
    BufferedFile w;
    ASSERT_TRUE(w.Open(path, OpenMode::kCreateTruncate));
    w.Write("abc", 1, 3);
  }
  BufferedFile r;
  ASSERT_TRUE(r.Open(path, OpenMode::kReadOnly));
  EXPECT_EQ(r.Write("x", 1, 1), 0u);
  EXPECT_TRUE(r.Error());
  EXPECT_EQ(ReadAll(path), "abc");
}

TEST(BufferedFile, OpenErrorsKeepErrno) {
  TempDir dir;
  BufferedFile f;
  EXPECT_FALSE(f.Open(dir.File("missing"), OpenMode::kReadOnly));
  EXPECT_EQ(f.LastError(), ENOENT);
  // 0x82 is a lead byte with no trail byte after it, so the name is refused before any file is
  // created.
  EXPECT_FALSE(f.Open(dir.File("bad\x82"), OpenMode::kCreateTruncate));
  EXPECT_EQ(f.LastError(), EILSEQ);
  EXPECT_EQ(OpenDescriptor(dir.File("missing"), OpenMode::kReadWrite), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(BufferedFile, OnlyRegularFilesOpenAndNoneWaits) {
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  for (OpenMode mode : {OpenMode::kReadOnly, OpenMode::kReadWrite, OpenMode::kCreateTruncate}) {
    // Cleared so that EINVAL left by the previous mode cannot satisfy the check.
    errno = 0;
    EXPECT_EQ(OpenDescriptor(fifo, mode), -1);  // a FIFO with no writer: no wait
    EXPECT_EQ(errno, EINVAL);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // The device itself can be opened; it is the file type check that turns it away.
  EXPECT_EQ(OpenDescriptor("/dev/zero", OpenMode::kReadOnly), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(OpenDescriptor(dir.File(""), OpenMode::kReadOnly), -1);
  EXPECT_EQ(errno, EISDIR);
  // A regular file opens, and its descriptor blocks as usual.
  int fd = OpenDescriptor(dir.File("plain"), OpenMode::kCreateTruncate);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  close(fd);
}

TEST(BufferedFile, TooManyOpenFilesIsErrno24) {
  TempDir dir;
  const std::string plain = dir.File("plain");
  {
    BufferedFile made;
    ASSERT_TRUE(made.Open(plain, OpenMode::kCreateTruncate));
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The limit is lowered in the child only. It allows descriptors 0 to 7, so 20 opens are sure
    // to run out.
    struct rlimit limit = {8, 8};
    setrlimit(RLIMIT_NOFILE, &limit);
    int last = 0;
    for (int i = 0; i < 20; ++i) {
      BufferedFile* leak = new BufferedFile;  // kept open on purpose; the child exits at once
      if (!leak->Open(plain, OpenMode::kReadOnly)) {
        last = leak->LastError();
        break;
      }
    }
    _exit(last == 24 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Writes to /dev/full fail with ENOSPC, which shows when a full disk is reported: at Sync for
// buffered bytes, at Write for unbuffered ones.
TEST(BufferedFile, DiskFullIsErrno28) {
  // A device does not open by name (only regular files do), so it is given as a descriptor.
  int fd = open("/dev/full", O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  BufferedFile full(fd, true);
  EXPECT_EQ(full.Write("abc", 1, 3), 3u);  // buffered
  EXPECT_EQ(full.Sync(), -1);
  EXPECT_EQ(full.LastError(), 28);
  full.ClearError();
  full.SetBufferSize(0);
  EXPECT_EQ(full.Write("abc", 1, 3), 0u);  // unbuffered: reported at once
  EXPECT_EQ(errno, 28);
  // Both failed writes dropped their bytes, so Close has nothing left to flush and succeeds.
  EXPECT_EQ(full.Close(), 0);  // nothing pending any more
}

TEST(BufferedFile, DroppedBufferSeesAnotherWriter) {
  TempDir dir;
  std::string path = dir.File("shared");
  BufferedFile writer;
  ASSERT_TRUE(writer.Open(path, OpenMode::kCreateTruncate));
  writer.Write("AAAAAAAA", 1, 8);
  // Without this the eight bytes would still sit in the writer's buffer and the reader would find
  // an empty file.
  ASSERT_EQ(writer.Sync(), 0);

  BufferedFile reader;
  ASSERT_TRUE(reader.Open(path, OpenMode::kReadOnly));
  char c[4] = {};
  // Asking for one byte fills the read-ahead with all eight.
  reader.Read(c, 1, 1);
  EXPECT_EQ(c[0], 'A');

  // Another process changes the file while the reader holds read-ahead.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    BufferedFile other;
    bool ok = other.Open(path, OpenMode::kReadWrite) && other.Write("BBBB", 1, 4) == 4 && other.Sync() == 0;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  reader.Read(c, 1, 1);
  EXPECT_EQ(c[0], 'A');  // still the buffered byte
  ASSERT_EQ(reader.DropBuffer(), 0);
  // Two bytes have been consumed, so this reads offsets 2 and 3, which the child overwrote.
  reader.Read(c, 1, 2);
  EXPECT_EQ(std::string(c, 2), "BB");
}

}  // namespace
}  // namespace platform::files

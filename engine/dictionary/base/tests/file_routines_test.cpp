/*
 * Tests the helpers that open, read, write, seek, measure and flush files and turn failures into
 * FileException. Most run on both BufferedFile and stdio streams, in a temporary folder made for
 * each test and removed afterwards. The device /dev/full supplies a disk that is always full, to
 * show whether an error appears at the write or only at the flush.
 */
#include "engine/dictionary/base/file_routines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <typeinfo>

#include "engine/dictionary/base/checked_io.h"
#include "engine/dictionary/base/file_exception.h"

namespace ej {
namespace {

using platform::files::BufferedFile;

class FileRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "quorel-routines-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// Runs f and gives the number of the FileException it raises, or -100 if it returns normally, a
// value no test here expects. Exceptions of other types pass through and fail the test.
template <class F>
int ErrorNumberOf(F f) {
  try {
    f();
  } catch (const FileException& e) {
    return e.ErrorNumber();
  }
  return -100;
}

TEST_F(FileRoutinesTest, OpenErrorsNameThePath) {
  std::string missing = dir_ + "\\missing.VLZu";  // backslash form of the same folder
  EXPECT_EQ(ErrorNumberOf([&] { OpenFileReadOnly(missing.c_str()); }), 0);  // number not reported
  EXPECT_EQ(ErrorNumberOf([&] { OpenFileReadWrite(missing.c_str()); }), ENOENT);
  EXPECT_EQ(ErrorNumberOf([&] { CreateFileTruncated((dir_ + "/no/such/dir/x").c_str()); }), ENOENT);
  try {
    OpenFileReadWrite("/nonexistent-quorel-dir/a-rather-long-file-name-for-the-message.VLZu");
  } catch (const FileException& e) {
    // The path is longer than 40 bytes, so the exception holds its shortened form.
    EXPECT_EQ(e.FileName().size(), 40u);
  }
  int fd = CreateFileTruncated((dir_ + "\\made.sta").c_str());
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/made.sta"));
  close(fd);
}

TEST_F(FileRoutinesTest, CheckedOperations) {
  std::string path = dir_ + "/f";
  BufferedFile f(CreateFileTruncated(path.c_str()), true);
  // Size and count are in fwrite's order: 3 items of 2 bytes write all six letters.
  CheckedWrite("abcdef", 2, 3, f, "f");
  // From offset 2, two items of 2 bytes give "cdef" and end at offset 6, the end of the file.
  CheckedSeek(f, 2, SEEK_SET, "f");
  char buf[4] = {};
  CheckedRead(buf, 2, 2, f, "f");
  EXPECT_EQ(std::string(buf, 4), "cdef");
  EXPECT_EQ(FileLength(f), 6);
  EXPECT_EQ(f.Tell(), 6);
  errno = EACCES;  // stale from an earlier call: must not turn end of file into "access denied"
  try {
    CheckedRead(buf, 1, 1, f, "f");
    ADD_FAILURE();
  } catch (const FileException& e) {
    EXPECT_EQ(typeid(e), typeid(FileException));
    EXPECT_EQ(e.ErrorNumber(), 0);
  }
  EXPECT_EQ(ErrorNumberOf([&] { CheckedSeek(f, -10, SEEK_SET, "f"); }), EINVAL);
  EXPECT_EQ(FlushToDisk(f), 0);
}

TEST_F(FileRoutinesTest, DiskFullRaisesNoSpace) {
  BufferedFile full(::open("/dev/full", O_RDWR | O_CLOEXEC), true);  // a device opens only so
  // Without a buffer the byte goes to the device at once, so the write itself fails.
  full.SetBufferSize(0);
  EXPECT_THROW(CheckedWrite("x", 1, 1, full, "full"), FileNoSpaceError);
  // With 64 bytes of buffer the single byte waits in memory, and the error comes out only at the
  // flush.
  full.SetBufferSize(64);
  full.Write("x", 1, 1);
  EXPECT_NE(FlushToDisk(full), 0);
  std::FILE* stream = std::fopen("/dev/full", "wb");
  ASSERT_NE(stream, nullptr);
  // setvbuf has to come before any other operation on the stream.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  EXPECT_THROW(CheckedWrite("x", 1, 1, stream, "full"), FileNoSpaceError);
  std::fclose(stream);
}

TEST_F(FileRoutinesTest, StdioStreams) {
  std::string path = dir_ + "/s";
  std::FILE* s = std::fopen(path.c_str(), "wb+");
  ASSERT_NE(s, nullptr);
  CheckedWrite("0123456789", 1, 10, s, "s");
  CheckedSeek(s, 4, SEEK_SET, "s");
  // Measured from the middle of the file, to show that finding the length puts the position back
  // to 4.
  EXPECT_EQ(FileLength(s), 10);
  EXPECT_EQ(std::ftell(s), 4);  // position kept
  char c[2];
  CheckedRead(c, 1, 2, s, "s");
  EXPECT_EQ(std::string(c, 2), "45");
  EXPECT_EQ(FlushToDisk(s), 0);
  char rest[8];
  // The reads so far end at offset 6 of 10; a partial read of 4 out of 8 counts as a failure.
  EXPECT_THROW(CheckedRead(rest, 1, 8, s, "s"), FileException);  // only 4 bytes are left
  std::fclose(s);
}

}  // namespace
}  // namespace ej

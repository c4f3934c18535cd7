/*
 * Tests the error, path and byte-order helpers that file code shares. The exception cases cover
 * how a file name is shortened and how errno picks the class that is thrown; the path cases cover
 * joining and the 512-byte limit. The last test pins the byte layout of big-endian numbers in
 * memory. The tests share no state, except that the errno case sets the global itself before each
 * call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <typeinfo>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/base/file_path.h"

namespace ej {
namespace {

TEST(FileException, NameIsCutToFortyBytes) {
  const std::string forty(40, 'n');
  // 37 + 4 = 41 bytes, one over the limit: the first 37 stay and three dots fill the name up to
  // exactly 40.
  const std::string forty_one = std::string(37, 'a') + "bcde";
  EXPECT_EQ(FileException(forty.c_str(), 5).FileName(), forty);
  EXPECT_EQ(FileException(forty_one.c_str(), 5).FileName(), std::string(37, 'a') + "...");
  EXPECT_EQ(FileException(nullptr, 5).FileName(), "");
  FileException e("short.sta", 2, 1234);  // the system code is dropped
  EXPECT_EQ(e.ErrorNumber(), 2);
  EXPECT_EQ(FileException("x").ErrorNumber(), 0);
  EXPECT_NE(std::string(e.what()).find("short.sta"), std::string::npos);
  e.SetFileName(forty_one.c_str());
  EXPECT_EQ(e.FileName().size(), 40u);
  EXPECT_NE(std::string(e.what()).find("..."), std::string::npos);
}

TEST(FileException, RaiseFileErrorSelectsTheClassFromErrno) {
  struct Case {
    int error;
    // A reference, because std::type_info cannot be copied.
    const std::type_info& type;
  };
  const Case cases[] = {
      {13, typeid(FileAccessDenied)}, {24, typeid(TooManyFilesOpened)}, {28, typeid(FileNoSpaceError)},
      {2, typeid(FileException)},     {0, typeid(FileException)},       {5, typeid(FileException)},
  };
  for (const auto& c : cases) {
    // Set right before the call, since a library call in between could change errno and with it
    // the class chosen.
    errno = c.error;
    try {
      RaiseFileError("f.dic");
      ADD_FAILURE() << "returned";
    } catch (const FileException& e) {
      // typeid of a polymorphic reference gives the thrown class, so catching by the base hides
      // nothing.
      EXPECT_EQ(typeid(e), c.type) << c.error;
      EXPECT_EQ(e.ErrorNumber(), c.error);
      EXPECT_EQ(e.FileName(), "f.dic");
    }
  }
}

TEST(FileException, FamilyStoresItsFixedNumbers) {
  EXPECT_EQ(FileAccessDenied("a").ErrorNumber(), 13);
  EXPECT_EQ(TooManyFilesOpened("a").ErrorNumber(), 24);
  EXPECT_EQ(FileNoSpaceError("a").ErrorNumber(), 28);
  EXPECT_EQ(FileReadError("a", 0).ErrorNumber(), 0);
  EXPECT_EQ(FileReadError("a", 5).ErrorNumber(), 5);
  try {
    // Caught by its base below, so the test also fails if that inheritance is lost.
    throw NotAStatisticsFile("s.sta");
  } catch (const StatisticsFileCorrupt& e) {
    EXPECT_EQ(e.ErrorNumber(), 0);
    EXPECT_EQ(e.FileName(), "s.sta");
  }
}

TEST(FilePath, JoinAddsOneBackslash) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"C:\\dir", "a.sta", "C:\\dir\\a.sta"},
      {"C:\\dir\\", "a.sta", "C:\\dir\\a.sta"},
      {"", "a.sta", "a.sta"},
      {"/tmp/x", "a.sta", "/tmp/x\\a.sta"},
      {"d", "", "d\\"},
  };
  for (const auto& c : cases) EXPECT_STREQ(FilePath::Join(c.dir, c.name).c_str(), c.joined);
}

TEST(FilePath, StaysWithin512BytesAndTerminated) {
  const std::string long_dir(600, 'd');
  FilePath assigned(long_dir.c_str());
  EXPECT_EQ(assigned.Length(), 512u);  // 513 bytes would leave no terminator
  // 510 bytes and the backslash make 511, which leaves room for just the "a" of the name.
  FilePath joined = FilePath::Join(std::string(510, 'd').c_str(), "abc");
  EXPECT_EQ(joined.View(), std::string(510, 'd') + "\\a");
  // A directory that already fills the buffer stays as it is: neither separator nor name fits.
  FilePath full = FilePath::Join(std::string(512, 'd').c_str(), "abc");
  EXPECT_EQ(full.View(), std::string(512, 'd'));
  assigned.Clear();
  EXPECT_TRUE(assigned.Empty());
}

TEST(BigEndian, ByteOrder) {
  unsigned char b[4];
  WriteU32BE(b, 0x2FAD0907);
  EXPECT_EQ(b[0], 0x2F);
  EXPECT_EQ(b[1], 0xAD);
  EXPECT_EQ(b[2], 0x09);
  EXPECT_EQ(b[3], 0x07);
  EXPECT_EQ(ReadU32BE(b), 0x2FAD0907u);
  WriteU16BE(b, 0xFE01);
  EXPECT_EQ(b[0], 0xFE);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(ReadU16BE(b), 0xFE01);
  // If a negative char were widened with its sign, 0xFE would become 0xFFFFFFFE and spoil the
  // bytes above it.
  char c[4] = {'\xFF', '\xFE', '\x80', '\x01'};  // signed char buffers read the same
  EXPECT_EQ(ReadU32BE(c), 0xFFFE8001u);
}

}  // namespace
}  // namespace ej

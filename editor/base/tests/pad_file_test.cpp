/*
 * Runs the pad file functions against real files in a scratch folder and compares the bytes on
 * disk with what was passed in. A read has three results, and the text argument is checked along
 * with them, because it is emptied when the file is missing or turns out to be a folder. A failed
 * write has to leave the previous save as it was and no extra file beside it. The naming functions
 * are tested without the folder.
 */
#include "editor/base/pad_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace editor {
namespace {

namespace fs = std::filesystem;

class PadFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pad-files-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts only the folder's direct entries; files in subfolders do not show up.
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(PadFiles, ReadTellsMissingFromEmptyFromDamaged) {
  std::string text = "left over";
  EXPECT_EQ(ReadPadFile(PathOf("none_01.txt"), text), PadRead::kMissing);
  EXPECT_EQ(text, "");

  std::ofstream(PathOf("empty_01.txt")).close();
  text = "left over";
  EXPECT_EQ(ReadPadFile(PathOf("empty_01.txt"), text), PadRead::kRead);
  EXPECT_EQ(text, "");

  // A folder where the file should be opens but cannot be read.
  fs::create_directory(PathOf("folder_01.txt"));
  text = "left over";
  EXPECT_EQ(ReadPadFile(PathOf("folder_01.txt"), text), PadRead::kDamaged);
  EXPECT_EQ(text, "");

  // A name that is no code page 932 text cannot name a file.
  EXPECT_EQ(ReadPadFile(PathOf("bad\x81"), text), PadRead::kDamaged);
}

TEST_F(PadFiles, WriteKeepsEveryByteAndMakesTheFolder) {
  // The length is given because of the zero byte at offset 8: built from the bare literal, the
  // string would end there.
  const std::string text("line\r\n\x82\xa0\0end\r", 11);
  const std::string path = PathOf("a/b/vzdesk_01.txt");
  ASSERT_TRUE(WritePadFile(path, text));
  EXPECT_EQ(Contents(path), text);
  std::string back;
  EXPECT_EQ(ReadPadFile(path, back), PadRead::kRead);
  EXPECT_EQ(back, text);
  // The next save replaces it whole, with nothing left beside it.
  ASSERT_TRUE(WritePadFile(path, "short"));
  EXPECT_EQ(Contents(path), "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "a" / "b"), {}), 1);
}

TEST_F(PadFiles, FailedWriteKeepsThePreviousSave) {
  const std::string path = PathOf("vzdesk_01.txt");
  ASSERT_TRUE(WritePadFile(path, "the previous save"));

  // A file size limit makes the write fail part way, as a full disk does.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error that WritePadFile can report.
  sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit drops, so the old value can be set again without privileges.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WritePadFile(path, "a much longer text than the limit allows");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(path), "the previous save");
  EXPECT_EQ(Entries(), 1u) << "the unfinished file is removed";
}

TEST_F(PadFiles, WriteFailsWhereNoFileCanBe) {
  std::ofstream(PathOf("plain")).close();
  EXPECT_FALSE(WritePadFile(PathOf("plain/vzdesk_01.txt"), "x"));  // the folder is a file
  fs::create_directory(PathOf("taken_01.txt"));
  EXPECT_FALSE(WritePadFile(PathOf("taken_01.txt"), "x"));  // a folder holds the name
  EXPECT_TRUE(fs::is_directory(PathOf("taken_01.txt")));
  EXPECT_FALSE(WritePadFile(folder_.string() + "/", "x"));
  // The two entries are the ones made here, plain and taken_01.txt, so the three failed writes
  // left nothing behind.
  EXPECT_EQ(Entries(), 2u);
}

TEST(PadFileNames, CountFromOneInTwoDigits) {
  EXPECT_EQ(PadFileName("/home/u/", "vzdesk", 1), "/home/u/vzdesk_01.txt");
  EXPECT_EQ(PadFileName("/home/u/", "tzdesk", 12), "/home/u/tzdesk_12.txt");
  EXPECT_EQ(ProgramBaseName(), "editor_base_tests");
  const char* home = std::getenv("QUOREL_HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(UserDataFolder(), std::string(home) + "/");
}

}  // namespace
}  // namespace editor

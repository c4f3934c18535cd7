#include "classic/analyzer/tree_file_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using classic::TreeFileOutput;
using classic::testing::TempDir;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TreeFileOutput, EachWriteLeavesExactlyTheNewTree) {
  TempDir dir;
  const std::string path = dir.path + "trans.tre";
  { std::ofstream(path) << "an older, longer tree left by an earlier run"; }
  TreeFileOutput out;
  // Longer, shorter, longer again, empty: the file is always the last tree alone.
  for (const std::string tree : {"[(A,1)]", "[]", "[(LONGER,TREE,TEXT)]", ""}) {
    ASSERT_TRUE(out.Write(path, tree));
    EXPECT_EQ(Contents(path), tree);
  }
}

TEST(TreeFileOutput, AFileRemovedOrAFolderChangedIsWrittenAfresh) {
  TempDir first, second;
  TreeFileOutput out;
  ASSERT_TRUE(out.Write(first.path + "trans.tre", "[(A,1)]"));
  std::filesystem::remove(first.path + "trans.tre");
  ASSERT_TRUE(out.Write(first.path + "trans.tre", "[(B,2)]"));
  EXPECT_EQ(Contents(first.path + "trans.tre"), "[(B,2)]");
  ASSERT_TRUE(out.Write(second.path + "trans.tre", "[(C,3)]"));
  EXPECT_EQ(Contents(second.path + "trans.tre"), "[(C,3)]");
  EXPECT_EQ(Contents(first.path + "trans.tre"), "[(B,2)]");
  // A folder that is gone is a failed write, not a lost tree reported as written.
  std::filesystem::remove_all(second.path);
  EXPECT_FALSE(out.Write(second.path + "trans.tre", "[(D,4)]"));
}

}  // namespace

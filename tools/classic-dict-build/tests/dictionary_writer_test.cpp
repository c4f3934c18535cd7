// The dictionary writers: the alternatives files in their record layout, and texts the formats
// cannot hold refused. (The phase dictionaries are read back by the rule machine's lookup tests.)
#include "tools/classic-dict-build/dictionary_writer.h"

#include <gtest/gtest.h>

namespace classic {
namespace {

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(AlternativesWriter, WritesSortedEntriesBlocksAndItemLists) {
  std::string why;
  const auto files = MakeAlternativesDictionary(
      {{"kiwi", 7, {"one", "two"}}, {"apple", 3, {"red"}}, {"fig", 1, {}}}, why, 2);
  ASSERT_TRUE(files) << why;
  ASSERT_EQ(files->index.size(), 3u * 40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(files->index.data())), "apple");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(files->index.data() + 40)), "fig");
  EXPECT_EQ(Le32(files->index, 32), 3u);
  EXPECT_EQ(Le32(files->index, 80 + 32), 7u);
  // Blocks of two: apple starts the first, kiwi the second.
  ASSERT_EQ(files->blockIndex.size(), 2u * 36);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(files->blockIndex.data() + 36)), "kiwi");
  EXPECT_EQ(Le32(files->blockIndex, 36 + 32), 2u);
  const std::string main(files->main.begin(), files->main.end());
  EXPECT_EQ(main, std::string("red\x02\x02one\x01two\x02", 13));
  EXPECT_EQ(Le32(files->index, 80 + 36), 5u);
}

TEST(AlternativesWriter, RefusesWhatTheFilesCannotHold) {
  std::string why;
  EXPECT_FALSE(MakeAlternativesDictionary({{std::string(32, 'k'), 0, {"x"}}}, why));
  EXPECT_FALSE(MakeAlternativesDictionary({{"k", 0, {std::string("a\x01", 2)}}}, why));
}

TEST(PhaseWriter, RefusesWhatTheFilesCannotHold) {
  std::string why;
  EXPECT_FALSE(MakePhaseDictionary({{"", 1, 255, {}}}, why));
  EXPECT_FALSE(MakePhaseDictionary({{"a\xff", 1, 255, {}}}, why));
  EXPECT_FALSE(MakePhaseDictionary({{"a", 1, 255, {{std::string(200, 'p'), {}}}}}, why));
  EXPECT_FALSE(MakePhaseDictionary({{"a", 1, 255, {{"p", std::vector<std::string>(256, "v")}}}}, why));
  EXPECT_TRUE(MakePhaseDictionary({{"a", 1, 255, {{std::string(199, 'p'), {}}}}}, why)) << why;
}

}  // namespace
}  // namespace classic

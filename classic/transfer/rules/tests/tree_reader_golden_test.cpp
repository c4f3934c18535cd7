// The tree reader over the analyzer's golden tree files: every node written is read, with its
// place in the tree and every property the files declare.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "rule_areas_fixture.h"

namespace classic {
namespace {

namespace fs = std::filesystem;

std::size_t CountNodes(const TreeNodes& nodes, std::uint16_t n, std::uint16_t parent) {
  std::size_t count = 0;
  for (std::uint16_t at = n; at != kNoNode; at = nodes[at].nextSibling) {
    EXPECT_EQ(nodes[at].parent, parent);
    count += 1 + CountNodes(nodes, nodes[at].firstChild, at);
  }
  return count;
}

TEST(TreeReaderGolden, ReadsEveryNodeOfTheAnalyzersTrees) {
  const char* source = std::getenv("QUOREL_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const fs::path dir = fs::path(source) / "classic/analyzer/tests/golden";
  ASSERT_TRUE(fs::is_directory(dir));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".tre") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string tree = text.str();
    testing::RuleAreas a;
    // Declare every property the file names, as the grammar settings would.
    std::set<std::string> names;
    const std::regex property(R"(\(([^,()\s]+)[,)])");
    for (auto it = std::sregex_iterator(tree.begin(), tree.end(), property); it != std::sregex_iterator();
         ++it)
      names.insert((*it)[1]);
    for (const std::string& name : names) a.Declare(name.c_str(), 'S');
    const std::uint16_t root = a.ReadTree(tree);
    EXPECT_TRUE(a.diagnostics.errors.empty()) << entry.path() << a.diagnostics.TraceText();
    ASSERT_NE(root, kNoNode) << entry.path();
    std::size_t brackets = 0;
    for (char c : tree) brackets += c == '[';
    EXPECT_EQ(CountNodes(a.nodes, root, kNoNode), brackets) << entry.path();
    EXPECT_EQ(a.Values(root, a.symbols.LookupSymbol("$SYS$")), std::vector<std::string>{"ROOT"})
        << entry.path();
  }
  EXPECT_GT(files, 5u);
}

}  // namespace
}  // namespace classic

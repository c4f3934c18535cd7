#include "engine/transfer/translator/transfer_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/transfer/rules/rule_table_file.h"
#include "engine/transfer/rules/rule_text.h"

namespace ej {
namespace {

// The table built into the engine is the one data/transfer compiles to now: a stale or damaged
// table would translate with rules nobody can see in the sources.
TEST(TransferResourcesTest, TheBuiltInTableIsTheCompiledDataRules) {
  const char* source = std::getenv("QUOREL_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(source) / "data" / "transfer")) {
    if (entry.path().extension() != ".trl") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Named as the build names them, relative to the source tree.
    files.emplace_back("data/transfer/" + entry.path().filename().string(), text.str());
  }
  std::sort(files.begin(), files.end());
  const CompiledRules compiled = CompileRuleTexts(files);
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].ToString();
  EXPECT_TRUE(BuiltInRuleProblems().empty()) << BuiltInRuleProblems()[0];
  EXPECT_EQ(DumpRuleTable(BuiltInRuleTable()), DumpRuleTable(compiled.rules));
  EXPECT_EQ(BuiltInRuleTable().keyTries.prefix.size(), compiled.rules.keyTries.prefix.size());
  EXPECT_EQ(BuiltInRuleTable().keyTries.suffix.size(), compiled.rules.keyTries.suffix.size());
}

}  // namespace
}  // namespace ej

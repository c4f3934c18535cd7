#include "engine/transfer/translator/transfer_resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/transfer/rules/rule_table_file.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/rules/tests/data_rule_texts.h"

namespace ej {
namespace {

// The table built into the engine is the one data/transfer compiles to now: a stale or damaged
// table would translate with rules nobody can see in the sources.
TEST(TransferResourcesTest, TheBuiltInTableIsTheCompiledDataRules) {
  const char* source = std::getenv("QUOREL_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const CompiledRules compiled = CompileRuleTexts(DataRuleTexts(source));
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].ToString();
  EXPECT_TRUE(BuiltInRuleProblems().empty()) << BuiltInRuleProblems()[0];
  EXPECT_EQ(DumpRuleTable(BuiltInRuleTable()), DumpRuleTable(compiled.rules));
  EXPECT_EQ(BuiltInRuleTable().keyTries.prefix.size(), compiled.rules.keyTries.prefix.size());
  EXPECT_EQ(BuiltInRuleTable().keyTries.suffix.size(), compiled.rules.keyTries.suffix.size());
}

}  // namespace
}  // namespace ej

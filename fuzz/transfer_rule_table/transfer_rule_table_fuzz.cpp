// Fuzz target of the compiled rule-table reader: any bytes either read as a table or raise
// BadRuleTable. The bytes are also tried with a right checksum, so that damage reaches the checks
// of the table's structure. A table that reads writes back to a table that reads the same, and
// its rules run over a small tree without reading outside anything.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_table_file.h"
#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

namespace {

// Rules of many gapped elements cost a power of the tree's size to match; a few are enough to
// run every opcode.
constexpr std::size_t kMaxElementsRun = 4;

void Try(std::span<const std::uint8_t> bytes) {
  ej::RuleTable table;
  try {
    table = ej::ReadRuleTable(bytes);
  } catch (const ej::BadRuleTable&) {
    return;
  }
  const ej::RuleTable again = ej::ReadRuleTable(ej::WriteRuleTable(table));
  if (ej::DumpRuleTable(again) != ej::DumpRuleTable(table)) __builtin_trap();
  std::erase_if(table.rules, [](const ej::TreeRule& r) { return r.elements.size() > kMaxElementsRun; });
  ej::ParseNodePool pool;
  ej::ParseNode* tree =
      ej::ParseTreeNotation("(S (NP (N \"taberu\" jp=192)) (GONE) (ADV \"ka\") (NUMBER1_9))", pool);
  try {
    ej::RunTreeRules(&tree, table, false, pool);
  } catch (const ej::HitLimitException&) {
  }
  ej::FreeParseTree(tree, pool);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Try(std::span<const std::uint8_t>(data, size));
  if (size >= ej::kRuleTableHeaderSize) {
    std::vector<std::uint8_t> sealed(data, data + size);
    const std::uint32_t sum =
        ej::RuleTableChecksum(std::span<const std::uint8_t>(sealed).subspan(ej::kRuleTableHeaderSize));
    for (int i = 0; i < 4; ++i)
      sealed[ej::kRuleTableChecksumOffset + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    Try(sealed);
  }
  return 0;
}

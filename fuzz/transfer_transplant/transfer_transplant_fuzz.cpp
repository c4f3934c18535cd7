// Transplant instructions come from dictionary paraphrases: any text must be parsed within its
// limits or refused, and running it over a small tree must keep the tree whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/transfer/rules/transplant.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto entries = ej::ParseTransplant(text);
  if (entries && entries->size() > ej::kMaxTransplantEntries) __builtin_trap();
  static ej::ParseNodePool pool;
  ej::ParseNode* root = ej::ParseTreeNotation("(S (ADJ) (NP (N \"a\")) (ADV) (N) (VT01))", pool);
  root->firstChild->next->next->next->next->secondText = text;
  ej::RunTransplantPass(root, pool);
  ej::FreeParseTree(root, pool);
  if (pool.FreeCount() != pool.ChunkCount() * ej::ParseNodePool::kChunkNodes) __builtin_trap();
  return 0;
}

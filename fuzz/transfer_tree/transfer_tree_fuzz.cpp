// Tree texts come from rule files and dumps: the reader must refuse any damaged text with its
// error, give back every node it made, and print back what it accepted unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static ej::ParseNodePool pool;
  ej::ParseNode* tree = nullptr;
  try {
    tree = ej::ParseTreeNotation(text, pool);
  } catch (const ej::TreeNotationError&) {
    if (pool.FreeCount() != pool.ChunkCount() * ej::ParseNodePool::kChunkNodes) __builtin_trap();
    return 0;
  }
  const std::string printed = ej::PrintTreeNotation(tree);
  ej::ParseNode* again = ej::ParseTreeNotation(printed, pool);
  if (ej::PrintTreeNotation(again) != printed) __builtin_trap();
  ej::FreeParseTree(again, pool);
  const ej::WordListSentence sentence = ej::WordListSentence::FromTexts({"a", "b", "c"});
  ej::GenerateSentenceText(tree, sentence, pool);
  ej::FreeParseTree(tree, pool);
  if (pool.FreeCount() != pool.ChunkCount() * ej::ParseNodePool::kChunkNodes) __builtin_trap();
  return 0;
}

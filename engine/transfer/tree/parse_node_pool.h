// The pool the nodes of transfer trees come from.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/transfer/tree/parse_node.h"

namespace ej {

/// A free list of nodes filled chunk by chunk. Chunks stay allocated as long as the pool, so a
/// sentence's tree costs no allocation once the pool has grown to its size. Not thread-safe.
class ParseNodePool {
 public:
  static constexpr std::size_t kChunkNodes = 256;

  ParseNodePool() = default;
  ParseNodePool(const ParseNodePool&) = delete;
  ParseNodePool& operator=(const ParseNodePool&) = delete;

  /// A cleared node: no links, no texts, no reading, empty slots, the text ranges unset (0xFFFF).
  ParseNode* NewParseNode();
  /// Gives one node back (its links are not followed). Texts and the reading are released now,
  /// so that a freed node holds no dictionary open.
  void Release(ParseNode* node);

  std::size_t FreeCount() const { return freeCount_; }
  std::size_t ChunkCount() const { return chunks_.size(); }

 private:
  std::vector<std::unique_ptr<ParseNode[]>> chunks_;
  ParseNode* free_ = nullptr;
  std::size_t freeCount_ = 0;
};

/// The process-wide pool of the translation core; used under TranslationCoreLock.
ParseNodePool& ProcessParseNodePool();

/// NewParseNode of the process-wide pool.
ParseNode* NewParseNode();

/// Clears every field of a node to its built state.
void ClearParseNode(ParseNode& node);

}  // namespace ej

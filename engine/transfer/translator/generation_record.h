// What the generation of the current sentence leaves for the alternative-word operations: the
// transfer tree (kept only while alternatives are on) and the result of a word request, the
// Japanese range of the node that translates a given English span.
#pragma once

#include <cstdint>

#include "engine/transfer/tree/parse_node.h"

namespace ej {

struct GenerationRecord {
  ParseNode* tree = nullptr;
  /// The requested English span (source character offsets) and whether a search is pending.
  bool requestPending = false;
  std::uint16_t requestStart = 0;
  std::uint16_t requestEnd = 0;
  /// Set when the search found the span; then the node's Japanese output range.
  bool found = false;
  std::uint16_t targetStart = 0;
  std::uint16_t targetEnd = 0;
};

/// The process-wide record (used under the translation-core lock).
GenerationRecord& CurrentGenerationRecord();

/// Asks the next generated sentence for the Japanese range of the node over the English span
/// [start, end) (source character offsets): the answer is left in the record's found flag and
/// target range.
void RequestWordSpan(std::uint16_t start, std::uint16_t end);

}  // namespace ej

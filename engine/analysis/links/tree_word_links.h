// The word records of a generated sentence, read off its transfer tree.
#pragma once

#include <vector>

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/transfer_sentence.h"
#include "engine/transfer/words/word_info.h"

namespace ej {

/// The word records of the tree after generation (output ranges filled), in tree order: a node,
/// its children, then the siblings that follow it. A node gives a record when it has a reading,
/// a non-empty output range and a non-empty source range; the chart answers the preferred
/// readings of the spans of words taken over from it. A null tree gives none.
std::vector<WordInfo> CollectWordInfo(const ParseNode* tree, const TransferChart& chart);

}  // namespace ej

// A parse tree of the ranking in bracket notation, for tests, dumps and measurements:
// "(S (S0' (NP' (PRN I)) ...) (PRD .))". Inner nodes of binarised lines are flattened into their
// line's node; a node with key bit 1 is written primed; a fallback tree shows GLOMTOP, GLOM and
// RAWWORDS like any symbol.
#pragma once

#include <string>

#include "engine/analysis/ranking/parse_tree_node.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

/// The node's kept tree; "-" for none.
std::string ParseTreeText(const SentenceContext& context, const ParseTreeNode* node);

}  // namespace ej

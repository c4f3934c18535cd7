// Small operations on transfer trees that lexical transfer and the tree rules share.
#pragma once

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// A deep copy of `node`, its first-child subtree and its following siblings, from `pool`.
ParseNode* CopyParseTree(const ParseNode* node, ParseNodePool& pool = ProcessParseNodePool());

/// Moves a copy of `node` down as its new first child, followed by `next`; the node keeps its
/// other fields but loses its text, second text, jpPos and reading, and flags 0x08 and 0x10.
/// The copy takes the node's old children. Returns the copy.
ParseNode* DemoteNode(ParseNode* node, ParseNode* next, ParseNodePool& pool = ProcessParseNodePool());

/// Returns `node`, its first-child subtree and its following siblings to `pool`.
void FreeParseTree(ParseNode* node, ParseNodePool& pool = ProcessParseNodePool());

/// Calls `visit` for every node of the tree at `node` in document order (a node, its children,
/// then its following siblings). The walk keeps its own stack, so depth costs no recursion.
template <class Visit>
void ForEachNode(ParseNode* node, Visit&& visit);

/// Number of nodes of a tree (siblings of `node` included).
int CountNodes(const ParseNode* node);

}  // namespace ej

#include <vector>

namespace ej {

template <class Visit>
void ForEachNode(ParseNode* node, Visit&& visit) {
  std::vector<ParseNode*> stack;
  if (node) stack.push_back(node);
  while (!stack.empty()) {
    ParseNode* n = stack.back();
    stack.pop_back();
    visit(*n);
    if (n->next) stack.push_back(n->next);
    if (n->firstChild) stack.push_back(n->firstChild);
  }
}

}  // namespace ej

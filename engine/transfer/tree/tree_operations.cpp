/*
 * Copies, demotes, frees and counts transfer trees linked through `firstChild` and `next`. Copying
 * and freeing keep their own stack, so deep nesting costs no recursion. New nodes come from the
 * caller's pool and freed ones go back to it.
 */
#include "engine/transfer/tree/tree_operations.h"

#include <utility>
#include <vector>

namespace ej {

namespace {

// Assigns the whole struct, then puts back the links of `to`, so none is left pointing into the
// source tree.
void CopyFields(const ParseNode& from, ParseNode& to) {
  ParseNode* next = to.next;
  ParseNode* child = to.firstChild;
  to = from;
  to.next = next;
  to.firstChild = child;
}

}  // namespace

ParseNode* CopyParseTree(const ParseNode* node, ParseNodePool& pool) {
  if (!node) return nullptr;
  // Each pending entry: a source node and the link of the copy that must point at its copy.
  std::vector<std::pair<const ParseNode*, ParseNode**>> pending;
  ParseNode* root = nullptr;
  pending.emplace_back(node, &root);
  while (!pending.empty()) {
    auto [from, link] = pending.back();
    pending.pop_back();
    ParseNode* copy = pool.NewParseNode();
    CopyFields(*from, *copy);
    *link = copy;
    // The stored link addresses lie inside the nodes, so they stay valid when `pending` grows.
    if (from->next) pending.emplace_back(from->next, &copy->next);
    if (from->firstChild) pending.emplace_back(from->firstChild, &copy->firstChild);
  }
  return root;
}

ParseNode* DemoteNode(ParseNode* node, ParseNode* next, ParseNodePool& pool) {
  ParseNode* copy = pool.NewParseNode();
  CopyFields(*node, *copy);
  // CopyFields leaves links out, so the old children are handed over here, before
  // `node->firstChild` is overwritten.
  copy->firstChild = node->firstChild;
  copy->next = next;
  node->firstChild = copy;
  node->text.clear();
  node->secondText.clear();
  node->jpPos = 0;
  node->reading = NodeReading{};
  node->flags &= static_cast<std::uint16_t>(~(node_flag::kHasReading | node_flag::kCapitalised));
  return copy;
}

void FreeParseTree(ParseNode* node, ParseNodePool& pool) {
  std::vector<ParseNode*> stack;
  if (node) stack.push_back(node);
  while (!stack.empty()) {
    ParseNode* n = stack.back();
    stack.pop_back();
    // Both links are read before Release gives the node away.
    if (n->next) stack.push_back(n->next);
    if (n->firstChild) stack.push_back(n->firstChild);
    pool.Release(n);
  }
}

int CountNodes(const ParseNode* node) {
  int count = 0;
  ForEachNode(const_cast<ParseNode*>(node), [&](ParseNode&) { ++count; });
  return count;
}

}  // namespace ej

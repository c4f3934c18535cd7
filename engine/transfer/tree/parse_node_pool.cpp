/*
 * Hands out tree nodes from a free list threaded through their next pointers, and adds a chunk of
 * 256 when the list is empty. A node is cleared both on release and when taken again, and the free
 * count moves with the list.
 */
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

ParseNode* ParseNode::LastChild() const {
  ParseNode* child = firstChild;
  while (child && child->next) child = child->next;
  return child;
}

void ParseNode::AppendChild(ParseNode* child) {
  if (ParseNode* last = LastChild()) {
    last->next = child;
  } else {
    firstChild = child;
  }
}

void ClearParseNode(ParseNode& node) {
  node.next = nullptr;
  node.firstChild = nullptr;
  node.grammarCode = 0;
  for (std::string& f : node.features) f.clear();
  node.flags = 0;
  node.ruleMarks = 0;
  node.ruleLabel = 0;
  node.spanBefore = 0;
  node.spanEnd = 0;
  node.edge = nullptr;
  node.targetStart = node.targetEnd = kNoTextPosition;
  node.sourceStart = node.sourceEnd = kNoTextPosition;
  node.text.clear();
  node.secondText.clear();
  node.jpPos = 0;
  node.jpPosOfParaphrase = 0;
  node.reading = NodeReading{};
  for (SemanticSlot& slot : node.semantic) slot = SemanticSlot{};
}

ParseNode* ParseNodePool::NewParseNode() {
  if (!free_) {
    // Each chunk is its own array, so nodes stay at their addresses when the vector of chunks
    // grows.
    chunks_.push_back(std::make_unique<ParseNode[]>(kChunkNodes));
    ParseNode* chunk = chunks_.back().get();
    for (std::size_t i = 0; i < kChunkNodes; ++i)
      chunk[i].next = i + 1 < kChunkNodes ? &chunk[i + 1] : nullptr;
    free_ = chunk;
    freeCount_ += kChunkNodes;
  }
  ParseNode* node = free_;
  // The list head has to move on before the node is cleared, which wipes next.
  free_ = node->next;
  --freeCount_;
  ClearParseNode(*node);
  return node;
}

void ParseNodePool::Release(ParseNode* node) {
  if (!node) return;
  ClearParseNode(*node);
  // Clearing resets next, so the link into the free list is set afterwards.
  node->next = free_;
  free_ = node;
  ++freeCount_;
}

ParseNodePool& ProcessParseNodePool() {
  static ParseNodePool pool;
  return pool;
}

ParseNode* NewParseNode() { return ProcessParseNodePool().NewParseNode(); }

}  // namespace ej

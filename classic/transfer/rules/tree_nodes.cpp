/*
 * Keeps the trees' nodes and the cells for property values in two growing arrays and does the
 * copying, relinking and deleting on them. Nodes refer to each other, and slots to their cells, by
 * 16-bit index, because growth can move the arrays; a reference must not be held across an
 * allocation. A slot that is not stored directly owns its cell: copying a node copies the cell,
 * and freeing the node gives it back. Freed nodes go on a list that is used up before new ones are
 * taken. Low-level freeing does not unlink, so the deleting methods repair the links or leave that
 * to their caller.
 */
#include "classic/transfer/rules/tree_nodes.h"

#include <string>
#include <utility>

namespace classic {

TreeNodes::TreeNodes(RuleDiagnostics& diagnostics) : diagnostics_(diagnostics) {
  nodes_.resize(kInitialNodes);
  // capacity_ repeats the size of nodes_ and has to be set again after every resize.
  capacity_ = nodes_.size();
  cells_.resize(kInitialCells);
}

void TreeNodes::Reset() {
  // Only the nodes and cells handed out since the last reset can differ from new ones; the
  // rest are left as they are, so that a short sentence does not clear the whole area.
  if (nodes_.size() > kResetNodes) nodes_.resize(kResetNodes);
  capacity_ = nodes_.size();
  // More nodes may have been handed out than are left after the cut: with 701 used and 600 kept,
  // 600 are cleared.
  const std::size_t touched = std::min(freshNode_, nodes_.size());
  for (std::size_t i = 0; i < touched; ++i) nodes_[i] = TreeNode{};
  freshNode_ = 0;
  // The free list may lead to nodes that were just cut off, so it is dropped whole.
  freeHead_ = kNoNode;
  if (cells_.size() > kInitialCells) cells_.resize(kInitialCells);
  const std::size_t cells = std::min(freshCell_, cells_.size());
  for (std::size_t i = 0; i < cells; ++i) cells_[i] = ValueCell{};
  freshCell_ = 0;
  root = kNoNode;
}

// Only the links of the node are cleared. A reused node still has its old slots, so the caller
// must end or fill the slot list, as NewTreeNode does.
std::uint16_t TreeNodes::AllocTreeNode() {
  // Freed nodes first, then the never used ones from the end of those handed out.
  std::uint16_t n = freeHead_;
  if (n != kNoNode) {
    freeHead_ = nodes_[n].nextFree;
  } else {
    if (freshNode_ == nodes_.size()) {
      const std::size_t old = nodes_.size();
      // Indices are 16-bit and 0xFFFF means none: the area stops short of it.
      const std::size_t grown = std::min<std::size_t>(old + kNodeGrowth, kNoNode);
      // Nothing can be added once the area has 65,535 nodes, the last at index 0xFFFE. A step that
      // would go beyond is shortened: from 65,500 it adds 35 instead of 200.
      if (grown == old) {
        diagnostics_.Trace("\nTree area full\n");
        diagnostics_.FatalTranslationError();
        return kNoNode;
      }
      nodes_.resize(grown);
      capacity_ = nodes_.size();
      diagnostics_.Trace("\nTree area over extend " + std::to_string(grown) + " CELL\n");
    }
    n = static_cast<std::uint16_t>(freshNode_++);
  }
  nodes_[n].nextFree = kNoNode;
  nodes_[n].parent = nodes_[n].nextSibling = nodes_[n].firstChild = kNoNode;
  return n;
}

std::uint16_t TreeNodes::NewTreeNode() {
  const std::uint16_t n = AllocTreeNode();
  if (n != kNoNode) {
    // An empty first slot ends the slot list, so whatever an earlier use left in the later slots
    // need not be cleared.
    nodes_[n].slots[0].attribute = kNoAttribute;
    nodes_[n].used = 0;
    nodes_[n].present = 0;
  }
  return n;
}

// Gives back the node's cells and puts it at the head of the free list. Links from its parent,
// siblings and children stay as they are, so the caller must have dealt with them, and a node must
// not be freed twice, or the list would run into itself.
void TreeNodes::FreeTreeNode(std::uint16_t n) {
  TreeNode& node = nodes_[n];
  for (PropertySlot& slot : node.slots) {
    if (slot.attribute == kNoAttribute) break;
    FreeValueCell(slot.storage, slot.value);
    // The slot gives up its claim, so a later pass over this freed node cannot release a cell that
    // has gone to another one.
    slot.storage = kDirectValue;
  }
  node.nextFree = freeHead_;
  freeHead_ = n;
}

std::uint16_t TreeNodes::AllocValueCell() {
  // The first free cell: among those handed out since the reset, else the next never used one.
  for (std::size_t i = 0; i < freshCell_; ++i) {
    if (!cells_[i].inUse) {
      cells_[i].inUse = true;
      return static_cast<std::uint16_t>(i);
    }
  }
  if (freshCell_ < cells_.size()) {
    cells_[freshCell_].inUse = true;
    return static_cast<std::uint16_t>(freshCell_++);
  }
  const std::size_t old = cells_.size();
  cells_.resize(old + kCellGrowth);
  diagnostics_.Trace("Set property Table Over flow... Extending... " + std::to_string(cells_.size()) +
                     " CELL.\n");
  cells_[old].inUse = true;
  freshCell_ = old + 1;
  return static_cast<std::uint16_t>(old);
}

// In a direct slot the value is the property's value and no index, so it must not release the cell
// that happens to have that number.
void TreeNodes::FreeValueCell(std::uint8_t storage, std::uint16_t value) {
  if (storage != kDirectValue && value < cells_.size()) cells_[value].inUse = false;
}

std::uint16_t TreeNodes::CopyValueCell(std::uint16_t cell) {
  const std::uint16_t copy = AllocValueCell();
  // The source is read after the allocation: growing the area may move it.
  cells_[copy].elements.fill(kNoNode);
  // Values end at the first 0xFFFF. The fill before has put that mark in every element, so nothing
  // from the cell's last use shows behind a shorter list.
  for (std::size_t i = 0; i < kCellElements && cells_[cell].elements[i] != 0xFFFF; ++i)
    cells_[copy].elements[i] = cells_[cell].elements[i];
  return copy;
}

std::uint16_t TreeNodes::SiblingAfter(std::uint16_t n, std::uint16_t parent, bool unlink) {
  if (nodes_[n].parent != parent) {
    diagnostics_.RuleError(101);
    return kNoNode;
  }
  const std::uint16_t next = nodes_[n].nextSibling;
  // Only the links of n itself are cut. Whatever led to n still does, and the caller has to
  // redirect it.
  if (unlink) nodes_[n].parent = nodes_[n].nextSibling = kNoNode;
  return next;
}

void TreeNodes::LinkSibling(std::uint16_t node, std::uint16_t sibling, std::uint16_t parent) {
  nodes_[node].nextSibling = sibling;
  // A node that already has a parent keeps it, even if another one is passed.
  if (nodes_[node].parent == kNoNode) nodes_[node].parent = parent;
}

// Puts replacement where n stood in the parent's child list; kNoNode ends the list there. The
// replacement's own links are not touched, so its nextSibling must already lead to the rest of the
// list.
void TreeNodes::ReplaceChild(std::uint16_t n, std::uint16_t parent, std::uint16_t replacement) {
  if (parent == kNoNode) return;
  // link points to the index that leads to n, in the parent or in the sibling before, so a first
  // child needs no case of its own.
  std::uint16_t* link = &nodes_[parent].firstChild;
  // The step count ends the walk if a damaged chain runs in a circle.
  for (std::size_t steps = 0; *link != kNoNode && *link != n && steps < nodes_.size(); ++steps)
    link = &nodes_[*link].nextSibling;
  if (*link != n) {
    diagnostics_.RuleError(100);
    return;
  }
  *link = replacement;
  nodes_[n].parent = kNoNode;
}

// Meant for a destination without cells of its own: its old slots are overwritten, and their cells
// are not released.
void TreeNodes::CopyPropertySlots(std::uint16_t destination, std::uint16_t source) {
  const std::size_t used = UsedSlots(source);
  for (std::size_t i = 0; i < used; ++i) {
    PropertySlot slot = nodes_[source].slots[i];
    if (slot.storage != kDirectValue) slot.value = CopyValueCell(slot.value);
    nodes_[destination].slots[i] = slot;
  }
  // A full node has no room for the end mark; there the end of the array ends the list.
  if (used < kNodeSlots) nodes_[destination].slots[used].attribute = kNoAttribute;
  nodes_[destination].used = static_cast<std::uint8_t>(used);
  nodes_[destination].present = nodes_[source].present;
}

std::uint16_t TreeNodes::CopySubtree(std::uint16_t n) {
  if (n == kNoNode) return kNoNode;
  const std::uint16_t copy = NewTreeNode();
  if (copy == kNoNode) return kNoNode;
  CopyPropertySlots(copy, n);
  // Level by level with a list of its own, not by recursion: rules can build trees far deeper
  // than the stack would hold.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> pending{{n, copy}};
  // Each pair is a source node and its copy whose children are still to be made. The order of the
  // pairs does not matter, as the children of one node are linked together in a single pass.
  while (!pending.empty()) {
    const auto [source, target] = pending.back();
    pending.pop_back();
    std::uint16_t last = kNoNode;
    for (std::uint16_t c = nodes_[source].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
      const std::uint16_t child = NewTreeNode();
      // When the area is full, the part copied so far is returned, so a result other than kNoNode
      // does not prove a complete copy.
      if (child == kNoNode) return copy;
      CopyPropertySlots(child, c);
      nodes_[child].parent = target;
      if (last == kNoNode) {
        nodes_[target].firstChild = child;
      } else {
        nodes_[last].nextSibling = child;
      }
      last = child;
      if (nodes_[c].firstChild != kNoNode) pending.emplace_back(c, child);
    }
  }
  return copy;
}

// Copies n and the siblings after it, not those before. The copies get newParent as parent, but
// its firstChild is left for the caller to set from the result.
std::uint16_t TreeNodes::CopySiblingChain(std::uint16_t n, std::uint16_t oldParent, std::uint16_t newParent) {
  (void)oldParent;  // the chain is followed by its sibling links alone
  std::uint16_t first = kNoNode, last = kNoNode;
  for (std::uint16_t at = n; at != kNoNode; at = nodes_[at].nextSibling) {
    const std::uint16_t copy = CopySubtree(at);
    if (copy == kNoNode) break;
    nodes_[copy].parent = newParent;
    if (last == kNoNode) {
      first = copy;
    } else {
      nodes_[last].nextSibling = copy;
    }
    last = copy;
  }
  return first;
}

void TreeNodes::DeleteDescendants(std::uint16_t n) {
  // Every descendant is listed first (parents before children), then freed children first, so
  // that no depth of tree can exhaust the stack; a node met twice in a damaged chain is freed
  // once.
  std::vector<std::uint16_t> all;
  std::vector<bool> seen(nodes_.size(), false);
  // n counts as seen from the start, so a chain that leads back to it cannot get it freed here.
  seen[n] = true;
  auto take = [&](std::uint16_t from) {
    for (std::uint16_t c = from; c != kNoNode && c < nodes_.size() && !seen[c]; c = nodes_[c].nextSibling) {
      seen[c] = true;
      all.push_back(c);
    }
  };
  take(nodes_[n].firstChild);
  // The list grows while it is walked, hence the index. For children A and B, with C under A, it
  // becomes A, B, C, and the nodes are freed as C, B, A.
  for (std::size_t i = 0; i < all.size(); ++i) take(nodes_[all[i]].firstChild);
  nodes_[n].firstChild = kNoNode;
  for (std::size_t i = all.size(); i-- > 0;) {
    nodes_[all[i]].firstChild = kNoNode;
    if (beforeFree) beforeFree(all[i]);
    FreeTreeNode(all[i]);
  }
}

void TreeNodes::DeleteSubtree(std::uint16_t n) {
  if (n == kNoNode) return;
  DeleteDescendants(n);
  // n has to leave its parent's list before it is freed, or the list would lead to a node that may
  // be handed out again.
  ReplaceChild(n, nodes_[n].parent, nodes_[n].nextSibling);
  FreeTreeNode(n);
}

// The parent's list is not repaired, so the chain must already be detached or its parent be about
// to lose it.
void TreeNodes::DeleteSiblingChain(std::uint16_t n, std::uint16_t parent) {
  (void)parent;
  while (n != kNoNode) {
    const std::uint16_t next = nodes_[n].nextSibling;
    DeleteDescendants(n);
    if (beforeFree) beforeFree(n);
    FreeTreeNode(n);
    n = next;
  }
}

// Each node keeps its parent and sibling links, and so its place; slots move with their cell
// indices, so no cell is copied. Neither node may lie below the other: if b were the first child
// of a, it would become its own first child.
void TreeNodes::SwapNodeContents(std::uint16_t a, std::uint16_t b) {
  std::swap(nodes_[a].firstChild, nodes_[b].firstChild);
  std::swap(nodes_[a].slots, nodes_[b].slots);
  std::swap(nodes_[a].used, nodes_[b].used);
  std::swap(nodes_[a].present, nodes_[b].present);
  for (std::uint16_t c = nodes_[a].firstChild; c != kNoNode; c = nodes_[c].nextSibling) nodes_[c].parent = a;
  for (std::uint16_t c = nodes_[b].firstChild; c != kNoNode; c = nodes_[c].nextSibling) nodes_[c].parent = b;
}

void TreeNodes::RemoveSlot(std::uint16_t n, std::size_t i) {
  auto& slots = nodes_[n].slots;
  FreeValueCell(slots[i].storage, slots[i].value);
  const std::size_t used = UsedSlots(n);
  // The later slots move down because a slot list must have no gap. Removing slot 1 of 3 moves
  // slot 2 to 1, clears slot 2 and leaves 2 in use.
  for (std::size_t k = i; k + 1 < used; ++k) slots[k] = slots[k + 1];
  slots[used - 1] = PropertySlot{};
  nodes_[n].used = static_cast<std::uint8_t>(used - 1);
}

void TreeNodes::StripAttribute(std::uint16_t attribute) {
  // Nodes never handed out hold no properties.
  for (std::size_t n = 0; n < std::min(freshNode_, nodes_.size()); ++n) {
    const auto node = static_cast<std::uint16_t>(n);
    for (std::size_t i = 0; i < UsedSlots(node);) {
      if (nodes_[node].slots[i].attribute == attribute) {
        // i stays where it is, since the next slot has just moved into this place.
        RemoveSlot(node, i);
      } else {
        ++i;
      }
    }
  }
}

}  // namespace classic

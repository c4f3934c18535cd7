// The tree the transfer engine's rules run over, one per sentence: the node area, the value cells
// that hold property values of more than one element, and the node operations the rule
// instructions use. Nodes are addressed by 16-bit indices (0xFFFF: none), never by pointers, so
// the area may grow and copies of node references stay cheap.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "classic/transfer/rules/rule_diagnostics.h"

namespace classic {

inline constexpr std::uint16_t kNoNode = 0xFFFF;
inline constexpr std::uint16_t kNoAttribute = 0xFFFF;
inline constexpr std::uint8_t kDirectValue = 0xFF;
inline constexpr std::size_t kNodeSlots = 60;
inline constexpr std::size_t kCellElements = 80;

struct PropertySlot {
  std::uint16_t attribute = kNoAttribute;  // kNoAttribute marks the end of the used slots
  std::uint16_t value = 0;
  std::uint8_t storage = kDirectValue;  // kDirectValue: value is the only element; else a cell index
};

// Whether a node may hold an attribute: bit (attribute % 64) of present is set for each
// attribute its slots hold (a bit may stay set after its attribute is gone). Most property reads
// ask for one the node does not hold, and this answers them without a walk over the slots.
inline constexpr std::uint64_t PresenceBit(std::uint16_t attribute) {
  return std::uint64_t{1} << (attribute & 63);
}

struct TreeNode {
  std::uint16_t parent = kNoNode;
  std::uint16_t nextSibling = kNoNode;
  std::uint16_t firstChild = kNoNode;
  std::uint64_t present = 0;
  std::array<PropertySlot, kNodeSlots> slots{};
  std::uint16_t nextFree = kNoNode;
  std::uint8_t used = 0;  // the slots before the end mark
};

struct ValueCell {
  bool inUse = false;
  std::array<std::uint16_t, kCellElements> elements{};
};

class TreeNodes {
 public:
  static constexpr std::size_t kInitialNodes = 500;
  static constexpr std::size_t kNodeGrowth = 200;
  static constexpr std::size_t kResetNodes = 600;
  static constexpr std::size_t kInitialCells = 500;
  static constexpr std::size_t kCellGrowth = 50;

  explicit TreeNodes(RuleDiagnostics& diagnostics);

  // The engine reset at the start of every sentence: the node area back to 600 nodes when
  // larger, every node and cell free, no root.
  void Reset();

  TreeNode& operator[](std::uint16_t n) { return nodes_[n]; }
  const TreeNode& operator[](std::uint16_t n) const { return nodes_[n]; }
  // Kept beside the area, as every node operand of a rule is checked against it.
  std::size_t NodeCapacity() const { return capacity_; }
  std::size_t CellCapacity() const { return cells_.size(); }
  std::uint16_t root = kNoNode;

  std::uint16_t AllocTreeNode();
  // A fresh node with no properties.
  std::uint16_t NewTreeNode();
  void FreeTreeNode(std::uint16_t n);

  // Cell storage is a 16-bit cell index; it is kept in a slot as value with storage != 0xFF.
  std::uint16_t AllocValueCell();
  void FreeValueCell(std::uint8_t storage, std::uint16_t value);
  std::uint16_t CopyValueCell(std::uint16_t cell);
  ValueCell& Cell(std::uint16_t cell) { return cells_[cell]; }

  // The node after n in parent's child list; unlink detaches n. A parent that is not n's is
  // rule error 101.
  std::uint16_t SiblingAfter(std::uint16_t n, std::uint16_t parent, bool unlink);
  void LinkSibling(std::uint16_t node, std::uint16_t sibling, std::uint16_t parent);
  // Puts replacement where n stands in parent's child list (rule error 100 when it is not there).
  void ReplaceChild(std::uint16_t n, std::uint16_t parent, std::uint16_t replacement);
  void CopyPropertySlots(std::uint16_t destination, std::uint16_t source);
  std::uint16_t CopySubtree(std::uint16_t n);
  std::uint16_t CopySiblingChain(std::uint16_t n, std::uint16_t oldParent, std::uint16_t newParent);
  void DeleteSubtree(std::uint16_t n);
  // Deletes n and every node after it; beforeFree (the rule environment's structs) sees each
  // node before it is freed.
  void DeleteSiblingChain(std::uint16_t n, std::uint16_t parent);
  void SwapNodeContents(std::uint16_t a, std::uint16_t b);
  // Removes the attribute from every node of the area.
  void StripAttribute(std::uint16_t attribute);
  // The number of used slots of n.
  std::size_t UsedSlots(std::uint16_t n) const { return nodes_[n].used; }
  // Removes slot i of n (its cell freed, the later slots moved up).
  void RemoveSlot(std::uint16_t n, std::size_t i);

  std::function<void(std::uint16_t)> beforeFree;

 private:
  void DeleteDescendants(std::uint16_t n);

  RuleDiagnostics& diagnostics_;
  std::vector<TreeNode> nodes_;
  std::size_t capacity_ = 0;
  std::vector<ValueCell> cells_;
  std::uint16_t freeHead_ = kNoNode;  // the nodes freed since the reset, chained
  std::size_t freshNode_ = 0;         // nodes from here on have not been handed out
  std::size_t freshCell_ = 0;         // cells likewise
};

}  // namespace classic

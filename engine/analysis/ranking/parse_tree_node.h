// The parse forest the ranking builds over a parsed chart: one node per distinct constituent
// (same reading, flags, balance and semantic slots), each with its derivations. Nodes are cut from
// the sentence's node arena and derivations from pooled blocks; both go away with the sentence.
#pragma once

#include <cstdint>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

struct ParseTreeNode;

/// Rule number of a derivation made by no grammar rule.
inline constexpr std::uint16_t kNoRule = 0xFFFF;
/// Semantic slots of a tree node: slots 0 to 2 take a reading's frame, slot 3 only copies.
inline constexpr int kTreeSemanticSlotCount = 4;

/// One way of building a node from its children.
struct TreeDerivation {
  TreeDerivation* next = nullptr;
  ParseTreeNode* left = nullptr;
  ParseTreeNode* right = nullptr;
  std::uint16_t rule = kNoRule;
  float score = 0.0f;  // in single-best mode the total with the children's kept scores
  std::uint32_t serial = 0;
};

/// Bits of the low byte of `ParseTreeNode::flags` (the scorer's info flags).
namespace tree_flag {
inline constexpr std::uint16_t kEdgeKeyBit = 0x01;       // the edge's flag 0x04
inline constexpr std::uint16_t kEdgeMatchBit = 0x02;     // the edge's flag 0x08
inline constexpr std::uint16_t kReading = 0x04;          // a dictionary reading (a leaf)
inline constexpr std::uint16_t kCountsForSize = 0x08;    // a symbol outside the balance-exempt list
inline constexpr std::uint16_t kInnerCode = 0x10;        // code 15000 or more
inline constexpr std::uint16_t kCapitalSequence = 0x20;  // the cell is a capital sequence
inline constexpr std::uint16_t kUncovered = 0x40;        // words no chart edge covers
inline constexpr std::uint16_t kCommaPenalty = 0x80;     // the rule word's top bit
/// Second byte, bit 0: the reading has a positive learned value.
inline constexpr std::uint16_t kLearned = 0x0100;
}  // namespace tree_flag

struct ParseTreeNode {
  std::uint16_t rule = kNoRule;  // of the kept derivation
  GrammarCode code = 0;
  std::uint16_t featureOffset = 0;  // in the feature store of cell (extraLength, lastWord)
  std::uint16_t flags = 0;
  // The reading of a leaf; null handles otherwise. Constructed in arena memory, so the ranking
  // gives the counted shares back itself (ReleaseReading).
  FinePOS_EX finePos;
  Paraphrase_EX paraphrase;
  std::uint16_t extraLength = 0;  // span length minus 1
  std::uint16_t lastWord = 0;
  // Size balance: the words of the counting constituents, the smallest count carried up through
  // binarised rules, and the balance value carried with it. Wider than a byte so that long
  // sentences cannot wrap the counts.
  std::uint16_t size = 0;
  std::uint16_t minimumCount = 0;
  float balance = 0.0f;
  SemanticSlot semantic[kTreeSemanticSlotCount];
  ParseTreeNode* next = nullptr;
  TreeDerivation* derivations = nullptr;  // the first is the kept one
  float treeCount = 0.0f;
  std::uint32_t serial = 0;

  bool HasFlag(std::uint16_t bits) const { return (flags & bits) != 0; }
  bool IsReading() const { return HasFlag(tree_flag::kReading); }
  const TreeDerivation* Kept() const { return derivations; }
  /// The children of the kept derivation (null when absent).
  const ParseTreeNode* Left() const { return derivations ? derivations->left : nullptr; }
  const ParseTreeNode* Right() const { return derivations ? derivations->right : nullptr; }
  /// Gives back the shares of the reading's handles.
  void ReleaseReading() {
    finePos = FinePOS_EX();
    paraphrase = Paraphrase_EX();
  }
};

}  // namespace ej

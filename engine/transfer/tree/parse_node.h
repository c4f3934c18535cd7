// The transfer tree: the nodes that lexical transfer builds from the chosen analysis, the tree
// passes and rules rewrite, and the output stage reads off in order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

/// Flags of a transfer-tree node.
namespace node_flag {
inline constexpr std::uint16_t kEdgeBit0 = 0x01;  // copied from the chart edge
inline constexpr std::uint16_t kEdgeBit1 = 0x02;  // copied from the chart edge
inline constexpr std::uint16_t kHasReading = 0x08;
inline constexpr std::uint16_t kCapitalised = 0x10;  // edge bit 5: a capitalised sequence
inline constexpr std::uint16_t kPriorityReading = 0x20;
inline constexpr std::uint16_t kKeepEnglish = 0x40;
inline constexpr std::uint16_t kNotPreferredReading = 0x80;
}  // namespace node_flag

inline constexpr std::uint16_t kNoTextPosition = 0xFFFF;
/// The rule label of a span kept in English.
inline constexpr std::uint16_t kEnglishSpanLabel = 0xFFFF;
inline constexpr int kFeatureSlotCount = 3;
inline constexpr int kNodeSemanticSlotCount = 4;

/// The dictionary reading a lexical node was built from: the fine part of speech and the one
/// paraphrase of it that the node translates with.
struct NodeReading {
  FinePOS_EX finePos;
  Paraphrase_EX paraphrase;

  bool IsNull() const { return finePos.IsNull(); }
};

/// One node of the transfer tree. Texts are in the romanised working form (English in braces).
struct ParseNode {
  ParseNode* next = nullptr;
  ParseNode* firstChild = nullptr;
  std::int32_t grammarCode = 0;
  /// The three feature slots of the node's edge, one letter per feature; empty when none.
  std::array<std::string, kFeatureSlotCount> features;
  std::uint16_t flags = 0;
  /// Bits the tree rules set; bits 10 to 15 become the form features of the word's record.
  std::uint16_t ruleMarks = 0;
  std::uint16_t ruleLabel = 0;
  /// Words of the span before its last word, and the index of the last word.
  std::uint16_t spanBefore = 0;
  std::uint16_t spanEnd = 0;
  /// The chart edge the node was built from; opaque here.
  const void* edge = nullptr;
  /// Byte range of the node's output in the generated sentence.
  std::uint16_t targetStart = kNoTextPosition;
  std::uint16_t targetEnd = kNoTextPosition;
  /// Character range of the span in the source sentence.
  std::uint16_t sourceStart = kNoTextPosition;
  std::uint16_t sourceEnd = kNoTextPosition;
  std::string text;
  std::string secondText;
  std::int32_t jpPos = 0;
  std::int32_t jpPosOfParaphrase = 0;
  NodeReading reading;
  std::array<SemanticSlot, kNodeSemanticSlotCount> semantic{};

  bool HasFlag(std::uint16_t flag) const { return (flags & flag) != 0; }
  bool HasReading() const { return HasFlag(node_flag::kHasReading) && !reading.IsNull(); }
  /// The node's last child, or null.
  ParseNode* LastChild() const;
  /// Appends `child` (and the siblings that follow it) after the node's last child.
  void AppendChild(ParseNode* child);
};

}  // namespace ej

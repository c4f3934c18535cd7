// Selectional restrictions: the semantic slots of parse-tree nodes, how well a head's
// restrictions are met by its argument ("selres", "nselres") and how well two slots unify
// ("dist"). One pass per node computes all three; the accumulators are process-wide.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/analysis/scoring/score_node_info.h"
#include "engine/dictionary/model/semantic_slot.h"

namespace ej {

/// Class numbers the restrictions name.
namespace sem {
inline constexpr std::int16_t kAny = 2;
inline constexpr std::int16_t kAsfStative = 4;
inline constexpr std::int16_t kDospeak = 9;
inline constexpr std::int16_t kNonhuman = 15;
inline constexpr std::int16_t kPartitive = 16;
inline constexpr std::int16_t kPlace = 18;
inline constexpr std::int16_t kReflex = 20;
inline constexpr std::int16_t kVsfNonagent = 23;
}  // namespace sem

/// Computes the three semantic values of a node and answers the agreement ("selres"). A reading
/// takes its paraphrase's frame into the info's slots and scores nothing.
float SelresComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                      std::uint16_t rule);
/// The values the last SelresComponent computed.
float NselresComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                       std::uint16_t rule);
float DistComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                    std::uint16_t rule);

/// Whether the slot has class `code` (itself or as an ancestor of one of its codes); a negative
/// code asks for the absence of its class. With the exclusion test a noun slot that is also a
/// role or copied slot has nothing.
bool SlotHasCode(const SemanticSlot& slot, int code, bool exclusionTest);
/// The same over a node's four slots: a positive code in any slot, a negative one in none.
bool NodeHasSemanticCode(const SemanticSlot* slots, int code);

/// Whether every code of a semantic text passes NodeHasSemanticCode on the four slots. The text
/// holds codes separated by blanks, each a class number or name, "-" before it for the absence
/// of the class; a word that is neither fails the match.
bool SemanticCodesMatchNode(const SemanticSlot* slots, std::string_view text);
/// The same with SlotHasCode on slot `slot` of the four (false for a slot beyond them).
bool SemanticCodesMatchSlot(const SemanticSlot* slots, int slot, std::string_view text);

/// How well the role restriction of one slot is met by the other (0 when neither is a role).
float SlotAgreement(const SemanticSlot& a, const SemanticSlot& b);
/// How well two slots unify; their common part is left in `scratch`.
float SlotUnify(const SemanticSlot& a, const SemanticSlot& b, SemanticSlot& scratch);
/// The common part of two slots (the other when one is empty).
SemanticSlot IntersectSlots(const SemanticSlot& a, const SemanticSlot& b);

/// The pair function that scores a common ancestor `e` of the current code (level `level`)
/// reached with weights a and c.
float PairScoreA(float a, int e, float c, int currentCode, float level);

}  // namespace ej

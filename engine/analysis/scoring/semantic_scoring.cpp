#include "engine/analysis/scoring/semantic_scoring.h"

#include <cstring>
#include <string>

#include "engine/dictionary/model/semantic_frame.h"

namespace ej {
namespace {

struct Accumulators {
  float agreement = 0.0f;  // S
  float carried = 0.0f;    // N
  float distance = 0.0f;   // D
};
Accumulators& Values() {
  static Accumulators values;
  return values;
}

// A reading's frame goes into the node's slots; a noun also keeps its last word as a literal.
void CopyReadingFrame(ScoreNodeInfo& info) {
  for (SemanticSlot& slot : info.semantic) slot = SemanticSlot{};
  // The frame is kept with the paraphrase of the reading.
  if (info.finePos.IsNull() || info.paraphrase.IsNull()) return;
  SemanticFrame source;
  EntryRep_EX* rep = info.paraphrase.Rep();
  const SemanticSlot* inPlace = rep->SemanticSlotsInPlace(info.paraphrase.Position());
  if (inPlace && inPlace != ClearedSemanticSlots()) {
    for (int k = 0; k < 3; ++k) source.slots[k].Assign(inPlace[k]);
  } else {
    rep->SemanticSlots(source.slots, info.paraphrase.Position());
  }
  SemanticFrame frame;
  frame.CopyFrom(source);
  for (int k = 0; k < 3; ++k) info.semantic[k] = frame.slots[k];
  SemanticSlot& first = info.semantic[0];
  if (!(first.flags & SemanticSlot::kNounFlag)) return;
  const std::string headword = info.finePos.Entry().Headword();
  const std::size_t space = headword.rfind(' ');
  std::string last = space == std::string::npos ? headword : headword.substr(space + 1);
  if (last.size() > 11) last.resize(11);
  if (last.size() > 10 && last[0] != '!') last.resize(10);
  const bool hadLiteral = first.literals[0][0] != '\0';
  std::memset(first.literals[0], 0, SemanticSlot::kLiteralSize);
  std::memcpy(first.literals[0], last.data(), last.size());
  if (!hadLiteral) std::memset(first.literals[1], 0, SemanticSlot::kLiteralSize);
}

}  // namespace

float SelresComponent(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  Values() = Accumulators{};
  if (info.IsReading()) {
    CopyReadingFrame(info);
    return 0.0f;
  }
  return Values().agreement;
}

float NselresComponent(ScoreNodeInfo&, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return Values().carried;
}

float DistComponent(ScoreNodeInfo&, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return Values().distance;
}

}  // namespace ej

/*
 * Answers lexical transfer's questions about the chosen parse by reading tree nodes and the chart
 * cells of their spans. An edge is copied from its node into a plain record, while its features
 * are fetched from the cell. Span questions go through one bounds-checked cell lookup, so a span
 * outside the chart gets a neutral answer. The preferred reading is the one thing written back,
 * into the shared cell, where later queries find it.
 */
#include "engine/analysis/ranking/best_tree_transfer_chart.h"

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/ranking/parse_tree_node.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/lookup/sentence/reading_filters.h"

namespace ej {

TransferWord BestTreeTransferChart::Word(std::size_t i) const {
  if (i >= context_.words.size()) return {};
  const SentenceWord& w = context_.words[i];
  return {w.text, w.start, w.end};
}

// A span is given by its last word and the number of words before that one: 2 and 4 mean words 2
// to 4. A count above the last word's index would start before the sentence.
ChartCell* BestTreeTransferChart::CellOf(std::uint16_t spanBefore, std::uint16_t spanEnd) const {
  if (!context_.cells || spanEnd >= context_.wordCount || spanBefore > spanEnd) return nullptr;
  return &context_.Cell(spanBefore, spanEnd);
}

// The handle must be a non-null node.
ChartEdgeFacts BestTreeTransferChart::Edge(const void* edge) const {
  const auto* node = static_cast<const ParseTreeNode*>(edge);
  ChartEdgeFacts facts;
  facts.grammarCode = node->code;
  facts.flags = node->flags & 0xFF;
  facts.spanBefore = node->extraLength;
  facts.spanEnd = node->lastWord;
  // The node holds just an offset, which has meaning in the feature storage of its own span's
  // cell. Offset 0 stands for no features and leaves the strings empty.
  if (const ChartCell* cell = CellOf(node->extraLength, node->lastWord); cell && node->featureOffset != 0) {
    const std::uint16_t* vector = cell->features.At(node->featureOffset);
    for (int k = 0; k < kFeatureSlotCount; ++k)
      facts.features[k] = FeatureSlotToString(CurrentGrammar(), vector, k);
  }
  facts.reading.finePos = node->finePos;
  facts.reading.paraphrase = node->paraphrase;
  // Bounded by both slot counts, so neither array is overrun if they differ.
  for (int k = 0; k < kNodeSemanticSlotCount && k < kTreeSemanticSlotCount; ++k)
    facts.semantic[k] = node->semantic[k];
  facts.firstChild = node->Left();
  facts.secondChild = node->Right();
  facts.ruleNumber = node->Kept() ? node->Kept()->rule : kNoRule;
  return facts;
}

bool BestTreeTransferChart::SpanKeepsEnglish(std::uint16_t spanBefore, std::uint16_t spanEnd) const {
  const ChartCell* cell = CellOf(spanBefore, spanEnd);
  return cell && cell->HasFlag(cell::kMarkUnsatisfied);
}

bool BestTreeTransferChart::IsWordClassCategory(std::uint16_t spanBefore, std::uint16_t spanEnd,
                                                std::int32_t code) const {
  const ChartCell* cell = CellOf(spanBefore, spanEnd);
  // The range is tested before the code is narrowed, so an out-of-range value cannot turn into a
  // valid category.
  if (!cell || code < 0 || code >= kFirstInnerNodeCode) return false;
  // The namespace qualifier is needed: the member of the same name hides the free function.
  return ej::IsWordClassCategory(static_cast<std::uint16_t>(cell->markCode & 0xFF),
                                 static_cast<GrammarCode>(code));
}

FinePOS_EX BestTreeTransferChart::PreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd) const {
  const ChartCell* cell = CellOf(spanBefore, spanEnd);
  return cell && cell->priorityReading ? cell->priorityReading->Handle() : FinePOS_EX();
}

void BestTreeTransferChart::SetPreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd,
                                                const FinePOS_EX& reading) {
  // A span outside the chart is ignored silently, and reading it back gives an empty handle.
  if (ChartCell* cell = CellOf(spanBefore, spanEnd)) cell->priorityReading = FinePOSHandleBox::Make(reading);
}

int BestTreeTransferChart::CompareReadingsByDictionaryWeight(const FinePOS_EX& a, const FinePOS_EX& b) const {
  return ej::CompareReadingsByDictionaryWeight(context_, &a, &b);
}

bool BestTreeTransferChart::HonorsPriorityMark(int mark) const {
  // Mark 2 depends on priorityA and mark 5 on priorityB; other marks are not honoured.
  return mark == 2 ? context_.priorityA != 0 : mark == 5 ? context_.priorityB != 0 : false;
}

std::uint16_t BestTreeTransferChart::RuleLabel(std::uint16_t ruleNumber) const {
  const auto& labels = CurrentGrammar().ruleLabels;
  // Rule numbers beyond the label table share the internal label.
  return ruleNumber < labels.size() ? labels[ruleNumber] : kInternalRuleLabel;
}

}  // namespace ej

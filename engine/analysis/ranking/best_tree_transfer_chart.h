// The chosen analysis as lexical transfer reads it: the context's best tree, node by node. An
// edge handle is a ParseTreeNode*, and an edge's first derivation is the node's kept one.
//
// Valid while the sentence's trees live (until its chart cells are reset).
#pragma once

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej {

class BestTreeTransferChart : public TransferChart {
 public:
  explicit BestTreeTransferChart(SentenceContext& context) : context_(context) {}

  std::size_t WordCount() const override { return context_.words.size(); }
  TransferWord Word(std::size_t i) const override;
  const void* FirstTopLevelEdge() const override { return context_.bestTree; }
  ChartEdgeFacts Edge(const void* edge) const override;
  bool SpanKeepsEnglish(std::uint16_t spanBefore, std::uint16_t spanEnd) const override;
  bool IsWordClassCategory(std::uint16_t spanBefore, std::uint16_t spanEnd, std::int32_t code) const override;
  FinePOS_EX PreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd) const override;
  void SetPreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd,
                           const FinePOS_EX& reading) override;
  int CompareReadingsByDictionaryWeight(const FinePOS_EX& a, const FinePOS_EX& b) const override;
  bool HonorsPriorityMark(int mark) const override;
  std::uint16_t RuleLabel(std::uint16_t ruleNumber) const override;

 private:
  // The span's cell, or null outside the chart.
  ChartCell* CellOf(std::uint16_t spanBefore, std::uint16_t spanEnd) const;

  SentenceContext& context_;
};

}  // namespace ej

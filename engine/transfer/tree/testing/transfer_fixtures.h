// Test fixtures of the transfer: dictionary readings made in a temporary dictionary, and a chart
// assembled edge by edge.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej::testing {

/// One paraphrase of a test reading; texts are code page 932.
struct TestParaphrase {
  TestParaphrase(std::string t, std::int32_t pos = 0, std::string second = {})
      : text(std::move(t)), jpPos(pos), secondText(std::move(second)) {}
  std::string text;
  std::int32_t jpPos;
  std::string secondText;
};

/// An edge of the given symbol, flags and span, with its first derivation.
ChartEdgeFacts EdgeOf(const std::string& symbol, std::uint16_t flags, std::uint16_t spanBefore,
                      std::uint16_t spanEnd, const void* firstChild = nullptr,
                      const void* secondChild = nullptr, std::uint16_t ruleNumber = 0);

/// Readings kept in one temporary dictionary (or another of a given kind code).
class TestReadings {
 public:
  explicit TestReadings(std::uint16_t kindCode = 30001);

  /// A reading of `headword` with the grammar symbol, priority mark and paraphrases given (the
  /// first listed is the reading's first paraphrase).
  FinePOS_EX Add(const std::string& headword, const std::string& symbol,
                 std::vector<TestParaphrase> paraphrases, int priorityMark = 0);
  /// The reading and its first paraphrase.
  NodeReading AddReading(const std::string& headword, const std::string& symbol,
                         std::vector<TestParaphrase> paraphrases, int priorityMark = 0);
  /// A conjugated-form reading in `base`'s entry, based on `base`.
  FinePOS_EX AddForm(const std::string& symbol, const FinePOS_EX& base);

  Dictionary_EX& Dictionary() { return dictionary_; }

 private:
  Dictionary_EX dictionary_;
};

/// A chart put together by hand: edges, span cells and the sentence's words.
class TestChart : public TransferChart {
 public:
  struct Cell {
    bool keepEnglish = false;
    bool wordClassCategory = false;
    FinePOS_EX preferred;
  };

  explicit TestChart(std::vector<std::string> words);

  /// Adds an edge; the returned id stays valid as long as the chart.
  const void* AddEdge(ChartEdgeFacts edge);
  void SetTop(const void* edge) { top_ = edge; }
  Cell& CellOf(std::uint16_t spanBefore, std::uint16_t spanEnd) { return cells_[{spanBefore, spanEnd}]; }

  std::function<int(const FinePOS_EX&, const FinePOS_EX&)> compare = [](const FinePOS_EX&,
                                                                        const FinePOS_EX&) { return 1; };
  bool honorPriority2 = false;
  bool honorPriority5 = false;
  std::map<std::uint16_t, std::uint16_t> ruleLabels;

  std::size_t WordCount() const override { return words_.WordCount(); }
  TransferWord Word(std::size_t i) const override { return words_.Word(i); }
  const void* FirstTopLevelEdge() const override { return top_; }
  ChartEdgeFacts Edge(const void* edge) const override { return *static_cast<const ChartEdgeFacts*>(edge); }
  bool SpanKeepsEnglish(std::uint16_t spanBefore, std::uint16_t spanEnd) const override;
  bool IsWordClassCategory(std::uint16_t spanBefore, std::uint16_t spanEnd, std::int32_t code) const override;
  FinePOS_EX PreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd) const override;
  void SetPreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd,
                           const FinePOS_EX& reading) override;
  int CompareReadingsByDictionaryWeight(const FinePOS_EX& a, const FinePOS_EX& b) const override {
    return compare(a, b);
  }
  bool HonorsPriorityMark(int mark) const override;
  std::uint16_t RuleLabel(std::uint16_t ruleNumber) const override;

 private:
  WordListSentence words_;
  std::deque<ChartEdgeFacts> edges_;
  std::map<std::pair<std::uint16_t, std::uint16_t>, Cell> cells_;
  const void* top_ = nullptr;
};

/// The grammar code of a symbol name; fails the calling test when there is none.
std::int32_t Code(const std::string& symbol);

}  // namespace ej::testing

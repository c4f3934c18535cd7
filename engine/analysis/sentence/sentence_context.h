// Everything the engine knows about the one English sentence being translated: tokens, word
// records, marks, readings, the chart, the subject domains, the preference weights, the parse
// results, the transfer's alternatives table and the scratch memory of the analysis.
//
// Exactly one context is current at a time. Lookup, analysis and transfer reach the sentence
// through the current-sentence pointer, which is process-wide: every caller holds the
// translation-core lock (TranslationCoreGuard) while a context is current and while it uses one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/chart/chart_cell.h"
#include "engine/analysis/grammar/dictionary_preference_weights.h"
#include "engine/analysis/sentence/alternatives_table.h"
#include "engine/analysis/sentence/domain_profile.h"
#include "engine/analysis/sentence/scratch_arena.h"
#include "engine/analysis/sentence/sentence_word.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/entry.h"
#include "engine/pipeline/tokens/token.h"

namespace ej {

class TokenTextStore;

/// Called by the lookup for a word it does not find: its text, its start offset, the data.
using UnknownWordNote = void (*)(const char* text, std::uint16_t offset, void* data);

class SentenceContext {
 public:
  /// Bits of `flags`.
  static constexpr std::uint16_t kNoAlternatives = 0x0001;
  static constexpr std::uint16_t kQuickPassTaken = 0x0002;
  static constexpr std::uint16_t kQuickPath = 0x0004;

  explicit SentenceContext(DictionaryPreferenceWeights weights);
  SentenceContext(const SentenceContext&) = delete;
  SentenceContext& operator=(const SentenceContext&) = delete;
  /// Releases the analysis and every member. The current-sentence pointer is left as it was when
  /// another context is current (this context's chart is freed all the same) and is cleared
  /// otherwise.
  ~SentenceContext();

  /// Installs the punctuation pass's results and makes the context current for a new analysis;
  /// `quick` asks for the quick path in place of the chart.
  void AssignWords(const std::vector<SentenceWord>& newWords, const std::vector<WordSpan>& newSpans,
                   const std::vector<PlaceholderNote>& notes, bool quick);

  /// "{ " + the text of the tokens from the first word's to the last word's + " }"; a line
  /// break becomes one blank.
  std::string Bracket(std::uint16_t firstWord, std::uint16_t lastWord) const;

  /// Destroys the word records and spans, keeping their storage.
  void ClearWords();

  /// The cell of span (l, e); the chart must be allocated and the span inside it.
  ChartCell& Cell(std::size_t l, std::size_t e) { return cells[ChartCellIndex(l, e)]; }
  std::size_t CellCount() const { return cells ? ChartCellCount(wordCount) : 0; }

  /// Allocates a fresh chart of wordCount words (the lookup's first step), dropping an old one.
  void AllocateChart();

  // Members, in the order the engine reads them.
  std::uint8_t priorityA = 1;  // honour user entries of class 2
  std::uint8_t priorityB = 1;  // honour user entries of class 5
  std::uint8_t technical = 0;  // the sentence belongs to the technical domain
  const TokenTextStore* textStore = nullptr;
  std::vector<Token> tokens;
  std::uint16_t flags = 0;
  UnknownWordNote noteCallback = nullptr;
  void* noteData = nullptr;
  std::uint16_t wordCount = 0;
  void* bestTree = nullptr;  // the ranking's
  std::uint8_t resultFlag = 0;
  std::uint32_t parseNodeCount = 0;
  AlternativesTable alternatives;
  std::unique_ptr<ChartCell[]> cells;
  std::size_t parsedEdgeCount = 0;    // edges the last chart parse made
  std::vector<FinePOS_EX> entryList;  // the readings of the lexical edges
  float rankingValue = 0.0f;
  void* rankingRecords = nullptr;
  std::vector<SentenceWord> words;
  std::map<std::uint32_t, FinePOS_EX> lookupMap;
  // The lookup's shadow dictionaries of technical readings, one per technical kind code.
  std::map<std::uint16_t, Dictionary_EX> shadowDictionaries;
  std::vector<WordSpan> spans;
  std::vector<PlaceholderNote> placeholderNotes;
  std::vector<PosMark> marks;         // merged part-of-speech marks
  Dictionary_EX sentenceDictionaryA;  // kind 30003
  Dictionary_EX sentenceDictionaryB;  // kind 30002
  DomainProfile domains;
  DictionaryPreferenceWeights weights;
  std::vector<std::uint8_t> boundaryMarks;
  std::vector<std::uint8_t> commaMarks;
  ScratchArena nodeArena;
  ScratchArena cellArena;
  std::uint32_t analysisMode = 0;  // 0 full parse, 1 quick path

  /// Frees the chart and the analysis state held for this context (what ReleaseAnalysis does for
  /// the current one).
  void ReleaseOwnAnalysis();
  void ResetOwnChartCells();
  void ReleaseOwnChartEdges();
};

/// The current sentence, or null between sentences.
SentenceContext* CurrentSentence();
/// Makes a context current and points the transfer's alternatives-table pointer at its table
/// (null when it has no alternatives). Null makes no context current.
void MakeSentenceCurrent(SentenceContext* context);
/// Sets the current-sentence pointer only.
void SetCurrentSentence(SentenceContext* context);
/// The current context's word count; 0 when none is current.
std::uint16_t CurrentSentenceWordCount();

/// The transfer's pointer to the current sentence's alternatives table.
AlternativesTable* CurrentAlternativesTable();
void SetCurrentAlternativesTable(AlternativesTable* table);

/// On the current context (nothing when none is current): frees the chart, the word records and
/// the marks.
void ReleaseAnalysis();
/// On the current context: frees each cell's trees and feature store and the ranking's records.
void ResetChartCells();
/// On the current context: frees the cells' edge arrays and summaries and the cell arena.
void ReleaseChartEdges();

/// Allocates the transfer's alternatives table of a context before generation. Shrinks the width
/// when the heap or the block limit refuses a block; throws std::bad_alloc when fewer than two
/// blocks could be had or the width would fall below 2.
void AllocateAlternativesTable(SentenceContext& context);

/// The alternatives width (slots per node); 1 means no table. Process-wide.
std::uint16_t AlternativesWidth();
std::uint16_t SetWordAlternativesMode(std::uint16_t width);

}  // namespace ej

// What the sentence context asks of the transfer and of the ranking, which are built on top of
// it. Each stage installs its hooks when it starts; a missing hook does nothing.
#pragma once

#include <cstdint>

#include "engine/analysis/grammar/grammar_symbols.h"

namespace ej {

class SentenceContext;
struct AlternativesTable;
struct ChartCell;

struct SentenceTransferHooks {
  /// Frees the text and tree of every entry of the transfer's per-word table.
  void (*freeWordTrees)() = nullptr;
  /// A new sentence: the transfer's per-word table becomes empty.
  void (*resetWordTable)() = nullptr;
  /// Prepares a freshly allocated alternatives table (the lexical transfer's scores).
  void (*prepareAlternatives)(AlternativesTable& table) = nullptr;
  /// Frees a parse tree the alternatives table still holds.
  void (*freeParseTree)(void* tree) = nullptr;
};

struct SentenceRankingHooks {
  /// Frees the ranking's tree lists of one cell.
  void (*freeCellTrees)(ChartCell& cell) = nullptr;
  /// Frees the ranking's records of the sentence.
  void (*freeRankingRecords)(SentenceContext& context) = nullptr;
  /// Resets the parser's per-cell symbol index.
  void (*resetSymbolIndex)() = nullptr;
};

SentenceTransferHooks& TransferHooks();
SentenceRankingHooks& RankingHooks();

/// The symbol the ranking looks for over the whole sentence, and the edge flags it asks of it.
struct RankingGoal {
  GrammarCode symbol = sym::kS;
  std::uint8_t requiredFlags = 0;
};
RankingGoal& CurrentRankingGoal();

}  // namespace ej

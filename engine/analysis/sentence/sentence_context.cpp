/*
 * Keeps the process-wide pointers to the current sentence and its alternatives table, and runs a
 * sentence's life from word assignment to release. AssignWords makes a context current and drops
 * its old chart, AllocateChart then sizes a new one from wordCount, and AllocateAlternativesTable
 * needs parseNodeCount to be set. Release goes from cell contents to edges to the chart itself,
 * calling the ranking's hooks while the cells still exist. The free functions apply the same
 * release steps to the current context.
 */
#include "engine/analysis/sentence/sentence_context.h"

#include <new>
#include <utility>

#include "engine/analysis/sentence/sentence_transfer_hooks.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {
namespace {

SentenceContext* currentSentence = nullptr;
AlternativesTable* currentAlternatives = nullptr;
std::uint16_t alternativesWidth = 1;

Dictionary_EX NewSentenceDictionary(DictionaryKindCode kind) {
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  dictionary.SetKindCode(kind);
  return dictionary;
}

// The block limit and an exhausted heap fail alike; the text is the one callers report.
class AlternativesBadAlloc : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

// Sentence text and white space go into a bracket; marks, tags and the like do not. A
// single-byte token is of kind Byte, which is sentence text whatever its byte.
bool IsBracketText(Token t) { return IsSentenceTextKind(TokenKindOf(t)); }

}  // namespace

// A function-local static is built on the first call, so a stage can install hooks without
// depending on the order of static initialisation.
SentenceTransferHooks& TransferHooks() {
  static SentenceTransferHooks hooks;
  return hooks;
}

SentenceRankingHooks& RankingHooks() {
  static SentenceRankingHooks hooks;
  return hooks;
}

RankingGoal& CurrentRankingGoal() {
  static RankingGoal goal;
  return goal;
}

SentenceContext* CurrentSentence() { return currentSentence; }

void SetCurrentSentence(SentenceContext* context) { currentSentence = context; }

void MakeSentenceCurrent(SentenceContext* context) {
  // Both pointers move together here, so the alternatives pointer cannot keep naming the previous
  // sentence's table. SetCurrentSentence leaves that pointer alone.
  currentSentence = context;
  currentAlternatives = (context == nullptr || (context->flags & SentenceContext::kNoAlternatives))
                            ? nullptr
                            : &context->alternatives;
}

std::uint16_t CurrentSentenceWordCount() { return currentSentence ? currentSentence->wordCount : 0; }

AlternativesTable* CurrentAlternativesTable() { return currentAlternatives; }
void SetCurrentAlternativesTable(AlternativesTable* table) { currentAlternatives = table; }

std::uint16_t AlternativesWidth() { return alternativesWidth; }
std::uint16_t SetWordAlternativesMode(std::uint16_t width) {
  alternativesWidth = width;
  return width;
}

SentenceContext::SentenceContext(DictionaryPreferenceWeights weightsIn)
    : sentenceDictionaryA(NewSentenceDictionary(kSentenceDictionaryAKindCode)),
      sentenceDictionaryB(NewSentenceDictionary(kSentenceDictionaryBKindCode)),
      weights(std::move(weightsIn)) {}

SentenceContext::~SentenceContext() {
  TranslationCoreGuard guard;
  SentenceContext* const previous = currentSentence;
  // With no current context the per-word table may still hold this sentence's entries, so null
  // counts as owning it. When another context is current, the table is left to that one.
  const bool ownsPointer = previous == this || previous == nullptr;
  try {
    // Done even when another context is current, so that hooks called during the release find this
    // context through CurrentSentence.
    MakeSentenceCurrent(this);
    // The transfer's per-word table belongs to the current sentence: it is this one's only when
    // this context is (or may become) current.
    if (ownsPointer && TransferHooks().freeWordTrees) {
      TransferHooks().freeWordTrees();
    }
    ReleaseOwnAnalysis();
  } catch (...) {
    // The context is going away whatever its release raised; the rest is freed below.
  }
  if (ownsPointer) {
    MakeSentenceCurrent(nullptr);
  } else {
    // Restores the alternatives pointer as well, derived again from the previous context's flags.
    MakeSentenceCurrent(previous);
  }
  nodeArena.Release(false);
  cellArena.Release(false);
}

void SentenceContext::AssignWords(const std::vector<SentenceWord>& newWords,
                                  const std::vector<WordSpan>& newSpans,
                                  const std::vector<PlaceholderNote>& notes, bool quick) {
  words = newWords;
  spans = newSpans;
  placeholderNotes = notes;
  analysisMode = quick ? 1 : 0;
  MakeSentenceCurrent(this);
  // The chart goes before wordCount changes, because CellCount derives the length of the cell
  // array from wordCount.
  cells.reset();
  wordCount = 0;
  if (TransferHooks().resetWordTable) {
    TransferHooks().resetWordTable();
  }
  CurrentRankingGoal() = RankingGoal{};
  if (technical) {
    domains.SetKind(DomainProfile::kTechnical);
  }
  wordCount = static_cast<std::uint16_t>(words.size());
  if (analysisMode == 1) {
    flags |= kQuickPath;
  }
}

void SentenceContext::AllocateChart() {
  // Dropping the old chart first keeps two charts from being held at once and leaves cells null if
  // the allocation throws.
  cells.reset();
  cells = std::make_unique<ChartCell[]>(ChartCellCount(wordCount));
}

std::string SentenceContext::Bracket(std::uint16_t firstWord, std::uint16_t lastWord) const {
  std::string text = "{ ";
  // A word index out of range leaves only the two braces with two blanks between them.
  if (firstWord < words.size() && lastWord < words.size()) {
    const std::uint32_t firstSerial = SerialOf(words[firstWord].token);
    const std::uint32_t lastSerial = SerialOf(words[lastWord].token);
    bool inside = false;
    for (Token t : tokens) {
      // Words are matched to tokens by serial, so tokens lying between two words, such as white
      // space, are visited too.
      if (!inside && SerialOf(t) == firstSerial) {
        inside = true;
      }
      if (!inside) {
        continue;
      }
      if (IsBracketText(t)) {
        if (TokenKindOf(t) == tk::Newline) {
          text += ' ';
        } else if (IsSingleByteToken(t)) {
          text += static_cast<char>(ByteOf(t));
        } else if (textStore) {
          if (auto piece = textStore->TextOf(t)) {
            text += *piece;
          }
        }
      }
      // Tested after the text is added, so the last word is included; when first and last are the
      // same word, the loop ends after that one token.
      if (SerialOf(t) == lastSerial) {
        break;
      }
    }
  }
  text += " }";
  return text;
}

void SentenceContext::ClearWords() {
  words.clear();
  spans.clear();
}

void SentenceContext::ResetOwnChartCells() {
  if (!cells) {
    return;
  }
  const std::size_t count = CellCount();
  // The hooks run before the feature stores are released and the fragment fields cleared, so they
  // see the cells as the analysis left them.
  if (RankingHooks().freeCellTrees) {
    for (std::size_t i = 0; i < count; ++i) {
      RankingHooks().freeCellTrees(cells[i]);
    }
  }
  if (RankingHooks().freeRankingRecords) {
    RankingHooks().freeRankingRecords(*this);
  }
  if (RankingHooks().resetSymbolIndex) {
    RankingHooks().resetSymbolIndex();
  }
  for (std::size_t i = 0; i < count; ++i) {
    cells[i].features.Release();
    cells[i].fragmentCost = 0;
    cells[i].fragmentSplit = 0;
  }
}

void SentenceContext::ReleaseOwnChartEdges() {
  if (!cells) {
    return;
  }
  const std::size_t count = CellCount();
  for (std::size_t i = 0; i < count; ++i) {
    // Must come before the next two lines, which clear the edge pointer and count.
    cells[i].FreeLexicalEdges();
    cells[i].edges = nullptr;
    cells[i].edgeCount = 0;
    cells[i].summary = nullptr;
  }
  // Comes after the loop, when no cell's edges or summary pointer is left to refer to arena
  // memory.
  cellArena.Release(false);
}

void SentenceContext::ReleaseOwnAnalysis() {
  ResetOwnChartCells();
  ReleaseOwnChartEdges();
  // The chart goes last of the three because both steps above do nothing once cells is null.
  cells.reset();
  ClearWords();
  marks.clear();
  marks.shrink_to_fit();
}

void ReleaseAnalysis() {
  if (currentSentence) {
    currentSentence->ReleaseOwnAnalysis();
  }
}

void ResetChartCells() {
  if (currentSentence) {
    currentSentence->ResetOwnChartCells();
  }
}

void ReleaseChartEdges() {
  if (currentSentence) {
    currentSentence->ReleaseOwnChartEdges();
  }
}

void AllocateAlternativesTable(SentenceContext& context) {
  // Cleared first, so a context without alternatives leaves no table current.
  SetCurrentAlternativesTable(nullptr);
  if (context.flags & SentenceContext::kNoAlternatives) {
    return;
  }
  AlternativesTable& table = context.alternatives;
  SetCurrentAlternativesTable(&table);
  table.blocks.clear();
  // Stays 0 if anything below throws, so a half-built table is not marked ready.
  table.ready = 0;
  table.ComputeHeader(AlternativesWidth(), context.parseNodeCount);
  std::size_t i = 0;
  while (i < table.blockCount) {
    try {
      if (i >= AlternativesTable::kBlockLimit) {
        // Thrown inside the try so that reaching the limit takes the same narrowing path as a
        // failed allocation.
        throw AlternativesBadAlloc();
      }
      table.blocks.push_back(std::make_unique<std::uint8_t[]>(AlternativesTable::kBlockSize));
      ++i;
    } catch (const std::bad_alloc&) {
      // Here i is the number of blocks obtained. One is given up below, so fewer than two would
      // leave none.
      if (i < 2) {
        table.blocks.clear();
        throw;
      }
      // Give up the last block too, then narrow the records until the rest holds every node.
      table.blocks.pop_back();
      const std::size_t available = i - 1;
      std::uint16_t width = table.width;
      // For example, 350000 nodes at width 4 need 197 blocks of 1777 records. The limit stops at
      // 180, leaving 179 available; width 3 packs 2285 records per block and needs 154, so it
      // fits. Only this table is narrowed, not the process-wide width.
      do {
        if (width <= 2) {
          table.blocks.clear();
          throw;
        }
        --width;
        table.ComputeHeader(width, context.parseNodeCount);
      } while (table.blockCount > available);
      // Drops the surplus blocks. The rest are still zero-filled, so the new record size can be
      // applied to them without moving data.
      table.blocks.resize(table.blockCount);
      break;
    }
  }
  if (TransferHooks().prepareAlternatives) {
    TransferHooks().prepareAlternatives(table);
  }
  table.ready = 1;
}

}  // namespace ej

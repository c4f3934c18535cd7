/*
 * Fills the chart of the current sentence with readings, working on the shared SentenceContext
 * that CurrentSentence returns. Each start word is extended to longer and longer keys, and the
 * entries found become edges in the cell of that word range. Later passes work on what earlier
 * ones left in the cells and word flags, so the order of calls matters both at the end of
 * LookUpWordSequences and in LookUpSentenceWords. Case flags, for instance, are gathered on the
 * words during lookup and copied to the one-word cells near the end.
 */
#include "engine/lookup/sentence/sentence_word_lookup.h"

#include <vector>

#include "engine/analysis/chart/speed_limits.h"
#include "engine/dictionary/base/byte_string.h"
#include "engine/lookup/sentence/chart_access.h"
#include "engine/lookup/sentence/reading_filters.h"
#include "engine/lookup/sentence/span_readings.h"
#include "engine/lookup/sentence/special_words.h"
#include "engine/lookup/sentence/technical_readings.h"

namespace ej {
namespace {

// Word text that stands for a period: after the first word of a sequence it enters the key as "."
// and takes up one character of the headword.
constexpr const char* kPeriodPlaceholder = "zxjPRDor0";

bool BeginsWithZxj(const std::string& text) { return text.rfind("zxj", 0) == 0; }

// Flags are only added here, so a word matched by headwords of both kinds ends up with both flags.
void SetCaseFlag(SentenceWord& word, char c) {
  if (c >= 'A' && c <= 'Z') word.flags |= SentenceWord::kHeadwordCapital;
  if (c >= 'a' && c <= 'z') word.flags |= SentenceWord::kHeadwordSmall;
}

// Marks, for the words first to last, whether the headword found for them has a capital or a
// small letter there.
void MarkWordCase(std::vector<SentenceWord>& words, std::size_t first, std::size_t last,
                  const std::string& headword, const std::string& key) {
  // When headword and key differ only in case, their positions line up: for "New York" the cursor
  // moves from 0 past "New" to 3, skips the blank and reads "Y" at 4.
  if (StrEqualNoCase(headword.c_str(), key.c_str())) {
    std::size_t cursor = 0;
    for (std::size_t p = first; p <= last && cursor < headword.size(); ++p) {
      SetCaseFlag(words[p], headword[cursor]);
      cursor += (p > first && words[p].text == kPeriodPlaceholder) ? 1 : words[p].text.size();
      while (cursor < headword.size() && IsAsciiSpace(headword[cursor])) ++cursor;
    }
    return;
  }
  const char* cursor = headword.c_str();
  for (std::size_t p = first; p <= last;) {
    const std::string token = SplitWord(&cursor);
    if (token.empty()) break;
    SetCaseFlag(words[p], token[0]);
    // Words written without a blank between them share one headword token, so those before the
    // last of the group get the small-letter flag without a look at their own letters.
    while (p <= last && !words[p].SpaceAfter()) {
      words[p].flags |= SentenceWord::kHeadwordSmall;
      ++p;
    }
    ++p;  // over the word with the blank after it
  }
}

void RecordAllowedReadings(const Entry_EX& entry, std::uint16_t start, std::uint16_t extra) {
  std::vector<FinePOS_EX> readings;
  for (auto it = entry.FinePOSes(); !it.AtEnd(); it.Advance()) readings.push_back(it.Current());
  for (const FinePOS_EX& reading : readings) {
    if (FinePOSAllowedByLearning(reading)) RecordReading(reading, start, extra, false);
  }
}

std::uint16_t LookUpWordSequences(SentenceContext& context, const Dictionary_EX& stack,
                                  const Dictionary_EX& a, const Dictionary_EX& b) {
  std::vector<SentenceWord>& words = context.words;
  const std::size_t n = context.wordCount;
  for (std::size_t i = 0; i < n; ++i) {
    std::string key;
    for (std::size_t j = i; j < n; ++j) {
      const SentenceWord& w = words[j];
      if (j > i) {
        const SentenceWord& previous = words[j - 1];
        if (previous.SpaceAfter() || BeginsWithZxj(previous.text)) key += ' ';
      }
      if (j > i && w.text == kPeriodPlaceholder) {
        key += '.';
      } else {
        if (BeginsWithZxj(w.text) && !key.empty() && key.back() != ' ') key += ' ';
        key += w.text;
      }
      // No dictionary key is longer than a lookup takes; a longer sequence finds nothing.
      if (key.size() > kMaxLookupKeyLength) break;
      // A fresh hook per key starts with `further` false, so the sequence grows by another word
      // only if this very lookup reported longer keys.
      ReasonForFurtherLookupsHelper hook;
      std::vector<Entry_EX> entries;
      for (auto it = stack.Lookup(key, &hook); !it.AtEnd(); it.Advance()) entries.push_back(it.Current());
      std::uint16_t extra = static_cast<std::uint16_t>(j - i);
      // A closing period stays outside the reading: with "etc" as word 4 and "." as word 5, extra
      // drops from 1 to 0 and the edge covers word 4 alone. The test j > i keeps the unsigned
      // value from wrapping.
      if (j > i && (w.text == "." || w.text == kPeriodPlaceholder)) --extra;
      for (const Entry_EX& entry : entries) {
        const char* inPlace = entry.Rep()->HeadwordText();
        MarkWordCase(words, i, j, inPlace != nullptr ? std::string(inPlace) : entry.Headword(), key);
        RecordAllowedReadings(entry, static_cast<std::uint16_t>(i), extra);
      }
      if (!hook.further) break;
    }
  }
  for (const PlaceholderNote& note : context.placeholderNotes) {
    if (note.lastWord < note.firstWord || note.lastWord >= n) continue;
    for (auto it = stack.Lookup(note.text); !it.AtEnd(); it.Advance()) {
      RecordAllowedReadings(it.Current(), note.firstWord,
                            static_cast<std::uint16_t>(note.lastWord - note.firstWord));
    }
  }
  FilterCompanionTexts(context);
  DropUnusableReadings(context);
  ChooseCellPriorityReadings(context);
  AddAllCapitalWordReadings(context, a);
  // Tests which words have an edge over them and reads the flag set by AddAllCapitalWordReadings,
  // so it must follow the dictionary readings, their filters and that pass.
  const std::uint16_t unknown = LookUpSpecialWords(context, a, b);
  AdaptTechnicalReadings(context);
  return unknown;
}

void ShrinkCellEdges(SentenceContext& context) {
  ForEachCell(context, [](ChartCell& cell, std::uint16_t, std::uint16_t) {
    if (cell.lexicalCapacity == 0 || cell.edgeCount >= cell.lexicalCapacity) return;
    // At least one slot is kept, so an empty cell shrinks to capacity 1. Pointers into the old
    // edge array are invalid afterwards.
    const std::uint16_t size = std::max<std::uint16_t>(cell.edgeCount, 1);
    auto* edges = new ChartEdge[size];
    std::copy(cell.edges, cell.edges + cell.edgeCount, edges);
    delete[] cell.edges;
    cell.edges = edges;
    cell.lexicalCapacity = size;
  });
}

void SetCapitalisationBits(SentenceContext& context) {
  for (std::uint16_t w = 0; w < context.wordCount; ++w) {
    const SentenceWord& word = context.words[w];
    ChartCell& cell = context.Cell(0, w);
    if (!word.text.empty() && word.text[0] >= 'A' && word.text[0] <= 'Z') cell.flags |= cell::kCapitalInitial;
    if (word.flags & SentenceWord::kInnerCapital) cell.flags |= cell::kInnerCapital;
    if (word.flags & SentenceWord::kHeadwordCapital) cell.flags |= cell::kHeadwordCapital;
    if (word.flags & SentenceWord::kHeadwordSmall) cell.flags |= cell::kHeadwordSmall;
  }
}

}  // namespace

bool FinePOSAllowedByLearning(const FinePOS_EX& reading) {
  DictionaryLearningInterface_EX* learning = LearningOf(reading);
  // A reading whose dictionary has no learning data is allowed.
  return learning == nullptr || (learning->GetFinePOSMark(reading) & 1u) == 0;
}

std::uint16_t LookUpSentenceWords(std::uint8_t, Dictionary_EX stack, Dictionary_EX sentenceA,
                                  Dictionary_EX sentenceB) {
  SentenceContext& context = *CurrentSentence();
  const std::uint16_t n = context.wordCount;
  context.AllocateChart();
  ApplySpeedLimits(n);
  const std::uint16_t unknown = LookUpWordSequences(context, stack, sentenceA, sentenceB);
  // Appends the spans that AddSpanReadings reads next; that pass in turn needs the dictionary
  // edges in place, because it gives hyphen readings only to empty cells.
  FindHyphenSequences(context);
  AddSpanReadings(context, sentenceA);
  AddMarkedSpanReadings(context, sentenceA);
  ResolvePriorityReadings(context);
  if (context.flags & SentenceContext::kNoAlternatives) ApplyFixedPhraseReadings(context);
  CountSubjectDomains(context);
  DropOutOfDomainReadings(context);
  ShrinkCellEdges(context);
  SetCapitalisationBits(context);
  SuppressAdjunctCellCounts(context);
  return unknown;
}

}  // namespace ej

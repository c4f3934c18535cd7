/*
 * Gives readings to word ranges found by punctuation, capitals or the user's marks rather than by
 * a dictionary key. FindHyphenSequences turns the hyphen counts on the words into spans in the
 * context, and AddSpanReadings makes pseudo-entries for those and for capitalised runs.
 * MarkSpanExtents then looks at the edges present and flags cells that reach too far past either
 * end of a hyphen sequence. User marks take a separate path: their readings go into a cell's
 * forcedReadings instead of being recorded as edges.
 */
#include "engine/lookup/sentence/span_readings.h"

#include <vector>

#include "engine/analysis/chart/cell_walks.h"
#include "engine/analysis/chart/chart_readings.h"
#include "engine/lookup/derived/pseudo_entries.h"

namespace ej {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr const char* kHyphenNames[] = {"N_HYPHEN", "VI01_HYPHEN", "VT01_HYPHEN", "ADJ_HYPHEN", "ADV_HYPHEN"};

// Maps a mark's category to the pseudo-entry rows it forces. A verb mark yields an intransitive
// and a transitive row, and 129 yields three phrase rows; an unlisted category yields none, so its
// cell gets the region flag but no forced reading.
std::vector<const char*> MarkNames(std::uint8_t category) {
  switch (category) {
    case 1:
      return {"N_SETPOS"};
    case 2:
      return {"VI01_SETPOS", "VT01_SETPOS"};
    case 3:
      return {"ADJ_SETPOS"};
    case 4:
      return {"ADV_SETPOS"};
    case 5:
      return {"AUX_SETPOS"};
    case 6:
      return {"CONJ_SETPOS"};
    case 65:
      return {"NP_SETPOS"};
    case 66:
      return {"VP_SETPOS"};
    case 67:
      return {"PP_SETPOS"};
    case 68:
      return {"ADJP_SETPOS"};
    case 69:
      return {"ADVP_SETPOS"};
    case 129:
      return {"NP_SETPOS", "VP_SETPOS", "ADJP_SETPOS"};
    default:
      return {};
  }
}

void AddHyphenSequenceReading(const Dictionary_EX& a, const WordSpan& span, const char* name) {
  Paraphrase_EX p = MakePseudoEntry(a, "(hyphenseq)", span.text, name);
  FinePOS_EX f = p.Rep()->ParaphraseFinePOS(p.Position());
  // The weight grows with the number of words: a span from word 2 to word 6 has factor 5, while
  // the range passed to RecordReading is 4, the words after the first.
  ScalePValue(f, span.lastWord - span.firstWord + 1);
  RecordReading(f, span.firstWord, static_cast<std::uint16_t>(span.lastWord - span.firstWord), false);
}

void ClearDoneFlags(SentenceContext& context) {
  for (std::size_t i = 0; i < context.CellCount(); ++i) {
    context.cells[i].flags &= static_cast<std::uint16_t>(~cell::kDone);
  }
}

// For each hyphen sequence from s to e, finds the leftmost word from which an edge ends at s and
// the rightmost word at which an edge starting at e ends. Cells that end at s or start at e but
// reach beyond those words get kDone. With s = 3 and left = 2, the cells for words 0 to 3 and 1 to
// 3 are flagged.
void MarkSpanExtents(SentenceContext& context, const std::vector<std::uint16_t>& opens,
                     const std::vector<std::uint16_t>& closes) {
  const int n = context.wordCount;
  auto hasEdge = [&](int first, int last) {
    return context.Cell(static_cast<std::size_t>(last - first), static_cast<std::size_t>(last)).edgeCount > 0;
  };
  int lastRight = -1;
  int s = 0;
  while (s < n) {
    if (opens[static_cast<std::size_t>(s)] == 0) {
      ++s;
      continue;
    }
    int e = s + 1;
    while (e < n && closes[static_cast<std::size_t>(e)] == 0) ++e;
    if (e >= n) return;
    int left = -1;
    // Goes from the longest range to the shortest, so the first hit is the farthest reach.
    for (int k = s; k >= 0; --k) {
      if (hasEdge(s - k, s)) {
        left = s - k;
        break;
      }
    }
    // With no edge ending at s there is no reach to measure, so this sequence is passed over.
    if (left < 0) {
      s = e + 1;
      continue;
    }
    // The reach of this sequence runs into that of the one before. The blocking is then given up
    // for the whole sentence, flags already set included.
    if (left <= lastRight) {
      ClearDoneFlags(context);
      return;
    }
    int right = -1;
    for (int k = (n - 1) - e; k >= 0; --k) {
      if (hasEdge(e, e + k)) {
        right = e + k;
        break;
      }
    }
    if (right < 0) {
      s = e + 1;
      continue;
    }
    lastRight = right;
    // Another sequence opening within the right-hand reach ends the pass before this one is
    // blocked; flags set for earlier sequences stay.
    for (int w = e + 1; w <= right; ++w) {
      if (opens[static_cast<std::size_t>(w)] != 0) return;
    }
    for (int first = left - 1; first >= 0; --first) {
      context.Cell(static_cast<std::size_t>(s - first), static_cast<std::size_t>(s)).flags |= cell::kDone;
    }
    for (int last = right + 1; last < n; ++last) {
      context.Cell(static_cast<std::size_t>(last - e), static_cast<std::size_t>(last)).flags |= cell::kDone;
    }
    s = right + 1;
  }
}

}  // namespace

void ScalePValue(const FinePOS_EX& reading, int factor) {
  const int v = reading.Rep()->PValue(reading.Position(), false);
  const long product = static_cast<long>(v) * factor;
  reading.Rep()->SetPValue(reading.Position(),
                           product < -32768 ? std::int16_t(-32768) : static_cast<std::int16_t>(product),
                           false);
}

void FindHyphenSequences(SentenceContext& context) {
  int open = -1;
  int digits = 0;
  for (std::uint16_t i = 0; i < context.wordCount; ++i) {
    const SentenceWord& w = context.words[i];
    if (w.hyphenChainsStarting != 0) {
      open = i;
      digits = 0;
    }
    if (open >= 0) {
      // Counts digits over all words from the opening one to the closing one.
      for (char c : w.text) digits += IsDigit(c) ? 1 : 0;
    }
    if (w.hyphenChainsEnding != 0 && open >= 0) {
      const SentenceWord& o = context.words[static_cast<std::size_t>(open)];
      if (!o.text.empty() && !w.text.empty() && IsAsciiAlnum(o.text[0]) && IsAsciiAlnum(w.text[0])) {
        WordSpan span;
        // "F-16" is numeric by its two digits, and "3-D" because it opens with a digit and ends in
        // a word shorter than 3 characters. "4-door" has one digit and a longer last word, so it
        // is an ordinary sequence.
        span.kind = (digits > 1 || (IsDigit(o.text[0]) && w.text.size() < 3)) ? kNumericHyphenSequenceSpan
                                                                              : kHyphenSequenceSpan;
        span.text = context.Bracket(static_cast<std::uint16_t>(open), i);
        span.firstWord = static_cast<std::uint16_t>(open);
        span.lastWord = i;
        context.spans.push_back(span);
      }
      open = -1;
    }
  }
}

void AddSpanReadings(SentenceContext& context, const Dictionary_EX& a) {
  const std::size_t n = context.wordCount;
  std::vector<std::uint16_t> opens(n, 0);
  std::vector<std::uint16_t> closes(n, 0);
  for (const WordSpan& span : context.spans) {
    if (span.firstWord > span.lastWord || span.lastWord >= n) continue;
    if (span.kind == kHyphenSequenceSpan || span.kind == kNumericHyphenSequenceSpan) {
      // Counted before the check for existing edges, because the blocking applies also to
      // sequences a dictionary has already read.
      ++opens[span.firstWord];
      ++closes[span.lastWord];
      if (context.Cell(span.lastWord - span.firstWord, span.lastWord).edgeCount != 0) continue;
      if (span.kind == kNumericHyphenSequenceSpan) {
        AddHyphenSequenceReading(a, span, "N_HYPHEN");
      } else {
        for (const char* name : kHyphenNames) AddHyphenSequenceReading(a, span, name);
      }
    } else if (span.kind == WordSpan::kCapitalisedRun) {
      Paraphrase_EX p = MakePseudoEntry(a, "(capseq)", "", "N_CAPSEQ");
      FinePOS_EX f = p.Rep()->ParaphraseFinePOS(p.Position());
      // The factor here is one less than the number of words: 2 for a run of three.
      ScalePValue(f, span.lastWord - span.firstWord);
      RecordReading(f, span.firstWord, static_cast<std::uint16_t>(span.lastWord - span.firstWord), true);
    }
  }
  // Comes last because it measures reach by the edges recorded up to this point.
  MarkSpanExtents(context, opens, closes);
}

void AddMarkedSpanReadings(SentenceContext& context, const Dictionary_EX& a) {
  const std::uint16_t n = context.wordCount;
  if (n == 0) return;
  for (const PosMark& mark : context.marks) {
    std::uint16_t s = 0;
    std::uint16_t e = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
      // Marks hold text positions, so they are matched against the start and end positions of the
      // words to get word indexes.
      if (context.words[i].start == mark.first) {
        s = i;
        break;
      }
    }
    for (std::uint16_t i = 0; i < n; ++i) {
      if (context.words[i].end == mark.last) {
        e = i;
        break;
      }
    }
    // A mark that names no span of words touches no cell.
    if (s > e) continue;
    ChartCell& c = context.Cell(e - s, e);
    c.flags |= cell::kRegion;
    c.markCode = mark.code;
    ForEachRelatedCell(static_cast<std::uint16_t>(e - s), e, {true, true, false, false},
                       [](std::uint16_t k, std::uint16_t j) {
                         ClearCell(k, j);
                         return 0;
                       });
    for (const char* name : MarkNames(mark.Category())) {
      Paraphrase_EX p = MakePseudoEntry(a, "SETPOS_DEF", "", name);
      c.forcedReadings.push_back(p.Rep()->ParaphraseFinePOS(p.Position()));
    }
  }
}

}  // namespace ej

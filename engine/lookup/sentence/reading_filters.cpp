/*
 * Thins out the chart of a sentence once its cells hold the readings found, and marks what is
 * left. Most passes walk the cells and remove edges in place; they share the cells, domains and
 * weights of the context. ChooseCellPriorityReadings has to run before ResolvePriorityReadings,
 * which works only from the priority reading stored in a cell, and both rank readings with
 * CompareReadingsByDictionaryWeight. The functions that reach cells without a context argument
 * need the sentence to have been made current first.
 */
#include "engine/lookup/sentence/reading_filters.h"

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/chart/cell_walks.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/lookup/sentence/chart_access.h"

namespace ej {
namespace {

// Names that need no partner in the chart: FilterCompanionTexts keeps a reading that asks for one
// of these even when no reading supplies it.
constexpr const char* kCompanionNames[] = {
    "as_clause",
    "by_year",
    "during_year",
    "for_sake",
    "from_into",
    "from_through",
    "from_till",
    "from_to",
    "in_age",
    "in_behalf",
    "in_month_year",
    "in_year",
    "of_year",
    "on_behalf",
    "on_day_mo_year",
    "on_day_month_year",
    "through_month_year",
    "through_year",
    "time_mo_year",
    "two_and_two",
    "wherever",
};

const std::set<std::string>& CompanionNames() {
  static const std::set<std::string> names(std::begin(kCompanionNames), std::end(kCompanionNames));
  return names;
}

// One set of switches for the whole process, all on at first; a change applies to every sentence
// handled afterwards.
std::array<bool, 3>& TheySwitches() {
  static std::array<bool, 3> switches{true, true, true};
  return switches;
}

// Only ASCII small letters count. An empty string starts with its terminator and answers false, so
// empty fields ask for nothing.
bool BeginsSmall(const char* text) { return text[0] >= 'a' && text[0] <= 'z'; }

// Returns a copy on both paths, so the strings do not depend on the edge staying in its cell.
FormStringSet FormStringsOf(const FinePOS_EX& reading) {
  FormStringSet strings;
  if (const FormStringSet* inPlace = reading.Rep()->FormStringsInPlace(reading.Position())) return *inPlace;
  reading.Rep()->FormStrings(strings, reading.Position());
  return strings;
}

// Variants 1 to 3 depend on switches 0 to 2, higher ones are refused and lower ones pass. A
// preferred paraphrase outside the active domains still passes if it has a learned count.
bool ParaphraseUsable(const SentenceContext& context, DictionaryLearningInterface_EX& learning,
                      const Paraphrase_EX& paraphrase) {
  if (learning.GetParaphraseMark(paraphrase) & 1u) return false;
  const int variant = paraphrase.Rep()->ParaphraseVariant(paraphrase.Position());
  if (variant >= 1 && variant <= 3 && !TheyTranslationSwitchOn(variant - 1)) return false;
  if (variant > 3) return false;
  if (paraphrase.Rep()->ParaphrasePreferred(paraphrase.Position()) &&
      !context.domains.ParaphraseInActiveDomain(paraphrase) && learning.GetParaphraseCount(paraphrase) == 0) {
    return false;
  }
  return true;
}

// The priority reading held by a cell, or null.
const FinePOS_EX* PriorityOf(const ChartCell& cell) {
  return cell.priorityReading ? &cell.priorityReading->Handle() : nullptr;
}

}  // namespace

bool TheyTranslationSwitchOn(int which) { return which >= 0 && which < 3 && TheySwitches()[which]; }

void SetTheyTranslation(std::uint16_t code) {
  if (code < 41 || code > 44) return;
  TheySwitches() = {code == 41 || code == 42, code == 41 || code == 43, code == 41 || code == 44};
}

void FilterCompanionTexts(SentenceContext& context) {
  // The names are collected from the whole chart before anything is dropped. The set is not
  // updated during the removal, so a reading dropped here still counts as a companion for others.
  std::set<std::string> present;
  ForEachCell(context, [&](ChartCell& cell, std::uint16_t, std::uint16_t) {
    for (std::size_t e = 0; e < cell.edgeCount; ++e) {
      const FormStringSet strings = FormStringsOf(ReadingOf(cell.edges[e]));
      if (BeginsSmall(strings.field[0].data())) present.insert(strings.field[0].data());
    }
  });
  DropEdges(context, [&](const ChartEdge& edge) {
    const FormStringSet strings = FormStringsOf(ReadingOf(edge));
    // The first field of a reading is itself in the set when it begins small, so in effect only
    // the later fields can cause a removal.
    for (const FormStringField& field : strings.field) {
      if (BeginsSmall(field.data()) && !present.contains(field.data()) &&
          !CompanionNames().contains(field.data())) {
        return true;
      }
    }
    return false;
  });
}

void DropUnusableReadings(SentenceContext& context) {
  DropEdges(context, [&](const ChartEdge& edge) {
    const FinePOS_EX& reading = ReadingOf(edge);
    DictionaryLearningInterface_EX* learning = LearningOf(reading);
    // Without a learning service there is nothing to judge the paraphrases by, and the reading
    // stays. With one, a reading that has no paraphrase at all is dropped.
    if (learning == nullptr) return false;
    for (auto it = reading.Paraphrases(); !it.AtEnd(); it.Advance()) {
      if (ParaphraseUsable(context, *learning, it.Current())) return false;
    }
    return true;
  });
}

// Suited to an a of class 2 or 5, as the callers here pass: for another class the answer is -1
// even against an equal b. Weights decide between two readings of class 5, and for a class 2
// reading against anything but class 5.
int CompareReadingsByDictionaryWeight(const SentenceContext& context, const FinePOS_EX* a,
                                      const FinePOS_EX* b) {
  if (b == nullptr) return a != nullptr ? 1 : 0;
  if (a == nullptr) return -1;
  const int ca = EffectiveReadingClass(context, *a);
  const int cb = EffectiveReadingClass(context, *b);
  if (ca == 5) {
    if (cb != 5) return 1;
  } else if (ca == 2) {
    if (cb == 5) return -1;
  } else {
    return -1;
  }
  const double wa = context.weights.WeightOf(static_cast<std::uint16_t>(KindCodeOf(*a)));
  const double wb = context.weights.WeightOf(static_cast<std::uint16_t>(KindCodeOf(*b)));
  // Truncation makes weights less than one apart a tie: 1.0 against 1.5 gives 0, while 1.0 against
  // 3.0 gives 2 in favour of a.
  return static_cast<int>(std::trunc(wb - wa));
}

void ChooseCellPriorityReadings(SentenceContext& context) {
  ForEachCell(context, [&](ChartCell& cell, std::uint16_t, std::uint16_t) {
    for (std::size_t e = cell.edgeCount; e-- > 0;) {
      const FinePOS_EX& reading = ReadingOf(cell.edges[e]);
      const int c = EffectiveReadingClass(context, reading);
      if (c != 2 && c != 5) continue;
      // Only a strictly better reading replaces the stored one, so in a tie the edge nearer the
      // end of the cell wins, and a reading stored earlier is kept.
      if (!cell.priorityReading ||
          CompareReadingsByDictionaryWeight(context, &reading, PriorityOf(cell)) > 0) {
        cell.priorityReading = FinePOSHandleBox::Make(reading);
      }
    }
  });
}

// Works greedily: best[s] is the end word of the strongest class 5 reading that starts at word s.
// Each round takes the strongest of these, clears the cells that compete with its span and
// corrects best for the starts affected, until no start has a candidate.
void ResolvePriorityReadings(SentenceContext& context) {
  const int n = context.wordCount;
  if (n == 0) return;
  constexpr int kNone = -1;
  std::vector<int> best(static_cast<std::size_t>(n), kNone);
  // Cells are addressed by extra length and end word, so the span of words 2 to 4 is Cell(2, 4).
  auto classFive = [&](int s, int e) -> const FinePOS_EX* {
    const ChartCell& cell = context.Cell(static_cast<std::size_t>(e - s), static_cast<std::size_t>(e));
    const FinePOS_EX* p = PriorityOf(cell);
    return p != nullptr && EffectiveReadingClass(context, *p) == 5 ? p : nullptr;
  };
  for (int k = 0; k < n; ++k) {
    for (int e = k; e < n; ++e) {
      const int s = e - k;
      const FinePOS_EX* p = classFive(s, e);
      if (p == nullptr) continue;
      if (best[s] == kNone) {
        best[s] = e;
        continue;
      }
      const int c = CompareReadingsByDictionaryWeight(context, p, classFive(s, best[s]));
      // In a tie the longer span wins: with equal readings ending at words 3 and 5, best becomes
      // 5.
      if (c > 0 || (c == 0 && e > best[s])) best[s] = e;
    }
  }
  for (;;) {
    int s = kNone;
    for (int i = 0; i < n; ++i) {
      if (best[i] == kNone) continue;
      // The strict comparison leaves a tie to the leftmost start.
      if (s == kNone ||
          CompareReadingsByDictionaryWeight(context, classFive(i, best[i]), classFive(s, best[s])) > 0) {
        s = i;
      }
    }
    if (s == kNone) return;
    const int e = best[s];
    // Copied, so that the comparisons after the clearing do not rest on a pointer into a cell.
    const FinePOS_EX priority = *classFive(s, e);
    ForEachRelatedCell(static_cast<std::uint16_t>(e - s), static_cast<std::uint16_t>(e),
                       {true, true, true, false}, [](std::uint16_t k, std::uint16_t j) {
                         ClearCell(k, j);
                         return 0;
                       });
    // Starts inside the chosen span are given up, and earlier starts may only use ends before it.
    // With words 3 to 5 chosen, best[3] to best[5] are emptied and best[1] is sought again among
    // ends 1 and 2, the longer one winning a tie.
    for (int i = 0; i <= e; ++i) {
      if (best[i] != kNone && best[i] >= s) best[i] = kNone;
      if (i < s) {
        best[i] = kNone;
        for (int d = i; d < s; ++d) {
          const FinePOS_EX* p = classFive(i, d);
          if (p == nullptr) continue;
          if (best[i] == kNone || CompareReadingsByDictionaryWeight(context, p, classFive(i, best[i])) >= 0) {
            best[i] = d;
          }
        }
      }
    }
    ChartCell& cell = context.Cell(static_cast<std::size_t>(e - s), static_cast<std::size_t>(e));
    const auto p = static_cast<GrammarCode>(priority.Rep()->POSCode(priority.Position()));
    for (std::size_t x = cell.edgeCount; x-- > 0;) {
      const FinePOS_EX& reading = ReadingOf(cell.edges[x]);
      const auto r = static_cast<GrammarCode>(reading.Rep()->POSCode(reading.Position()));
      // Beside the priority reading itself, readings whose class derives from its word class may
      // stay in the cell.
      if (reading == priority || IsSymbolOfDerivedClass(r, p)) continue;
      RemoveChartEdge(cell, x);
    }
  }
}

void ApplyFixedPhraseReadings(SentenceContext& context) {
  const int n = context.wordCount;
  // Longest spans come first, so a phrase empties the cells of shorter phrases inside it before
  // the loop reaches them, and those no longer count as fixed.
  for (int k = n - 1; k >= 0; --k) {
    for (int j = k; j < n; ++j) {
      ChartCell& cell = context.Cell(static_cast<std::size_t>(k), static_cast<std::size_t>(j));
      bool fixed = false;
      for (std::size_t e = 0; e < cell.edgeCount && !fixed; ++e) {
        fixed = EffectiveReadingClass(context, ReadingOf(cell.edges[e])) == 4;
      }
      if (!fixed) continue;
      if (ChartSpanHasFlag(static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(j),
                           cell::kFixedPhraseReading | cell::kRegion)) {
        continue;
      }
      for (int kk = 0; kk < k; ++kk) {
        // Covers the shorter spans lying wholly inside. For k 2 and j 5, words 3 to 5, the single
        // words end at 3 to 5 and the pairs at 4 and 5.
        for (int jj = j - k + kk; jj <= j; ++jj) {
          ChartCell& inner = context.Cell(static_cast<std::size_t>(kk), static_cast<std::size_t>(jj));
          inner.edgeCount = 0;  // the priority readings stay
        }
      }
      cell.flags |= cell::kFixedPhrase;
      for (std::size_t e = cell.edgeCount; e-- > 0;) {
        if (EffectiveReadingClass(context, ReadingOf(cell.edges[e])) != 4) RemoveChartEdge(cell, e);
      }
    }
  }
}

void CountSubjectDomains(SentenceContext& context) {
  ForEachCell(context, [&](ChartCell& cell, std::uint16_t, std::uint16_t) {
    // Most cells of a long sentence hold no reading: they count nothing.
    if (cell.edgeCount == 0) return;
    // Keeps the highest value per domain, so that several readings of one cell do not add up:
    // values 2 and 3 for the same domain count 3, not 5. Domains start at 1, hence the extra slot.
    std::array<std::int32_t, DomainProfile::kDomainCount + 1> strongest{};
    for (std::size_t e = 0; e < cell.edgeCount; ++e) {
      for (const CodePair& pair : ReadingOf(cell.edges[e]).CodePairs()) {
        // A domain outside 1 to 58 is damaged data: skipped, never counted out of place.
        if (pair.domain < 1 || pair.domain > DomainProfile::kDomainCount) continue;
        strongest[pair.domain] = std::max<std::int32_t>(strongest[pair.domain], pair.value);
      }
    }
    for (int d = 1; d <= DomainProfile::kDomainCount; ++d) {
      // A value is added in single steps; zero or a negative one adds nothing.
      for (std::int32_t v = 0; v < strongest[static_cast<std::size_t>(d)]; ++v) context.domains.AddCount(d);
    }
  });
}

void DropOutOfDomainReadings(SentenceContext& context) {
  DropEdges(context, [&](const ChartEdge& edge) {
    const FinePOS_EX& reading = ReadingOf(edge);
    if (!reading.Rep()->FinePOSPreferred(reading.Position())) return false;
    if (context.domains.EntryInActiveDomain(reading)) return false;
    DictionaryLearningInterface_EX* learning = LearningOf(reading);
    // Here a missing learning service means removal, unlike in DropUnusableReadings: only a
    // learned count can save a preferred reading outside the active domains.
    return learning == nullptr || learning->GetFinePOSCount(reading) == 0;
  });
}

bool IsAdjunctReading(const FinePOS_EX& reading) {
  const int code = reading.Rep()->POSCode(reading.Position());
  // Inner rule codes have no symbol name: they are no word class, so never an adjunct.
  if (code < 0 || code >= kFirstInnerNodeCode) return false;
  const std::string name = GrammarSymbolName(static_cast<GrammarCode>(code));
  // Must precede the test for "ADJ", which is also the beginning of "ADJUNCT" and would answer
  // false.
  if (name.rfind("ADJUNCT", 0) == 0) return true;
  if (name == "PP" || name.rfind("ADJ", 0) == 0 || name.rfind("ADV", 0) == 0) return false;
  if (name.size() == 4 && (name.rfind("VI", 0) == 0 || name.rfind("VT", 0) == 0) && std::isdigit(name[2]) &&
      std::isdigit(name[3])) {
    return false;
  }
  // A noun counts as an adjunct only through the inflection code of its first paraphrase; without
  // a paraphrase it does not. Names that no test here catches answer true.
  if (name == "N" || name == "N1" || name == "N2") {
    auto it = reading.Paraphrases();
    return !it.AtEnd() && it.Current().Rep()->ParaphraseInflectionCode(it.Current().Position()) == 49;
  }
  return true;
}

void SuppressAdjunctCellCounts(SentenceContext& context) {
  const int n = context.wordCount;
  for (int k = n - 1; k >= 0; --k) {
    for (int j = k; j < n; ++j) {
      ChartCell& cell = context.Cell(static_cast<std::size_t>(k), static_cast<std::size_t>(j));
      bool adjunct = false;
      for (std::size_t e = 0; e < cell.edgeCount && !adjunct; ++e) {
        adjunct = cell.edges[e].kind == ChartEdge::kReading && IsAdjunctReading(ReadingOf(cell.edges[e]));
      }
      if (!adjunct) continue;
      // One adjunct is enough to suppress the learned counts of all readings in the cell, not just
      // its own. Edges of other kinds are passed over.
      for (std::size_t e = 0; e < cell.edgeCount; ++e) {
        if (cell.edges[e].kind != ChartEdge::kReading) continue;
        const FinePOS_EX& reading = ReadingOf(cell.edges[e]);
        if (DictionaryLearningInterface_EX* learning = LearningOf(reading))
          learning->SuppressFinePOSCount(reading);
      }
    }
  }
}

}  // namespace ej

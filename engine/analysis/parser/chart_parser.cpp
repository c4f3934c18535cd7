/*
 * Parses a sentence bottom-up over a chart in which cell (l, e) holds the edges for the l + 1
 * words ending at word e. ParseChart runs one ChartParse, which takes flagged regions from short
 * to long and the whole sentence last, so smaller spans are finished before larger ones read them.
 * ProcessCell gathers edges in a shared work area keyed by symbol: readings, pairs from two
 * smaller cells, then unary rules. It writes the survivors to the cell as a flat array with a
 * summary, which larger spans read. Exceeding an edge limit ends the parse with HitLimitException.
 */
#include "engine/analysis/parser/chart_parser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/chart/speed_limits.h"
#include "engine/analysis/features/feature_store.h"
#include "engine/analysis/features/feature_unification.h"
#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/analysis/parser/lexical_readings.h"
#include "engine/analysis/scoring/analysis_progress.h"
#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/analysis/sentence/sentence_context.h"

namespace ej {
namespace {

// A pending group is left out of the final array. In an unmarked cell it is waiting for
// PruneByBeam to accept it; in a marked cell it has not yet been tied to the mark.
constexpr std::uint8_t kPending = 0x01;
constexpr std::uint8_t kVisited = 0x02;
constexpr std::uint8_t kClosed = 0x04;           // its unary rules have been applied
constexpr std::uint16_t kMixedVectors = 0x0002;  // summary flag: the combined vector is no quick test

// Edges with the same key, the same bits under 0x90 and an equal feature vector share one group,
// and so act as one edge in larger spans. The representative holds the shared vector and the best
// score. The serial identifies the group while its place in the vectors shifts.
struct EdgeGroup {
  ChartEdge representative;
  std::vector<ChartEdge> alternatives;  // every edge of the group once a second one was packed
  std::uint16_t serial = 0;
  std::uint8_t flags = 0;
  std::uint16_t firstPosition = 0;  // in the final array
};

struct SymbolEntry {
  std::uint16_t key = 0;
  std::vector<EdgeGroup> groups;
  // Offset of the bitwise OR of the groups' vectors, used as a quick test for the whole symbol.
  // When some vector could not be merged into it, mixed is set and the test is skipped.
  std::uint16_t combinedOffset = 0;
  bool mixed = false;
};

struct BeamEntry {
  float score;
  std::uint16_t key;
  std::uint16_t serial;
};

// The per-cell work areas, reset after every cell and kept for the next.
struct CellWork {
  // Sorted by key up to entryCount. Slots beyond that are spare, kept for their storage, so a
  // search must stop at entryCount and not at entries.end().
  std::vector<SymbolEntry> entries;
  std::size_t entryCount = 0;
  std::vector<BeamEntry> beam;
  std::vector<CellSummaryEntry> summary;  // built here, then copied into the cell's arena
  bool beamOn = false;
  bool marked = false;
  bool inClosure = false;
  std::uint16_t nextSerial = 0;
  ChartCell* cell = nullptr;
  std::uint16_t startWord = 0;

  void Reset() {
    for (std::size_t i = 0; i < entryCount; ++i) {
      entries[i].groups.clear();
    }
    entryCount = 0;
    beam.clear();
    beamOn = false;
    marked = false;
    inClosure = false;
    nextSerial = 0;
  }
};

bool CanCombine(const ChartCell& cell) {
  return !cell.HasFlag(cell::kDone) && cell.edgeCount != 0 && cell.summary != nullptr;
}

const CompiledGrammar& Grammar() { return CurrentGrammar(); }

int CompareVectors(const std::uint16_t* a, const std::uint16_t* b) {
  if (a == nullptr || b == nullptr) {
    return (a != nullptr) - (b != nullptr);
  }
  const std::size_t na = FeatureVectorWords(a);
  const std::size_t nb = FeatureVectorWords(b);
  if (a[0] != b[0]) {
    return a[0] < b[0] ? -1 : 1;
  }
  for (std::size_t i = 1; i < na && i < nb; ++i) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

const std::uint16_t* VectorAt(const ChartCell& cell, std::uint16_t offset) {
  return cell.features.At(offset);
}

// Orders groups by (flags AND 0x90, vector).
int CompareGroup(const ChartCell& cell, const EdgeGroup& g, std::uint8_t flags, const std::uint16_t* vector) {
  const int fa = g.representative.flags & 0x90;
  const int fb = flags & 0x90;
  if (fa != fb) {
    return fa < fb ? -1 : 1;
  }
  return CompareVectors(VectorAt(cell, g.representative.featureOffset), vector);
}

// The edges of one summary entry: the run of its key in the cell's final array.
struct KeyRun {
  const CellSummaryEntry* entry;
  std::uint16_t first;
};

// The first edge of a group stands for the group in larger spans, with the group's best score.
float GroupScore(const ChartCell& cell, std::uint16_t first) {
  float best = cell.edges[first].score;
  // FinalizeCell sets kGroupContinues on all edges of a group but the last. With edges 5, 6 and 7
  // in one group, the flag on 5 and 6 leads the loop through to 7.
  for (std::uint16_t i = first; i < cell.edgeCount && (cell.edges[i].flags & ChartEdge::kGroupContinues);) {
    ++i;
    best = std::max(best, cell.edges[i].score);
  }
  return best;
}

bool QuickTest(const ChartCell& cell, const CellSummaryEntry& s,
               const std::array<std::uint16_t, 3>& constraints) {
  // The combined vector is an OR, so passing proves nothing about a single edge, and the edges are
  // still tested one by one. A mixed vector leaves some groups out and cannot be used to refuse
  // them.
  if (s.flags & kMixedVectors) {
    return true;
  }
  return FeaturesMeetRequired(Grammar(), constraints, VectorAt(cell, s.featureOffset));
}

// One parse of the current sentence: the per-cell work areas, reset after every cell and kept
// for the next, the edges made so far and which cells may still combine. Nothing of it outlives
// the parse, so parses never share state.
class ChartParse {
 public:
  explicit ChartParse(SentenceContext& context) : context_(context) {}

  void Run();
  std::size_t edgeCount() const { return sentenceEdges_; }

 private:
  SymbolEntry& EntryFor(std::uint16_t key, bool* created) {
    auto begin = work_.entries.begin();
    auto end = begin + static_cast<std::ptrdiff_t>(work_.entryCount);
    auto it =
        std::lower_bound(begin, end, key, [](const SymbolEntry& e, std::uint16_t k) { return e.key < k; });
    *created = false;
    if (it != end && it->key == key) {
      return *it;
    }
    const std::size_t at = static_cast<std::size_t>(it - begin);
    if (work_.entryCount == work_.entries.size()) {
      work_.entries.emplace_back();
    }
    // Move the entry past the end into place, keeping the storage of the groups it holds.
    SymbolEntry spare = std::move(work_.entries[work_.entryCount]);
    // With keys 10, 20 and 40 in use, key 30 has at = 2: the entry for 40 moves to index 3 and the
    // spare slot, taken out beforehand, goes to index 2. References to entries from before this
    // call may now name another symbol.
    for (std::size_t i = work_.entryCount; i > at; --i) {
      work_.entries[i] = std::move(work_.entries[i - 1]);
    }
    spare.key = key;
    spare.groups.clear();
    spare.combinedOffset = 0;
    spare.mixed = false;
    work_.entries[at] = std::move(spare);
    ++work_.entryCount;
    *created = true;
    return work_.entries[at];
  }

  SymbolEntry* FindEntry(std::uint16_t key) {
    auto begin = work_.entries.begin();
    auto end = begin + static_cast<std::ptrdiff_t>(work_.entryCount);
    auto it =
        std::lower_bound(begin, end, key, [](const SymbolEntry& e, std::uint16_t k) { return e.key < k; });
    return (it != end && it->key == key) ? &*it : nullptr;
  }

  void BeamInsert(EdgeGroup& group, std::uint16_t key, bool replacing) {
    if (!work_.beamOn) {
      return;
    }
    const SpeedLimits& limits = CurrentSpeedLimits();
    // Symbols from 30000 on return before kPending is set, so with pruning enabled the beam does
    // not drop them.
    if (limits.pruneEnabled && key >= 30000) {
      return;
    }
    // Set before the score is looked at, so a group that finds no place in the beam, or is later
    // pushed out of it, stays pending and is not written unless the closure packs an edge into it.
    group.flags |= kPending;
    if (replacing) {
      for (std::size_t i = work_.beam.size(); i-- > 0;) {
        if (work_.beam[i].key == key && work_.beam[i].serial == group.serial) {
          work_.beam.erase(work_.beam.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
    }
    const float score = group.representative.score;
    // The list runs from best to worst, and a tie goes after its equals. With a limit of 3 and
    // scores 9, 7, 5, a new 8 gives 9, 8, 7 and the 5 falls off.
    auto place = std::find_if(work_.beam.begin(), work_.beam.end(),
                              [&](const BeamEntry& b) { return b.score < score; });
    const std::size_t at = static_cast<std::size_t>(place - work_.beam.begin());
    if (at >= limits.pruneEdgeCount) {
      return;
    }
    work_.beam.insert(place, BeamEntry{score, key, group.serial});
    if (work_.beam.size() > limits.pruneEdgeCount) {
      work_.beam.pop_back();
    }
  }

  void PackEdge(EdgeGroup& group, std::uint16_t key, const ChartEdge& edge, bool ready) {
    // A pruned group comes back when a unary rule derives it again. The sweep in UnaryClosure then
    // finds it no longer pending and applies its rules as well.
    if (work_.inClosure && !work_.marked && (group.flags & kPending)) {
      group.flags &= static_cast<std::uint8_t>(~kPending);
    }
    if (group.alternatives.empty()) {
      group.alternatives.push_back(group.representative);
    }
    ChartEdge packed = edge;
    packed.featureOffset = group.representative.featureOffset;
    if (work_.marked) {
      if (ready) {
        packed.flags |= ChartEdge::kMarkSatisfied;
        group.flags &= static_cast<std::uint8_t>(~kPending);
      } else {
        packed.flags |= ChartEdge::kSuppressed;
      }
    }
    group.alternatives.push_back(packed);
    // The score alone moves up; the links and rule of the representative stay those of the first
    // edge. The beam place follows the new score.
    if (edge.score > group.representative.score) {
      group.representative.score = edge.score;
      BeamInsert(group, key, true);
    }
  }

  void InitGroup(EdgeGroup& group, std::uint16_t key, bool ready) {
    group.serial = work_.nextSerial++;
    if (work_.marked) {
      // In a marked cell a group counts as ready when it was derived from a ready group or its own
      // code fits the mark. key / 2 drops the key bit and gives the code.
      if (ready || IsWordClassCategory(work_.cell->markCode, static_cast<GrammarCode>(key / 2))) {
        group.representative.flags |= ChartEdge::kMarkSatisfied;
      } else {
        group.representative.flags |= ChartEdge::kSuppressed;
        group.flags |= kPending;
      }
    }
    BeamInsert(group, key, false);
  }

  // The way in for readings, pair edges and unary edges alike. It finds the symbol's entry, then
  // packs the edge into a group with equal flags and vector or inserts a new group in sorted
  // order. Inserting may move groups, so callers must not hold references to them across the call.
  void AddEdge(std::uint16_t key, ChartEdge edge, const std::uint16_t* vector, bool ready) {
    if (++sentenceEdges_ > kMaxSentenceEdges) {
      throw HitLimitException();
    }
    ChartCell& cell = *work_.cell;
    bool created = false;
    SymbolEntry& entry = EntryFor(key, &created);
    auto& groups = entry.groups;
    auto it = std::lower_bound(groups.begin(), groups.end(), 0, [&](const EdgeGroup& g, int) {
      return CompareGroup(cell, g, edge.flags, vector) < 0;
    });
    if (it != groups.end() && CompareGroup(cell, *it, edge.flags, vector) == 0) {
      PackEdge(*it, key, edge, ready);
      return;
    }
    // A new group: its vector goes into the store, and into the entry's combined vector.
    const std::size_t at = static_cast<std::size_t>(it - groups.begin());
    edge.featureOffset = 0;
    if (vector != nullptr) {
      const std::span<const std::uint16_t> words(vector, FeatureVectorWords(vector));
      edge.featureOffset = AppendFeatureVector(words, cell.features);
      // The first vector is stored twice: once for its group and once as a copy that later vectors
      // are ORed into. If the first group had no vector, there is nothing to merge into and the
      // entry becomes mixed.
      if (entry.groups.empty() || entry.combinedOffset == 0) {
        if (entry.groups.empty()) {
          entry.combinedOffset = AppendFeatureVector(words, cell.features);
        } else {
          entry.mixed = true;
        }
      } else {
        auto* combined = reinterpret_cast<std::uint16_t*>(cell.features.buffer.get() + entry.combinedOffset);
        // Vectors merge only when their first words agree, and that word is left as it is: 0x0001
        // and 0x0004 in word 1 become 0x0005.
        if (combined[0] == vector[0]) {
          for (std::size_t i = 1; i < words.size(); ++i) {
            combined[i] |= vector[i];
          }
        } else {
          entry.mixed = true;
        }
      }
    } else if (!entry.groups.empty()) {
      entry.mixed = true;
    }
    EdgeGroup group;
    group.representative = edge;
    auto inserted = groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), std::move(group));
    InitGroup(*inserted, key, ready);
  }

  void AddReadingEdge(const FinePOS_EX& reading, ChartEdge edge, std::uint16_t l, std::uint16_t e) {
    const GrammarCode code = static_cast<GrammarCode>(reading.Rep()->POSCode(reading.Position()));
    edge.code = code;
    edge.score = CurrentSpeedLimits().pruneEdgeCount ? ReadingScore(reading, l, e) : 0.0f;
    FeatureVectorBuffer buffer;
    const std::uint16_t* vector = LexicalFeatures(code, reading, buffer);
    // The key is twice the code plus the key bit, so code 50 gives 100 without the bit and 101
    // with it.
    AddEdge(static_cast<std::uint16_t>(code * 2 + ((edge.flags & ChartEdge::kKeyBit) ? 1 : 0)), edge, vector,
            false);
  }

  void SeedCell(ChartCell& cell, std::uint16_t l, std::uint16_t e) {
    for (std::uint16_t i = 0; i < cell.edgeCount; ++i) {
      const ChartEdge edge = cell.edges[i];
      const FinePOS_EX& reading = EntriesOfChartWord(edge);
      if (reading.IsNull()) {
        continue;
      }
      AddReadingEdge(reading, edge, l, e);
    }
    // Freed once the readings have been added again as work edges. The cell then stays empty until
    // FinalizeCell gives it the new array.
    cell.FreeLexicalEdges();
    cell.edges = nullptr;
    cell.edgeCount = 0;
  }

  // Tries the rules for one left symbol and one right symbol. Cheap tests come first: start word,
  // capital sequence and the combined vectors, then each edge's own features, and RunFeatureOps
  // last.
  void TryPairRules(std::uint16_t firstRule, std::uint16_t count, const ChartCell& left,
                    const KeyRun& leftRun, const ChartCell& right, const KeyRun& rightRun,
                    std::uint8_t split) {
    const CompiledGrammar& g = Grammar();
    const ChartCell& cell = *work_.cell;
    for (std::uint16_t r = firstRule; r < firstRule + count && r < g.rules.size(); ++r) {
      const GrammarRuleRow& rule = g.rules[r];
      if (work_.startWord < rule.earliestStart) {
        continue;
      }
      if ((rule.flags & GrammarRuleRow::kCapSeqOnly) && !cell.HasFlag(cell::kCapitalSequence)) {
        continue;
      }
      if (!QuickTest(left, *leftRun.entry, rule.firstConstraints) ||
          !QuickTest(right, *rightRun.entry, rule.secondConstraints)) {
        continue;
      }
      const bool firstBit = (rule.flags & GrammarRuleRow::kFirstMatchBit) != 0;
      const bool secondBit = (rule.flags & GrammarRuleRow::kSecondMatchBit) != 0;
      // The rule's score and each left group's score are the same for every pair they make.
      float ruleScore = 0.0f;
      bool ruleScored = false;
      for (std::uint16_t qi = leftRun.first; qi < leftRun.first + leftRun.entry->edgeCount; ++qi) {
        const ChartEdge& q = left.edges[qi];
        // In a finished cell the later edges of a group carry kSuppressed, so a group takes part
        // once, through its first edge. The match bit must equal what the rule asks for, whether
        // set or clear.
        if ((q.flags & ChartEdge::kSuppressed) || ((q.flags & ChartEdge::kMatchBit) != 0) != firstBit) {
          continue;
        }
        const std::uint16_t* qv = EdgeFeatures(left, q);
        if (!FeaturesMeetConstraints(g, rule.firstConstraints, qv)) {
          continue;
        }
        float leftScore = 0.0f;
        bool leftScored = false;
        for (std::uint16_t ri = rightRun.first; ri < rightRun.first + rightRun.entry->edgeCount; ++ri) {
          const ChartEdge& re = right.edges[ri];
          if ((re.flags & ChartEdge::kSuppressed) || ((re.flags & ChartEdge::kMatchBit) != 0) != secondBit) {
            continue;
          }
          const std::uint16_t* rv = EdgeFeatures(right, re);
          if (!FeaturesMeetConstraints(g, rule.secondConstraints, rv)) {
            continue;
          }
          bool matched = false;
          if (!RunFeatureOps(g, rule, qv, rv, matched)) {
            continue;
          }
          ChartEdge edge;
          edge.code = rule.ResultCode();
          edge.flags =
              static_cast<std::uint8_t>(((rule.flags & GrammarRuleRow::kKeyBit) ? ChartEdge::kKeyBit : 0) |
                                        ((q.flags | re.flags) & ChartEdge::kUserPriority));
          // The split is the right part's length minus one. With the links as positions in the two
          // cells' arrays, it is enough to find both parts again from this cell.
          edge.kind = split;
          edge.firstLink = qi;
          edge.secondLink = ri;
          edge.rule = r;
          if (CurrentSpeedLimits().pruneEdgeCount) {
            if (!ruleScored) {
              ruleScore = EdgeRuleScore(rule, r);
              ruleScored = true;
            }
            if (!leftScored) {
              leftScore = GroupScore(left, qi);
              leftScored = true;
            }
            edge.score = ruleScore + leftScore + GroupScore(right, ri);
          }
          const std::uint16_t key =
              static_cast<std::uint16_t>(edge.code * 2 + (rule.flags & GrammarRuleRow::kKeyBit));
          // BuildResultFeatures is not given the two vectors, so it has to follow the
          // RunFeatureOps call for this pair directly.
          AddEdge(key, edge, BuildResultFeatures(g, rule), false);
        }
      }
    }
  }

  void CombineCells(const ChartCell& left, const ChartCell& right, std::uint8_t split) {
    if (left.edgeCount == 0 || right.edgeCount == 0 || left.summary == nullptr || right.summary == nullptr) {
      return;
    }
    const CompiledGrammar& g = Grammar();
    // Both summaries are walked in place: this runs for every pair of cells, so it allocates nothing.
    std::uint16_t leftFirst = 0;
    // The position moves on in the loop header so that a skipped symbol is still counted;
    // otherwise later runs would start at the wrong edge.
    for (const CellSummaryEntry* ls = left.summary; ls->key != CellSummaryEntry::kEnd;
         leftFirst = static_cast<std::uint16_t>(leftFirst + ls->edgeCount), ++ls) {
      const KeyRun leftRun{ls, leftFirst};
      const CellSummaryEntry& s = *ls;
      if (!(s.flags & CellSummaryEntry::kActive)) {
        continue;
      }
      const RuleIndexRecord& rec = g.IndexOf(static_cast<GrammarCode>(s.key / 2));
      const bool odd = (s.key & 1) != 0;
      // A symbol's rules lie in the order unary even, pair even, unary odd, pair odd. With base
      // 100 and counts 2, 5 and 1, the even pair rules start at 102 and the odd ones at 108.
      std::uint16_t rule =
          odd ? static_cast<std::uint16_t>(rec.base + rec.unaryEven + rec.pairEven + rec.unaryOdd)
              : static_cast<std::uint16_t>(rec.base + rec.unaryEven);
      const std::uint16_t total = odd ? rec.pairOdd : rec.pairEven;
      if (total == 0) {
        continue;
      }
      std::size_t pair = odd ? rec.pairsOdd : rec.pairsEven;
      const CellSummaryEntry* rs = right.summary;
      std::uint16_t rightFirst = 0;
      // A merge of two lists sorted by key. The rule number has to move past the rules of an
      // unmatched pair too: with 2 rules for key 40 and 3 for key 60, starting at 102, a right
      // cell holding just 60 tries rules 104 to 106.
      while (pair < g.pairs.size() && g.pairs[pair].key != RulePair::kEnd &&
             rs->key != CellSummaryEntry::kEnd) {
        const RulePair& p = g.pairs[pair];
        const std::uint16_t rightKey = rs->key;
        if (p.key < rightKey) {
          rule = static_cast<std::uint16_t>(rule + p.count);
          ++pair;
        } else if (rightKey < p.key) {
          rightFirst = static_cast<std::uint16_t>(rightFirst + rs->edgeCount);
          ++rs;
        } else {
          if (rs->flags & CellSummaryEntry::kActive) {
            TryPairRules(rule, p.count, left, leftRun, right, KeyRun{rs, rightFirst}, split);
          }
          rule = static_cast<std::uint16_t>(rule + p.count);
          ++pair;
          rightFirst = static_cast<std::uint16_t>(rightFirst + rs->edgeCount);
          ++rs;
        }
      }
    }
  }

  // The floor rises with each place, so lower ranks need to be closer to the best. With margin 8,
  // limit 4 and scores 10, 6, 5, 5, the floors are 2, 4, 6: the first two groups are accepted and
  // the third ends the loop. Without a margin, the groups in the beam are all accepted.
  void PruneByBeam() {
    const SpeedLimits& limits = CurrentSpeedLimits();
    float floor = -1e30f;
    float step = 0.0f;
    if (limits.pruneEdgeCount > 0 && limits.pruneScoreMargin > 0 && !work_.beam.empty()) {
      step = limits.pruneScoreMargin / limits.pruneEdgeCount;
      floor = work_.beam.front().score - limits.pruneScoreMargin;
    }
    for (const BeamEntry& b : work_.beam) {
      if (b.score < floor) {
        break;
      }
      if (SymbolEntry* entry = FindEntry(b.key)) {
        for (EdgeGroup& group : entry->groups) {
          if (group.serial == b.serial) {
            group.flags &= static_cast<std::uint8_t>(~kPending);
          }
        }
      }
      floor += step;
    }
  }

  void MakeUnaryEdges(std::size_t entryIndex, std::size_t groupIndex) {
    const CompiledGrammar& g = Grammar();
    const std::uint16_t key = work_.entries[entryIndex].key;
    EdgeGroup& group = work_.entries[entryIndex].groups[groupIndex];
    const bool ready = work_.marked && !(group.flags & kPending);
    const RuleIndexRecord& rec = g.IndexOf(static_cast<GrammarCode>(key / 2));
    const bool odd = (key & 1) != 0;
    const std::uint16_t first =
        odd ? static_cast<std::uint16_t>(rec.base + rec.unaryEven + rec.pairEven) : rec.base;
    const std::uint16_t count = odd ? rec.unaryOdd : rec.unaryEven;
    // Copies: adding edges may move the groups of the index.
    const ChartEdge representative = group.representative;
    const std::uint16_t serial = group.serial;
    const std::uint16_t* vector = VectorAt(*work_.cell, representative.featureOffset);
    FeatureVectorBuffer copy{};
    if (vector) {
      // AddEdge appends to the store this vector lies in, while later rules of the loop still read
      // it, so a local copy is used. The size is in words, hence the factor 2.
      std::memcpy(copy.data(), vector, FeatureVectorWords(vector) * 2);
      vector = copy.data();
    }
    const bool matchBit = (representative.flags & ChartEdge::kMatchBit) != 0;
    for (std::uint16_t r = first; r < first + count && r < g.rules.size(); ++r) {
      const GrammarRuleRow& rule = g.rules[r];
      if (((rule.flags & GrammarRuleRow::kFirstMatchBit) != 0) != matchBit) {
        continue;
      }
      if ((rule.flags & GrammarRuleRow::kCapSeqOnly) && !work_.cell->HasFlag(cell::kCapitalSequence)) {
        continue;
      }
      if (work_.startWord < rule.earliestStart) {
        continue;
      }
      if (!FeaturesMeetConstraints(g, rule.firstConstraints, vector)) {
        continue;
      }
      bool matched = false;
      if (!RunFeatureOps(g, rule, vector, nullptr, matched)) {
        continue;
      }
      ChartEdge edge;
      edge.code = rule.ResultCode();
      edge.flags = static_cast<std::uint8_t>(
          ((rule.flags & GrammarRuleRow::kKeyBit) ? ChartEdge::kKeyBit : 0) |
          (representative.flags & (ChartEdge::kFixedClass | ChartEdge::kUserPriority)));
      edge.kind = ChartEdge::kUnary;
      // Key and serial stand in for the source's position, which is not known until FinalizeCell
      // lays out the array and replaces them.
      edge.firstLink = key;
      edge.secondLink = serial;
      edge.rule = r;
      if (CurrentSpeedLimits().pruneEdgeCount) {
        edge.score = EdgeRuleScore(rule, r) + representative.score;
      }
      const std::uint16_t resultKey =
          static_cast<std::uint16_t>(edge.code * 2 + (rule.flags & GrammarRuleRow::kKeyBit));
      AddEdge(resultKey, edge, BuildResultFeatures(g, rule), ready);
    }
  }

  void UnaryClosure() {
    work_.inClosure = true;
    // Apply every group's unary rules once; groups made meanwhile, wherever they land, are taken
    // up by the next sweep. Packing into an existing group makes no new group, so this ends.
    for (bool again = true; again;) {
      again = false;
      for (std::size_t i = 0; i < work_.entryCount; ++i) {
        if (work_.entries[i].key >= 30000) {
          continue;
        }
        for (std::size_t j = 0; j < work_.entries[i].groups.size(); ++j) {
          EdgeGroup& group = work_.entries[i].groups[j];
          // In a marked cell pending groups are expanded as well, because a chain of unary rules
          // may still lead from them to a symbol that fits the mark.
          if ((group.flags & kClosed) || (!work_.marked && (group.flags & kPending))) {
            continue;
          }
          group.flags |= kClosed;
          const std::uint16_t key = work_.entries[i].key;
          const std::uint16_t serial = group.serial;
          MakeUnaryEdges(i, j);
          again = true;
          // Positions may have moved: find the entry again before going on.
          SymbolEntry* entry = FindEntry(key);
          // The index is taken back from the pointer. If a smaller key was inserted in front, the
          // same entry now lies one place further on, and the serial finds the group within it.
          i = static_cast<std::size_t>(entry - work_.entries.data());
          for (j = 0; j < entry->groups.size() && entry->groups[j].serial != serial; ++j) {
          }
        }
      }
    }
    work_.inClosure = false;
  }

  // Follows unary edges from a group that fits the mark back to the groups it was derived from,
  // and clears what would keep them out of the array. kVisited ends the recursion when unary rules
  // form a circle.
  void MarkReachable(EdgeGroup& group) {
    if (group.flags & kVisited) {
      return;
    }
    group.flags |= kVisited;
    group.flags &= static_cast<std::uint8_t>(~kPending);
    auto reach = [&](ChartEdge& edge) {
      edge.flags &= static_cast<std::uint8_t>(~ChartEdge::kSuppressed);
      if (edge.kind == ChartEdge::kUnary) {
        if (SymbolEntry* child = FindEntry(edge.firstLink)) {
          for (EdgeGroup& g : child->groups) {
            if (g.serial == edge.secondLink) {
              MarkReachable(g);
            }
          }
        }
      }
    };
    if (group.alternatives.empty()) {
      reach(group.representative);
    } else {
      group.representative.flags &= static_cast<std::uint8_t>(~ChartEdge::kSuppressed);
      for (ChartEdge& e : group.alternatives) {
        reach(e);
      }
    }
  }

  // Answers true when the cell was filled anew from its forced readings, in which case the caller
  // must run the unary closure again.
  bool ApplyCellMark(ChartCell& cell, std::uint16_t l, std::uint16_t e) {
    if (cell.markCode & 0x8000) {
      cell.flags |= cell::kMarkUnsatisfied;
    }
    bool any = false;
    for (std::size_t i = 0; i < work_.entryCount; ++i) {
      if (IsWordClassCategory(cell.markCode, static_cast<GrammarCode>(work_.entries[i].key / 2))) {
        any = true;
        for (EdgeGroup& group : work_.entries[i].groups) {
          MarkReachable(group);
        }
      }
    }
    if (any) {
      return false;
    }
    cell.flags |= cell::kMarkUnsatisfied;
    // No symbol fitted the mark, so the edges gathered so far are discarded. The forced readings
    // go through the same check in InitGroup as other edges.
    for (std::size_t i = 0; i < work_.entryCount; ++i) {
      work_.entries[i].groups.clear();
    }
    work_.entryCount = 0;
    SentenceContext& context = *CurrentSentence();
    for (const FinePOS_EX& reading : cell.forcedReadings) {
      ChartEdge edge;
      edge.kind = ChartEdge::kReading;
      AddToEntryList(context, edge, reading);
      AddReadingEdge(reading, edge, l, e);
    }
    return true;
  }

  // Works in two passes. The first counts the edges and fixes where each group starts; the second
  // writes them. A unary edge may refer to a group with a higher key, whose position must be known
  // before that group is written.
  void FinalizeCell(SentenceContext& context, ChartCell& cell) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < work_.entryCount; ++i) {
      for (EdgeGroup& group : work_.entries[i].groups) {
        if (group.flags & kPending) {
          continue;
        }
        group.firstPosition = static_cast<std::uint16_t>(total > 0xFFFF ? 0xFFFF : total);
        if (group.alternatives.empty()) {
          total += (group.representative.flags & ChartEdge::kSuppressed) ? 0 : 1;
        } else {
          for (const ChartEdge& edge : group.alternatives) {
            total += (edge.flags & ChartEdge::kSuppressed) ? 0 : 1;
          }
        }
        if (total > kMaxCellEdges) {
          throw HitLimitException();
        }
      }
    }
    auto* edges =
        total ? static_cast<ChartEdge*>(context.cellArena.Allocate(total * sizeof(ChartEdge))) : nullptr;
    std::size_t at = 0;
    for (std::size_t i = 0; i < work_.entryCount; ++i) {
      const std::uint16_t key = work_.entries[i].key;
      for (EdgeGroup& group : work_.entries[i].groups) {
        if (group.flags & kPending) {
          continue;
        }
        const std::size_t first = at;
        auto write = [&](ChartEdge edge) {
          if (edge.flags & ChartEdge::kSuppressed) {
            return;
          }
          edge.code = static_cast<GrammarCode>(key / 2);
          // In the finished array kSuppressed takes on a new meaning: it marks the edges after the
          // first in their group. Suppressed work edges were left out above.
          edge.flags &= static_cast<std::uint8_t>(~(ChartEdge::kSuppressed | ChartEdge::kGroupContinues));
          if (at != first) {
            edge.flags |= ChartEdge::kSuppressed;
          }
          if (edge.kind == ChartEdge::kUnary) {
            std::uint16_t position = 0xFFFF;
            if (SymbolEntry* child = FindEntry(edge.firstLink)) {
              for (const EdgeGroup& g : child->groups) {
                if (g.serial == edge.secondLink && !(g.flags & kPending)) {
                  position = g.firstPosition;
                }
              }
            }
            edge.firstLink = position;
            edge.secondLink = 0xFFFF;
          }
          edges[at++] = edge;
        };
        if (group.alternatives.empty()) {
          write(group.representative);
        } else {
          for (const ChartEdge& edge : group.alternatives) {
            write(edge);
          }
        }
        for (std::size_t k = first; k + 1 < at; ++k) {
          edges[k].flags |= ChartEdge::kGroupContinues;
        }
      }
    }
    cell.edges = edges;
    cell.edgeCount = static_cast<std::uint16_t>(at);
    cell.lexicalCapacity = 0;
  }

  // Reads the work entries for the combined vectors, so it must run before Reset. Edges of one key
  // lie side by side because FinalizeCell writes the entries in key order.
  void BuildCellSummary(SentenceContext& context, ChartCell& cell) {
    std::vector<CellSummaryEntry>& entries = work_.summary;
    entries.clear();
    for (std::uint16_t i = 0; i < cell.edgeCount;) {
      const std::uint16_t key = cell.edges[i].Key();
      CellSummaryEntry s;
      s.key = key;
      s.flags = CellSummaryEntry::kActive;
      bool satisfied = false;
      std::uint16_t j = i;
      while (j < cell.edgeCount && cell.edges[j].Key() == key) {
        satisfied = satisfied || (cell.edges[j].flags & ChartEdge::kMarkSatisfied);
        cell.edges[j].flags &= static_cast<std::uint8_t>(~ChartEdge::kMarkSatisfied);
        ++j;
      }
      s.edgeCount = static_cast<std::uint16_t>(j - i);
      if (const SymbolEntry* entry = FindEntry(key)) {
        s.featureOffset = entry->combinedOffset;
        if (entry->mixed) {
          s.flags |= kMixedVectors;
        }
      }
      // A symbol without a satisfied edge was kept as a source for a unary chain. It stays in the
      // array but does not combine with other cells.
      if (work_.marked && !satisfied) {
        s.flags &= static_cast<std::uint16_t>(~CellSummaryEntry::kActive);
      }
      entries.push_back(s);
      i = j;
    }
    entries.push_back(CellSummaryEntry{});
    auto* summary =
        static_cast<CellSummaryEntry*>(context.cellArena.Allocate(entries.size() * sizeof(CellSummaryEntry)));
    std::copy(entries.begin(), entries.end(), summary);
    cell.summary = summary;
  }

  void ProcessCell(SentenceContext& context, std::uint16_t l, std::uint16_t e) {
    ChartCell& cell = context.Cell(l, e);
    work_.Reset();
    work_.cell = &cell;
    work_.startWord = static_cast<std::uint16_t>(e - l);
    work_.marked = cell.markCode != 0;
    SeedCell(cell, l, e);
    // Switched on after seeding, so readings do not enter the beam when added. In a marked cell
    // the mark decides instead.
    work_.beamOn = CurrentSpeedLimits().pruneEdgeCount != 0 && !work_.marked;
    const std::uint8_t* rights = combinable_.data() + ChartCellIndex(0, e);
    for (std::uint16_t k = 0; k < l; ++k) {
      if (!rights[k] || !combinable_[ChartCellIndex(l - k - 1, e - k - 1)]) {
        continue;
      }
      // For l = 2 and e = 4, k = 0 joins cell (1, 3) with (0, 4), and k = 1 joins (0, 2) with (1,
      // 4).
      CombineCells(context.Cell(l - k - 1, e - k - 1), context.Cell(k, e), static_cast<std::uint8_t>(k));
    }
    work_.beamOn = false;
    if (!work_.marked) {
      PruneByBeam();
    }
    UnaryClosure();
    if (work_.marked && ApplyCellMark(cell, l, e)) {
      UnaryClosure();
    }
    FinalizeCell(context, cell);
    if (context.flags & SentenceContext::kNoAlternatives) {
      SuppressSameCodeReadings(cell);
    }
    BuildCellSummary(context, cell);
    combinable_[ChartCellIndex(l, e)] = CanCombine(cell);
    work_.Reset();
  }

  // Cell (a, b) covers words b - a to b, and spans inside it are parsed from short to long. For a
  // = 2 and b = 5, l = 0 takes e = 3 to 5, l = 1 takes 4 and 5, and l = 2 takes 5.
  void ParseRegion(SentenceContext& context, std::uint16_t a, std::uint16_t b, double& done, double total) {
    for (std::uint16_t l = 0; l <= a; ++l) {
      for (std::uint16_t e = static_cast<std::uint16_t>(l + (b - a)); e <= b; ++e) {
        ChartCell& cell = context.Cell(l, e);
        if (cell.HasFlag(cell::kDone) || (l < a && cell.HasFlag(cell::kRegion))) {
          continue;
        }
        ProcessCell(context, l, e);
        done += 1;
      }
      ReportAnalysisProgress(static_cast<int>(done / total * 50));
    }
    // Closes the spans inside the region, so its words can enter larger spans only through the
    // region's own cell, which stays open.
    for (std::uint16_t l = 0; l < a; ++l) {
      for (std::uint16_t e = static_cast<std::uint16_t>(l + (b - a)); e <= b; ++e) {
        context.Cell(l, e).flags |= cell::kDone;
        combinable_[ChartCellIndex(l, e)] = 0;
      }
    }
  }

  SentenceContext& context_;
  CellWork work_;
  std::size_t sentenceEdges_ = 0;
  // Per cell of the sentence, whether it can take part in a larger span: not done, with edges and a
  // summary. Every cell asks this of every pair of cells it is made of; a byte per cell keeps the
  // question off the (large, scattered) cells themselves. Kept in step by ProcessCell
  // and ParseRegion, the only writers while the chart is parsed.
  std::vector<std::uint8_t> combinable_;
};

}  // namespace

std::size_t ParsedEdgeCount() {
  const SentenceContext* context = CurrentSentence();
  return context ? context->parsedEdgeCount : 0;
}

const std::uint16_t* EdgeFeatures(const ChartCell& cell, const ChartEdge& edge) {
  return cell.features.At(edge.featureOffset);
}

bool IsWordClassCategory(std::uint16_t category, GrammarCode code) {
  static constexpr std::pair<std::uint8_t, int> kClasses[] = {
      {1, 18}, {2, 19}, {3, 20}, {4, 21}, {5, 37}, {6, 38}, {65, 22}, {66, 23}, {67, 26}, {68, 24}, {69, 25}};
  // The high byte is ignored: 0x8041 has low byte 65 and is looked up in word class 22.
  const std::uint8_t low = static_cast<std::uint8_t>(category & 0xFF);
  if (low == 129) {
    return code < 14999;
  }
  for (auto [c, k] : kClasses) {
    if (c == low) {
      return IsCodeInWordClass(k, code);
    }
  }
  return false;
}

void ChartParse::Run() {
  SentenceContext& context = context_;
  const std::uint16_t n = context.wordCount;
  const double total = static_cast<double>(n) * (n + 1) / 2;
  double done = 0;
  combinable_.resize(context.CellCount());
  for (std::size_t i = 0; i < combinable_.size(); ++i) {
    combinable_[i] = CanCombine(context.cells[i]);
  }
  // Lengths go up, so an inner region is closed before one around it is parsed. The full span is
  // left to the call below, which also serves a one-word sentence.
  for (std::uint16_t l = 0; l + 1 < n; ++l) {
    for (std::uint16_t e = l; e < n; ++e) {
      if (context.Cell(l, e).HasFlag(cell::kRegion)) {
        ParseRegion(context, l, e, done, total);
      }
    }
  }
  // n is at least 1 here because ParseChart returns for an empty sentence; with 0 the index would
  // wrap.
  ParseRegion(context, static_cast<std::uint16_t>(n - 1), static_cast<std::uint16_t>(n - 1), done, total);
}

void ParseChart() {
  SentenceContext* context = CurrentSentence();
  if (context == nullptr) {
    return;
  }
  context->parsedEdgeCount = 0;
  if (!context->cells || context->wordCount == 0) {
    return;
  }
  ChartParse parse(*context);
  try {
    parse.Run();
  } catch (...) {
    // The count is stored before the exception goes on, so ParsedEdgeCount also answers for a
    // parse that was cut short.
    context->parsedEdgeCount = parse.edgeCount();
    throw;
  }
  context->parsedEdgeCount = parse.edgeCount();
}

}  // namespace ej

/*
 * Adjusts technical-dictionary readings cell by cell, using the system readings that share the
 * cell. AdaptTechnicalReadings first drops a reading that is shadowed. Otherwise it looks for a
 * system noun with the same translation and points the edge at a copy with that noun's semantic
 * slots, or failing that adds copies carrying the noun classes found in the cell. The copies come
 * from MakeShadowCopy, which stores them in the context's shadow dictionaries. It needs the system
 * readings already in the chart.
 */
#include "engine/lookup/sentence/technical_readings.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "engine/dictionary/model/kind_codes.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/derived/pseudo_entries.h"
#include "engine/lookup/reading_copy/reading_copy.h"
#include "engine/lookup/sentence/chart_access.h"

namespace ej {
namespace {

constexpr std::int16_t kNounCode = 22;

// The 58-bit domain set of the reading's code pairs; false when a pair names no domain 1 to 58
// (damaged data, which then matches no technical dictionary instead of ending the sentence).
bool DomainSetOf(const FinePOS_EX& reading, DomainWordPair& set) {
  set = {};
  for (const CodePair& pair : reading.CodePairs()) {
    if (pair.domain < 1 || pair.domain > 58) return false;
    // Domains count from 1 and bits from 0: domain 1 is bit 0 of the first word, domain 32 its bit
    // 31, and domain 33 bit 0 of the second.
    const std::uint32_t bit = pair.domain - 1;
    if (bit < 32) {
      set.first |= 1u << bit;
    } else {
      set.second |= 1u << (bit - 32);
    }
  }
  return true;
}

bool TechnicalReadingShadowed(const ChartCell& cell, const FinePOS_EX& reading) {
  const Dictionary_EX d = DictionaryOf(reading);
  if (d.IsNull() || !IsTechnicalKindCode(d.KindCode())) return false;
  const DictionaryStamp stamp = d.Stamp();
  if (stamp.IsZero()) return false;
  for (std::size_t h = 0; h < cell.edgeCount; ++h) {
    const FinePOS_EX& other = ReadingOf(cell.edges[h]);
    if (!IsSystemKindCode(KindCodeOf(other)) || other.CodePairs().empty()) continue;
    DomainWordPair set;
    // The two sets must be equal, not merely overlap: a system reading for domains 3 and 7 does
    // not shadow a dictionary stamped for 3 alone.
    if (DomainSetOf(other, set) && set == stamp) return true;
  }
  return false;
}

std::string FirstParaphraseText(const FinePOS_EX& reading) {
  auto it = reading.Paraphrases();
  return it.AtEnd() ? std::string() : it.Current().Text();
}

// Compares the first paraphrase of the technical reading with all paraphrases of each system noun
// in the cell and returns the first match, whose slots the caller then uses.
std::optional<Paraphrase_EX> FindSystemNounWithSameText(const ChartCell& cell, std::size_t edge) {
  const std::string text = FirstParaphraseText(ReadingOf(cell.edges[edge]));
  for (std::size_t h = 0; h < cell.edgeCount; ++h) {
    if (h == edge) continue;
    const FinePOS_EX& other = ReadingOf(cell.edges[h]);
    if (other.Rep()->POSCode(other.Position()) != kNounCode || !IsSystemKindCode(KindCodeOf(other))) continue;
    for (auto it = other.Paraphrases(); !it.AtEnd(); it.Advance()) {
      if (it.Current().Text() == text) return it.Current();
    }
  }
  return std::nullopt;
}

std::set<std::int16_t> CollectNounClassCodes(const ChartCell& cell) {
  std::set<std::int16_t> codes;
  for (std::size_t e = 0; e < cell.edgeCount; ++e) {
    if (cell.edges[e].kind != ChartEdge::kReading) continue;
    const FinePOS_EX& reading = ReadingOf(cell.edges[e]);
    if (reading.Rep()->POSCode(reading.Position()) != kNounCode || !IsSystemKindCode(KindCodeOf(reading)))
      continue;
    for (auto it = reading.Paraphrases(); !it.AtEnd(); it.Advance()) {
      const SemanticSlot* slots = it.Current().Rep()->SemanticSlotsInPlace(it.Current().Position());
      if (slots[0].IsEmpty() && slots[1].IsEmpty() && slots[2].IsEmpty()) continue;
      // Only the first slot supplies codes, and a zero code ends its list. The set removes
      // duplicates and keeps the codes in ascending order.
      for (int i = 0; i < SemanticSlot::kCodeCount && slots[0].Code(i) != 0; ++i)
        codes.insert(slots[0].Code(i));
    }
  }
  return codes;
}

void Repoint(SentenceContext& context, ChartEdge& edge, const FinePOS_EX& reading) {
  AddToEntryList(context, edge, reading);
}

void AddShadowReadingsWithClasses(SentenceContext& context, std::uint16_t k, std::uint16_t j,
                                  std::size_t edge) {
  ChartCell& cell = context.Cell(k, j);
  std::set<std::int16_t> codes = CollectNounClassCodes(cell);
  // A sequence without classes of its own borrows those of its last word: for words 3 to 5, the
  // cell of word 5 alone. If that gives none either, the reading stays as it is.
  if (k > 0 && codes.empty()) codes = CollectNounClassCodes(context.Cell(0, j));
  if (codes.empty()) return;
  // Held by value, because RecordReading below adds to this same cell while the loop still needs
  // the original.
  const FinePOS_EX reading = ReadingOf(cell.edges[edge]);
  std::vector<std::int16_t> ordered(codes.begin(), codes.end());
  // One copy takes at most kCodeCount codes, so a longer list is spread over several copies; one
  // code more than fits makes two.
  for (std::size_t at = 0; at < ordered.size(); at += SemanticSlot::kCodeCount) {
    SemanticSlot slots[3];
    slots[0].flags = SemanticSlot::kNounFlag;
    for (std::size_t i = 0; i < SemanticSlot::kCodeCount && at + i < ordered.size(); ++i) {
      slots[0].SetCode(static_cast<int>(i), ordered[at + i]);
    }
    const FinePOS_EX copy = MakeShadowCopy(context, reading, slots);
    if (copy == reading) {
      Repoint(context, context.Cell(k, j).edges[edge], copy);
    } else {
      RecordReading(copy, static_cast<std::uint16_t>(j - k), k, false);
    }
  }
}

}  // namespace

FinePOS_EX MakeShadowCopy(SentenceContext& context, const FinePOS_EX& reading, const SemanticSlot* slots) {
  FormStringSet strings;
  reading.Rep()->FormStrings(strings, reading.Position());
  // The length test ensures that position 11, the twelfth character, lies inside the string before
  // it is changed.
  if (reading.Rep()->POSCode(reading.Position()) == kNounCode && std::strlen(strings.field[0].data()) > 11) {
    char& place = strings.field[0][11];
    if (place == 'M')
      place = 'N';
    else if (place == 'U')
      place = '9';
  }
  const auto kind = static_cast<std::uint16_t>(KindCodeOf(reading));
  // A reference to the slot in the context, so a dictionary created here is found again by the
  // next reading of the same kind. It takes over the kind code, and a copy therefore still counts
  // as technical.
  Dictionary_EX& shadow = context.shadowDictionaries[kind];
  if (shadow.IsNull()) {
    shadow = CreateTemporaryDictionary();
    shadow.SetKindCode(static_cast<DictionaryKindCode>(kind));
  }
  Entry_EX entry = FindEntryWithExactHeadword(shadow, reading.Entry().Headword());
  FinePOS_EX copy = CopyFinePOSReading(reading, entry);
  copy.Rep()->SetFormStrings(copy.Position(), strings);
  auto first = reading.Paraphrases();
  // Only the first paraphrase is carried over; a reading without one gives a copy without
  // paraphrases, and the slots go unused.
  if (!first.AtEnd()) {
    Paraphrase_EX p = CopyParaphraseReading(first.Current(), copy);
    p.Rep()->SetSemanticSlots(p.Position(), slots);
  }
  return copy;
}

void AdaptTechnicalReadings(SentenceContext& context) {
  if (!context.cells) return;
  for (std::uint16_t j = 0; j < context.wordCount; ++j) {
    for (std::uint16_t k = 0; k <= j; ++k) {
      // The limit is taken before copies are added. Copies appended to this cell are technical too
      // and would otherwise be adapted in their turn.
      std::size_t count = context.Cell(k, j).edgeCount;
      for (std::size_t e = 0; e < count && e < context.Cell(k, j).edgeCount;) {
        ChartCell& cell = context.Cell(k, j);
        const FinePOS_EX reading = ReadingOf(cell.edges[e]);
        if (TechnicalReadingShadowed(cell, reading)) {
          // The index stays where it is after a removal, since another edge now stands at e, and
          // the limit drops by one to match.
          RemoveChartEdge(cell, e);
          --count;
          continue;
        }
        if (IsTechnicalKindCode(KindCodeOf(reading))) {
          if (auto noun = FindSystemNounWithSameText(cell, e)) {
            const SemanticSlot* slots = noun->Rep()->SemanticSlotsInPlace(noun->Position());
            Repoint(context, cell.edges[e], MakeShadowCopy(context, reading, slots));
          } else {
            AddShadowReadingsWithClasses(context, k, j, e);
          }
        }
        ++e;
      }
    }
  }
}

}  // namespace ej

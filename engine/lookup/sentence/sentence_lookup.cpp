/*
 * Merges a position mark into the marks of a sentence, and runs the word lookup of a sentence and
 * turns its number of unknown words into a status. Both entry points take the core guard and make
 * the context the current sentence before anything else, since the lookup below works without a
 * context argument.
 */
#include "engine/lookup/sentence/sentence_lookup.h"

#include <algorithm>

#include "engine/core/translation_core_lock.h"
#include "engine/lookup/sentence/sentence_word_lookup.h"

namespace ej {
namespace {

enum class SpanRelation { kDisjoint, kCrossing, kContains, kSame, kInside };

// Tells how span a to b lies to span c to d. Spans that only touch are disjoint: 0 to 5 against 5
// to 9 do not cross, 0 to 6 against 5 to 9 do.
SpanRelation RelationOf(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  if (a == c && b == d) return SpanRelation::kSame;
  if ((a < c && b >= d) || (a == c && b > d)) return SpanRelation::kContains;
  if ((a > c && b <= d) || (a == c && b < d)) return SpanRelation::kInside;
  if ((a > c && b > d && a < d) || (a < c && b < d && b > c)) return SpanRelation::kCrossing;
  return SpanRelation::kDisjoint;
}

}  // namespace

std::uint16_t MergePosMark(SentenceContext& context, const PosMark& mark, PosMark& result) {
  TranslationCoreGuard guard;
  MakeSentenceCurrent(&context);
  PosMark m = mark;
  const std::vector<SentenceWord>& words = context.words;
  if (!words.empty()) {
    const std::uint16_t low = words.front().start;
    const std::uint16_t high = words.back().end;
    m.first = std::clamp(m.first, low, high);
    m.last = std::clamp(m.last, low, high);
    // Widens the mark to whole words, passing over empty ones. With words at 0 to 4 and 5 to 9, a
    // mark from 2 to 6 becomes 0 to 9.
    std::uint16_t candidate = 0;
    for (const SentenceWord& w : words) {
      if (w.start == w.end) continue;
      if (w.start <= m.first) candidate = w.start;
      if (w.end >= m.last) {
        m.last = w.end;
        break;
      }
    }
    m.first = candidate;
  }
  std::vector<PosMark>& marks = context.marks;
  std::size_t same = marks.size();
  // Goes on after finding the same span, because a later mark may still stand in the way. On a
  // refusal the list is unchanged and result holds the mark that caused it.
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const PosMark& old = marks[i];
    switch (RelationOf(m.first, m.last, old.first, old.last)) {
      case SpanRelation::kCrossing:
        result = old;
        return kStatusMarkCrossing;
      case SpanRelation::kContains:
        if (mark::IsWordClassMark(m.Category())) {
          result = old;
          return kStatusMarkConflict;
        }
        break;
      case SpanRelation::kInside:
        if (mark::IsWordClassMark(old.Category())) {
          result = old;
          return kStatusMarkConflict;
        }
        break;
      case SpanRelation::kSame:
        same = i;
        break;
      case SpanRelation::kDisjoint:
        break;
    }
  }
  if (m.Category() == mark::kRemove) {
    if (same < marks.size()) {
      // The last mark fills the gap, so the order of the marks is not kept. Removing a mark that
      // does not exist also succeeds.
      marks[same] = marks.back();
      marks.pop_back();
    }
    return kStatusTranslated;
  }
  if (same < marks.size()) {
    PosMark& found = marks[same];
    if (m.code == mark::kLiteralCode) {
      // A second literal mark on the same span takes the first one back. Any other code replaces
      // the low byte only, so 0x0102 with category 5 becomes 0x0105.
      found.code ^= PosMark::kLiteralBit;
    } else {
      found.code = static_cast<std::uint16_t>((found.code & 0xFF00) | m.Category());
    }
    result = found;
    return kStatusTranslated;
  }
  // A literal mark without a category is stored as a group.
  if (m.IsLiteral() && m.Category() == 0) m.code = static_cast<std::uint16_t>(m.code | mark::kGroup);
  marks.push_back(m);
  result = m;
  return kStatusTranslated;
}

std::uint16_t LookUpSentence(SentenceContext& context, UnknownWordNote note, void* noteData,
                             std::uint32_t lookupArgument, Dictionary_EX stack) {
  TranslationCoreGuard guard;
  MakeSentenceCurrent(&context);
  context.noteCallback = note;
  context.noteData = noteData;
  if (AlternativesWidth() == 1) context.flags |= SentenceContext::kNoAlternatives;
  const std::uint16_t unknown = LookUpSentenceWords(static_cast<std::uint8_t>(lookupArgument), stack,
                                                    context.sentenceDictionaryA, context.sentenceDictionaryB);
  // Doubling avoids a division: 5 unknown words of 9 are more than half, 5 of 10 are not. Fewer
  // than five never give this status, however short the sentence.
  if (unknown >= 5 && static_cast<std::uint16_t>(2 * unknown) > context.wordCount)
    return kStatusMostWordsUnknown;
  return unknown > 0 ? kStatusSomeWordsUnknown : kStatusTranslated;
}

}  // namespace ej

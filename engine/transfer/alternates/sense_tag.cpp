/*
 * Derives a small comparable tag from a reading's derived class and the characters of its item
 * strings, and defines which tags are equal and which are strong. SenseTagOfFinePOS fetches the
 * inputs and SenseTagOf maps them, so the mapping also works on plain strings without a
 * dictionary.
 */
#include "engine/transfer/alternates/sense_tag.h"

#include "engine/analysis/grammar/word_classes.h"
#include "engine/transfer/alternates/candidate_facts.h"
#include "engine/transfer/tree/reading_facts.h"

namespace ej {

bool operator==(const SenseTag& x, const SenseTag& y) {
  if (x.kind != y.kind) return false;
  if (x.kind == 0) return true;
  if (x.a != y.a) return false;
  if (x.kind == 4 && x.b != y.b) return false;
  if (x.kind == 6 && x.c != y.c) return false;
  return true;
}

bool IsStrongSenseTag(const SenseTag& tag) {
  if (tag.kind == 3) return tag.a == 1;
  if (tag.kind == 4) return tag.b == 2 && (tag.a == 4 || tag.a == 3 || tag.a == 1 || tag.a == 2);
  return false;
}

namespace {

// Character i of an item; item strings are short and may end before it.
char At(const std::string& item, std::size_t i) { return i < item.size() ? item[i] : '\0'; }

}  // namespace

SenseTag SenseTagOf(int derivedClass, const std::string& item0, const std::string& item1) {
  switch (derivedClass) {
    case 27:
      return {3, At(item0, 0) == 'P' ? 1 : 0};
    case 28:
      // The order decides: "11GD" gives {4, 4, 2}, because the G is tested before the 1 and the D.
      // "02xD" falls through to {4, 1, 2}.
      if (At(item0, 2) == 'I') return {4, 0, 2};
      if (At(item0, 2) == 'G') return {4, 4, 2};
      if (At(item0, 1) == '1') return {4, 3, 2};
      if (At(item0, 3) == 'D' && At(item0, 1) != '2') return {4, 2, 2};
      return {4, 1, 2};
    case 29:
      return {1, 0};
    case 31:
      return {7, 0};
    case 32:
      return {2, 0};
    case 33:
      // Index 3 wins when both are '1'; with neither the tag is plain.
      if (At(item1, 3) == '1') return {6, 0, 0, 0};
      if (At(item1, 4) == '1') return {6, 0, 0, 1};
      return {};
    case 34:
      return {5, 0};
    default:
      return {};
  }
}

SenseTag SenseTagOfFinePOS(const FinePOS_EX& reading) {
  const std::array<std::string, 3> items = ReadingItems(reading);
  return SenseTagOf(DerivedClassOfSymbol(ReadingGrammarSymbol(reading)), items[0], items[1]);
}

}  // namespace ej

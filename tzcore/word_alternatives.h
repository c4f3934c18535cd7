// Other renderings of a word of the active English text, and the links between the words of the
// two texts, as the engine library gives them. English positions are byte offsets into the
// active result, Japanese positions byte offsets into the active source (two a character).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tzcore/engine_binding.h"

namespace tzcore {

// The alternatives of the last word asked for, read one at a time.
struct Alternatives {
  std::string buffer;              // as the library wrote it, up to its first NUL
  std::optional<size_t> position;  // where the next one starts; none: used up
  std::int16_t start = 0, end = 0;
  std::uint64_t generation = 0;  // the active text they belong to
};

enum class Outcome { kError, kNone, kFound };

// OtherWord for the English byte `epos`: the word's span (a blank it starts with skipped).
// kError when the library fails or lacks the entry point.
Outcome FindAlternatives(EngineBinding& binding, Alternatives& alternatives, std::int16_t epos,
                         std::int16_t* start, std::int16_t* end);
// The next alternative, without a trailing blank; false when none is left. Empty ones (two
// separators in a row, or a blank alone) are passed over.
bool NextAlternative(Alternatives& alternatives, std::string* word);
// Puts `word` (or what follows its first ">" when that stands after its first byte) in place of
// the span, the first letter upper-cased at the start of the sentence. False when the library
// lacks SetOtherWord, or when the span does not belong to the active text any more (another
// translation came in between) or lies outside it.
bool ReplaceWithAlternative(EngineBinding& binding, const Alternatives& alternatives, std::string word);

// One group of a link buffer: English bytes a .. a + b linked with Japanese characters c .. c + d.
struct Link {
  int a, b, c, d;
};
// The groups of a link buffer: four decimal numbers each, of at most 4 digits, separated by
// blanks or commas, the text ending at its first byte below 0x20 or at the buffer's end. Reading
// stops at the first malformed number; an unfinished group is dropped.
std::vector<Link> ParseLinks(std::string_view buffer);

struct WordPair {
  std::int16_t englishStart, englishEnd, japaneseStart, japaneseEnd;
};
// The English word at byte `epos` and its Japanese counterpart (JxE, then PlaceJfromE).
Outcome PairFromEnglish(EngineBinding& binding, std::int16_t epos, WordPair* pair);
// The Japanese word at byte `jpos` (character jpos / 2) and its English counterpart.
Outcome PairFromJapanese(EngineBinding& binding, std::int16_t jpos, WordPair* pair);

}  // namespace tzcore

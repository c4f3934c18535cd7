/*
 * Asks the engine library for other renderings of an English word and for the links between
 * English and Japanese words, and splices a chosen rendering into the active result.
 * FindAlternatives fills an Alternatives, NextAlternative uses it up piece by piece, and
 * ReplaceWithAlternative relies on the span and generation stored in it, so the search has to come
 * first. The two pair lookups share Pair, which runs JxE before the place call and reads the
 * answer with ParseLinks. Library failures and missing entry points come back as kError or false.
 */
#include "tzcore/word_alternatives.h"

#include <cctype>
#include <cstring>

namespace tzcore {

namespace {

// A span that starts on a blank of the result starts one byte later.
std::int16_t SkipBlank(const std::string& result, std::int16_t start) {
  // A start outside the result is returned unchanged, so the byte is read only after both bounds
  // hold. One blank at most is skipped.
  if (start >= 0 && static_cast<size_t>(start) < result.size() && result[static_cast<size_t>(start)] == ' ')
    return static_cast<std::int16_t>(start + 1);
  return start;
}

// The text of a buffer the library filled: up to its first NUL, never past its end.
std::string TextOf(const std::vector<char>& buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

Outcome Pair(EngineBinding& binding, bool fromEnglish, std::int16_t pos, WordPair* pair) {
  auto jxe = binding.Find<JxEFn>("JxE");
  // The two entry points have different pointer types, so a void* holds whichever was looked up,
  // and the same flag picks the type it is cast back to before the call.
  auto place = fromEnglish ? reinterpret_cast<void*>(binding.Find<PlaceJfromEFn>("PlaceJfromE"))
                           : reinterpret_cast<void*>(binding.Find<PlaceEfromJFn>("PlaceEfromJ"));
  if (!jxe || !place) return Outcome::kError;
  jxe();
  std::vector<char> buffer(wmengine::kLinkBuffer, '\0');
  // An odd byte position falls inside a double-byte character, and the division brings it back to
  // that character: bytes 6 and 7 both give index 3.
  const int index = fromEnglish ? pos : pos / 2;
  std::int16_t answer =
      fromEnglish ? reinterpret_cast<PlaceJfromEFn>(place)(pos, buffer.data())
                  : reinterpret_cast<PlaceEfromJFn>(place)(static_cast<std::int16_t>(index), buffer.data());
  if (answer == -1) return Outcome::kError;
  if (answer == 0) return Outcome::kNone;
  // The whole buffer can be handed over, because ParseLinks stops at the first NUL.
  for (const Link& l : ParseLinks(std::string_view(buffer.data(), buffer.size()))) {
    // Both ends count as inside, and the first group that holds wins. With c = 2 and d = 1,
    // indexes 2 and 3 match, and the Japanese span reported is bytes 4 to 6.
    const bool holds = fromEnglish ? (l.a <= pos && pos <= l.a + l.b)
                                   : (2 * l.c <= 2 * index && 2 * index <= 2 * (l.c + l.d));
    if (!holds) continue;
    pair->englishStart = SkipBlank(binding.ActiveResult(), static_cast<std::int16_t>(l.a));
    // The end is counted from the unskipped a, so skipping a blank shortens the span instead of
    // shifting it.
    pair->englishEnd = static_cast<std::int16_t>(l.a + l.b);
    pair->japaneseStart = static_cast<std::int16_t>(2 * l.c);
    pair->japaneseEnd = static_cast<std::int16_t>(2 * (l.c + l.d));
    return Outcome::kFound;
  }
  // The library did answer, but none of the groups read covers the position.
  return Outcome::kNone;
}

}  // namespace

Outcome FindAlternatives(EngineBinding& binding, Alternatives& alternatives, std::int16_t epos,
                         std::int16_t* start, std::int16_t* end) {
  // Clearing first means a failed search leaves nothing of the previous word: the buffer is empty
  // and NextAlternative finds nothing. On kError, `*start` and `*end` are not written.
  alternatives = Alternatives{};
  // An empty position means used up, so it must be set to 0 before reading can begin.
  alternatives.position = 0;
  auto other = binding.Find<OtherWordFn>("OtherWord");
  if (!other) return Outcome::kError;
  std::vector<char> buffer(wmengine::kAlternativesBuffer, '\0');
  std::int16_t s = 0, e = 0;
  std::int16_t answer = other(epos, &s, &e, buffer.data());
  if (answer == -1) return Outcome::kError;
  alternatives.buffer = TextOf(buffer);
  alternatives.start = SkipBlank(binding.ActiveResult(), s);
  alternatives.end = e;
  alternatives.generation = binding.ActiveGeneration();
  *start = alternatives.start;
  *end = alternatives.end;
  // An answer of 0 still leaves the span and buffer filled in; only the outcome tells the caller
  // that there is no alternative.
  return answer == 0 ? Outcome::kNone : Outcome::kFound;
}

// Pieces are separated by byte 0x01. With "big", 0x01, "large ", 0x01 in the buffer, the calls
// give "big", then "large", then false, as the piece after the last separator is empty. `*word` is
// untouched when the answer is false.
bool NextAlternative(Alternatives& alternatives, std::string* word) {
  const std::string& b = alternatives.buffer;
  while (alternatives.position) {
    const size_t from = *alternatives.position;
    const size_t separator = b.find('\x01', from);
    std::string candidate;
    if (separator == std::string::npos) {
      candidate = b.substr(std::min(from, b.size()));
      // Without a further separator this is the last piece, and clearing the position ends the
      // loop and later calls.
      alternatives.position.reset();
    } else {
      candidate = b.substr(from, separator - from);
      alternatives.position = separator + 1;
    }
    if (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
    // The position has already moved on or been cleared, so going round again cannot meet the same
    // piece.
    if (candidate.empty()) continue;
    *word = std::move(candidate);
    return true;
  }
  return false;
}

bool ReplaceWithAlternative(EngineBinding& binding, const Alternatives& alternatives, std::string word) {
  auto setOther = binding.Find<SetOtherWordFn>("SetOtherWord");
  if (!setOther) return false;
  const std::string& result = binding.ActiveResult();
  const int start = alternatives.start, end = alternatives.end;
  // The offsets mean something only for the text they were taken from, so the generation is
  // compared as well as the bounds; a newer text could be long enough to pass the bounds alone.
  if (alternatives.generation != binding.ActiveGeneration() || start < 0 || end < start ||
      static_cast<size_t>(end) > result.size())
    return false;
  // "x>abc" gives "abc" and "a>b>c" gives "b>c", while ">abc" stays whole. "x>" leaves an empty
  // word, which deletes the span.
  const size_t mark = word.find('>');
  if (mark != std::string::npos && mark > 0) word = word.substr(mark + 1);
  // The library is told the old and new lengths: replacing bytes 4 to 7 with "large" passes 3 and
  // 5. The word must already be cut at its mark here; the upper-casing below does not change its
  // length.
  setOther(static_cast<std::int16_t>(end - start), static_cast<std::int16_t>(word.size()));
  if (start == 0 && !word.empty())
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  binding.ReplaceActiveResult(result.substr(0, static_cast<size_t>(start)) + word +
                              result.substr(static_cast<size_t>(end)));
  return true;
}

// "0,3,0,2 5 1" gives the single link {0, 3, 0, 2}; the 5 and 1 never reach a count of four and
// are dropped.
std::vector<Link> ParseLinks(std::string_view buffer) {
  size_t length = 0;
  while (length < buffer.size() && static_cast<unsigned char>(buffer[length]) >= 0x20) ++length;
  buffer = buffer.substr(0, length);
  std::vector<Link> links;
  int numbers[4];
  int count = 0;
  size_t i = 0;
  while (i < buffer.size()) {
    if (buffer[i] == ' ' || buffer[i] == ',') {
      ++i;
      continue;
    }
    size_t digits = 0;
    int value = 0;
    while (i < buffer.size() && std::isdigit(static_cast<unsigned char>(buffer[i]))) {
      // Digits past the fourth are counted but not added, so a long run cannot overflow `value`.
      if (digits < 4) value = value * 10 + (buffer[i] - '0');  // a longer number is refused below
      ++i;
      ++digits;
    }
    const bool ends = i == buffer.size() || buffer[i] == ' ' || buffer[i] == ',';
    // "12x", "-3" and "12345" all stop here, and the groups completed before them are kept.
    // Leaving on zero digits also matters for the loop, since `i` would not have moved.
    if (digits == 0 || digits > 4 || !ends) break;
    numbers[count++] = value;
    if (count == 4) {
      links.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
      count = 0;
    }
  }
  return links;
}

Outcome PairFromEnglish(EngineBinding& binding, std::int16_t epos, WordPair* pair) {
  return Pair(binding, true, epos, pair);
}

Outcome PairFromJapanese(EngineBinding& binding, std::int16_t jpos, WordPair* pair) {
  return Pair(binding, false, jpos, pair);
}

}  // namespace tzcore

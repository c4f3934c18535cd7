/*
 * Turns a sentence into a second form to look up: one that starts with punctuation loses its outer
 * punctuation, and one that does not is put in double quotes. Trailing punctuation is cut back to
 * at most one full stop either way, and the blanked lengths are counted in lead and trail.
 * ShiftSpans then moves spans found on the changed text by an offset that the caller derives from
 * the change.
 */
#include <vector>

#include "engine/dictionary/memory/sentence_matching.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej::tm {

// The ranges leave out the space and the marks ! : and ; so a final ! stays where a final ? is
// stripped.
bool IsPunctuation(unsigned char b) {
  return (b >= 0x22 && b <= 0x2F) || (b >= 0x3C && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
         (b >= 0x7B && b <= 0x7E);
}

namespace {

// Character starts of text, so that stepping backwards never lands on a trail byte.
std::vector<std::size_t> CharStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) starts.push_back(i);
  return starts;
}

bool PunctAt(const std::string& text, const std::vector<std::size_t>& starts, std::size_t k) {
  const std::size_t i = starts[k];
  return CharLength(text, i) == 1 && IsPunctuation(static_cast<unsigned char>(text[i]));
}

bool SpaceAt(const std::string& text, const std::vector<std::size_t>& starts, std::size_t k) {
  return SpaceLength(text, starts[k]) != 0;
}

// The trailing phase: blanks punctuation at the end, keeping one final "." after a character
// that is not punctuation. k is the index of the last kept character; first the index of the
// first kept one. Returns the index of the last kept character.
std::size_t TrimTrailingPunctuation(std::string& text, const std::vector<std::size_t>& starts, std::size_t k,
                                    std::size_t first, int& trail) {
  // Stopping above first keeps k - 1 a valid index below. "Wait..." loses two stops and gives
  // trail 2; in "Wait?." the stop follows punctuation, so both marks go.
  while (k > first) {
    if (SpaceAt(text, starts, k)) {
      trail += static_cast<int>(SpaceLength(text, starts[k]));
      --k;
      continue;
    }
    if (!PunctAt(text, starts, k)) break;
    if (text[starts[k]] == '.' && !PunctAt(text, starts, k - 1)) break;
    text[starts[k]] = ' ';
    ++trail;
    --k;
  }
  return k;
}

}  // namespace

void PunctuationVariant(std::string& text, int& lead, int& trail) {
  lead = 0;
  trail = 0;
  const std::vector<std::size_t> starts = CharStarts(text);
  std::size_t first = 0;
  while (first < starts.size() && SpaceAt(text, starts, first)) ++first;
  if (first == starts.size()) return;

  std::size_t last = starts.size() - 1;
  if (PunctAt(text, starts, first)) {
    std::size_t k = first;
    // Runs of punctuation parted by spaces form one lead: dash, space, quote before a word give
    // lead 3. A one-byte blank replaces a one-byte mark, so starts stays valid.
    while (k < starts.size() && PunctAt(text, starts, k)) {
      while (k < starts.size() && PunctAt(text, starts, k)) {
        text[starts[k]] = ' ';
        ++lead;
        ++k;
      }
      while (k < starts.size() && SpaceAt(text, starts, k)) {
        lead += static_cast<int>(SpaceLength(text, starts[k]));
        ++k;
      }
    }
    if (k < starts.size()) {
      while (last > k && SpaceAt(text, starts, last)) --last;
      TrimTrailingPunctuation(text, starts, last, k, trail);
    }
    Normalise(text, true);
    return;
  }

  while (last > first && SpaceAt(text, starts, last)) --last;
  last = TrimTrailingPunctuation(text, starts, last, first, trail);
  // Bytes blanked behind end are dropped here, and spaces before the first character stay outside
  // the quotes: Wait... becomes "Wait." in quotes.
  const std::size_t end = starts[last] + CharLength(text, starts[last]);
  std::string quoted = text.substr(0, starts[first]);
  quoted.push_back('"');
  quoted.append(text, starts[first], end - starts[first]);
  quoted.push_back('"');
  text.swap(quoted);
}

void ShiftSpans(std::vector<MatchSpan>& spans, int by) {
  for (MatchSpan& s : spans) {
    const auto start = static_cast<int>(SpanStart(s));
    const auto end = static_cast<int>(SpanEnd(s));
    // A shift of -1 undoes an added opening quote. A span that starts on the quote has nothing to
    // its left, so 0 to 6 becomes 0 to 5, while 3 to 8 becomes 2 to 7.
    const int newStart = (start == 0 && by == -1) ? 0 : start + by;
    s = MakeSpan(static_cast<std::uint32_t>(newStart), static_cast<std::uint32_t>(end + by));
  }
}

}  // namespace ej::tm

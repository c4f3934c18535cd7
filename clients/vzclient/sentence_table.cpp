/*
 * Cuts the pending UTF-16 source into one record per arriving sentence, then joins the records
 * into two code-page-932 texts that can be searched by byte position. Records and word starts
 * count UTF-16 units; only the rebuild in GenarateTranslatedText turns them into byte positions.
 * The position lookups therefore answer from the last rebuild, and one is needed after sentences
 * are registered or a target word is replaced. Source and target words are linked by entry index
 * alone, so that step works without positions.
 */
#include "clients/vzclient/sentence_table.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/text/cp932.h"

namespace vzclient {

namespace {

using platform::text::Utf16ToCp932;

// A start and length cut to a text of `size` units.
struct Span {
  size_t start;
  size_t length;
};

// The start is cut first, so size - s cannot wrap below zero. With size 5, start 3 and length 10
// the result is {3, 2}; a start of 9 gives {5, 0}, and a negative start counts as 0 without
// shortening the length.
Span CutTo(size_t size, int32_t start, int32_t length) {
  const size_t s = start < 0 ? 0 : std::min(static_cast<size_t>(start), size);
  const size_t l = length < 0 ? 0 : std::min(static_cast<size_t>(length), size - s);
  return {s, l};
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// bytes[i] = code-page-932 bytes of the text's first i units, as converting that prefix gives
// them: a surrogate pair becomes one "?" and so does a surrogate alone.
std::vector<int32_t> PrefixBytes(std::u16string_view text) {
  // One element more than the text has units, so the end of the text also has an offset. "Aあ"
  // gives {0, 1, 3}.
  std::vector<int32_t> bytes(text.size() + 1, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    int32_t add = 1;
    if (u >= 0x80 && !IsHighSurrogate(u) && !IsLowSurrogate(u)) {
      // Only units from 0x80 up that are not surrogates are converted; ASCII and surrogates keep
      // the preset single byte.
      add = static_cast<int32_t>(Utf16ToCp932(text.substr(i, 1)).size());
    } else if (IsLowSurrogate(u) && i > 0 && IsHighSurrogate(text[i - 1])) {
      add = 0;  // completes the pair its high half already counted
    }
    bytes[i + 1] = bytes[i] + add;
  }
  return bytes;
}

// Sizes beyond the int32_t range stick at its maximum instead of turning negative.
int32_t ClampedSize(size_t n) {
  return static_cast<int32_t>(std::min(n, static_cast<size_t>(std::numeric_limits<int32_t>::max())));
}

// Places each word in the whole text that the sentence's text is appended to at `base`.
void PlaceWords(std::vector<Word_V>& words, std::u16string_view text, int32_t base) {
  if (words.empty()) return;
  const std::vector<int32_t> prefix = PrefixBytes(text);
  for (Word_V& w : words) {
    // The cut start is at most text.size(), which keeps the prefix index below in range. With base
    // 10 and the text "Aあい", a word of start 1 and length 2 gets position 11 and length 4.
    const Span span = CutTo(text.size(), w.start, w.length);
    w.textLength = ClampedSize(Utf16ToCp932(text.substr(span.start, span.length)).size());
    w.textPosition = base + prefix[span.start];
  }
}

// The range is half open: start 10 and length 3 hold 10 to 12, and a length of 0 holds nothing.
// The sum is taken in 64 bits so that it cannot overflow.
bool Holds(int32_t start, int32_t length, unsigned position) {
  const int64_t p = position;
  return start <= p && p < static_cast<int64_t>(start) + length;
}

template <class Words>
Word_V* WordAt(Words& words, unsigned position) {
  for (Word_V& w : words)
    if (Holds(w.textPosition, w.textLength, position)) return &w;
  return nullptr;
}

Word_V* WithEntry(std::vector<Word_V>& words, int32_t entryIndex) {
  for (Word_V& w : words)
    if (w.entryIndex == entryIndex) return &w;
  return nullptr;
}

}  // namespace

void SentenceTable::Start(std::u16string source) {
  sentences_.clear();
  pending_ = std::move(source);
}

void SentenceTable::Clear() { sentences_.clear(); }

std::u16string SentenceTable::GetOriginal(uint32_t n) {
  // With "ABCDE" pending, 3 returns "ABC" and leaves "DE"; a following 10 returns "DE" and leaves
  // nothing.
  const size_t take = std::min(static_cast<size_t>(n), pending_.size());
  std::u16string cut = pending_.substr(0, take);
  pending_.erase(0, take);
  return cut;
}

const Sentence_V* SentenceTable::RegisterSentence(const std::vector<SharedWordEntry_X>& entries,
                                                  const std::vector<Word_V>& sourceWords,
                                                  const std::vector<Word_V>& targetWords, uint32_t consumed,
                                                  std::u16string_view translated) {
  // Returns before any source is cut, so the pending text is unchanged.
  if (consumed == 0) return nullptr;
  Sentence_V s;
  // Consumes the pending source, so sentences must be registered in source order.
  s.sourceText = GetOriginal(consumed);
  // find gives npos when there is no zero unit, and min turns that into the full size.
  s.targetText = std::u16string(translated.substr(0, std::min(translated.find(u'\0'), translated.size())));
  s.entries = entries;
  s.sourceWords = sourceWords;
  s.targetWords = targetWords;
  sentences_.push_back(std::move(s));
  // Points into the vector: the next registration may move the records, and Start, Clear or Begin
  // removes them.
  return &sentences_.back();
}

void SentenceTable::GenarateTranslatedText() {
  wholeSource_.clear();
  wholeTranslation_.clear();
  for (Sentence_V& s : sentences_) {
    const std::string source = Utf16ToCp932(s.sourceText);
    const std::string target = Utf16ToCp932(s.targetText);
    // Positions are the lengths of the whole texts before this sentence is appended, so they must
    // be read ahead of the two += lines.
    s.sourcePosition = ClampedSize(wholeSource_.size());
    s.sourceLength = ClampedSize(source.size());
    s.targetPosition = ClampedSize(wholeTranslation_.size());
    s.targetLength = ClampedSize(target.size());
    PlaceWords(s.sourceWords, s.sourceText, s.sourcePosition);
    PlaceWords(s.targetWords, s.targetText, s.targetPosition);
    wholeSource_ += source;
    wholeTranslation_ += target;
  }
}

Sentence_V* SentenceTable::GetSentenceVE(unsigned position) {
  for (Sentence_V& s : sentences_)
    if (Holds(s.sourcePosition, s.sourceLength, position)) return &s;
  return nullptr;
}

Sentence_V* SentenceTable::GetSentenceVJ(unsigned position) {
  for (Sentence_V& s : sentences_)
    if (Holds(s.targetPosition, s.targetLength, position)) return &s;
  return nullptr;
}

Word_V* SentenceTable::GetWordVE(Sentence_V* sentence, unsigned position) {
  return sentence ? WordAt(sentence->sourceWords, position) : nullptr;
}

Word_V* SentenceTable::GetWordVJ(Sentence_V* sentence, unsigned position) {
  return sentence ? WordAt(sentence->targetWords, position) : nullptr;
}

// Several words may share an entry index; the first in stored order is the one returned.
Word_V* SentenceTable::GetJWordFromE(Sentence_V* sentence, Word_V* word) {
  if (!sentence || !word) return nullptr;
  return WithEntry(sentence->targetWords, word->entryIndex);
}

Word_V* SentenceTable::GetEWordFromJ(Sentence_V* sentence, Word_V* word) {
  if (!sentence || !word) return nullptr;
  return WithEntry(sentence->sourceWords, word->entryIndex);
}

std::u16string_view SentenceTable::WordUnits(const std::u16string& text, const Word_V& word) {
  const Span span = CutTo(text.size(), word.start, word.length);
  return std::u16string_view(text).substr(span.start, span.length);
}

void SentenceTable::ReplaceTargetWord(Sentence_V& sentence, Word_V& word, std::u16string_view replacement) {
  // Must be computed before the text changes, because the cut depends on the old size.
  const Span span = CutTo(sentence.targetText.size(), word.start, word.length);
  sentence.targetText.replace(span.start, span.length, replacement);
  const int64_t change = static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(span.length);
  // Words that start at the same unit as the replaced one stay where they are. Replacing "ABC" at
  // 0 in "ABC DEF" by five units moves the word at 4 to 6.
  const int32_t replacedStart = word.start;
  if (change != 0) {
    for (Word_V& w : sentence.targetWords)
      if (&w != &word && w.start > replacedStart)
        w.start = static_cast<int32_t>(
            std::clamp<int64_t>(w.start + change, 0, std::numeric_limits<int32_t>::max()));
  }
  word.length = ClampedSize(replacement.size());
}

// Moves the old pending source and records out rather than copying them. The whole texts are not
// part of what is kept, since a start leaves them alone until the next rebuild.
SentenceTable::Replaced SentenceTable::Begin(std::u16string source) {
  Replaced replaced{std::exchange(pending_, std::move(source)), std::exchange(sentences_, {})};
  return replaced;
}

void SentenceTable::Undo(Replaced&& replaced) {
  pending_ = std::move(replaced.pending);
  sentences_ = std::move(replaced.sentences);
}

}  // namespace vzclient

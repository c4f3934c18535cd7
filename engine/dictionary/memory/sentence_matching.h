// Matching an English sentence against a stored one beyond plain equality: the punctuation
// variant, the slot match (numbers, times, months and weekdays may differ and the stored
// Japanese is adapted), and the word-similarity score.
//
// Texts are Shift-JIS. Queries and sources given to the slot match and to Similar are already
// normalised with upper-casing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary/memory/match_collector.h"
#include "engine/dictionary/memory/match_record.h"

namespace ej::tm {

// One byte of 0x22-0x2F, 0x3C-0x40, 0x5B-0x60 or 0x7B-0x7E.
bool IsPunctuation(unsigned char b);

// Removes the punctuation and quotation marks around a sentence, or, when it has none in front,
// encloses it in double quotation marks. lead and trail receive the bytes removed at each end.
void PunctuationVariant(std::string& text, int& lead, int& trail);

// Moves every span by `by`; a start of 0 stays when `by` is -1.
void ShiftSpans(std::vector<MatchSpan>& spans, int by);

// A replacement to make in a stored translation: where it holds `key`, write `replacement`.
// Both are at most 255 bytes.
struct Substitution {
  std::string key;
  std::string replacement;
};
using SubstitutionList = std::vector<Substitution>;

// The slots, each for one query word against the source word at p; on success they append
// their substitutions.
bool MatchNumberSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs);
bool MatchTimeSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs);
bool MatchMonthSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs);
bool MatchWeekdaySlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs);

// Aligns query and source word by word; succeeds when every word is equal or filled by a slot,
// at least one slot was used and both texts are used up. On success the spans of the query's
// words go to the collector with score 100.
bool MatchTranslationMemorySentence(std::string_view query, std::string_view source, SubstitutionList& subs,
                                    QMVMatchCollector& collector);

// Rewrites the translation for `kind` with the substitutions, empties the other two and clears
// the record's node fields (it is no longer a stored record).
void ApplySlots(QMVMatchRecord& record, const SubstitutionList& subs, int kind);

// Writes the first substitution that applies at pos to out and returns the bytes it consumed;
// when none applies, copies one character.
std::size_t SubstituteAt(std::string_view text, std::size_t pos, std::string& out,
                         const SubstitutionList& subs);

// Slot match of query against the record's source; on success the record's translation for
// `kind` is adapted. True when that translation is then not empty.
bool SlotMatch(std::string_view query, QMVMatchRecord& record, int kind, QMVMatchCollector& collector);

// Word similarity: both length ratios and the score m*m/(c*d)*100 (m common words in order, c
// and d the word counts) must reach threshold; on success the matched query words' spans are
// offered with the score.
bool Similar(std::string_view query, std::string_view source, int threshold, QMVMatchCollector& collector);

// The words of a text for the similarity score: runs between spaces and punctuation; two-byte
// characters always belong to words. Each word as {offset, length}.
struct WordRef {
  std::size_t offset;
  std::size_t length;
};
std::vector<WordRef> SplitWords(std::string_view text);

// Sentences with more words than this are never scored similar.
inline constexpr std::size_t kMaxSimilarityWords = 255;

}  // namespace ej::tm

/*
 * Answers three yes-or-no questions about a single word by comparing it with fixed tables or a
 * byte range. The tests keep no state and allocate nothing; each looks only at the view it is
 * given, so the caller must have cut the word out of its text already, without spaces or
 * punctuation. They differ on case: names and capitals are matched exactly, common words are not.
 * "May" therefore passes both as a month name and as the common word "may", while "may" passes
 * only as the latter.
 */
#include "engine/pipeline/tokens/english_word_tests.h"

#include <algorithm>
#include <array>

#include "platform/text/ascii.h"

namespace ej {

namespace {

// The size must equal the number of names. With a name too few, the last element would be an empty
// view, and the empty word would then count as a name.
constexpr std::array<std::string_view, 19> kDayAndMonthNames = {
    "Sunday",  "Monday",    "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
    "January", "February",  "March",   "April",     "May",      "June",   "July",
    "August",  "September", "October", "November",  "December"};

// Most frequent first: the search stops at the first match.
constexpr std::array<std::string_view, 277> kCommonWords = {
    "the",       "of",        "to",        "a",        "and",      "in",        "that",      "for",
    "is",        "on",        "it",        "was",      "he",       "by",        "with",      "as",
    "at",        "from",      "be",        "have",     "an",       "but",       "are",       "has",
    "his",       "they",      "will",      "its",      "were",     "new",       "would",     "who",
    "not",       "about",     "this",      "had",      "or",       "i",         "their",     "we",
    "which",     "been",      "more",      "mr",       "one",      "other",     "than",      "up",
    "also",      "two",       "after",     "some",     "last",     "when",      "there",     "people",
    "all",       "if",        "no",        "out",      "first",    "she",       "because",   "can",
    "could",     "over",      "into",      "only",     "you",      "most",      "her",       "may",
    "what",      "three",     "many",      "so",       "any",      "now",       "such",      "before",
    "since",     "under",     "week",      "say",      "against",  "down",      "made",      "during",
    "do",        "those",     "while",     "just",     "make",     "much",      "even",      "like",
    "old",       "through",   "our",       "off",      "former",   "still",     "get",       "where",
    "between",   "long",      "told",      "don",      "being",    "today",     "should",    "high",
    "another",   "back",      "then",      "next",     "four",     "five",      "these",     "how",
    "take",      "did",       "work",      "part",     "both",     "very",      "several",   "among",
    "each",      "think",     "until",     "use",      "however",  "my",        "go",        "help",
    "second",    "big",       "whether",   "didn",     "six",      "yesterday", "early",     "here",
    "good",      "without",   "too",       "later",    "might",    "see",       "less",      "right",
    "few",       "little",    "number",    "must",     "know",     "put",       "far",       "half",
    "come",      "around",    "never",     "give",     "show",     "large",     "move",      "although",
    "doesn",     "once",      "near",      "run",      "mrs",      "every",     "seven",     "away",
    "whose",     "ms",        "enough",    "though",   "within",   "does",      "isn",       "again",
    "yet",       "despite",   "your",      "great",    "along",    "find",      "often",     "eight",
    "almost",    "certain",   "something", "call",     "toward",   "really",    "start",     "wasn",
    "ever",      "wouldn",    "nine",      "why",      "soon",     "am",        "leave",     "let",
    "nothing",   "instead",   "couldn",    "behind",   "across",   "always",    "begin",     "try",
    "anything",  "turn",      "either",    "aren",     "together", "bad",       "hasn",      "bring",
    "sure",      "tell",      "below",     "weren",    "haven",    "perhaps",   "sometimes", "someone",
    "anyone",    "ask",       "miss",      "thus",     "beyond",   "nor",       "write",     "everyone",
    "neither",   "upon",      "finally",   "whom",     "quite",    "none",      "except",    "hadn",
    "maybe",     "everybody", "mine",      "nobody",   "tomorrow", "yes",       "shouldn",   "therefore",
    "anybody",   "somebody",  "suddenly",  "ten",      "anywhere", "shall",     "somewhere", "beneath",
    "nowhere",   "towards",   "ours",      "theirs",   "ain",      "yours",     "hers",      "needn",
    "someplace", "anyhow",    "mustn",     "anyplace", "oughtn",
};

}  // namespace

bool IsDayOrMonthName(std::string_view word) {
  // string_view equality compares length and bytes, so "Mon", "Mondays" and "MAY" all fail.
  return std::find(kDayAndMonthNames.begin(), kDayAndMonthNames.end(), word) != kDayAndMonthNames.end();
}

bool IsUpperCaseAsciiWord(std::string_view word) {
  // Bytes from 0x80 up fail whether char is signed or not: they are either negative, below 'A', or
  // above 'Z'. all_of answers true for an empty range, so a caller that needs at least one letter
  // must check for the empty word itself.
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsCommonEnglishWord(std::string_view word) {
  // A linear scan: a frequent word such as "the" is found at once, while a word that is not in the
  // table costs all 277 comparisons. Entries are whole words, so the stem "don" matches "Don" but
  // not "don't"; a contraction has to be split before it is asked about. As with the names, the
  // array size must match the entries, or empty views at the end could match an empty word.
  return std::any_of(kCommonWords.begin(), kCommonWords.end(),
                     [word](std::string_view entry) { return platform::text::SameAsciiNoCase(entry, word); });
}

}  // namespace ej

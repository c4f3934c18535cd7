// Seeding a sentence's chart without the sentence lookup: the words of a sentence are looked up
// as whole headwords in a dictionary, and a word it lacks gets a noun (or number) reading, as
// the lookup's unknown-word readings would. For the parser's tests, golden trees and
// measurements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/dictionary.h"

namespace ej::testing {

/// A small dictionary written as lines "headword SYMBOL [template[/template[/template]]]"; a
/// headword of several words is written with "_" between them. '#' starts a comment.
Dictionary_EX TestLexicon(std::string_view text);

/// The words of an English sentence: split at blanks, with . , ? ! ; : and quotes split off and
/// "'s" and "n't" made words of their own.
std::vector<std::string> SplitSentence(std::string_view sentence);

struct SeedResult {
  std::size_t unknownWords = 0;
};

/// Installs the words in the context, makes it current, allocates the chart and enters every
/// reading of every word and of every sequence of up to three words the dictionary holds.
SeedResult SeedSentence(SentenceContext& context, const std::vector<std::string>& words,
                        const Dictionary_EX& dictionary);

}  // namespace ej::testing

// English inflected forms of a headword: regular spelling rules, overridden by the irregular
// forms WordNet lists. Phrases inflect their head: the last word of a noun phrase, the first
// word of a verb phrase ("post offices", "looks up").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexicon {

class WordNet;

struct VerbForms {
  std::string third;       // eats
  std::string past;        // ate; walked (then also the participle)
  std::string participle;  // eaten; empty when the past form is also the participle
  std::string gerund;      // eating
};

struct AdjectiveForms {
  std::string comparative;  // taller, heavier, bigger; empty when the word takes more and most
  std::string superlative;  // tallest, heaviest, biggest
};

std::string NounPlural(const WordNet& wordnet, std::string_view noun);
// The -er and -est forms of an adjective of one syllable or of two ending in -y, -ow, -le or -er
// (tall, heavy, narrow, simple, clever),
// and of any WordNet lists irregular forms for (good: better, best); none for the others
// (beautiful takes more and most) or for phrases.
AdjectiveForms CompareAdjective(const WordNet& wordnet, std::string_view adjective);
VerbForms InflectVerb(const WordNet& wordnet, std::string_view verb);

}  // namespace lexicon

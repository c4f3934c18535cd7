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

std::string NounPlural(const WordNet& wordnet, std::string_view noun);
VerbForms InflectVerb(const WordNet& wordnet, std::string_view verb);

}  // namespace lexicon

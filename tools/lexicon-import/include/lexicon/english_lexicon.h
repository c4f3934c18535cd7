// The English-to-Japanese lexicon the import builds: English headwords, their readings by broad
// part of speech, and the ranked Japanese for each reading.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lexicon {

enum class Family { kNoun, kVerb, kAdj, kAdv };
inline constexpr int kFamilyCount = 4;

struct Japanese {
  std::string text;  // UTF-8, dictionary form
  std::string tag;   // form class or target symbol name: VV, VCk, Vsu, ADJ, NAna, N, ADV, ...
  bool operator<(const Japanese& o) const { return text != o.text ? text < o.text : tag < o.tag; }
};

struct Candidate {
  Japanese japanese;
  double score = 0;
  bool common = false;      // from an entry marked as common
  bool transitive = false;  // the Japanese verb is marked transitive / intransitive
  bool intransitive = false;
  bool general = false;          // one of its senses has no subject field
  bool katakana = false;         // a loanword written in katakana
  bool frequent = false;         // IPADIC counts it a common word of its class
  int nounFile = 0;              // WordNet lexicographer file of the English sense it renders; 0: unknown
  std::uint32_t nounSynset = 0;  // that sense's synset (data.noun offset); 0: unknown
  std::set<int> domains;         // subject domains of its senses
};

struct Reading {
  std::vector<Candidate> candidates;  // best first
};

struct EnglishWord {
  std::map<Family, Reading> readings;
};

using EnglishLexicon = std::map<std::string, EnglishWord>;  // headword -> word

}  // namespace lexicon

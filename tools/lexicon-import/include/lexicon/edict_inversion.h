// Turns Japanese-to-English entries into English-to-Japanese readings.
//
// Every gloss of a sense whose part of speech the import understands becomes a candidate
// Japanese word for that English word and broad part of speech (decided by the Japanese tags
// and checked against WordNet: "to eat" of a v1 verb is the verb "eat" only if WordNet knows
// that verb). Candidates are scored by how common the Japanese word is (EDICT's common mark,
// IPADIC's word cost), how common the English sense it renders is (the WordNet sense its other
// glosses share a synset with, and that sense's tag count), and its place among the senses and
// glosses; archaic, rare, sound-symbolic, slang and irregular spellings score lower, and so do
// loanwords where a common native word competes. Texts a reader never expects (Latin letters,
// names of places for a common noun) are left out.
#pragma once

#include <functional>
#include <string>

#include "lexicon/edict_entry.h"
#include "lexicon/english_lexicon.h"

namespace lexicon {

class WordNet;
class WordCosts;
class FreeDict;

struct InversionCounts {
  std::size_t entries = 0;
  std::size_t glosses = 0;     // glosses that became candidates
  std::size_t not_mapped = 0;  // Japanese that code page 932 or the form rules cannot take
  std::size_t dropped = 0;     // Japanese a reader never expects: Latin letters, place names
};

class EdictInversion {
 public:
  // `accepts` tells whether a Japanese text can be stored under a tag (code page 932 and the
  // form rules); the import passes the compiler's own check. `costs` may be null: every word
  // then counts as one of average frequency. `freedict` may be null: no second dictionary then
  // confirms a rendering.
  EdictInversion(const WordNet& wordnet,
                 std::function<bool(const std::string& text, const std::string& tag)> accepts,
                 const WordCosts* costs = nullptr, const FreeDict* freedict = nullptr);

  void Add(const EdictEntry& entry);
  // The lexicon, at most `keep` candidates per reading, best first (ties by text).
  EnglishLexicon Finish(std::size_t keep) const;
  const InversionCounts& Counts() const { return counts_; }

 private:
  void AddGloss(const EdictEntry& entry, const EdictSense& sense, std::size_t sense_index,
                std::size_t gloss_index, const std::string& gloss);

  const WordNet& wordnet_;
  std::function<bool(const std::string&, const std::string&)> accepts_;
  const WordCosts* costs_;
  const FreeDict* freedict_;
  std::map<std::pair<std::string, Family>, std::map<Japanese, Candidate>> candidates_;
  InversionCounts counts_;
};

// The gloss as an English headword: macron vowels folded, nothing when it holds other
// characters than letters, spaces, hyphens, apostrophes and periods, or more than three words.
std::optional<std::string> CleanGloss(std::string_view gloss);

// The compiler's own check, the `accepts` the import passes: whether the UTF-8 text becomes
// code page 932 without a replaced character and codes under the tag by the form rules.
bool StorableJapanese(const std::string& utf8, const std::string& tag);

}  // namespace lexicon

// What the import takes from WordNet: which English lemmas exist in which part of speech, their
// irregular forms, their senses (synonyms, lexicographer file: a noun's broad class) with how
// often each was seen in the tagged corpus (cntlist.rev), and whether a verb is transitive.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexicon {

enum class WordNetPos { kNoun, kVerb, kAdj, kAdv };

struct VerbValency {
  bool transitive = false;
  bool intransitive = false;
};

// One sense of a lemma, in WordNet's sense order (most frequent first).
struct WordNetSense {
  int file = 0;                                     // lexicographer file number
  std::uint32_t synset = 0;                         // its offset in data.*
  int count = 0;                                    // times tagged in the semantic concordance
  const std::vector<std::string>* words = nullptr;  // the synset's lemmas, lower case, '_' for spaces
};

class WordNet {
 public:
  // Reads index.*, *.exc, data.* and, when it is there, cntlist.rev under `dir`. Returns
  // nothing, with `error` naming the file, when one is missing or unreadable; malformed lines
  // are skipped.
  static std::optional<WordNet> Load(const std::string& dir, std::string& error);

  // Parsers of single files, for fixtures: each adds what its text holds.
  void AddIndex(WordNetPos pos, std::string_view text);
  void AddExceptions(WordNetPos pos, std::string_view text);
  void AddData(WordNetPos pos, std::string_view text);
  void AddSenseCounts(std::string_view cntlist);

  // `lemma` as written in text ("post office"); the comparison ignores case.
  bool Has(WordNetPos pos, std::string_view lemma) const;
  // Irregular inflected forms of a base, in file order ("eat" -> ate, eaten).
  std::vector<std::string> Irregular(WordNetPos pos, std::string_view base) const;
  // Valency from the verb frames of the lemma's first two senses and of every sense tagged at
  // least a tenth as often as its first.
  VerbValency Valency(std::string_view verb) const;
  std::vector<WordNetSense> Senses(WordNetPos pos, std::string_view lemma) const;
  // Times the lemma was tagged in that part of speech, all senses together.
  int TagCount(WordNetPos pos, std::string_view lemma) const;
  // Lexicographer file number (3..28 for nouns) of the lemma's first sense, or nothing.
  std::optional<int> NounFile(std::string_view noun) const;
  // The synset of the noun's first sense, 0 when WordNet has none.
  std::uint32_t FirstNounSynset(std::string_view noun) const;
  // Whether the noun synset is, or has among its hypernyms (instances included), a synset of
  // lexicographer file `file` that holds `lemma` ("musical_instrument").
  bool NounIsA(std::uint32_t synset, std::string_view lemma, int file) const;

 private:
  struct Lemma {
    std::vector<std::uint32_t> synsets;  // sense order
    std::vector<int> counts;             // tag count per sense, when cntlist.rev gives one
  };
  struct Synset {
    int file = 0;
    std::vector<std::string> words;
    std::vector<std::uint32_t> hypernyms;  // nouns only
  };
  struct VerbSynset {
    // frames per word number (0: every word of the synset)
    std::vector<std::pair<int, int>> frames;  // {frame, word}
    std::vector<std::string> words;
  };
  static std::string Key(std::string_view lemma);

  std::unordered_map<std::string, Lemma> index_[4];
  std::unordered_map<std::string, std::vector<std::string>> irregular_[4];
  std::unordered_map<std::uint32_t, Synset> synsets_[4];
  std::unordered_map<std::uint32_t, VerbSynset> verb_synsets_;
};

}  // namespace lexicon

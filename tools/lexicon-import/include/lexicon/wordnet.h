// What the import takes from WordNet: which English lemmas exist in which part of speech, their
// irregular forms, whether a verb is transitive, and the lexicographer file of a noun's first
// sense (its broad class).
#pragma once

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

class WordNet {
 public:
  // Reads index.*, *.exc, data.noun and data.verb under `dir`. Returns nothing, with `error`
  // naming the file, when one is missing or unreadable; malformed lines are skipped.
  static std::optional<WordNet> Load(const std::string& dir, std::string& error);

  // Parsers of single files, for fixtures: each adds what its text holds.
  void AddIndex(WordNetPos pos, std::string_view text);
  void AddExceptions(WordNetPos pos, std::string_view text);
  void AddData(WordNetPos pos, std::string_view text);

  // `lemma` as written in text ("post office"); the comparison ignores case.
  bool Has(WordNetPos pos, std::string_view lemma) const;
  // Irregular inflected forms of a base, in file order ("eat" -> ate, eaten).
  std::vector<std::string> Irregular(WordNetPos pos, std::string_view base) const;
  // Valency from the verb frames of the lemma's first two senses.
  VerbValency Valency(std::string_view verb) const;
  // Lexicographer file number (3..28 for nouns) of the lemma's first sense, or nothing.
  std::optional<int> NounFile(std::string_view noun) const;

 private:
  struct Lemma {
    std::vector<std::uint32_t> synsets;  // sense order
  };
  struct VerbSynset {
    // frames per word number (0: every word of the synset)
    std::vector<std::pair<int, int>> frames;  // {frame, word}
    std::vector<std::string> words;
  };
  static std::string Key(std::string_view lemma);

  std::unordered_map<std::string, Lemma> index_[4];
  std::unordered_map<std::string, std::vector<std::string>> irregular_[4];
  std::unordered_map<std::uint32_t, int> noun_file_;
  std::unordered_map<std::uint32_t, VerbSynset> verb_synsets_;
};

}  // namespace lexicon

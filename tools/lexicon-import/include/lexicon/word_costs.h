// How common a Japanese word is: the word costs of the IPADIC morphological dictionary (Debian's
// mecab-ipadic installs its sources, CSV in EUC-JP), where a lower cost means a more common
// word. Costs are comparable within a word class only, so each class keeps its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexicon {

enum class WordClass { kNoun, kVerb, kAdjective, kAdverb };

class WordCosts {
 public:
  // Reads every *.csv under `dir`. Nothing, with `error` naming the folder or file, when the
  // folder holds no CSV or a file cannot be read; rows that are not EUC-JP or malformed are
  // skipped.
  static std::optional<WordCosts> Load(const std::string& dir, std::string& error);

  // Adds the rows of one CSV text (UTF-8): surface, left id, right id, cost, four part-of-speech
  // fields, conjugation type and form, base form, reading, pronunciation.
  void AddCsv(std::string_view utf8);

  // The lowest cost of the word in dictionary form as a common word of the class (names of
  // people and places left out); nothing when IPADIC does not have it so.
  std::optional<int> Cost(WordClass c, std::string_view utf8) const;
  // Whether the cost is one IPADIC gives a whole run of words of the class (by length and
  // source, 5622 to most two-kanji nouns, 3657 to long compounds): it then says nothing about
  // how common the word is.
  bool DefaultCost(WordClass c, int cost) const;
  // Whether IPADIC has the word only as a name of a person, place or organisation.
  bool OnlyAName(std::string_view utf8) const;
  // The lowest cost of the word as a place name (日本 for Japan); nothing when IPADIC has none.
  std::optional<int> NameCost(std::string_view utf8) const;
  // The lowest cost of the word as a person's name (トム, エミリー); nothing when IPADIC has none.
  std::optional<int> PersonNameCost(std::string_view utf8) const;
  std::size_t Size() const {
    return costs_[0].size() + costs_[1].size() + costs_[2].size() + costs_[3].size();
  }

 private:
  std::unordered_map<std::string, int> costs_[4];
  std::unordered_map<int, std::size_t> words_at_cost_[4];  // how many words of the class have each cost
  std::unordered_map<std::string, bool> names_;            // word -> true while it is seen only as a name
  std::unordered_map<std::string, int> name_costs_;
  std::unordered_map<std::string, int> person_costs_;
};

}  // namespace lexicon

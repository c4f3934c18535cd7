// Western given and family names in katakana (Tom: トム, Emily: エミリー), from Debian's enamdict
// (ENAMDICT, EUC-JP, one entry a line: "トム /(g) Tom/Thom/Tomu/"). A name is taken only when
// IPADIC also knows one of its katakana spellings as a person's name, so that two sources agree;
// a spelling FreeDict gives too wins, then the one IPADIC finds most common. Names that ENAMDICT gives mostly
// in kanji (Tanaka, Ken) are Japanese names and are left alone.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/english_lexicon.h"
#include "lexicon/freedict.h"
#include "lexicon/word_costs.h"

namespace lexicon {

struct NameMergeCounts {
  std::size_t added = 0;     // names that were no headword before
  std::size_t replaced = 0;  // capitalized headwords whose only, uncommon noun reading gave way
  std::size_t skipped = 0;   // names that are also an English word, or lack IPADIC's agreement
};

class PersonNames {
 public:
  // Reads the EUC-JP file. Nothing, with `error` naming the file, when it cannot be read or holds
  // no name; lines that are not EUC-JP or not entries are skipped.
  static std::optional<PersonNames> Load(const std::string& path, std::string& error);

  // Adds the entries of a text in UTF-8.
  void AddText(std::string_view utf8);

  struct Choice {
    std::string katakana;
    bool confirmed = false;  // FreeDict gives it for the name too
  };
  // The katakana for each name that IPADIC confirms (`freedict` may be null).
  std::map<std::string, Choice> Chosen(const WordCosts& costs, const FreeDict* freedict) const;

  // Adds the chosen names to the lexicon as nouns naming a person. A name that is a headword in
  // any case already (will, mark, rose), or a regular form of one (Cars), is left to it, except a capitalized
  // headword whose only reading is a noun with no common rendering (Mary: マリア, the saint), which the name
  // replaces when FreeDict confirms its spelling. `covered` says whether the hand-written core defines the
  // headword.
  NameMergeCounts MergeInto(EnglishLexicon& lexicon, const WordCosts& costs, const FreeDict* freedict,
                            const std::function<bool(const std::string& headword)>& covered) const;

  std::size_t Size() const { return katakana_.size(); }

 private:
  struct Spelling {
    std::string katakana;
    int order = 0;  // file order, for a stable choice among equals
  };
  std::map<std::string, std::vector<Spelling>> katakana_;  // name -> its katakana spellings
  std::map<std::string, int> written_otherwise_;           // name -> entries writing it in kanji or kana
  int entries_ = 0;
};

}  // namespace lexicon

// A second English-Japanese dictionary whose agreement with EDICT ranks the import: Debian's
// dict-freedict-eng-jpn (dictd text, dictzip-compressed, UTF-8). Each entry is a headword line
// ("give //ɡɪv// <v>"), its translations ("1. 法, 法律" or "持って行く, 運ぶ") and English
// explanations; the translations of the earlier senses come first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lexicon/english_lexicon.h"

namespace lexicon {

class FreeDict {
 public:
  // Reads the dictd file (gzip or plain). Nothing, with `error` naming the file, when it cannot
  // be read or holds no entry; lines that fit no entry are skipped.
  static std::optional<FreeDict> Load(const std::string& path, std::string& error);

  // Adds the entries of a dictd text (UTF-8).
  void AddText(std::string_view utf8);

  // The sense (1 the first) under which the dictionary gives `japanese` for the English word of
  // the family; 0 when it does not give it. A verb matches with or without its する.
  int Sense(const std::string& english, Family family, const std::string& japanese) const;
  std::size_t Size() const { return senses_.size(); }

 private:
  // "english\tfamily\tjapanese" -> the first sense that gives it
  std::unordered_map<std::string, int> senses_;
};

}  // namespace lexicon

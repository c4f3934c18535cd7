// What the hand-written core lexicon already defines, so that the import leaves it alone: the
// core wins for every (headword, broad part of speech) it has, and for every part of speech of
// a headword it gives a closed-class reading (the, of, and, he, will, ...).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/english_lexicon.h"

namespace lexicon {

class CoreCoverage {
 public:
  // Parses the core sources with the lexicon compiler; its diagnostics come back in `errors`
  // as "line: message".
  void AddSource(std::string_view utf8_lex, std::vector<std::string>& errors);
  // Marks a headword by the grammar symbol name of one of its readings.
  void Add(const std::string& headword, std::string_view symbol);

  bool Covers(const std::string& headword, Family family) const;
  std::size_t Size() const { return covered_.size(); }

 private:
  std::map<std::string, unsigned> covered_;  // headword -> bit per family, all bits for closed
};

}  // namespace lexicon

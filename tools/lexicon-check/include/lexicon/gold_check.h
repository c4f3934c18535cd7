// Compares a compiled dictionary's first Japanese choice for common English words with a list
// of the choices a reader accepts (a TSV of rank, english, pos, japanese, notes; the Japanese
// choices separated by "|", "(none)" for a word that gives no Japanese of its own).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace lexicon {

struct GoldRow {
  std::string english;
  std::string pos;                    // noun, verb, adj, adv, prep, conj, pron, det, num, aux, interj
  std::vector<std::string> accepted;  // UTF-8 dictionary forms, "(none)" among them
};

// Rows of the list; a malformed line is named in `errors` ("line N: what") and left out.
std::vector<GoldRow> ParseGoldList(std::string_view utf8_tsv, std::vector<std::string>& errors);

struct GoldResult {
  GoldRow row;
  std::string first;   // the dictionary's first choice as UTF-8 dictionary text; empty when none
  std::string symbol;  // grammar symbol of the reading it came from; when none fits, the
                       // symbols of the headword's readings, each after a "/"
  bool accepted = false;
};

struct GoldScore {
  std::vector<GoldResult> results;  // in list order
  std::size_t accepted = 0;
  double Share() const {
    return results.empty() ? 0.0 : static_cast<double>(accepted) / static_cast<double>(results.size());
  }
};

// The first choice of a row: the first paraphrase of the first base reading, in stored order,
// whose grammar symbol belongs to the row's part of speech, else of the first whose symbol
// stands in for it (the entries of the headword as written, else with a capital, else in any
// case). A choice is accepted when it is one of the
// row's, compared in the stored form: the accepted text coded under the paraphrase's form tag.
GoldScore ScoreAgainstGold(const ej::Dictionary_EX& dictionary, const std::vector<GoldRow>& rows);

// The part of speech of the list a grammar symbol belongs to; empty when none.
std::string_view GoldPosOfSymbol(std::string_view symbol);
// Whether the engine reads a word of the list's part of speech by that symbol when it has no
// reading of its own: a determiner for "many" (adj), a preposition for "up" (adv).
bool StandsInFor(std::string_view symbol, std::string_view pos);

}  // namespace lexicon

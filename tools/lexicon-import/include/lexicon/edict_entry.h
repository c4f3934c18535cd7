// One line of the EDICT Japanese-English dictionary, split into its parts.
//
// A line reads `KANJI [KANA] /(pos,...) (1) gloss/gloss/(pos) (2) (misc) gloss/.../(P)/`. Tags
// in parentheses at the head of a gloss field say the part of speech (kept until the next one),
// the sense number, the register and the subject field; every other parenthesised text is a
// qualifier of the gloss and is dropped from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexicon {

struct EdictSense {
  std::vector<std::string> pos;      // part-of-speech tags: n, vs, v1, v5k, adj-i, vt, ...
  std::vector<std::string> misc;     // register and spelling tags: uk, arch, hon, ...
  std::vector<std::string> fields;   // subject fields: comp, med, ...
  std::vector<std::string> glosses;  // English, qualifiers removed, spaces collapsed
  // Per gloss: whether a qualifier stood before it, narrowing the English word to a kind of it
  // ("(department) store", "(ancient) Japan"): the Japanese is then not the word's plain sense.
  std::vector<bool> narrowed = {};
};

struct EdictEntry {
  std::string written;  // the headword as written (kanji or kana)
  std::string reading;  // the kana reading; empty when the headword is kana
  bool common = false;  // (P)
  std::vector<EdictSense> senses;
};

// Splits one line (UTF-8, no line break). Nothing for a line that is not an entry: the header,
// an empty line, a line without gloss fields, one whose brackets do not close, or one that
// holds a control character.
std::optional<EdictEntry> ParseEdictLine(std::string_view line);

}  // namespace lexicon
